/*
 * Recognizes, without building anything, the narrow subset of TOML that course records are written
 * in, and reports the line where a text first leaves it. A Recognizer walks the text once with a
 * cursor and a line count. Document reads each line as a header, a key = value pair or nothing,
 * followed by an optional comment. Value chooses by the first character among strings, arrays,
 * inline tables and scalars, and refuses values nested too deep. Only Take counts newlines, and
 * every newline the forms allow is consumed through it.
 */
#include "course/RecordSyntax.h"

#include <cctype>
#include <string>

namespace delkamo {

namespace {

// Arrays in inline tables in arrays: a record nests two deep.
constexpr int DeepestNesting = 4;

constexpr std::string_view TripleQuote = R"(""")";

class Recognizer {
public:
    explicit Recognizer(std::string_view text) : text_(text) {}

    // Whether the whole text keeps to the forms; else Line() is where it leaves them.
    bool Document() {
        // A line that starts with neither '[' nor a key character, such as a blank or comment-only
        // line, is accepted as long as it ends right.
        while (!AtEnd()) {
            SkipBlanks();
            if (Peek() == '[') {
                if (!Header()) return false;
            } else if (IsKeyCharacter(Peek())) {
                if (!KeyValue(0)) return false;
            }
            SkipBlanks();
            SkipComment();
            // A last line without a line end is accepted at the end of the text.
            if (!AtEnd() && !LineEnd()) return false;
        }
        return true;
    }

    int Line() const { return line_; }

private:
    static bool IsKeyCharacter(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    }

    static bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

    static bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

    bool AtEnd() const { return at_ >= text_.size(); }
    // Gives '\0' past the end, which none of the tests below accept, so callers can look ahead
    // without a bounds check.
    char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        if (c == '\n') ++line_;
        ++at_;
        return true;
    }
    // Moves the cursor without counting lines, so it is used only for words without line ends.
    bool Takes(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // LF, or CR LF, which TOML takes too.
    bool LineEnd() {
        // A lone CR is no line end: the Take of '\n' then fails.
        if (Peek() == '\r' && Peek(1) == '\n') ++at_;
        return Take('\n');
    }

    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t') ++at_;
    }

    void SkipComment() {
        if (Peek() != '#') return;
        while (!AtEnd() && (Peek() == '\t' || (Peek() >= ' ' && Peek() != 0x7F))) ++at_;
    }

    // Blanks, comments and line ends, as an array may hold between its values.
    void SkipSpace() {
        for (;;) {
            SkipBlanks();
            SkipComment();
            if (!LineEnd()) return;
        }
    }

    // Only bare keys count: letters, digits, '_' and '-'; a quoted or dotted key leaves the forms.
    bool Key() {
        const std::size_t start = at_;
        while (IsKeyCharacter(Peek())) ++at_;
        return at_ > start;
    }

    // Either [name] or [[name]], with no blanks inside the brackets.
    bool Header() {
        Take('[');
        const bool arrayOfTables = Take('[');
        if (!Key() || !Take(']')) return false;
        return !arrayOfTables || Take(']');
    }

    bool KeyValue(int depth) {
        if (!Key()) return false;
        SkipBlanks();
        if (!Take('=')) return false;
        SkipBlanks();
        return Value(depth);
    }

    bool Value(int depth) {
        // Each array or inline table adds one. key = [{k = [1]}] reaches the number at depth 3,
        // and a value at depth 5 is refused.
        if (depth > DeepestNesting) return false;
        // Tried before the single quote so that """ is not read as an empty string followed by a
        // quote.
        if (Takes(TripleQuote)) return MultiLineString();
        if (Peek() == '"') return String();
        if (Peek() == '[') return Array(depth + 1);
        if (Peek() == '{') return InlineTable(depth + 1);
        return Scalar();
    }

    bool Escape() {
        if (!Take('\\')) return false;
        const char c = Peek();
        if (c == 'u' || c == 'U') {
            ++at_;
            const int digits = c == 'u' ? 4 : 8;
            for (int i = 0; i < digits; ++i) {
                if (!IsHexDigit(Peek())) return false;
                ++at_;
            }
            return true;
        }
        if (std::string_view("btnfr\"\\").find(c) == std::string_view::npos || c == '\0') {
            return false;
        }
        ++at_;
        return true;
    }

    bool StringCharacter(bool multiLine) {
        const char c = Peek();
        if (c == '\\') return Escape();
        if ((c == '\n' || c == '\r') && multiLine) return LineEnd();
        // Control characters other than tab, and DEL, are refused inside a string.
        if ((c < ' ' && c != '\t') || c == 0x7F) return false;
        ++at_;
        return true;
    }

    bool String() {
        Take('"');
        while (!Take('"')) {
            if (AtEnd() || !StringCharacter(false)) return false;
        }
        return true;
    }

    // After the opening quotes, up to the first three quotes in a row.
    bool MultiLineString() {
        while (!Takes(TripleQuote)) {
            if (AtEnd() || !StringCharacter(true)) return false;
        }
        // The closing run must be exactly three quotes: a fourth quote right after them is
        // refused.
        return Peek() != '"';
    }

    // A plain decimal number, or inf, -inf, nan, true, false.
    bool Scalar() {
        // The words are tried first, so "-inf" is taken before the '-' of a number.
        for (std::string_view word : {"true", "false", "inf", "-inf", "nan"}) {
            if (Takes(word)) return true;
        }
        Take('-');
        if (!Digits()) return false;
        // A dot needs digits after it: "1." is refused, while "1.5e-3" is taken.
        if (Take('.') && !Digits()) return false;
        if (Take('e')) {
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        return true;
    }

    bool Digits() {
        const std::size_t start = at_;
        while (IsDigit(Peek())) ++at_;
        return at_ > start;
    }

    // Values are separated by commas, with blanks, comments and line ends allowed around them; a
    // comma before the closing ']' is accepted.
    bool Array(int depth) {
        Take('[');
        SkipSpace();
        while (!Take(']')) {
            if (!Value(depth)) return false;
            SkipSpace();
            if (Take(',')) {
                SkipSpace();
            } else if (Peek() != ']') {
                return false;
            }
        }
        return true;
    }

    // An inline table stays on one line, with blanks only between its pairs. "{}" is accepted, but
    // a comma before '}' is not, since a pair must follow it.
    bool InlineTable(int depth) {
        Take('{');
        SkipBlanks();
        if (Take('}')) return true;
        for (;;) {
            if (!KeyValue(depth)) return false;
            SkipBlanks();
            if (Take('}')) return true;
            if (!Take(',')) return false;
            SkipBlanks();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

// After a refusal, Line() is the line the cursor had reached when the recognizer stopped.
std::optional<int> FirstLineOutsideRecordSyntax(std::string_view text) {
    Recognizer recognizer(text);
    if (recognizer.Document()) return std::nullopt;
    return recognizer.Line();
}

}  // namespace delkamo
