#pragma once

#include <gmpxx.h>

#include <optional>

#include "rules/RuleSet.h"

namespace delkamo {

// The class means a class-level row holds, in hundredths: the mean is compared after
// rounding to two decimals, so a row holds the whole hundredths from low to high.
struct RowCents {
    std::optional<mpz_class> low;   // none: no lower bound
    std::optional<mpz_class> high;  // none: no upper bound

    bool Holds(const mpz_class& meanCents) const {
        return (!low || meanCents >= *low) && (!high || meanCents <= *high);
    }
};

RowCents CentsOf(const ClassLevelRow& row);

}  // namespace delkamo
