/*
 * Grades a class by a rule set. Statistics of the present students choose the table and build a
 * LetterRule, and a binary search over the doubles finds each letter's lowest raw score from that
 * rule. Present students are then lettered through these limits, with the final floor applied
 * last, and absent students get the absent letter. SectionOutcome recounts a slice of a
 * whole-class outcome. LettersScoreByScore asks the rule about each score directly, without the
 * limits.
 */
#include "rules/ApplyRuleSet.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "rules/ExactDecimal.h"
#include "rules/KeptStatistics.h"
#include "rules/LetterRule.h"

namespace delkamo {

namespace {

constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;

// The doubles in the order of their values, as unsigned integers.
std::uint64_t OrderKey(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    // Negative doubles have all bits flipped, so larger magnitudes sort lower. Non-negative ones
    // get the sign bit set, so they sort above every negative. For example, -0.0 maps to
    // 0x7FFF...F and +0.0 to 0x8000...0, so neighbouring doubles have keys that differ by 1.
    return (bits & SignBit) != 0 ? ~bits : bits | SignBit;
}

double FromOrderKey(std::uint64_t key) {
    // Reverses OrderKey: a key with the sign bit set came from a non-negative double, so clearing
    // that bit restores it; any other key has all its bits flipped back.
    return std::bit_cast<double>((key & SignBit) != 0 ? key & ~SignBit : ~key);
}

// The lowest finite double that gets the letter or a better one, found by halving the
// doubles in their order: every letter of a rule set is a non-decreasing function of the
// score. None when no score gets it.
std::optional<double> LowestScoreFor(const LetterRule& rule, int letter) {
    constexpr double Largest = std::numeric_limits<double>::max();
    auto reaches = [&](std::uint64_t key) { return rule.LetterOf(FromOrderKey(key)) <= letter; };
    std::uint64_t low = OrderKey(-Largest);
    std::uint64_t high = OrderKey(Largest);
    // If even the largest finite double misses the letter, no score gets it. If the lowest finite
    // double already reaches it, every score does.
    if (!reaches(high)) return std::nullopt;
    if (reaches(low)) return -std::numeric_limits<double>::infinity();
    // Throughout the loop, low misses the letter and high reaches it. When the two keys are
    // adjacent, high is the lowest reaching double. The loop takes at most 64 halvings, each one a
    // LetterOf call.
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (reaches(middle) ? high : low) = middle;
    }
    return FromOrderKey(high) + 0.0;  // never -0
}

std::vector<LetterLimit> LimitsOf(const RuleSet& rules, const TableChoice& choice,
                                  const LetterRule& rule) {
    std::vector<LetterLimit> limits;
    const int lowest = rules.LetterCount() - 1;
    for (int j = 0; j <= lowest; ++j) {
        LetterLimit limit;
        limit.letter = rules.letters[j].name;
        limit.points = rules.letters[j].points;
        // Every score reaches the lowest letter, so it needs no search. Its limit of minus
        // infinity also stops LetterThroughLimits at the last letter at the latest.
        if (j == lowest) {
            limit.rawLimit = -std::numeric_limits<double>::infinity();
        } else {
            limit.absoluteLimit = rules.absolute.limits[j];
            // A letter has t limits only when the relative table was chosen; otherwise tLimit
            // stays unset.
            if (choice.table == RuleTable::Relative) {
                limit.tLimit = rules.relative.rows[choice.row].tLimits[j];
            }
            limit.rawLimit = LowestScoreFor(rule, j);
        }
        limits.push_back(limit);
    }
    // A letter that only scores above the upper limit get (the top letter, and those
    // below it that no kept score reaches) needs a score beyond that limit, not at it.
    if (rules.upperLimit) {
        const double upper = rules.Value(*rules.upperLimit);
        for (LetterLimit& limit : limits) {
            // For such a letter the search returns the double just above the upper limit. That
            // value is replaced by the limit itself, marked excluded, so Reaches tests with >
            // instead of >=. For example, an upper limit of 90 gives a limit shown as >90.000.
            if (limit.rawLimit != std::nextafter(upper, HUGE_VAL)) continue;
            limit.rawLimit = upper;
            limit.rawLimitExcluded = true;
        }
    }
    return limits;
}

bool Reaches(double score, const LetterLimit& limit) {
    if (!limit.rawLimit) return false;
    return limit.rawLimitExcluded ? score > *limit.rawLimit : score >= *limit.rawLimit;
}

int LetterThroughLimits(double score, const std::vector<LetterLimit>& limits) {
    int letter = 0;
    while (!Reaches(score, limits[letter])) ++letter;
    return letter;
}

// The mean of the students' coefficients, truncated to two decimals.
double ClassAverageOf(const RuleSet& rules, const std::vector<int>& letters) {
    mpq_class sum;
    // The points are summed as exact decimals. The hundredths are then floored: points 4, 3 and 3
    // give 1000/3 = 333.33 hundredths, floored to 333, an average of 3.33.
    for (int letter : letters) sum += DecimalValue(rules.letters[letter].points);
    const mpq_class hundredths = sum * 100 / static_cast<long>(letters.size());
    mpz_class truncated;
    mpz_fdiv_q(truncated.get_mpz_t(), hundredths.get_num_mpz_t(), hundredths.get_den_mpz_t());
    return NearestDouble(mpq_class(truncated, 100));
}

void FillStatistics(const KeptStatistics& stats, RuleOutcome& outcome) {
    outcome.studentCount = stats.studentCount;
    outcome.keptCount = stats.keptCount;
    outcome.leftOutBelow = stats.leftOutBelow;
    outcome.leftOutAbove = stats.leftOutAbove;
    outcome.statedLowerLimit = stats.statedLowerLimit;
    outcome.lowerLimit = stats.lowerLimit;
    outcome.capApplied = stats.capApplied;
    outcome.mean = NearestDouble(stats.mean);
    outcome.standardDeviation = std::sqrt(NearestDouble(stats.variance));
    outcome.roundedMean = NearestDouble(mpq_class(stats.meanCents, 100));
    outcome.roundedDeviation = NearestDouble(mpq_class(stats.deviationCents, 100));
}

// The scores of the students who are not absent, in file order.
ScoreList PresentScores(const ScoreList& scores, const std::vector<StudentCourse>& course) {
    // Without course facts every student counts as present, and the list is used as it is.
    if (course.empty()) return scores;
    ScoreList present;
    for (int i = 1; i <= scores.N(); ++i) {
        if (!course[i - 1].absent) present.Append(scores.X(i));
    }
    return present;
}

void FillAbsentLetter(const RuleSet& rules, RuleOutcome& outcome) {
    // An empty absent letter falls back to the lowest letter's name. The absent code is its own
    // only when no letter of the set bears that name.
    outcome.absentLetter =
        rules.absentLetter.empty() ? rules.letters.back().name : rules.absentLetter;
    outcome.absentCodeOfItsOwn =
        std::none_of(rules.letters.begin(), rules.letters.end(),
                     [&](const RuleLetter& letter) { return letter.name == outcome.absentLetter; });
}

int AbsentLetterIndex(const RuleSet& rules, const RuleOutcome& outcome) {
    // A code of its own has no index among the letters, so the lowest index is stored for the
    // student. ClassAverageOf then counts these students with the lowest letter's points.
    if (outcome.absentCodeOfItsOwn) return rules.LetterCount() - 1;
    const auto letter =
        std::find_if(rules.letters.begin(), rules.letters.end(),
                     [&](const RuleLetter& l) { return l.name == outcome.absentLetter; });
    return static_cast<int>(letter - rules.letters.begin());
}

void LetterAbsentStudent(const RuleSet& rules, RuleOutcome& outcome) {
    const int letter = AbsentLetterIndex(rules, outcome);
    outcome.studentLetters.push_back(letter);
    outcome.studentStatus.push_back(StudentStatus::Absent);
    outcome.finalFloored.push_back(false);
    outcome.rawFloored.push_back(false);
    ++outcome.absentCount;
    // A code of its own is counted only in absentCount, because no limit row belongs to it.
    if (!outcome.absentCodeOfItsOwn) ++outcome.limits[letter].count;
}

StudentStatus StatusOf(double score, const RuleSet& rules, const KeptStatistics& stats) {
    if (score < stats.lowerLimit) return StudentStatus::LeftOutBelow;
    if (rules.upperLimit && score > rules.Value(*rules.upperLimit)) {
        return StudentStatus::LeftOutAbove;
    }
    return StudentStatus::Kept;
}

bool UnderFinalFloor(const RuleSet& rules, const StudentCourse& facts) {
    // Both marks are compared as exact decimals, so a final mark of 49.99 is under a floor of 50
    // and a mark of 50 is not.
    return rules.finalFloor && facts.finalMark &&
           DecimalValue(*facts.finalMark) < DecimalValue(rules.Value(*rules.finalFloor));
}

void LetterPresentStudent(const RuleSet& rules, const KeptStatistics& stats, const LetterRule& rule,
                          double score, const StudentCourse& facts, RuleOutcome& outcome) {
    const int lowest = rules.LetterCount() - 1;
    int letter = LetterThroughLimits(score, outcome.limits);
    // The floor is checked only for students not already at the lowest letter, so
    // finalFlooredCount counts only students it moved down.
    const bool finalFloored = letter != lowest && UnderFinalFloor(rules, facts);
    if (finalFloored) {
        letter = lowest;
        ++outcome.finalFlooredCount;
    }
    outcome.studentLetters.push_back(letter);
    // The status comes from the raw score against the lower and upper limits, not from the letter,
    // so a floored student can still be Kept.
    outcome.studentStatus.push_back(StatusOf(score, rules, stats));
    outcome.finalFloored.push_back(finalFloored);
    ++outcome.limits[letter].count;
    outcome.rawFloored.push_back(rule.FlooredDown(score));
    if (outcome.rawFloored.back()) ++outcome.flooredCount;
}

template <typename Vector>
Vector Slice(const Vector& whole, int first, int count) {
    return Vector(whole.begin() + first, whole.begin() + first + count);
}

}  // namespace

