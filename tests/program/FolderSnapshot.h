#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace delkamo::testing {

// Every file and folder under a folder, with its kind, its permissions and the bytes
// of every regular file.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::filesystem::path& folder);

    // The paths, relative to the folder, that were added, removed or changed
    // since the earlier snapshot.
    std::vector<std::string> ChangedSince(const FolderSnapshot& earlier) const;

private:
    // A folder maps to "folder", a file to "file:" and its bytes.
    std::map<std::string, std::string> entries_;
};

}  // namespace delkamo::testing
