/*
 * Opens a zip archive from memory with libzip and streams named entries out in chunks. Inflated
 * bytes are counted against one budget shared by every entry read from the archive. StreamInto
 * does the work: Stream lends it a fixed chunk, and Read gathers Stream's pieces into a string
 * under its own cap. Each failure names the shown file and, for an entry, its printable name.
 */
#include "sheet/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>

#include "Failure.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

// Lets unique_ptr close the entry on every return and every throw.
struct CloseEntry {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

// The max with 1 keeps an empty buffer from getting a zero budget; a 1 MB archive may inflate 100
// MB in all, a 5 MB one only 256 MB.
ZipArchive::ZipArchive(std::string_view bytes, std::string shownName)
    : shownName_(std::move(shownName)),
      budget_(std::min(LargestInflated, LargestRatio * std::max<std::size_t>(bytes.size(), 1))) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
        // The archive did not take the source when opening failed, so the source is freed here.
        if (source) zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        throw Failure(std::string(code == ZIP_ER_NOZIP ? "CALISMA KITABI ZIP DEGIL YA DA YARIM"
                                                       : "CALISMA KITABI BOZUK YA DA YARIM") +
                      ": " + shownName_);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

bool ZipArchive::Has(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

void ZipArchive::Stream(const std::string& name,
                        const std::function<bool(std::string_view)>& consume) {
    // One stack buffer serves every piece, so each view handed to consume holds only until the
    // next read.
    std::array<char, ChunkBytes> chunk{};
    StreamInto(
        name, [&](std::size_t) { return chunk.data(); },
        [&](std::size_t count) { return consume(std::string_view(chunk.data(), count)); });
}

void ZipArchive::StreamInto(const std::string& name, const std::function<char*(std::size_t)>& space,
                            const std::function<bool(std::size_t)>& consume) {
    const std::string where = ": " + shownName_ + " (" + Printable(name) + ")";
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) throw Failure("CALISMA KITABINDA GEREKEN PARCA YOK" + where);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refuses encryption here only when the stat says the method is known; other encrypted entries
    // fail in zip_fopen_index below with a password code.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0u) &&
        stat.encryption_method != ZIP_EM_NONE) {
        throw Failure("CALISMA KITABI SIFRELI, SIFRESIZ KAYDEDIP YENIDEN DENEYIN" + where);
    }
    const std::unique_ptr<zip_file_t, CloseEntry> entry(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!entry) {
        const int code = zip_error_code_zip(zip_get_error(archive_));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
            throw Failure("CALISMA KITABI SIFRELI, SIFRESIZ KAYDEDIP YENIDEN DENEYIN" + where);
        }
        throw Failure("CALISMA KITABI BOZUK YA DA YARIM" + where);
    }
    for (;;) {
        // Asks space afresh each round, so a reader can hand out new memory for each chunk.
        const zip_int64_t read = zip_fread(entry.get(), space(ChunkBytes), ChunkBytes);
        if (read < 0) throw Failure("CALISMA KITABI BOZUK YA DA YARIM" + where);
        if (read == 0) break;
        inflated_ += static_cast<std::size_t>(read);
        // Checked before consume, so bytes past the budget never reach the consumer; inflated_ is
        // never reset, so each later entry counts on from the earlier ones.
        if (inflated_ > budget_) {
            throw Failure(
                "CALISMA KITABI ACILINCA ASIRI BUYUYOR (256 MB YA DA 100 KATINDAN FAZLA), "
                "OKUNMADI" +
                where);
        }
        // Returning leaves the rest of the entry uninflated and closes it through entry's deleter.
        if (!consume(static_cast<std::size_t>(read))) return;
    }
}

std::string ZipArchive::Read(const std::string& name, std::size_t largest) {
    std::string bytes;
    Stream(name, [&](std::string_view piece) {
        bytes.append(piece);
        // Checked after the append: with largest 10, pieces of 6 and 4 pass, but 6 and 5 reach 11
        // and fail.
        if (bytes.size() > largest) {
            throw Failure("CALISMA KITABININ BIR PARCASI COK BUYUK: " + shownName_ + " (" +
                          Printable(name) + ")");
        }
        return true;
    });
    return bytes;
}

}  // namespace delkamo
