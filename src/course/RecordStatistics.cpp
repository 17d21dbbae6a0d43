/*
 * Recomputes a record's counts and statistics from its students, using GMP rationals so the mean
 * and the variance are exact, then derives the doubles stored beside them. SetStatisticsOfMarks
 * writes all of these into a record. MismatchedStatistic runs SetStatisticsOfMarks on a copy and
 * compares the two field by field. A record read back is accepted only when its stored figures are
 * exactly what its students give.
 */
#include "course/RecordStatistics.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "rules/ExactDecimal.h"

namespace delkamo {

namespace {

// Counts by the exact status text, so a student appears in exactly one of the four counts.
int CountOf(const std::vector<RecordStudent>& students, std::string_view status) {
    return static_cast<int>(
        std::count_if(students.begin(), students.end(),
                      [&](const RecordStudent& s) { return s.status == status; }));
}

// NearestDouble, but an infinity beyond the doubles, where NearestDouble would hand one to
// GMP: the figures of marks near the largest double go beyond it.
double NearestOrInfinite(const mpq_class& q) {
    static const mpq_class largest(std::numeric_limits<double>::max());
    if (abs(q) > largest) return sgn(q) < 0 ? -HUGE_VAL : HUGE_VAL;
    return NearestDouble(q);
}

void SetFigures(const std::vector<mpq_class>& kept, CourseRecord& record) {
    mpq_class mean;
    mpq_class variance;
    // With no kept students the mean and the variance stay 0, so the deviation and both rounded
    // figures are 0 too.
    if (!kept.empty()) {
        const long n = static_cast<long>(kept.size());
        for (const mpq_class& x : kept) mean += x;
        mean /= n;
        // The population variance divides by n, not n-1: marks 40 and 60 give mean 50, variance
        // (100+100)/2 = 100, deviation 10.
        for (const mpq_class& x : kept) variance += (x - mean) * (x - mean);
        variance /= n;
    }
    record.meanExact = mean.get_str();
    record.varianceExact = variance.get_str();
    record.mean = NearestOrInfinite(mean);
    record.variance = NearestOrInfinite(variance);
    record.standardDeviation = std::sqrt(record.variance);
    // Rounds in rationals, not in doubles: a mean of 67.125 gives 6712.5, which rounds to 6713 and
    // becomes 67.13.
    record.roundedMean = NearestOrInfinite(mpq_class(RoundHalfAwayFromZero(mean * 100), 100));
    // The deviation to two decimals comes from the square root of variance times 10000 over 100,
    // without going through a double: variance 100 gives 1000000, then 1000, then 10.00.
    record.roundedDeviation =
        NearestOrInfinite(mpq_class(RoundedSquareRoot(variance * 10000), 100));
}

}  // namespace

void SetStatisticsOfMarks(CourseRecord& record) {
    record.studentCount = static_cast<int>(record.students.size());
    record.keptCount = CountOf(record.students, "kept");
    record.absentCount = CountOf(record.students, "absent");
    record.leftOutBelow = CountOf(record.students, "below");
    record.leftOutAbove = CountOf(record.students, "above");
    std::vector<mpq_class> kept;
    for (const RecordStudent& s : record.students) {
        // Only kept students' marks enter the figures, each as the rational value of its decimal
        // form.
        if (s.status == "kept") kept.push_back(DecimalValue(s.rawMark));
    }
    SetFigures(kept, record);
}

std::string MismatchedStatistic(const CourseRecord& record) {
    CourseRecord computed = record;
    SetStatisticsOfMarks(computed);
    // Checked in this order and the first false one is returned. ORTALAMA and VARYANS each appear
    // twice, so a difference in the exact text or in the double gives the same name.
    const std::pair<bool, const char*> checks[] = {
        {record.studentCount == computed.studentCount, "OGRENCI SAYISI"},
        {record.keptCount == computed.keptCount, "ISTATISTIGE GIREN OGRENCI SAYISI"},
        {record.absentCount == computed.absentCount, "GIRMEYEN OGRENCI SAYISI"},
        {record.leftOutBelow == computed.leftOutBelow, "ALT SINIRIN ALTINDA KALAN SAYISI"},
        {record.leftOutAbove == computed.leftOutAbove, "UST SINIRIN USTUNDE KALAN SAYISI"},
        {record.meanExact == computed.meanExact, "ORTALAMA"},
        {record.varianceExact == computed.varianceExact, "VARYANS"},
        {record.mean == computed.mean, "ORTALAMA"},
        {record.variance == computed.variance, "VARYANS"},
        {record.standardDeviation == computed.standardDeviation, "STANDART SAPMA"},
        {record.roundedMean == computed.roundedMean, "YUVARLANMIS ORTALAMA"},
        {record.roundedDeviation == computed.roundedDeviation, "YUVARLANMIS STANDART SAPMA"},
    };
    for (const auto& [agrees, name] : checks) {
        if (!agrees) return name;
    }
    return "";
}

}  // namespace delkamo
