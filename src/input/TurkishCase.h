#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// UTF-8 text in capitals as Turkish writes them: i becomes İ and ı becomes I, and
// ç, ğ, ö, ş, ü and the ASCII letters their capitals; every other character stays.
std::string TurkishUpper(std::string_view text);

}  // namespace delkamo
