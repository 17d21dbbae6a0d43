#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace delkamo::testing {

// How long any wait for the program or for a window lasts before the test fails.
inline constexpr int WaitLimitSeconds = 30;

// The short pause between two looks in a bounded poll loop.
void PauseBetweenPolls();

struct CommandResult {
    int status = -1;  // the exit status, or -1 when the command did not exit normally
    std::string output;
};

// Runs a command on the virtual display and gathers its standard output.
CommandResult RunCommand(const std::vector<std::string>& arguments);

struct Window {
    std::string id;
    std::string name;
};

// The program delkamo, started in a folder on the virtual display, driven as a
// user would drive it: through its visible windows and the keyboard. Its
// standard error goes to a file of its own. A program still running when the
// object goes is killed.
// The permissions that let every user read a folder or file (and enter a folder) but
// only its owner write it.
inline constexpr std::filesystem::perms ReadAndSearch =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
    std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

// Empty when the program can run as ProgramProcess::User::Unprivileged in the
// folder; else why it cannot.
std::string WhyUnprivilegedUserCannotRunIn(const std::filesystem::path& folder);

class ProgramProcess {
public:
    enum class User {
        Current,
        // When the tests run as root: the unprivileged user "nobody", so that file
        // permissions apply to the program.
        Unprivileged,
    };

    // fileSizeLimit, when not 0, caps in bytes the size of any file the program
    // writes, as a full disk would.
    ProgramProcess(const std::filesystem::path& folder, User user,
                   const std::vector<std::string>& options = {}, long fileSizeLimit = 0);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Waits until a visible window of the program has a title that matches the
    // pattern (an extended regular expression); nothing when the program ends
    // first or the wait limit passes.
    std::optional<Window> WaitForWindow(const std::string& titlePattern);
    std::vector<Window> VisibleWindows() const;

    // Give the window the keyboard focus, then type text or press one key
    // (an X key name such as "Return"); false when xdotool failed.
    bool Type(const Window& window, const std::string& text) const;
    bool Press(const Window& window, const std::string& key) const;

    void Kill() const;
    // "exited with status N", "killed by signal N", or "still running" after the
    // wait limit, in which case the program is killed.
    std::string WaitForEnd();

    std::string StandardError() const;
    // What the program shows and says now, for a failure message.
    std::string Situation();

private:
    bool Running();
    bool SendKeys(const Window& window, const std::string& command, const std::string& keys) const;

    pid_t pid_ = -1;
    int errorFile_ = -1;
    std::optional<int> waitStatus_;
};

}  // namespace delkamo::testing
