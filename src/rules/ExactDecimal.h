#pragma once

#include <gmpxx.h>

namespace delkamo {

// The exact value of the decimal a double was read from: the shortest decimal text
// that reads back as the same double. A score read from "62.49" is 62.49, not the
// binary fraction nearest to it.
mpq_class DecimalValue(double x);

// The integer nearest to q, halves away from zero.
mpz_class RoundHalfAwayFromZero(const mpq_class& q);

// The square root of w >= 0 rounded to the nearest integer, halves away from zero.
mpz_class RoundedSquareRoot(const mpq_class& w);

// The double nearest to q (mpq's own conversion truncates).
double NearestDouble(const mpq_class& q);

}  // namespace delkamo
