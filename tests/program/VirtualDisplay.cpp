#include "program/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

#include "program/ProgramProcess.h"

namespace delkamo::testing {

namespace {

std::string displayName;

constexpr std::chrono::seconds StartLimit{30};

// Registered before main runs the tests.
::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new VirtualDisplay);

// Starts Xvfb with -displayfd: once it accepts connections it writes the number
// of the display it chose to the pipe. Returns the server's pid, or -1.
pid_t StartServer(int displayPipe) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    fcntl(displayPipe, F_SETFD, 0);
    const std::string fd = std::to_string(displayPipe);
    // Without -noreset the server resets whenever its last client leaves, and
    // refuses connections while it does.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
}

// Reads the display number that the server writes, within the start limit;
// empty when the server ended or stayed silent.
std::string ReadDisplayNumber(int displayPipe) {
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    std::string number;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{displayPipe, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
        char bytes[16];
        const ssize_t got = read(displayPipe, bytes, sizeof bytes);
        if (got <= 0) return {};
        number.append(bytes, static_cast<std::size_t>(got));
    }
    number.pop_back();
    return number;
}

}  // namespace

void VirtualDisplay::SetUp() {
    int displayPipe[2];
    ASSERT_EQ(pipe2(displayPipe, O_CLOEXEC), 0);
    server_ = StartServer(displayPipe[1]);
    close(displayPipe[1]);
    const std::string number = server_ > 0 ? ReadDisplayNumber(displayPipe[0]) : "";
    close(displayPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start a display (scripts/test installs xvfb)";
    displayName = ":" + number;
    const CommandResult xdotool = RunCommand({"xdotool", "version"});
    ASSERT_EQ(xdotool.status, 0) << "xdotool does not run (scripts/test installs xdotool)";
}

void VirtualDisplay::TearDown() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    while (waitpid(server_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(server_, SIGKILL);
            waitpid(server_, nullptr, 0);
            break;
        }
        PauseBetweenPolls();
    }
    server_ = -1;
    displayName.clear();
}

const std::string& VirtualDisplay::Name() {
    return displayName;
}

std::vector<std::string> VirtualDisplay::ChildEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        const std::string_view name = variable.substr(0, variable.find('='));
        if (name != "DISPLAY" && name != "QT_QPA_PLATFORM" && name != "XAUTHORITY") {
            environment.emplace_back(variable);
        }
    }
    environment.push_back("DISPLAY=" + displayName);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

}  // namespace delkamo::testing
