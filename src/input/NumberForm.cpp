#include "input/NumberForm.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "input/Blanks.h"

namespace delkamo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSign(char c) {
    return c == '+' || c == '-';
}
bool IsLetterD(char c) {
    return c == 'D' || c == 'd';
}
bool IsExponentLetter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The power of ten of the first significant digit of a number whose value lies
// outside the range of a double: above zero it was too large, below too small.
long long DecimalOrder(std::string_view number) {
    constexpr long long ExponentClamp = 1'000'000;
    long long order = 0;
    bool seenSignificant = false;
    bool afterPoint = false;
    std::size_t i = IsSign(number.front()) ? 1 : 0;
    for (; i < number.size() && !IsExponentLetter(number[i]); ++i) {
        if (number[i] == '.') {
            afterPoint = true;
        } else if (seenSignificant) {
            if (!afterPoint) ++order;
        } else {
            if (afterPoint) --order;
            seenSignificant = number[i] != '0';
        }
    }
    if (i == number.size()) return order;
    ++i;
    const bool negativeExponent = number[i] == '-';
    if (IsSign(number[i])) ++i;
    long long exponent = 0;
    for (; i < number.size(); ++i) {
        exponent = std::min(exponent * 10 + (number[i] - '0'), ExponentClamp);
    }
    return negativeExponent ? order - exponent : order + exponent;
}

// Converts a text of exactly the number form that PlainDecimalValue does not take,
// whatever the machine's locale: nothing when it is too large for a double, 0 when it
// is too small.
std::optional<double> ConvertByLibrary(std::string_view number) {
    std::string_view text = number.front() == '+' ? number.substr(1) : number;
    // The text is copied only when its exponent letter is a D, which the converter
    // does not read.
    std::string copy;
    if (std::any_of(text.begin(), text.end(), IsLetterD)) {
        copy = text;
        std::replace_if(copy.begin(), copy.end(), IsLetterD, 'e');
        text = copy;
    }
    double value = 0;
    const std::errc error =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general)
            .ec;
    if (error == std::errc::result_out_of_range) {
        if (DecimalOrder(number) > 0) return std::nullopt;
        return 0.0;
    }
    // A negative zero would show as "-0" where it is printed.
    return value + 0.0;
}

// Converts a text of exactly the number form, as ConvertByLibrary does.
std::optional<double> ConvertNumber(std::string_view number) {
    if (const auto plain = PlainDecimalValue(number)) return plain;
    return ConvertByLibrary(number);
}

}  // namespace

std::size_t LeadingNumberLength(std::string_view text) {
    auto digitsFrom = [&](std::size_t i) {
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i;
    };
    std::size_t i = 0;
    if (i < text.size() && IsSign(text[i])) ++i;
    const std::size_t mantissaStart = i;
    i = digitsFrom(i);
    std::size_t digitCount = i - mantissaStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = digitsFrom(fractionStart);
        digitCount += i - fractionStart;
    }
    if (digitCount == 0) return 0;
    if (i < text.size() && IsExponentLetter(text[i])) {
        std::size_t exponentStart = i + 1;
        if (exponentStart < text.size() && IsSign(text[exponentStart])) ++exponentStart;
        const std::size_t exponentEnd = digitsFrom(exponentStart);
        if (exponentEnd > exponentStart) i = exponentEnd;
    }
    return i;
}

double AnswerValue(std::string_view answer) {
    std::string packed;
    std::copy_if(answer.begin(), answer.end(), std::back_inserter(packed),
                 [](char c) { return c != ' ' && c != '\t' && c != '\n'; });
    const std::size_t length = LeadingNumberLength(packed);
    if (length == 0) return 0;
    return ConvertNumber(std::string_view(packed).substr(0, length)).value_or(0);
}

std::optional<double> FieldNumberBeyondPlain(std::string_view field) {
    const std::string_view number = TrimBlanks(field);
    if (number.empty()) return 0.0;
    if (number.size() < field.size()) {
        if (const auto plain = PlainDecimalValue(number)) return plain;
    }
    if (LeadingNumberLength(number) != number.size()) return std::nullopt;
    return ConvertByLibrary(number);
}

}  // namespace delkamo
