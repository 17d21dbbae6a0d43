#include "program/ProgramProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "program/VirtualDisplay.h"

namespace delkamo::testing {

namespace {

constexpr uid_t NobodyId = 65534;
// A single xdotool command that takes longer than this has hung.
constexpr const char* CommandLimitSeconds = "10";

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline() {
    return Clock::now() + std::chrono::seconds(WaitLimitSeconds);
}

// The strings as the NULL-terminated array that exec takes; the strings must
// outlive it.
std::vector<char*> ExecArray(const std::vector<std::string>& strings) {
    std::vector<char*> array;
    for (const std::string& text : strings) array.push_back(const_cast<char*>(text.c_str()));
    array.push_back(nullptr);
    return array;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

CommandResult Xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"timeout", CommandLimitSeconds, "xdotool"});
    return RunCommand(arguments);
}

std::vector<Window> Named(const std::vector<std::string>& ids) {
    std::vector<Window> windows;
    for (const std::string& id : ids) {
        const std::vector<std::string> name = Lines(Xdotool({"getwindowname", id}).output);
        windows.push_back({id, name.empty() ? "" : name.front()});
    }
    return windows;
}

std::string DescribeEnd(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

[[noreturn]] void ExecProgram(const std::filesystem::path& folder, ProgramProcess::User user,
                              int errorFile, char** arguments, char** environment) {
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(errorFile, STDERR_FILENO);
    if (user == ProgramProcess::User::Unprivileged && geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0) {
            _exit(126);
        }
    }
    execve(DELKAMO_PROGRAM, arguments, environment);
    _exit(127);
}

}  // namespace

void PauseBetweenPolls() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

CommandResult RunCommand(const std::vector<std::string>& arguments) {
    CommandResult result;
    int output[2];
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
    close(output[1]);
    char bytes[4096];
    for (ssize_t got; (got = read(output[0], bytes, sizeof bytes)) > 0;) {
        result.output.append(bytes, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    return result;
}

ProgramProcess::ProgramProcess(const std::filesystem::path& folder, User user,
                               const std::vector<std::string>& options) {
    std::string errorPattern = (std::filesystem::temp_directory_path() / "delkamo-stderr-XXXXXX");
    errorFile_ = mkostemp(errorPattern.data(), O_CLOEXEC);
    if (errorFile_ < 0) return;
    unlink(errorPattern.c_str());
    std::vector<std::string> arguments{"delkamo"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const std::vector<std::string> environment = VirtualDisplay::ChildEnvironment();
    std::vector<char*> argv = ExecArray(arguments);
    std::vector<char*> envp = ExecArray(environment);
    pid_ = fork();
    if (pid_ == 0) ExecProgram(folder, user, errorFile_, argv.data(), envp.data());
}

ProgramProcess::~ProgramProcess() {
    if (Running()) {
        Kill();
        waitpid(pid_, nullptr, 0);
    }
    if (errorFile_ >= 0) close(errorFile_);
}

bool ProgramProcess::Running() {
    if (pid_ <= 0 || waitStatus_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    waitStatus_ = status;
    return false;
}

std::optional<Window> ProgramProcess::WaitForWindow(const std::string& titlePattern) {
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
    return Xdotool({"windowfocus", "--sync", window.id, command, keys}).status == 0;
}

bool ProgramProcess::Type(const Window& window, const std::string& text) const {
    return SendKeys(window, "type", text);
}

bool ProgramProcess::Press(const Window& window, const std::string& key) const {
    return SendKeys(window, "key", key);
}

void ProgramProcess::Kill() const {
    if (pid_ > 0 && !waitStatus_) kill(pid_, SIGKILL);
}

std::string ProgramProcess::WaitForEnd() {
    for (const auto deadline = Deadline(); Clock::now() < deadline; PauseBetweenPolls()) {
        if (!Running()) return waitStatus_ ? DescribeEnd(*waitStatus_) : "never started";
    }
    Kill();
    int status = 0;
    waitpid(pid_, &status, 0);
    waitStatus_ = status;
    return "still running";
}

std::string ProgramProcess::StandardError() const {
    std::string text;
    char bytes[4096];
    off_t offset = 0;
    for (ssize_t got; (got = pread(errorFile_, bytes, sizeof bytes, offset)) > 0; offset += got) {
        text.append(bytes, static_cast<std::size_t>(got));
    }
    return text;
}

std::string ProgramProcess::Situation() {
    std::string situation = Running()                ? "the program is running"
                            : waitStatus_.has_value() ? "the program " + DescribeEnd(*waitStatus_)
                                                     : "the program never started";
    situation += "; its visible windows:";
    for (const Window& window : VisibleWindows()) situation += " \"" + window.name + "\"";
    return situation + "; its standard error:\n" + StandardError();
}

}  // namespace delkamo::testing
