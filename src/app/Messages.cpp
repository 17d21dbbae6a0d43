/*
 * Both write one printable line and flush at once, so stdout and stderr lines keep their order.
 */
#include "app/Messages.h"

#include <iostream>

#include "input/ShownText.h"

namespace delkamo {

void TellError(const std::string& line) {
    std::cerr << "delkamo: " << Printable(line) << '\n' << std::flush;
}

void TellOut(const std::string& line) {
    std::cout << Printable(line) << '\n' << std::flush;
}

}  // namespace delkamo
