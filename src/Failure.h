#pragma once

#include <stdexcept>
#include <string>

namespace delkamo {

// The one error type of the program: a message for the teacher, in the
// program's language, that says what went wrong and with which file.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace delkamo
