/*
 * Uppercases UTF-8 text the Turkish way and folds header text for comparison. TurkishUpper maps
 * the ASCII letters with special handling of i, and maps the non-ASCII Turkish small letters
 * through TurkishLetters. Every other byte is copied unchanged. TurkishFolded trims the text,
 * uppercases it, replaces the Turkish capitals with ASCII letters, and turns each run of spaces or
 * tabs into one space.
 */
#include "input/TurkishCase.h"

#include <array>
#include <utility>

#include "input/Blanks.h"

namespace delkamo {

namespace {

// The small Turkish letters outside ASCII and their capitals, in UTF-8.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> TurkishLetters{{
    {"\xC4\xB1", "I"},         // ı
    {"\xC3\xA7", "\xC3\x87"},  // ç
    {"\xC4\x9F", "\xC4\x9E"},  // ğ
    {"\xC3\xB6", "\xC3\x96"},  // ö
    {"\xC5\x9F", "\xC5\x9E"},  // ş
    {"\xC3\xBC", "\xC3\x9C"},  // ü
}};

}  // namespace

std::string TurkishUpper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    while (!text.empty()) {
        const char c = text.front();
        // Tested before the ASCII range, since i takes the dotted capital rather than 'I'.
        if (c == 'i') {
            upper += "\xC4\xB0";  // İ
            text.remove_prefix(1);
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
            text.remove_prefix(1);
            continue;
        }
        bool mapped = false;
        for (const auto& [small, capital] : TurkishLetters) {
            // Two-byte letters are matched as prefixes. An unmatched byte of any other UTF-8
            // character is copied alone, so such characters pass through byte by byte.
            if (text.starts_with(small)) {
                upper += capital;
                text.remove_prefix(small.size());
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            upper += c;
            text.remove_prefix(1);
        }
    }
    return upper;
}

std::string TurkishFolded(std::string_view text) {
    static const std::pair<std::string_view, char> Bases[] = {{"\xC4\xB0", 'I'}, {"\xC3\x87", 'C'},
                                                              {"\xC4\x9E", 'G'}, {"\xC3\x96", 'O'},
                                                              {"\xC5\x9E", 'S'}, {"\xC3\x9C", 'U'}};
    // The text is trimmed before folding, so blanks inside it collapse but none remain at the
    // ends. For example, " Öğrenci \t No " becomes "OGRENCI NO".
    const std::string upper = TurkishUpper(TrimBlanks(text));
    std::string folded;
    for (std::string_view rest(upper); !rest.empty();) {
        bool based = false;
        for (const auto& [letter, base] : Bases) {
            if (rest.starts_with(letter)) {
                folded += base;
                rest.remove_prefix(letter.size());
                based = true;
                break;
            }
        }
        if (based) continue;
        const char c = rest.front();
        rest.remove_prefix(1);
        const bool blank = c == ' ' || c == '\t';
        // A blank is dropped when the last output is already a blank, so each run of spaces and
        // tabs becomes one space.
        if (blank && !folded.empty() && folded.back() == ' ') continue;
        folded += blank ? ' ' : c;
    }
    return folded;
}

}  // namespace delkamo
