#include "course/RecordToml.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace delkamo {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The code point of the UTF-8 sequence at text[i] and its length; U+FFFD and 1 when
// no valid sequence starts there (overlong forms, surrogates and values beyond
// U+10FFFF are invalid).
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    char32_t point = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {Replacement, 1};
    }
    if (i + length > text.size() || at(1) < secondLow || at(1) > secondHigh) {
        return {Replacement, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(at(k))) return {Replacement, 1};
        point = (point << 6) | (at(k) & 0x3F);
    }
    return {point, length};
}

std::string CodePointEscape(char32_t point) {
    char escape[16];
    if (point <= 0xFFFF) {
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(point));
    } else {
        std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(point));
    }
    return escape;
}

// An ASCII byte other than a quote as a basic string holds it; line ends and tabs
// stay as they are in a multi-line string.
std::string AsciiInString(char c, bool multiLine) {
    switch (c) {
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        case '\t':
            return multiLine ? "\t" : "\\t";
        case '\n':
            return multiLine ? "\n" : "\\n";
        default:
            break;
    }
    if (c < ' ' || c == 0x7F) return CodePointEscape(static_cast<char32_t>(c));
    return {c};
}

// The text's characters as a basic string holds them, but for the quotes, which
// quoteEscaped decides on by their place.
template <typename QuoteEscaped>
std::string Escaped(std::string_view text, bool multiLine, QuoteEscaped quoteEscaped) {
    std::string out;
    out.reserve(text.size() + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const auto [point, length] = DecodeAt(text, i);
            out += CodePointEscape(point);
            i += length;
            continue;
        }
        if (c == '"') {
            out += quoteEscaped(i) ? "\\\"" : "\"";
        } else {
            out += AsciiInString(text[i], multiLine);
        }
        ++i;
    }
    return out;
}

}  // namespace

std::string TomlString(std::string_view text) {
    return "\"" + Escaped(text, false, [](std::size_t) { return true; }) + "\"";
}

std::string TomlMultiLineString(std::string_view text) {
    // A quote is escaped where it is followed by another or ends the text, so that no
    // run of quotes in the string can close it early.
    const auto quoteEscaped = [&](std::size_t i) {
        return i + 1 == text.size() || text[i + 1] == '"';
    };
    // The line end after the opening quotes does not belong to the string.
    return R"(""")"
           "\n" +
           Escaped(text, true, quoteEscaped) + R"(""")";
}

std::string TomlFloat(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string shown(text, static_cast<std::size_t>(end - text));
    if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
    return shown;
}

}  // namespace delkamo
