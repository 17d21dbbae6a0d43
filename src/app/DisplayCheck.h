#pragma once

namespace delkamo {

// True when the windows of the program can open: a Qt platform that needs no
// server was chosen, a Wayland display is named, or an X server answers.
bool DisplayAvailable();

// The one line that says no display was found, and points at grading without windows
// and where the README and the manual page describe it.
inline constexpr const char* NoDisplayMessage =
    "EKRAN BULUNAMADI: PENCERELER ICIN PROGRAMI BIR MASAUSTU OTURUMUNDA CALISTIRIN; "
    "PENCERESIZ NOT VERMEK ICIN --accept YA DA --limits KULLANIN "
    "(README VE man delkamo: Grading without windows)";

}  // namespace delkamo
