#include "rules/ExactDecimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace delkamo {

namespace {

mpz_class PowerOfTen(unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

}  // namespace

mpq_class DecimalValue(double x) {
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
    // d.ddddde[+-]xx: the digits without the point, then the power of ten.
    const std::string shown(text, static_cast<std::size_t>(end - text));
    const std::size_t e = shown.find('e');
    std::string digits;
    for (char c : shown.substr(0, e)) {
        if (c != '.') digits += c;
    }
    const std::size_t point = shown.find('.');
    const long fractionDigits = point == std::string::npos ? 0 : static_cast<long>(e - point - 1);
    const long exponent = std::stol(shown.substr(e + 1)) - fractionDigits;
    mpq_class value(mpz_class(digits, 10));
    if (exponent >= 0) {
        value *= PowerOfTen(static_cast<unsigned long>(exponent));
    } else {
        value /= PowerOfTen(static_cast<unsigned long>(-exponent));
    }
    value.canonicalize();
    return value;
}

mpz_class RoundHalfAwayFromZero(const mpq_class& q) {
    // floor(|q| + 1/2) with the sign of q.
    const mpq_class shifted = abs(q) + mpq_class(1, 2);
    mpz_class rounded;
    mpz_fdiv_q(rounded.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    return sgn(q) < 0 ? mpz_class(-rounded) : rounded;
}

mpz_class RoundedSquareRoot(const mpq_class& w) {
    // The result k is the largest integer with k - 1/2 <= sqrt(w), that is with the odd
    // number 2k - 1 at most sqrt(4w), so at most m = floor(sqrt(floor(4w))).
    const mpq_class fourW = 4 * w;
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), fourW.get_num_mpz_t(), fourW.get_den_mpz_t());
    const mpz_class m = sqrt(whole);
    return {(m + 1) / 2};
}

double NearestDouble(const mpq_class& q) {
    const double truncated = q.get_d();
    double nearest = truncated;
    for (double candidate :
         {std::nextafter(truncated, -HUGE_VAL), std::nextafter(truncated, HUGE_VAL)}) {
        if (std::isfinite(candidate) &&
            abs(mpq_class(candidate) - q) < abs(mpq_class(nearest) - q)) {
            nearest = candidate;
        }
    }
    return nearest;
}

}  // namespace delkamo
