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
bool FieldReader::ReadText(std::string& text, int stop) {
    for (int c = Peek(); c != End && c != stop && !AtLineEnd(); c = Peek()) {
        if (text.size() == MaxFieldLength) return false;
        text.push_back(static_cast<char>(c));
        Advance();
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
