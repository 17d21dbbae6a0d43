#pragma once

#include <algorithm>
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "input/Blanks.h"
#include "input/NumberForm.h"

namespace delkamo {

// How one read of a FieldReader ended.
enum class ReadOutcome {
    Done,        // a field was read, or a line skipped
    EndOfInput,  // the input ended before the field or the line began
    TooLong,     // the field or the skipped line runs past MaxFieldLength bytes; nothing
                 // more is read
    InputError,  // the stream failed
};

struct FieldRead {
    ReadOutcome outcome = ReadOutcome::Done;
    std::string text;
};

// A field as FieldReader::ReadFieldView gives it: the text stays valid until the
// next read of the reader.
struct FieldView {
    ReadOutcome outcome = ReadOutcome::Done;
    std::string_view text;
};

// Reads a text file field by field and line by line, through a buffer of fixed
// size, never the whole file.
// - A line ends at CR LF, at LF, or at a CR on its own.
// - A UTF-8 byte-order mark at the very start is skipped.
// - Blanks (space, tab) before a field are skipped. A field that begins with a
//   double quote runs to the next double quote, without the quotes; any text
//   after the closing quote is dropped up to and including the next comma or
//   line end. A quote that is not closed on its line ends at the line end. Any
//   other field runs up to the next comma or line end, which is consumed with it.
// - Skipping a line consumes everything up to and including the next line end;
//   after a field that ended at a comma, that is the rest of the same line. A
//   skipped line may be as long as a field, so that an input without line ends
//   is not read for ever.
class FieldReader {
public:
    static constexpr std::size_t MaxFieldLength = 4096;
    // How many bytes each read of the stream asks for.
    static constexpr std::size_t BufferSize = 64 * 1024;

    explicit FieldReader(std::istream& input);

    FieldRead ReadField();
    // As ReadField, without a copy of the text when the field lies in one fill of
    // the buffer.
    FieldView ReadFieldView() {
        if (FieldView field; ReadFieldInBuffer(field)) return field;
        return ReadFieldSlowly();
    }
    // The value of a field that is a plain decimal (LeadingPlainDecimal) and nothing
    // else, read in one pass that both converts it and finds its end, as most fields
    // of a score file are; nothing, having read nothing, for any other field, and for
    // one whose end does not lie in the bytes already read.
    std::optional<double> ReadPlainDecimalField() {
        const char* const begin = buffer_.get() + position_;
        const char* const end = buffer_.get() + size_;
        if (failed_) return std::nullopt;
        const LeadingDecimal number = LeadingPlainDecimal({begin, end});
        const char* const found = begin + number.length;
        if (number.length == 0 || !EndsInBuffer(found)) return std::nullopt;
        ConsumeEndInBuffer(found);
        return number.value;
    }
    ReadOutcome SkipLine();

    // The line the next read starts on, counted from 1.
    int Line() const { return line_; }

private:
    static constexpr int End = -1;

    int Peek();
    void Advance() { ++position_; }
    bool Fill();
    void SkipByteOrderMark();
    void SkipBlanks();
    bool AtLineEnd();
    void ConsumeLineEnd();
    ReadOutcome EndOutcome() const;
    // Most bytes of a field lie above the comma, and are told apart by one comparison.
    static bool IsFieldEnd(char c) {
        return static_cast<unsigned char>(c) <= ',' && (c == ',' || c == '\r' || c == '\n');
    }

    // Reads a field that starts with neither a blank nor a quote and whose end, a
    // comma or a line end, lies in the bytes already read, as most fields do; false,
    // having read nothing, for any other field. A CR is looked past for an LF only in
    // those bytes. Inline, as it reads most fields of a score file.
    bool ReadFieldInBuffer(FieldView& field) {
        const char* const begin = buffer_.get() + position_;
        const char* const end = buffer_.get() + size_;
        if (failed_ || begin == end || IsBlank(*begin) || *begin == '"') {
            return false;
        }
        // A field longer than the limit is left to ReadFieldSlowly's refusal.
        const char* const limit =
            begin + std::min(static_cast<std::size_t>(end - begin), MaxFieldLength + 1);
        const char* found = begin;
        while (found != limit && !IsFieldEnd(*found)) ++found;
        if (found == limit || !EndsInBuffer(found)) return false;
        field = {.outcome = ReadOutcome::Done,
                 .text = {begin, static_cast<std::size_t>(found - begin)}};
        ConsumeEndInBuffer(found);
        return true;
    }
    // True when a field ends at the byte found of the buffer, a comma or a line end,
    // and a CR there has the byte after it read too, to be looked at for an LF.
    bool EndsInBuffer(const char* found) const {
        const char* const end = buffer_.get() + size_;
        return found != end && IsFieldEnd(*found) && !(*found == '\r' && found + 1 == end);
    }
    // Moves past the field end at the byte found of the buffer.
    void ConsumeEndInBuffer(const char* found) {
        position_ = static_cast<std::size_t>(found - buffer_.get()) + 1;
        if (*found == ',') return;
        ++line_;
        if (*found == '\r' && found[1] == '\n') ++position_;
    }
    FieldView ReadFieldSlowly();
    bool ReadText(char stop);
    std::string_view TakeText();
    void SkipToFieldEnd();
    void ConsumeFieldEnd();

    std::istream& input_;
    // Left unset until read into: a small file should not pay for clearing it all.
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t size_ = 0;
    bool failed_ = false;
    int line_ = 1;
    // The text of the field being read: the bytes [textBegin_, textEnd_) of the
    // buffer, after spill_, which holds what was read of it from earlier fills.
    std::size_t textBegin_ = 0;
    std::size_t textEnd_ = 0;
    std::string spill_;
};

}  // namespace delkamo
