/*
 * Builds the result file in memory and writes it to the disk in one step. WriteLine and the
 * Room/Wrote pair append lines ended with CR LF to a growing buffer, and Reserve enlarges that
 * buffer. Commit hands the used bytes to WriteCompleteFile at the checked target, so nothing
 * reaches the disk before Commit.
 */
#include "report/ResultFile.h"

#include <algorithm>

#include "Failure.h"
#include "input/Readers.h"

namespace delkamo {

ResultFile::ResultFile(FileTarget target) : target_(std::move(target)) {}

ResultFile::ResultFile(const std::string& resultPath, const std::filesystem::path& folder)
    : ResultFile(CheckResultFileWritable(resultPath, folder)) {}

void ResultFile::WriteLine(std::string_view line) {
    // The two extra bytes are for the CR LF that EndLine adds; Wrote then sets used_ from the end
    // that EndLine returns.
    char* const at = Room(line.size() + 2);
    Wrote(EndLine(std::copy(line.begin(), line.end(), at)));
}

void ResultFile::Reserve(std::size_t bytes) {
    if (capacity_ >= bytes) return;
    // Only the first used_ bytes are copied into the new buffer. On the first call pending_ holds
    // nothing and used_ is 0, so nothing is copied.
    auto larger = std::make_unique_for_overwrite<char[]>(bytes);
    std::copy_n(pending_.get(), used_, larger.get());
    pending_ = std::move(larger);
    capacity_ = bytes;
}

void ResultFile::Commit() {
    WriteCompleteFile(target_, std::string_view(pending_.get(), used_));
}

FileTarget CheckResultFileWritable(const std::string& resultPath,
                                   const std::filesystem::path& folder) {
    if (resultPath.empty()) throw Failure("GOREV DOSYASINDA SONUC DOSYASININ ADI BOS");
    return {InFolder(folder, resultPath).string(), resultPath, "SONUC DOSYASI"};
}

}  // namespace delkamo
