#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace delkamo {

// A job or score file opened for reading. Only a regular file is opened: a folder,
// a device, a FIFO or a socket is refused with a Failure before anything is read,
// and the file is opened without waiting for a writer, so that no input can make
// the program wait for ever.
class InputFile {
public:
    // title names the kind of file in messages ("NOT DOSYASI"), shownName the file.
    InputFile(const std::string& path, std::string_view title, const std::string& shownName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& Stream() { return stream_; }

    // True when the path names nothing (no such file, or a name on its way is not a
    // folder), found without opening anything; an optional file is then left unread
    // without a Failure.
    static bool NamesNothing(const std::string& path);

private:
    // Hands the bytes of the open file to the stream; a read error is thrown as
    // std::ios_base::failure, which the stream records as its bad state. A read of
    // many bytes at once (istream::read) goes straight into the reader's memory, and
    // the buffer is made only for reads of a byte or a line at a time.
    class Buffer : public std::streambuf {
    public:
        // size: how many bytes each fill of the buffer asks for.
        Buffer(int descriptor, std::size_t size);

    protected:
        int_type underflow() override;
        std::streamsize xsgetn(char* destination, std::streamsize count) override;

    private:
        std::size_t ReadSome(char* destination, std::size_t count) const;

        int descriptor_;
        std::size_t size_;
        std::unique_ptr<char[]> bytes_;  // made at the first fill, and left unset until then
    };

    // The open file and the size of the buffer it is read through.
    struct Opened {
        int descriptor;
        std::size_t bufferSize;
    };

    // Looks at what the path names before opening it, so that a device is never
    // opened; then opens it without waiting for a writer and looks again at what was
    // opened. Throws Failure when it is not a regular file that can be read.
    static Opened OpenRegularFile(const std::string& path, const std::string& prefix,
                                  const std::string& shownName);
    explicit InputFile(Opened opened);

    int descriptor_;
    Buffer buffer_;
    std::istream stream_;
};

}  // namespace delkamo
