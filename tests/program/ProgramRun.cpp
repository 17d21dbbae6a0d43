/*
 * Runs the program as a child process and gathers its standard output and error in temporary files
 * that have no name on disk. RunProgram builds the argument and environment arrays, sends standard
 * input to /dev/null, starts the program in the folder, and hands the pid and the output
 * descriptor to WaitWithinLimit. WaitWithinLimit polls until the program ends or the wait limit
 * passes, sending the interruption signal at most once. Both files are read only after the wait
 * returns.
 */
#include "program/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "program/OutputText.h"
#include "program/ProgramProcess.h"

namespace delkamo::testing {

namespace {

// A file that vanishes with its descriptor, for one of the program's outputs.
int AnonymousFile() {
    // mkostemp fills in the XXXXXX in place, so the pattern must be a writable string; O_CLOEXEC
    // keeps the descriptor out of the child except where a dup2 action places it.
    std::string pattern = (std::filesystem::temp_directory_path() / "delkamo-out-XXXXXX");
    const int file = mkostemp(pattern.data(), O_CLOEXEC);
    // Once unlinked, the file is reachable only through the descriptor; on failure -1 is returned
    // and nothing is unlinked.
    if (file >= 0) unlink(pattern.c_str());
    return file;
}

// The pointers point into the strings' own buffers, so the strings must outlive the array and stay
// unchanged; the trailing nullptr ends the list as exec requires.
std::vector<char*> ExecArray(std::vector<std::string>& strings) {
    std::vector<char*> array;
    for (std::string& text : strings) array.push_back(text.data());
    array.push_back(nullptr);
    return array;
}

std::string DescribeEnd(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

// The interruption is taken by value so that reset() after the signal stops it from firing again
// while the wait goes on.
std::string WaitWithinLimit(pid_t pid, int output, std::optional<Interruption> interruption) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WaitLimitSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return DescribeEnd(status);
        if (interruption && interruption->when(ReadWholeFile(output))) {
            kill(pid, interruption->signal);
            interruption.reset();
        }
        PauseBetweenPolls();
    }
    // After the deadline the child is killed and reaped with a blocking wait, so no zombie is left
    // behind.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return "still running";
}

}  // namespace

ProgramOutcome RunProgram(const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment,
                          const std::optional<Interruption>& interruption,
                          const std::filesystem::path& program) {
    ProgramOutcome outcome;
    const int output = AnonymousFile();
    const int error = AnonymousFile();
    // argv[0] is always "delkamo", whatever path the program was started from.
    std::vector<std::string> argumentStrings{"delkamo"};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentStrings = environment;
    std::vector<char*> argv = ExecArray(argumentStrings);
    std::vector<char*> envp = ExecArray(environmentStrings);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // When posix_spawn fails there is no pid to wait for; the empty files are still read and
    // closed.
    outcome.end = spawned == 0 ? WaitWithinLimit(pid, output, interruption) : "never started";
    outcome.standardOutput = ReadWholeFile(output);
    outcome.standardError = ReadWholeFile(error);
    close(output);
    close(error);
    return outcome;
}

// Matching "NAME=" as a prefix drops only these exact variables, so a name such as DISPLAYX stays.
std::vector<std::string> EnvironmentWithoutDisplay() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
            text.starts_with("QT_QPA_PLATFORM=")) {
            continue;
        }
        environment.push_back(text);
    }
    return environment;
}

}  // namespace delkamo::testing