RuleOutcome ApplyRuleSet(const RuleSet& rules, const ScoreList& scores,
                         const std::vector<StudentCourse>& course) {
    // Course facts, when given, must pair one to one with the scores.
    assert(course.empty() || static_cast<int>(course.size()) == scores.N());
    // Only the present students shape the statistics, the table and the rule, but every student is
    // lettered.
    const KeptStatistics stats = ComputeKeptStatistics(rules, PresentScores(scores, course));
    const TableChoice choice = ChooseTable(rules, stats);
    const LetterRule rule(rules, stats, choice);

    RuleOutcome outcome;
    FillStatistics(stats, outcome);
    // The whole class's count, absent students included, replaces the count from the statistics,
    // which saw only present students.
    outcome.studentCount = scores.N();
    outcome.table = choice.table;
    outcome.reasons = choice.reasons;
    outcome.tOffset = rules.relative.tOffset;
    if (choice.table == RuleTable::Relative) {
        outcome.rowName = rules.relative.rows[choice.row].name;
    }
    if (rule.Multiplier()) {
        // multiplierMean is the exact mean rounded half away from zero: 62.5 gives 63.
        outcome.multiplier = NearestDouble(*rule.Multiplier());
        outcome.multiplierMean = RoundHalfAwayFromZero(stats.mean).get_si();
    }
    // The limits must exist, and the absent letter must be settled, before the loop: both
    // lettering helpers add to limits[letter].count.
    outcome.limits = LimitsOf(rules, choice, rule);
    FillAbsentLetter(rules, outcome);
    for (int i = 1; i <= scores.N(); ++i) {
        // Without facts a student is present and has no final mark, so the final floor never
        // applies.
        const StudentCourse facts = course.empty() ? StudentCourse{} : course[i - 1];
        if (facts.absent) {
            LetterAbsentStudent(rules, outcome);
        } else {
            LetterPresentStudent(rules, stats, rule, scores.X(i), facts, outcome);
        }
    }
    outcome.classAverage = ClassAverageOf(rules, outcome.studentLetters);
    return outcome;
}

