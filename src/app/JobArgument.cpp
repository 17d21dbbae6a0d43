#include "app/JobArgument.h"

#include "Failure.h"
#include "input/Readers.h"
#include "input/ShownText.h"

namespace delkamo {

namespace fs = std::filesystem;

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
