#include "report/ResultFile.h"

#include "Failure.h"
#include "input/Readers.h"

namespace delkamo {

ResultFile::ResultFile(FileTarget target) : target_(std::move(target)) {}

ResultFile::ResultFile(const std::string& resultPath, const std::filesystem::path& folder)
    : ResultFile(CheckResultFileWritable(resultPath, folder)) {}

void ResultFile::WriteLine(std::string_view line) {
    pending_.append(line);
    pending_.append("\r\n");
}

void ResultFile::Commit() {
    WriteCompleteFile(target_, pending_);
}

FileTarget CheckResultFileWritable(const std::string& resultPath,
                                   const std::filesystem::path& folder) {
    if (resultPath.empty()) throw Failure("GOREV DOSYASINDA SONUC DOSYASININ ADI BOS");
    return {InFolder(folder, resultPath).string(), resultPath, "SONUC DOSYASI"};
}

}  // namespace delkamo
