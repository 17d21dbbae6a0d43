#pragma once

#include <string>
#include <vector>

namespace delkamo {

// An option as the parser sees it: its names (one letter for "-x", longer for "--name";
// either form takes either kind of name) and whether it takes a value.
struct OptionSyntax {
    std::vector<const char*> names;
    bool takesValue = false;
};

// The arguments read against a table of options.
struct ParsedArguments {
    // For each option of the table, in its order: whether it was named, and the values
    // given to it, in the order given.
    std::vector<bool> given;
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> positional;
    // The names that are not in the table, in the order met, without their dashes.
    std::vector<std::string> unknownNames;
    // An unknown name, a missing value or a value given to an option that takes none.
    bool failed = false;
};

// Reads the arguments (the program's name left out) as bytes, going on after a fault:
// - "--" alone makes every later argument positional; "-" alone is positional.
// - "--NAME" or "--NAME=VALUE", NAME up to the first "=", names one option (no
//   abbreviations). Its value is the text after "=" (maybe empty), or else the next
//   argument, whatever it looks like.
// - "-XYZ" names one-letter options, left to right. At the first letter whose option
//   takes a value, the rest of the argument is its value (after one leading "="), or,
//   when nothing is left, the next argument.
// - Anything else is positional, also before or between options.
ParsedArguments ParseArguments(const std::vector<OptionSyntax>& options,
                               const std::vector<std::string>& arguments);

}  // namespace delkamo
