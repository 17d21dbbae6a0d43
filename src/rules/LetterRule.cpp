/*
 * Picks the table a class is graded by, then turns each score into a letter index, 0 for the top
 * letter. ChooseTable reads the rounded figures of KeptStatistics. It returns the absolute table
 * when any of its reasons holds, and otherwise the relative table with the row that holds the
 * mean. LetterRule's constructor turns the limits, the chosen row's T limits and any multiplier
 * into exact fractions once, so LetterOf only compares fractions.
 */
#include "rules/LetterRule.h"

#include <algorithm>

#include "Failure.h"
#include "rules/ExactDecimal.h"
#include "rules/RowCents.h"

namespace delkamo {

namespace {

constexpr int FullScore = 100;

// Whether a threshold given in the file's units holds a figure given in hundredths.
bool CentsAtLeast(const mpz_class& cents, double threshold) {
    // The cents are compared with the threshold times 100 exactly, so 6250 cents reaches a
    // threshold of 62.5.
    return cents >= DecimalValue(threshold) * 100;
}

bool CentsAtMost(const mpz_class& cents, double threshold) {
    return cents <= DecimalValue(threshold) * 100;
}

int RowHolding(const RuleSet& rules, const mpz_class& meanCents) {
    const auto& rows = rules.relative.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CentsOf(rows[i]).Holds(meanCents)) return static_cast<int>(i);
    }
    throw Failure("KURAL SETI " + rules.name + ": SINIF ORTALAMASI " +
                  mpq_class(meanCents, 100).get_str() + " HICBIR SINIF DUZEYI SATIRINA DUSMUYOR");
}

// 1 when the class mean rounded to an integer is at or above fullAt; below it, 1 plus
// the points it lacks (at most fullAt - lowestAt) over the divisor.
mpq_class MultiplierFor(const ScoreMultiplier& multiplier, const mpq_class& mean) {
    const mpq_class roundedMean(RoundHalfAwayFromZero(mean));
    const mpq_class fullAt = DecimalValue(multiplier.fullAt);
    if (roundedMean >= fullAt) return 1;
    // With fullAt 60, lowestAt 40 and divisor 100, a mean of 47.6 rounds to 48 and gives 1 +
    // 12/100 = 1.12; a mean of 30 counts as 40 and gives 1.2.
    const mpq_class counted = std::max(roundedMean, DecimalValue(multiplier.lowestAt));
    return 1 + (fullAt - counted) / DecimalValue(multiplier.divisor);
}

// The first letter, from the top, whose limit the value reaches; the lowest otherwise.
int FirstReached(const std::vector<mpq_class>& limits, auto reaches) {
    for (std::size_t j = 0; j < limits.size(); ++j) {
        if (reaches(limits[j])) return static_cast<int>(j);
    }
    // limits holds one entry per letter except the lowest, so limits.size() is the lowest letter's
    // index.
    return static_cast<int>(limits.size());
}

std::vector<mpq_class> DecimalValues(const std::vector<double>& values) {
    std::vector<mpq_class> result;
    for (double value : values) result.push_back(DecimalValue(value));
    return result;
}

}  // namespace

TableChoice ChooseTable(const RuleSet& rules, const KeptStatistics& stats) {
    TableChoice choice;
    const AbsoluteTable& absolute = rules.absolute;
    AbsoluteReasons& reasons = choice.reasons;
    reasons.tooFewStudents =
        absolute.minimumStudents && stats.keptCount < rules.Value(*absolute.minimumStudents);
    reasons.meanAtLeast =
        absolute.meanAtLeast && CentsAtLeast(stats.meanCents, rules.Value(*absolute.meanAtLeast));
    reasons.deviationAtMost =
        absolute.deviationAtMost &&
        CentsAtMost(stats.deviationCents, rules.Value(*absolute.deviationAtMost));
    reasons.zeroDeviation = stats.deviationCents == 0;
    // All four reasons are worked out before this test, so the choice reports every one that
    // holds, not just the first.
    if (reasons.tooFewStudents || reasons.meanAtLeast || reasons.deviationAtMost ||
        reasons.zeroDeviation) {
        return choice;
    }
    choice.table = RuleTable::Relative;
    choice.row = RowHolding(rules, stats.meanCents);
    return choice;
}

