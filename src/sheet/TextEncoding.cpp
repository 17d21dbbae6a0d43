/*
 * Turns sheet text bytes into UTF-8. Text that starts with a UTF-8 byte order mark loses the mark
 * and has its invalid bytes replaced; text that is valid UTF-8 is kept unchanged; anything else is
 * read as Windows-1254 through the UpperHalf table. SequenceLength holds the strict UTF-8 rules
 * shared by the checks. MixedEncodingAt finds text that mixes valid multi-byte UTF-8 with invalid
 * bytes.
 */
#include "sheet/TextEncoding.h"

#include <algorithm>
#include <array>

namespace delkamo {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t Unassigned = 0xFFFD;

// The code points of the bytes 0x80 .. 0xFF of Windows-1254. From 0xA0 on it is
// ISO 8859-1 but for the six Turkish letters at 0xD0, 0xDD, 0xDE, 0xF0, 0xFD, 0xFE.
constexpr std::array<char16_t, 128> UpperHalf{
    0x20AC,     Unassigned, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020,     0x2021,  // 80
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, Unassigned, Unassigned, Unassigned,
    Unassigned, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013,     0x2014,  // 90
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, Unassigned, Unassigned, 0x0178,
    0x00A0,     0x00A1,     0x00A2, 0x00A3, 0x00A4, 0x00A5,     0x00A6,     0x00A7,  // A0
    0x00A8,     0x00A9,     0x00AA, 0x00AB, 0x00AC, 0x00AD,     0x00AE,     0x00AF,
    0x00B0,     0x00B1,     0x00B2, 0x00B3, 0x00B4, 0x00B5,     0x00B6,     0x00B7,  // B0
    0x00B8,     0x00B9,     0x00BA, 0x00BB, 0x00BC, 0x00BD,     0x00BE,     0x00BF,
    0x00C0,     0x00C1,     0x00C2, 0x00C3, 0x00C4, 0x00C5,     0x00C6,     0x00C7,  // C0
    0x00C8,     0x00C9,     0x00CA, 0x00CB, 0x00CC, 0x00CD,     0x00CE,     0x00CF,
    0x011E,     0x00D1,     0x00D2, 0x00D3, 0x00D4, 0x00D5,     0x00D6,     0x00D7,  // D0
    0x00D8,     0x00D9,     0x00DA, 0x00DB, 0x00DC, 0x0130,     0x015E,     0x00DF,
    0x00E0,     0x00E1,     0x00E2, 0x00E3, 0x00E4, 0x00E5,     0x00E6,     0x00E7,  // E0
    0x00E8,     0x00E9,     0x00EA, 0x00EB, 0x00EC, 0x00ED,     0x00EE,     0x00EF,
    0x011F,     0x00F1,     0x00F2, 0x00F3, 0x00F4, 0x00F5,     0x00F6,     0x00F7,  // F0
    0x00F8,     0x00F9,     0x00FA, 0x00FB, 0x00FC, 0x0131,     0x015F,     0x00FF,
};

// Writes one BMP code point as 1 to 3 bytes; for example 0x0100 gives C4 80.
void AppendUtf8(std::string& text, char16_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0: no overlong
// forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view bytes) {
    // Second-byte bounds exclude overlong forms (E0 needs A0 or above, F0 needs 90 or above),
    // surrogates (ED at most 9F) and code points above U+10FFFF (F4 at most 8F). C0, C1 and F5 and
    // above are never leads, and a sequence cut short gives 0.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    return length;
}

// UTF-8 text with every byte that begins no valid sequence as U+FFFD.
std::string WithInvalidReplaced(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            AppendUtf8(text, Unassigned);
            bytes.remove_prefix(1);
        } else {
            text.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

// Returns the offset of the first invalid byte only when the text also shows UTF-8, through a byte
// order mark or a multi-byte sequence, in either order. "\xC3\xA9 \xFD" gives 3. Pure ASCII, valid
// UTF-8, or invalid bytes with no multi-byte sequence give no value.
std::optional<std::size_t> MixedEncodingAt(std::string_view bytes) {
    bool utf8Seen = bytes.starts_with(ByteOrderMark);
    std::optional<std::size_t> firstInvalid;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes.substr(at));
        if (length == 0 && !firstInvalid) firstInvalid = at;
        utf8Seen = utf8Seen || length > 1;
        if (utf8Seen && firstInvalid) return firstInvalid;
        at += std::max<std::size_t>(length, 1);
    }
    return std::nullopt;
}

std::string Windows1254ToUtf8(std::string_view bytes) {
    std::string text;
    // Bytes from 0x80 up grow to 2 or 3 bytes, so a quarter more is reserved up front.
    text.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(text, byte < 0x80 ? char16_t{byte} : UpperHalf[byte - 0x80]);
    }
    return text;
}

// A byte order mark forces UTF-8 even with bad bytes, and only text that is not valid UTF-8 is
// read as Windows-1254; plain ASCII comes back unchanged.
std::string SheetTextToUtf8(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark))
        return WithInvalidReplaced(bytes.substr(ByteOrderMark.size()));
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Windows1254ToUtf8(bytes);
}

}  // namespace delkamo
