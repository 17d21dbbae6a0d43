// Starts a program on the X display and drives it as a user would: it waits until
// the named windows are shown and drawn, reports how long that took from the start of
// the process and how much memory the process holds then, answers each dialog by
// typing with xdotool as soon as the dialog is drawn, and reports when the process
// ends. The waits follow X events (window creation, mapping, title changes and the
// damage that drawing leaves on the screen), so they add no polling delay.
//
//   bench_drive [--drawn TITLE]... [--answer TITLE XDOTOOL-ARGUMENTS]... -- PROGRAM [ARG]...
//
// prints
//   drawn_ms=<ms> hwm_kb=<peak resident kB at that moment>
//   exit_ms=<ms> status=<exit status> maxrss_kb=<peak resident kB of the whole run>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A run is given up after this long, so that a program that never shows what is
// awaited cannot hang the benchmark.
constexpr auto GiveUpAfter = std::chrono::seconds(60);
constexpr int LivenessCheckMs = 200;

struct Answer {
    std::string title;
    std::vector<std::string> xdotoolArguments;
};

struct Options {
    std::vector<std::string> drawnTitles;
    std::vector<Answer> answers;
    std::vector<std::string> command;
};

struct TopLevel {
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    bool mapped = false;
    bool drawnSinceMapped = false;
    bool answered = false;
};

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> result;
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string option = argv[i];
        if (option == "--drawn" && i + 1 < argc) {
            options.drawnTitles.push_back(argv[++i]);
        } else if (option == "--answer" && i + 2 < argc) {
            options.answers.push_back({argv[i + 1], SplitWords(argv[i + 2])});
            i += 2;
        } else {
            throw std::runtime_error("unknown or incomplete option " + option);
        }
    }
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    if (options.command.empty()) throw std::runtime_error("no program given after --");
    return options;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long StatusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    }
    return -1;
}

pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        execvp(arguments[0], arguments.data());
        std::perror(arguments[0]);
        _exit(127);
    }
    return pid;
}

void RunToEnd(const std::vector<std::string>& command) {
    int status = 0;
    waitpid(Spawn(command), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command.front() + " failed");
    }
}

// The top-level windows of the display as the events tell them, and the process under way.
class Driver {
public:
    Driver() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        netWmName_ = Atom("_NET_WM_NAME");
        WatchRoot();
    }
    ~Driver() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        xcb_disconnect(connection_);
    }

    void Start(const std::vector<std::string>& command) {
        start_ = Clock::now();
        pid_ = Spawn(command);
    }

    // Waits until a window with each title is mapped and drawn; returns the window ids.
    std::vector<xcb_window_t> AwaitDrawn(const std::vector<std::string>& titles) {
        for (;;) {
            std::vector<xcb_window_t> found;
            for (const std::string& title : titles) {
                if (auto window = DrawnFreshWindow(title)) found.push_back(*window);
            }
            if (found.size() == titles.size()) return found;
            NextEvent();
        }
    }

    void AnswerDialog(const Answer& answer) {
        const xcb_window_t dialog = AwaitDrawn({answer.title}).front();
        windows_[dialog].answered = true;
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), answer.xdotoolArguments.begin(),
                       answer.xdotoolArguments.end());
        RunToEnd(command);
    }

    long PeakResidentKb() const { return StatusField(pid_, "VmHWM"); }
    double Elapsed() const { return MillisecondsSince(start_); }

    // Waits for the process to end; returns its exit status and its peak resident kB.
    std::pair<int, long> AwaitExit() {
        int status = 0;
        rusage usage{};
        if (wait4(pid_, &status, 0, &usage) < 0) throw std::runtime_error("wait4 failed");
        pid_ = -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
    }

