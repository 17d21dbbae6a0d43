#include "program/FolderSnapshot.h"

#include "support/TestFolders.h"

namespace delkamo::testing {

FolderSnapshot::FolderSnapshot(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        entries_[name] = entry.is_directory() ? "folder" : "file:" + ReadFileBytes(entry.path());
    }
}

std::vector<std::string> FolderSnapshot::ChangedSince(const FolderSnapshot& earlier) const {
    std::vector<std::string> changed;
    for (const auto& [name, content] : entries_) {
        const auto before = earlier.entries_.find(name);
        if (before == earlier.entries_.end()) {
            changed.push_back(name + " (added)");
        } else if (before->second != content) {
            changed.push_back(name + " (changed)");
        }
    }
    for (const auto& [name, content] : earlier.entries_) {
        if (!entries_.contains(name)) changed.push_back(name + " (removed)");
    }
    return changed;
}

}  // namespace delkamo::testing
