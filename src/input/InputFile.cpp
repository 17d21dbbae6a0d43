/*
 * Opens a job or score file only after checking, first by path and then by the opened descriptor,
 * that it is a regular file. It hands the file to an istream through a streambuf that reads the
 * descriptor itself. OpenRegularFile turns each failure into a Failure whose message says
 * BULUNAMADI for a missing file and OKUNAMIYOR otherwise. Its result feeds the private
 * constructor.
 */
#include "input/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ios>

#include "Failure.h"
#include "FileKind.h"

namespace delkamo {

namespace {

// A small file is read through a buffer of its size, a large one 64 KiB at a time.
constexpr std::size_t SmallestBuffer = 4 * 1024;
constexpr std::size_t LargestBuffer = 64 * 1024;

// The file size is clamped to the two bounds: a 100-byte file gets 4096 bytes, a 10000-byte one
// 10000, and a 1 MiB one 65536.
std::size_t BufferSizeFor(off_t fileSize) {
    return std::clamp(static_cast<std::size_t>(fileSize), SmallestBuffer, LargestBuffer);
}

void RefuseAnythingButAFile(mode_t mode, const std::string& prefix, const std::string& shownName) {
    const std::string kind = KindOtherThanFile(mode);
    if (!kind.empty()) throw Failure(prefix + " " + kind + ", DOSYA DEGIL: " + shownName);
}

}  // namespace

InputFile::Opened InputFile::OpenRegularFile(const std::string& path, const std::string& prefix,
                                             const std::string& shownName) {
    // A NUL would cut the name short where the file is opened.
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw Failure(prefix + " BULUNAMADI: " + shownName);
    }
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
        // A missing name, or a path through something that is not a folder, counts as not found;
        // any other stat error counts as unreadable.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        throw Failure(prefix + (missing ? " BULUNAMADI: " : " OKUNAMIYOR: ") + shownName);
    }
    RefuseAnythingButAFile(named.st_mode, prefix, shownName);
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer, should the path have become one
    // after stat.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) throw Failure(prefix + " OKUNAMIYOR: " + shownName);
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(descriptor);
        // The path was changed between the two looks.
        throw Failure(prefix + " OKUNAMIYOR: " + shownName);
    }
    return {.descriptor = descriptor, .bufferSize = BufferSizeFor(opened.st_size)};
}

InputFile::InputFile(const std::string& path, std::string_view title, const std::string& shownName)
    : InputFile(OpenRegularFile(path, std::string(title), shownName)) {}

// buffer_ is declared before stream_, so it is built before the stream is given its address.
InputFile::InputFile(Opened opened)
    : descriptor_(opened.descriptor),
      buffer_(opened.descriptor, opened.bufferSize),
      stream_(&buffer_) {}

InputFile::~InputFile() {
    close(descriptor_);
}

bool InputFile::NamesNothing(const std::string& path) {
    struct stat named {};
    return !path.empty() && path.find('\0') == std::string::npos &&
           stat(path.c_str(), &named) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

InputFile::Buffer::Buffer(int descriptor, std::size_t size)
    : descriptor_(descriptor), size_(size) {}

// Up to count bytes of the file, 0 at its end.
std::size_t InputFile::Buffer::ReadSome(char* destination, std::size_t count) const {
    ssize_t got;
    do {
        got = read(descriptor_, destination, count);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::ios_base::failure("read error");
    return static_cast<std::size_t>(got);
}

InputFile::Buffer::int_type InputFile::Buffer::underflow() {
    if (!bytes_) bytes_ = std::make_unique_for_overwrite<char[]>(size_);
    const std::size_t got = ReadSome(bytes_.get(), size_);
    // A read of 0 bytes is the end of the file, which the stream sees as eof.
    if (got == 0) return traits_type::eof();
    setg(bytes_.get(), bytes_.get(), bytes_.get() + got);
    return traits_type::to_int_type(bytes_[0]);
}

std::streamsize InputFile::Buffer::xsgetn(char* destination, std::streamsize count) {
    // What a fill of the buffer left unread comes first.
    const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), count);
    std::copy_n(gptr(), buffered, destination);
    // The get pointer moves past the copied bytes so that they are not handed out twice.
    setg(eback(), gptr() + buffered, egptr());
    std::streamsize taken = buffered;
    while (taken < count) {
        const std::size_t got =
            ReadSome(destination + taken, static_cast<std::size_t>(count - taken));
        if (got == 0) break;
        taken += static_cast<std::streamsize>(got);
    }
    return taken;
}

}  // namespace delkamo
