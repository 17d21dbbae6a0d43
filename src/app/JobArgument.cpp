#include "app/JobArgument.h"

#include "Failure.h"
#include "input/Readers.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// A path as a message shows it: control characters as "?".
std::string Printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < ' ') c = '?';
    }
    return text;
}

}  // namespace

fs::path JobFileOf(const std::string& argument) {
    std::error_code error;
    const fs::path path = argument.empty() ? fs::path() : fs::absolute(argument, error);
    const fs::file_status status = fs::status(path, error);
    if (path.empty() || status.type() == fs::file_type::not_found) {
        throw Failure("KLASOR YA DA GOREV DOSYASI BULUNAMADI: " + Printable(argument));
    }
    const fs::path normal = path.lexically_normal();
    return fs::is_directory(status) ? normal / JobFileName : normal;
}

}  // namespace delkamo