LetterRule::LetterRule(const RuleSet& rules, const KeptStatistics& stats, const TableChoice& choice)
    : lowest_(rules.LetterCount() - 1),
      relative_(choice.table == RuleTable::Relative),
      higherOfBoth_(rules.higherOfBoth),
      topForMaximum_(rules.topForMaximum),
      mean_(stats.mean),
      variance_(stats.variance),
      absoluteLimits_(DecimalValues(rules.absolute.limits)) {
    // tSteps_ is only filled for the relative table, and then choice.row must index a row of
    // rules.relative.
    if (relative_) {
        const mpq_class offset = DecimalValue(rules.relative.tOffset);
        for (double limit : rules.relative.rows[choice.row].tLimits) {
            tSteps_.push_back(DecimalValue(limit) - offset);
        }
    }
    // The multiplier depends on this class's exact mean, so it is fixed once for each LetterRule.
    if (rules.absolute.multiplier) multiplier_ = MultiplierFor(*rules.absolute.multiplier, mean_);
    if (rules.upperLimit) upperLimit_ = DecimalValue(rules.Value(*rules.upperLimit));
    if (rules.floor) floor_ = DecimalValue(rules.Value(*rules.floor));
}

// T = offset + 10 (x - mean) / SD reaches offset + step when 10 (x - mean) >= step x SD;
// both sides are compared through their squares, so that a T exactly on a limit reaches it.
int LetterRule::RelativeLetter(const mpq_class& x) const {
    const mpq_class tenDeviations = 10 * (x - mean_);
    return FirstReached(tSteps_, [&](const mpq_class& step) {
        const mpq_class left = tenDeviations * tenDeviations;
        const mpq_class right = step * step * variance_;
        // For a step at or below 0, any x at or above the mean reaches it; below the mean both
        // sides are negative, and x reaches the step when |10(x - mean)| is at most |step| x SD.
        // For a positive step, x must be above the mean and its squared side must be at least the
        // other.
        if (sgn(step) <= 0) return sgn(tenDeviations) >= 0 || left <= right;
        return sgn(tenDeviations) > 0 && left >= right;
    });
}

int LetterRule::AbsoluteLetter(const mpq_class& x) const {
    mpq_class counted = multiplier_ ? mpq_class(x * *multiplier_) : x;
    // A multiplied score counts at most FullScore: 95 x 1.12 = 106.4 counts as 100.
    if (counted > FullScore) counted = FullScore;
    return FirstReached(absoluteLimits_, [&](const mpq_class& limit) { return counted >= limit; });
}

int LetterRule::TableLetter(const mpq_class& x) const {
    if (!relative_) return AbsoluteLetter(x);
    const int relative = RelativeLetter(x);
    // A lower index is a higher letter, so min keeps the better of the two letters.
    return higherOfBoth_ ? std::min(relative, AbsoluteLetter(x)) : relative;
}

int LetterRule::LetterOf(double score) const {
    const mpq_class x = DecimalValue(score);
    // The floor is tested first, so a floored score gets the lowest letter even above the upper
    // limit or at full score.
    if (floor_ && x < *floor_) return lowest_;
    if (upperLimit_ && x > *upperLimit_) return 0;
    if (topForMaximum_ && x >= FullScore) return 0;
    return TableLetter(x);
}

bool LetterRule::FlooredDown(double score) const {
    const mpq_class x = DecimalValue(score);
    if (!floor_ || x >= *floor_) return false;
    const bool topByRule = (upperLimit_ && x > *upperLimit_) || (topForMaximum_ && x >= FullScore);
    // A score below the floor counts as floored down only when the upper limit, the full-score
    // rule or the table would otherwise have given it a letter other than the lowest.
    return topByRule || TableLetter(x) != lowest_;
}

}  // namespace delkamo
