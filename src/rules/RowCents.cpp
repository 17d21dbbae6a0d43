/*
 * Turns a class-level row's bounds on the class mean into whole hundredths, so that
 * RowCents::Holds can compare a mean rounded to two decimals using integers only. Each bound
 * becomes an exact rational times 100 through DecimalValue, and GMP's ceiling or floor division
 * then picks the nearest hundredth inside the bound.
 */
#include "rules/RowCents.h"

#include "rules/ExactDecimal.h"

namespace delkamo {

namespace {

mpz_class CeilingCents(double value) {
    const mpq_class cents = DecimalValue(value) * 100;
    mpz_class result;
    mpz_cdiv_q(result.get_mpz_t(), cents.get_num_mpz_t(), cents.get_den_mpz_t());
    return result;
}

mpz_class FloorCents(double value) {
    const mpq_class cents = DecimalValue(value) * 100;
    mpz_class result;
    mpz_fdiv_q(result.get_mpz_t(), cents.get_num_mpz_t(), cents.get_den_mpz_t());
    return result;
}

}  // namespace

// An open bound leaves out its own value. A lower bound of 72.5 gives 7250 when closed and 7250 +
// 1 = 7251 when open. An upper bound of 80 gives 8000 when closed and 8000 - 1 = 7999 when open.
RowCents CentsOf(const ClassLevelRow& row) {
    RowCents range;
    if (row.lower) {
        range.low = row.lower->open ? mpz_class(FloorCents(row.lower->value) + 1)
                                    : CeilingCents(row.lower->value);
    }
    if (row.upper) {
        range.high = row.upper->open ? mpz_class(CeilingCents(row.upper->value) - 1)
                                     : FloorCents(row.upper->value);
    }
    return range;
}

}  // namespace delkamo
