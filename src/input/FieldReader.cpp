#include "input/FieldReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "input/Blanks.h"

namespace delkamo {

namespace {

// The first CR or LF of the bytes [begin, end), or end. The library's search for one
// byte looks at many bytes a step, where a line skipped in a job file has dozens.
const char* FindLineEnd(const char* begin, const char* end) {
    const void* const lineFeed = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
    const char* const stop = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : end;
    const void* const carriageReturn =
        std::memchr(begin, '\r', static_cast<std::size_t>(stop - begin));
    return carriageReturn != nullptr ? static_cast<const char*>(carriageReturn) : stop;
}

}  // namespace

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
    spill_.append(buffer_.get() + textBegin_, textEnd_ - textBegin_);
    textBegin_ = 0;
    textEnd_ = 0;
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
    const FieldView field = ReadFieldView();
    return {.outcome = field.outcome, .text = std::string(field.text)};
}

FieldView FieldReader::ReadFieldSlowly() {
    spill_.clear();
    textBegin_ = 0;
    textEnd_ = 0;
    SkipBlanks();
    if (Peek() == End) return {.outcome = EndOutcome(), .text = {}};
    const bool quoted = Peek() == '"';
    if (quoted) Advance();
    if (!ReadText(quoted ? '"' : ',')) return {.outcome = ReadOutcome::TooLong, .text = TakeText()};
    if (quoted && Peek() == '"') {
        Advance();
        SkipToFieldEnd();
    }
    ConsumeFieldEnd();
    return {.outcome = failed_ ? ReadOutcome::InputError : ReadOutcome::Done, .text = TakeText()};
}

// Takes the bytes up to stop, a line end or the end of the input as the field's
// text; false when that would take it past MaxFieldLength.
bool FieldReader::ReadText(char stop) {
    textBegin_ = position_;
    textEnd_ = position_;
    while (position_ < size_ || Fill()) {
        const char* const begin = buffer_.get() + position_;
        const char* const end = buffer_.get() + size_;
        const char* const found = std::find_if(
            begin, end, [stop](char c) { return c == stop || c == '\r' || c == '\n'; });
        const auto length = static_cast<std::size_t>(found - begin);
        const std::size_t room = MaxFieldLength - spill_.size();
        position_ += std::min(length, room);
        textEnd_ = position_;
        if (length > room) return false;
        if (found != end) return true;
    }
    return true;
}

// The field's text in one piece: in the buffer when it was read from one fill,
// otherwise in spill_.
std::string_view FieldReader::TakeText() {
    if (spill_.empty()) return {buffer_.get() + textBegin_, textEnd_ - textBegin_};
    spill_.append(buffer_.get() + textBegin_, textEnd_ - textBegin_);
    textBegin_ = textEnd_;
    return spill_;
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
    textBegin_ = 0;
    textEnd_ = 0;
    if (Peek() == End) return EndOutcome();
    std::size_t skipped = 0;
    while (position_ < size_ || Fill()) {
        const char* const begin = buffer_.get() + position_;
        const char* const end = buffer_.get() + size_;
        // One byte past what the line may still take is enough to tell it is too long.
        const std::size_t room = MaxFieldLength - skipped;
        const char* const found =
            FindLineEnd(begin, begin + std::min(static_cast<std::size_t>(end - begin), room + 1));
        const auto length = static_cast<std::size_t>(found - begin);
        if (length > room) return ReadOutcome::TooLong;
        skipped += length;
        position_ += length;
        if (found != end) {
            ConsumeLineEnd();
            break;
        }
    }
    return failed_ ? ReadOutcome::InputError : ReadOutcome::Done;
}

}  // namespace delkamo