private:
    // Every top-level window is a child of the root (there is no window manager), and
    // the damage of the root covers all drawing on the screen. Set up before the
    // program starts, so that nothing it does is missed.
    void WatchRoot() {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present) throw std::runtime_error("no DAMAGE extension");
        damageEventBase_ = damage->first_event;
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        xcb_damage_create(connection_, xcb_generate_id(connection_), root_,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // A round trip: the server has taken all of the above before the program starts.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    std::optional<xcb_window_t> DrawnFreshWindow(const std::string& title) const {
        for (const auto& [id, window] : windows_) {
            if (window.title == title && window.mapped && window.drawnSinceMapped &&
                !window.answered) {
                return id;
            }
        }
        return std::nullopt;
    }

    void NextEvent() {
        const int fd = xcb_get_file_descriptor(connection_);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                Handle(*event);
                free(event);
                return;
            }
            if (xcb_connection_has_error(connection_)) throw std::runtime_error("X display lost");
            CheckStillRunning();
            pollfd readable{fd, POLLIN, 0};
            poll(&readable, 1, LivenessCheckMs);
        }
    }

    void CheckStillRunning() {
        if (Clock::now() - start_ > GiveUpAfter) throw std::runtime_error("gave up waiting");
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the program ended before the awaited windows were drawn");
        }
    }

    void Handle(const xcb_generic_event_t& event) {
        const uint8_t type = event.response_type & 0x7f;
        if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
            MarkDrawn(reinterpret_cast<const xcb_damage_notify_event_t&>(event).area);
            return;
        }
        switch (type) {
            case XCB_CREATE_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
                TopLevel& window = windows_[e.window];
                window.x = e.x, window.y = e.y, window.width = e.width, window.height = e.height;
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection_, e.window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(connection_);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
                TopLevel& window = windows_[e.window];
                window.x = e.x, window.y = e.y, window.width = e.width, window.height = e.height;
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
                TopLevel& window = windows_[e.window];
                window.mapped = true;
                window.drawnSinceMapped = false;
                window.title = Title(e.window);
                break;
            }
            case XCB_UNMAP_NOTIFY:
                windows_[reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window].mapped =
                    false;
                break;
            case XCB_DESTROY_NOTIFY:
                windows_.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
                break;
            case XCB_PROPERTY_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                if (e.atom == XCB_ATOM_WM_NAME || e.atom == netWmName_) {
                    windows_[e.window].title = Title(e.window);
                }
                break;
            }
            default:
                break;
        }
    }

    // Drawing that reached the screen inside a mapped window means that window is drawn.
    void MarkDrawn(const xcb_rectangle_t& area) {
        for (auto& [id, window] : windows_) {
            const bool overlaps =
                area.x < window.x + window.width && window.x < area.x + area.width &&
                area.y < window.y + window.height && window.y < area.y + area.height;
            if (window.mapped && overlaps) window.drawnSinceMapped = true;
        }
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        if (reply == nullptr) throw std::runtime_error(std::string("no atom ") + name);
        const xcb_atom_t atom = reply->atom;
        free(reply);
        return atom;
    }

    std::string TextProperty(xcb_window_t window, xcb_atom_t property) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (reply == nullptr) return {};
        std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                         xcb_get_property_value_length(reply));
        free(reply);
        return text;
    }

    // The UTF-8 title where the window has one, else the plain one.
    std::string Title(xcb_window_t window) {
        std::string title = TextProperty(window, netWmName_);
        return title.empty() ? TextProperty(window, XCB_ATOM_WM_NAME) : title;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = 0;
    uint8_t damageEventBase_ = 0;
    std::map<xcb_window_t, TopLevel> windows_;
    Clock::time_point start_;
    pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        Driver driver;
        driver.Start(options.command);
        if (!options.drawnTitles.empty()) {
            driver.AwaitDrawn(options.drawnTitles);
            const double drawnMs = driver.Elapsed();
            std::printf("drawn_ms=%.2f hwm_kb=%ld\n", drawnMs, driver.PeakResidentKb());
            std::fflush(stdout);
        }
        for (const Answer& answer : options.answers) driver.AnswerDialog(answer);
        const auto [status, maxResidentKb] = driver.AwaitExit();
        std::printf("exit_ms=%.2f status=%d maxrss_kb=%ld\n", driver.Elapsed(), status,
                    maxResidentKb);
        return status == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_drive: %s\n", error.what());
        return 2;
    }
}
