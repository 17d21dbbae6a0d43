#include "grading/Bands.h"

#include <cassert>
#include <cstdint>

namespace delkamo {

namespace {

bool IsInBand(double x, const BoundaryTable& table, int band) {
    if (band == 1) return x >= table.B(8);
    if (band == BandCount) return x < table.B(2);
    return table.B(9 - band) <= x && x < table.B(10 - band);
}

int LetterBand(double x, const BoundaryTable& table) {
    for (int band = 2; band <= 7; ++band) {
        if (IsInBand(x, table, band)) return band;
    }
    if (IsInBand(x, table, 1)) return 1;
    // A score at or above B(2) and below B(8) always passes one of the tests above,
    // so what is left lies below B(2).
    return BandCount;
}

// True when every lowest score from B(2) up is at most the next: no NaN passes.
bool IsAscending(const BoundaryTable& table) {
    for (int k = 2; k < BandCount; ++k) {
        if (!(table.B(k) <= table.B(k + 1))) return false;
    }
    return true;
}

// LetterBand for an ascending table: a score's band there is told by how many lowest
// scores it reaches (none: F, all seven: AA). Those it reaches are the first ones, so
// steps of 4, 2 and 1 find how many, without a branch to mispredict.
int BandInAscendingTable(double x, const BoundaryTable& table) {
    int reached = 0;  // x is at or above B(2) .. B(reached + 1)
    for (const int step : {4, 2, 1}) reached += x >= table.B(reached + step + 1) ? step : 0;
    return BandCount - reached;
}

int CountAtOrAbove(const ScoreList& scores, double limit) {
    int count = 0;
    for (int i = 1; i <= scores.N(); ++i) {
        if (scores.X(i) >= limit) ++count;
    }
    return count;
}

int CountUnforcedAtOrAbove(const ScoreList& scores, double limit, const ForcedLowest& forced) {
    int count = 0;
    for (int i = 1; i <= scores.N(); ++i) {
        if (!forced[i - 1] && scores.X(i) >= limit) ++count;
    }
    return count;
}

// Twice the grade points of each band, so that the sum stays a whole number.
constexpr std::array<std::int64_t, BandCount> DoubledWeights{8, 7, 6, 5, 4, 3, 2, 0};

}  // namespace

// Band 9 - k for k = 2..7 holds the scores at or above B(k) less those at or above
// B(k + 1), and none when B(k + 1) <= B(k); AA holds those at or above B(8) and F all
// the others below B(2). So seven counts give all eight, whatever the table's order.
// A forced student is at or above no limit, so it falls in F alone.
void CountGradeBands(const ScoreList& scores, const BoundaryTable& table, BandCounts& counts,
                     const ForcedLowest* forced) {
    assert(forced == nullptr || static_cast<int>(forced->size()) == scores.N());
    std::array<int, BandCount + 1> atOrAbove{};  // by k = 2..8
    for (int k = 2; k <= BandCount; ++k) {
        atOrAbove[k] = forced != nullptr ? CountUnforcedAtOrAbove(scores, table.B(k), *forced)
                                         : CountAtOrAbove(scores, table.B(k));
    }
    counts.C(1) = atOrAbove[8];
    for (int k = 2; k <= 7; ++k) {
        counts.C(9 - k) = table.B(k) < table.B(k + 1) ? atOrAbove[k] - atOrAbove[k + 1] : 0;
    }
    counts.C(BandCount) = scores.N() - atOrAbove[2];
}

void AssignLetters(const ScoreList& scores, const BoundaryTable& table, StudentLetters& letters,
                   const ForcedLowest* forced) {
    assert(forced == nullptr || static_cast<int>(forced->size()) == scores.N());
    const bool ascending = IsAscending(table);
    for (int i = 1; i <= scores.N(); ++i) {
        const double x = scores.X(i);
        const bool lowest = forced != nullptr && (*forced)[i - 1];
        const int band = lowest      ? BandCount
                         : ascending ? BandInAscendingTable(x, table)
                                     : LetterBand(x, table);
        letters.Set(i, TheLetterTable.L(band));
    }
}

BandCounts CountLetters(const StudentLetters& letters, int scoreCount) {
    BandCounts counts;
    for (int i = 1; i <= scoreCount; ++i) {
        for (int band = 1; band <= BandCount; ++band) {
            if (letters.G(i) == TheLetterTable.L(band)) ++counts.C(band);
        }
    }
    return counts;
}

bool IsInOrder(const BoundaryTable& table) {
    for (int k = 2; k < BandCount; ++k) {
        if (table.B(k) > table.B(k + 1)) return false;
    }
    return true;
}

double BandPoints(int band) {
    return static_cast<double>(DoubledWeights[band - 1]) / 2;
}

double ClassAverage(const BandCounts& counts, int scoreCount) {
    std::int64_t doubledPoints = 0;
    for (int band = 1; band <= BandCount; ++band) {
        doubledPoints += DoubledWeights[band - 1] * counts.C(band);
    }
    // floor(100 * (doubledPoints / 2) / N), in whole numbers
    const std::int64_t hundredths = 50 * doubledPoints / scoreCount;
    return static_cast<double>(hundredths) / 100;
}

}  // namespace delkamo
