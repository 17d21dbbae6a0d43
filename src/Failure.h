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

// Thrown when the teacher ends the run before accepting the boundaries: nothing is
// written and the program ends with its own exit status.
struct EndedByUser {};

}  // namespace delkamo
