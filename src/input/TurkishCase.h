#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// UTF-8 text in capitals as Turkish writes them: i becomes İ and ı becomes I, and
// ç, ğ, ö, ş, ü and the ASCII letters their capitals; every other character stays.
std::string TurkishUpper(std::string_view text);

// Text as headers are compared: in Turkish capitals with the Turkish letters as their
// ASCII bases (Ö as O, İ as I), without blanks around it and each run of blanks one
// blank, so that "Öğrenci  No" and "OGRENCI NO" are the same.
std::string TurkishFolded(std::string_view text);

}  // namespace delkamo
