#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace delkamo::testing {

struct ProgramOutcome {
    // "exited with status N", "killed by signal N", or "still running" after the
    // wait limit, in which case the program was killed.
    std::string end;
    std::string standardOutput;
    std::string standardError;
};

// A signal sent to the running program once, as soon as what it has written on its
// standard output so far satisfies the condition.
struct Interruption {
    int signal = 0;
    std::function<bool(const std::string& standardOutput)> when;
};

// Runs the program (the built one, or a copy of it) with the arguments in a folder and
// the environment given ("NAME=value" entries) until it ends, within the wait limit;
// nothing on its standard input.
ProgramOutcome RunProgram(const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment,
                          const std::optional<Interruption>& interruption = std::nullopt,
                          const std::filesystem::path& program = DELKAMO_PROGRAM);

// This process's environment without any display: no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM.
std::vector<std::string> EnvironmentWithoutDisplay();

}  // namespace delkamo::testing
