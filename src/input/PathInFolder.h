#pragma once

#include <string>

namespace delkamo {

// The path that std::filesystem::path(folder) / path spells, joined as text: path
// itself when it is absolute or folder is empty, otherwise folder, a slash unless
// folder ends with one, and path.
inline std::string PathInFolder(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.starts_with('/')) return path;
    std::string joined;
    joined.reserve(folder.size() + 1 + path.size());
    joined.append(folder);
    if (!folder.ends_with('/')) joined.push_back('/');
    return joined.append(path);
}

}  // namespace delkamo
