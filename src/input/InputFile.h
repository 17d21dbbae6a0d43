#pragma once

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

private:
    // Hands the bytes of the open file to the stream; a read error is thrown as
    // std::ios_base::failure, which the stream records as its bad state.
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int descriptor);

    protected:
        int_type underflow() override;

    private:
        int descriptor_;
        std::unique_ptr<char[]> bytes_;  // left unset until read into
    };

    int descriptor_;
    Buffer buffer_;
    std::istream stream_;
};

}  // namespace delkamo
