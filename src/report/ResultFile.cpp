#include "report/ResultFile.h"

#include <filesystem>

#include "Failure.h"
#include "report/CompleteWrite.h"

namespace delkamo {

namespace {

constexpr std::string_view ResultFileTitle = "SONUC DOSYASI";

[[noreturn]] void FailWriting(const std::string& path, int error) {
    FailWritingFile(ResultFileTitle, path, WritingReason(error));
}

void RejectEmptyName(const std::string& shownPath) {
    if (shownPath.empty()) throw Failure("GOREV DOSYASINDA SONUC DOSYASININ ADI BOS");
}

std::string InFolder(const std::filesystem::path& folder, const std::string& path) {
    return (folder / path).string();
}

}  // namespace

ResultFile::ResultFile(std::string resultPath, const std::filesystem::path& folder)
    : path_(InFolder(folder, resultPath)), shownPath_(std::move(resultPath)) {
    CheckResultFileWritable(shownPath_, folder);
}

void ResultFile::WriteLine(std::string_view line) {
    pending_.append(line);
    pending_.append("\r\n");
}

void ResultFile::Commit() {
    const int error = WriteComplete(path_, shownPath_, pending_, ResultFileTitle, Existing::Replace);
    if (error != 0) FailWriting(shownPath_, error);
}

void CheckResultFileWritable(const std::string& shownPath, const std::filesystem::path& folder) {
    RejectEmptyName(shownPath);
    CheckWritable(InFolder(folder, shownPath), shownPath, ResultFileTitle);
}

}  // namespace delkamo
