#include "input/FieldReader.h"

#include <algorithm>
#include <iterator>

#include "input/Blanks.h"

namespace delkamo {

FieldReader::FieldReader(std::istream& input)
    : input_(input), buffer_(std::make_unique_for_overwrite<char[]>(BufferSize)) {
    SkipByteOrderMark();
}

int FieldReader::Peek() {
    if (position_ == size_ && !Fill()) return End;
    return static_cast<unsigned char>(buffer_[position_]);
}

bool FieldReader::Fill() {
    if (failed_ || !input_.good()) return false;
    input_.read(buffer_.get(), static_cast<std::streamsize>(BufferSize));
    size_ = static_cast<std::size_t>(input_.gcount());
    position_ = 0;
    if (input_.bad()) failed_ = true;
    return size_ > 0;
}

void FieldReader::SkipByteOrderMark() {
    static constexpr char Mark[] = {'\xEF', '\xBB', '\xBF'};
    // A stream reads its whole request unless it ends, so the first fill holds
    // the mark entirely whenever the input starts with it.
    if (Peek() == End || size_ < sizeof Mark) return;
    if (std::equal(std::begin(Mark), std::end(Mark), buffer_.get())) position_ = sizeof Mark;
}

void FieldReader::SkipBlanks() {
    while (IsBlank(Peek())) Advance();
}

bool FieldReader::AtLineEnd() {
    const int c = Peek();
    return c == '\r' || c == '\n';
}

void FieldReader::ConsumeLineEnd() {
    const int c = Peek();
    Advance();
    if (c == '\r' && Peek() == '\n') Advance();
    ++line_;
}

ReadOutcome FieldReader::EndOutcome() const {
    return failed_ ? ReadOutcome::InputError : ReadOutcome::EndOfInput;
}

FieldRead FieldReader::ReadField() {
    FieldRead result;
    SkipBlanks();
    if (Peek() == End) {
        result.outcome = EndOutcome();
        return result;
    }
    const bool quoted = Peek() == '"';
    if (quoted) Advance();
    if (!ReadText(result.text, quoted ? '"' : ',')) {
        result.outcome = ReadOutcome::TooLong;
        return result;
    }
    if (quoted && Peek() == '"') {
        Advance();
        SkipToFieldEnd();
    }
    ConsumeFieldEnd();
    if (failed_) result.outcome = ReadOutcome::InputError;
    return result;
}

// Appends the bytes up to stop, a line end or the end of the input; false when
// that would take text past MaxFieldLength.
bool FieldReader::ReadText(std::string& text, char stop) {
    while (position_ < size_ || Fill()) {
        const char* const begin = buffer_.get() + position_;
        const char* const end = buffer_.get() + size_;
        const char* const found = std::find_if(
            begin, end, [stop](char c) { return c == stop || c == '\r' || c == '\n'; });
        const auto length = static_cast<std::size_t>(found - begin);
        if (length > MaxFieldLength - text.size()) {
            const std::size_t fitting = MaxFieldLength - text.size();
            text.append(begin, fitting);
            position_ += fitting;
            return false;
        }
        text.append(begin, length);
        position_ += length;
        if (found != end) return true;
    }
    return true;
}

void FieldReader::SkipToFieldEnd() {
    while (Peek() != End && Peek() != ',' && !AtLineEnd()) Advance();
}

void FieldReader::ConsumeFieldEnd() {
    if (Peek() == ',') {
        Advance();
    } else if (AtLineEnd()) {
        ConsumeLineEnd();
    }
}

ReadOutcome FieldReader::SkipLine() {
    if (Peek() == End) return EndOutcome();
    for (std::size_t skipped = 0; Peek() != End && !AtLineEnd(); ++skipped) {
        if (skipped == MaxFieldLength) return ReadOutcome::TooLong;
        Advance();
    }
    if (AtLineEnd()) ConsumeLineEnd();
    return failed_ ? ReadOutcome::InputError : ReadOutcome::Done;
}

}  // namespace delkamo
