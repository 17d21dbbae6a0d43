#include "program/FolderSnapshot.h"

#include <sys/stat.h>

#include "support/TestFolders.h"

namespace delkamo::testing {

namespace {

namespace fs = std::filesystem;

// What an entry is, its permission bits and, for a file, its bytes; a link by where it
// leads, never followed, and a FIFO, a socket or a device never opened.
std::string Describe(const fs::directory_entry& entry) {
    struct stat status {};
    if (lstat(entry.path().c_str(), &status) != 0) return "gone";
    const std::string mode = " mode " + std::to_string(status.st_mode & 07777);
    if (S_ISLNK(status.st_mode)) return "link to " + fs::read_symlink(entry.path()).string();
    if (S_ISDIR(status.st_mode)) return "folder" + mode;
    if (S_ISREG(status.st_mode)) return "file" + mode + ":" + ReadFileBytes(entry.path());
    if (S_ISFIFO(status.st_mode)) return "fifo" + mode;
    if (S_ISSOCK(status.st_mode)) return "socket" + mode;
    return "device" + mode;
}

}  // namespace

FolderSnapshot::FolderSnapshot(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries_[entry.path().lexically_relative(folder).string()] = Describe(entry);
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
