#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace delkamo {

// A zip archive held in memory. Its entries are read by their exact names into
// memory and never extracted to disk, so that a name such as "../x" is never a path.
// The bytes actually inflated are counted over the whole archive, whatever sizes the
// archive declares: past 256 MB, or past 100 times the archive's own size, reading
// stops with a Failure. Messages name the file as shownName.
class ZipArchive {
public:
    static constexpr std::size_t LargestInflated = 256u * 1024 * 1024;
    static constexpr std::size_t LargestRatio = 100;

    // Throws Failure for bytes that are no zip archive or a truncated one.
    ZipArchive(std::string_view bytes, std::string shownName);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const;

    // The whole entry; throws Failure when it is missing, encrypted, broken, longer
    // than largest, or past the archive's budget.
    std::string Read(const std::string& name, std::size_t largest);

    // Hands the entry to consume piece by piece until it ends or consume returns
    // false; throws Failure as Read does.
    void Stream(const std::string& name, const std::function<bool(std::string_view)>& consume);

    // As Stream, but each piece is inflated into the memory that space gives for up
    // to ChunkBytes bytes, and consume is told how many it holds, so that a reader
    // with a buffer of its own takes the bytes without a copy.
    static constexpr std::size_t ChunkBytes = 64 * 1024;
    void StreamInto(const std::string& name, const std::function<char*(std::size_t)>& space,
                    const std::function<bool(std::size_t)>& consume);

    const std::string& ShownName() const { return shownName_; }

private:
    zip* archive_ = nullptr;
    std::string shownName_;
    std::size_t budget_ = 0;
    std::size_t inflated_ = 0;
};

}  // namespace delkamo