RuleOutcome SectionOutcome(const RuleSet& rules, const RuleOutcome& whole, int first, int count) {
    // The copy keeps the class's statistics, table and limits; only the data about students is
    // replaced by the slice and recounted.
    RuleOutcome section = whole;
    section.studentLetters = Slice(whole.studentLetters, first, count);
    section.studentStatus = Slice(whole.studentStatus, first, count);
    section.finalFloored = Slice(whole.finalFloored, first, count);
    section.rawFloored = Slice(whole.rawFloored, first, count);
    for (LetterLimit& limit : section.limits) limit.count = 0;
    section.absentCount = 0;
    for (std::size_t i = 0; i < section.studentLetters.size(); ++i) {
        const bool absent = section.studentStatus[i] == StudentStatus::Absent;
        section.absentCount += absent ? 1 : 0;
        // Head counts are rebuilt from the slice by the same rule as the whole class: absent
        // students count under their letter unless the absent code is its own.
        if (!(absent && section.absentCodeOfItsOwn))
            ++section.limits[section.studentLetters[i]].count;
    }
    section.finalFlooredCount = static_cast<int>(
        std::count(section.finalFloored.begin(), section.finalFloored.end(), true));
    section.flooredCount =
        static_cast<int>(std::count(section.rawFloored.begin(), section.rawFloored.end(), true));
    section.classAverage = ClassAverageOf(rules, section.studentLetters);
    return section;
}

std::vector<int> LettersScoreByScore(const RuleSet& rules, const ScoreList& scores) {
    // No course facts are given here, so every score, absent or not, enters the statistics.
    const KeptStatistics stats = ComputeKeptStatistics(rules, scores);
    const LetterRule rule(rules, stats, ChooseTable(rules, stats));
    std::vector<int> letters;
    for (int i = 1; i <= scores.N(); ++i) letters.push_back(rule.LetterOf(scores.X(i)));
    return letters;
}

}  // namespace delkamo
