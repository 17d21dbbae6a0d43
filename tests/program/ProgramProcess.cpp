/*
 * Starts the program under test as a child process and watches it. The constructor forks; the
 * child sends standard input and output to /dev/null and standard error to an unlinked temporary
 * file, becomes nobody when asked and the tests run as root (then it runs a copy made in a folder
 * every user may enter), enters the folder, caps file sizes and execs. Running reaps the child
 * once and keeps its wait status, which Kill, WaitForEnd, Situation and the destructor rely on.
 * Windows are found and driven with xdotool through RunCommand, each call cut short by timeout.
 */
#include "program/ProgramProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "program/OutputText.h"
#include "program/VirtualDisplay.h"

namespace delkamo::testing {

namespace {

// Used both as the group and as the user that BecomeUnprivileged switches to.
constexpr uid_t NobodyId = 65534;
// A single xdotool command that takes longer than this has hung.
constexpr const char* CommandLimitSeconds = "10";

using Clock = std::chrono::steady_clock;

// Each wait takes its own deadline counted from the moment it starts.
Clock::time_point Deadline() {
    return Clock::now() + std::chrono::seconds(WaitLimitSeconds);
}

// The strings as the NULL-terminated array that exec takes; the strings must
// outlive it.
std::vector<char*> ExecArray(const std::vector<std::string>& strings) {
    std::vector<char*> array;
    // exec takes char*, hence the cast; the strings are not written through.
    for (const std::string& text : strings) array.push_back(const_cast<char*>(text.c_str()));
    array.push_back(nullptr);
    return array;
}

// Unlike LinesOf, this drops empty lines and keeps any carriage return.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

CommandResult Xdotool(std::vector<std::string> arguments) {
    // timeout ends xdotool after CommandLimitSeconds, so a hung call fails with a nonzero status
    // instead of stalling the test.
    arguments.insert(arguments.begin(), {"timeout", CommandLimitSeconds, "xdotool"});
    return RunCommand(arguments);
}

// One getwindowname call per id; a window whose name cannot be read gets an empty name.
std::vector<Window> Named(const std::vector<std::string>& ids) {
    std::vector<Window> windows;
    for (const std::string& id : ids) {
        const std::vector<std::string> name = Lines(Xdotool({"getwindowname", id}).output);
        windows.push_back({id, name.empty() ? "" : name.front()});
    }
    return windows;
}

// Tests compare these strings directly, for example "exited with status 0".
std::string DescribeEnd(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

// Whether the unprivileged user runs the program in place of the current one.
bool SwitchesUser(ProgramProcess::User user) {
    // Outside root, an Unprivileged run goes on as the current user.
    return user == ProgramProcess::User::Unprivileged && geteuid() == 0;
}

bool BecomeUnprivileged() {
    // Groups and group id are dropped first, because after setuid to nobody the process may no
    // longer change them.
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

// A copy of the program in a folder of its own that every user may enter, made
// once and removed at exit: the build folder may sit in a folder that only its
// owner may enter (a clone in root's home, or in a folder from mktemp -d).
class ProgramCopy {
public:
    // Any failed step sets error and skips the rest, leaving program_ empty; folder_ is set right
    // after mkdtemp so the destructor removes even a half-made copy.
    ProgramCopy() {
        namespace fs = std::filesystem;
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "delkamo-program-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const fs::path copy = folder_ / "delkamo";
        constexpr fs::perms everyoneRuns = fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec;
        // mkdtemp makes the folder for its owner only, so it is opened to everyone here.
        fs::permissions(folder_, everyoneRuns, error);
        if (!error) fs::copy_file(DELKAMO_PROGRAM, copy, error);
        if (!error) fs::permissions(copy, everyoneRuns, error);
        // The desktop and sheets libraries beside the copy, where the program's run path
        // finds them first: the user may not read the build folder.
        for (const fs::path library : {DELKAMO_DESKTOP_LIBRARY, DELKAMO_SHEETS_LIBRARY}) {
            const fs::path besideCopy = folder_ / library.filename();
            if (!error) fs::copy_file(library, besideCopy, error);
            if (!error) fs::permissions(besideCopy, everyoneRuns, error);
        }
        if (!error) program_ = copy;
    }
    ~ProgramCopy() {
        std::error_code ignored;
        // Removes the copy and its libraries together with the folder.
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // Empty when the copy could not be made.
    const std::filesystem::path& Program() const { return program_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

std::filesystem::path ProgramFor(ProgramProcess::User user) {
    if (!SwitchesUser(user)) return DELKAMO_PROGRAM;
    // A function-local static: the copy is made on first use only and removed when the test
    // program exits.
    static const ProgramCopy copy;
    return copy.Program();
}

// Says on the program's standard error why it could not be started, and ends.
[[noreturn]] void FailToStart(int status, const char* what, const std::filesystem::path& path) {
    // Standard error is already the capture file here, so StandardError shows this line.
    dprintf(STDERR_FILENO, "program test: %s %s: %s\n", what, path.c_str(), strerror(errno));
    // _exit keeps the forked child from running exit handlers and static destructors, such as
    // ProgramCopy's, which would delete the shared copy.
    _exit(status);
}

[[noreturn]] void ExecProgram(const std::filesystem::path& folder, ProgramProcess::User user,
                              const std::filesystem::path& program, int errorFile,
                              long fileSizeLimit, char** arguments, char** environment) {
    const int quiet = open("/dev/null", O_RDWR);
    // Standard error is not redirected yet, so the status alone tells this failure.
    if (quiet < 0) _exit(126);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    // dup2 gives the new descriptor no close-on-exec flag, so standard error survives execve even
    // though errorFile was opened with O_CLOEXEC.
    dup2(errorFile, STDERR_FILENO);
    // The user is switched before chdir, so entering the folder is checked as that user.
    if (SwitchesUser(user) && !BecomeUnprivileged()) {
        FailToStart(126, "cannot become the user", "nobody");
    }
    if (chdir(folder.c_str()) != 0) FailToStart(126, "cannot enter the folder", folder);
    if (fileSizeLimit > 0) {
        // A write past the limit then fails as on a full disk instead of ending the program.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are equal, so the program cannot raise its own limit.
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    execve(program.c_str(), arguments, environment);
    // Only reached when execve fails, for example when the program path is empty because no copy
    // could be made.
    FailToStart(127, "cannot run", program);
}

}  // namespace

void PauseBetweenPolls() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

CommandResult RunCommand(const std::vector<std::string>& arguments) {
    CommandResult result;
    int output[2];
    // The child's standard output gets a copy without close-on-exec, so only its copy and its
    // children's keep the pipe open.
    if (pipe2(output, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::vector<std::string> environment = VirtualDisplay::ChildEnvironment();
    std::vector<char*> argv = ExecArray(arguments);
    std::vector<char*> envp = ExecArray(environment);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close, or read would never see end of file.
    close(output[1]);
    char bytes[4096];
    // The output is drained before waitpid, so a child with more output than the pipe holds cannot
    // block forever.
    for (ssize_t got; (got = read(output[0], bytes, sizeof bytes)) > 0;) {
        result.output.append(bytes, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    // status is set only when the spawn worked and the command exited normally; otherwise it keeps
    // CommandResult's default.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    return result;
}

std::string WhyUnprivilegedUserCannotRunIn(const std::filesystem::path& folder) {
    // An empty answer means the run can go ahead.
    if (!SwitchesUser(ProgramProcess::User::Unprivileged)) return "";
    const std::filesystem::path program = ProgramFor(ProgramProcess::User::Unprivileged);
    if (program.empty()) {
        return "no copy of the program could be made in the temporary folder for user nobody";
    }
    const pid_t pid = fork();
    // After setuid both real and effective ids are nobody, so access answers for nobody; the exit
    // code says which check failed.
    if (pid == 0) {
        if (!BecomeUnprivileged()) _exit(1);
        if (access(folder.c_str(), X_OK) != 0) _exit(2);
        _exit(access(program.c_str(), X_OK) == 0 ? 0 : 3);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return "the check whether user nobody can run the program did not run";
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return "";
        case 1:
            return "root cannot become user nobody here";
        case 2:
            return "user nobody cannot enter " + folder.string() +
                   " (set TMPDIR to a folder that every user may enter)";
        default:
            return "user nobody cannot run " + program.string() +
                   " (set TMPDIR to a folder that every user may enter)";
    }
}

ProgramProcess::ProgramProcess(const std::filesystem::path& folder, User user,
                               const std::vector<std::string>& options, long fileSizeLimit) {
    // mkostemp names a fresh file; O_CLOEXEC keeps it out of any other spawned command.
    std::string errorPattern = (std::filesystem::temp_directory_path() / "delkamo-stderr-XXXXXX");
    errorFile_ = mkostemp(errorPattern.data(), O_CLOEXEC);
    // Without a capture file the constructor returns before fork, so no process is started.
    if (errorFile_ < 0) return;
    // Unlinked at once: the file lives only as long as errorFile_ and the child's standard error.
    unlink(errorPattern.c_str());
    std::vector<std::string> arguments{"delkamo"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const std::vector<std::string> environment = VirtualDisplay::ChildEnvironment();
    // The argument and environment arrays are built before fork; the child only uses them, and the
    // vectors stay alive in the parent's frame.
    std::vector<char*> argv = ExecArray(arguments);
    std::vector<char*> envp = ExecArray(environment);
    const std::filesystem::path program = ProgramFor(user);
    // A failed fork leaves pid_ negative, which Running, Kill and WaitForEnd treat as no process.
    pid_ = fork();
    if (pid_ == 0) {
        ExecProgram(folder, user, program, errorFile_, fileSizeLimit, argv.data(), envp.data());
    }
}

ProgramProcess::~ProgramProcess() {
    // Killing and reaping here leaves no zombie behind a failed test.
    if (Running()) {
        Kill();
        waitpid(pid_, nullptr, 0);
    }
    if (errorFile_ >= 0) close(errorFile_);
}

bool ProgramProcess::Running() {
    // A child can be reaped only once, so a known wait status answers every later call.
    if (pid_ <= 0 || waitStatus_) return false;
    int status = 0;
    // Any answer but the child's pid, 0 while it still runs included, counts as running.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    waitStatus_ = status;
    return false;
}

std::optional<Window> ProgramProcess::WaitForWindow(const std::string& titlePattern) {
    // Gives up at the deadline or as soon as the program ends, and returns the first matching
    // window only.
    for (const auto deadline = Deadline(); Clock::now() < deadline && Running();
         PauseBetweenPolls()) {
        const std::vector<std::string> ids =
            Lines(Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid_),
                           "--name", titlePattern})
                      .output);
        if (!ids.empty()) return Named({ids.front()}).front();
    }
    return std::nullopt;
}

std::vector<Window> ProgramProcess::VisibleWindows() const {
    return Named(Lines(Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid_)}).output));
}

bool ProgramProcess::SendKeys(const Window& window, const std::string& command,
                              const std::string& keys) const {
    // --sync waits until the window has focus before the keys go out; any nonzero status, a
    // timeout included, counts as failure.
    return Xdotool({"windowfocus", "--sync", window.id, command, keys}).status == 0;
}

bool ProgramProcess::Type(const Window& window, const std::string& text) const {
    return SendKeys(window, "type", text);
}

bool ProgramProcess::Press(const Window& window, const std::string& key) const {
    return SendKeys(window, "key", key);
}

void ProgramProcess::Kill() const {
    // A reaped child is never signalled, since its pid may already belong to another process.
    if (pid_ > 0 && !waitStatus_) kill(pid_, SIGKILL);
}

std::string ProgramProcess::WaitForEnd() {
    for (const auto deadline = Deadline(); Clock::now() < deadline; PauseBetweenPolls()) {
        // "never started" means no wait status was ever taken, as after a failed fork.
        if (!Running()) return waitStatus_ ? DescribeEnd(*waitStatus_) : "never started";
    }
    // At the deadline the program is killed and reaped with a blocking wait, so its status is
    // still recorded.
    Kill();
    int status = 0;
    waitpid(pid_, &status, 0);
    waitStatus_ = status;
    return "still running";
}

std::string ProgramProcess::StandardError() const {
    // Reads from the start through the shared file, including whatever the child wrote so far.
    return ReadWholeFile(errorFile_);
}

std::string ProgramProcess::Situation() {
    // Running is asked first, since it is what stores the wait status used next.
    std::string situation = Running()                 ? "the program is running"
                            : waitStatus_.has_value() ? "the program " + DescribeEnd(*waitStatus_)
                                                      : "the program never started";
    situation += "; its visible windows:";
    for (const Window& window : VisibleWindows()) situation += " \"" + window.name + "\"";
    return situation + "; its standard error:\n" + StandardError();
}

}  // namespace delkamo::testing
