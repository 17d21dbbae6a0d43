#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace delkamo::testing {

// Things other than a regular file that a careless user or an unlucky machine may put
// where the program expects a file.
enum class Special {
    Fifo,                  // a FIFO that nobody writes to
    FifoWithSilentWriter,  // a FIFO held open for writing by a writer that never writes
    Socket,
    LinkToDevZero,  // a symbolic link to an endless device
    LinkToDevNull,
};

inline const std::vector<Special> EverySpecial{Special::Fifo, Special::FifoWithSilentWriter,
                                               Special::Socket, Special::LinkToDevZero,
                                               Special::LinkToDevNull};

// The kind's name, for the names of parameterised tests.
inline std::string NameOf(Special kind) {
    switch (kind) {
        case Special::Fifo:
            return "Fifo";
        case Special::FifoWithSilentWriter:
            return "FifoWithSilentWriter";
        case Special::Socket:
            return "Socket";
        case Special::LinkToDevZero:
            return "LinkToDevZero";
        case Special::LinkToDevNull:
            return "LinkToDevNull";
    }
    return "Unknown";
}

// Puts a special file at the path; keeps open what must stay open for it, until it goes.
class SpecialFile {
public:
    SpecialFile(const std::filesystem::path& path, Special kind) {
        switch (kind) {
            case Special::Fifo:
                MakeFifo(path);
                break;
            case Special::FifoWithSilentWriter:
                MakeFifo(path);
                Keep(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
                break;
            case Special::Socket:
                Bind(path);
                break;
            case Special::LinkToDevZero:
                std::filesystem::create_symlink("/dev/zero", path);
                break;
            case Special::LinkToDevNull:
                std::filesystem::create_symlink("/dev/null", path);
                break;
        }
    }
    ~SpecialFile() {
        for (int descriptor : descriptors_) close(descriptor);
    }
    SpecialFile(const SpecialFile&) = delete;
    SpecialFile& operator=(const SpecialFile&) = delete;

private:
    static void MakeFifo(const std::filesystem::path& path) {
        if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path.string());
    }

    void Bind(const std::filesystem::path& path) {
        const int descriptor = Keep(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof address.sun_path) {
            throw std::runtime_error("socket path too long: " + path.string());
        }
        std::strcpy(address.sun_path, path.c_str());
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("bind " + path.string());
        }
    }

    int Keep(int descriptor) {
        if (descriptor < 0) throw std::runtime_error("open for a special file failed");
        descriptors_.push_back(descriptor);
        return descriptor;
    }

    std::vector<int> descriptors_;
};

// Ends the test process (SIGALRM) if it is still inside this scope after the limit:
// a read that would wait for ever fails the test instead of hanging the suite.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 10) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace delkamo::testing
