#include "grading/Bands.h"

#include <cstdint>

namespace delkamo {

namespace {

// The bands whose tests x passes, bit band - 1 for each. Band 1 (AA) holds x >= B(8),
// band 8 (F) x < B(2), and band 9 - k for k = 2..7 holds B(k) <= x < B(k + 1); so all
// eight tests follow from the seven comparisons x >= B(k).
unsigned PassedBands(double x, const BoundaryTable& table) {
    unsigned atOrAbove = 0;  // bit k set when x >= B(k)
    for (int k = 2; k <= BandCount; ++k) atOrAbove |= unsigned{x >= table.B(k)} << k;
    const unsigned opensBand = atOrAbove & ~(atOrAbove >> 1);  // bit k: B(k) <= x < B(k + 1)
    unsigned passed = 0;
    for (int k = 2; k <= 7; ++k) passed |= ((opensBand >> k) & 1u) << (8 - k);
    passed |= (atOrAbove >> BandCount) & 1u;              // AA
    passed |= (~atOrAbove >> 2 & 1u) << (BandCount - 1);  // F
    return passed;
}

bool Passes(unsigned passedBands, int band) {
    return (passedBands >> (band - 1)) & 1u;
}

// The letter's band where several tests hold: they are made in the order F, AA, DD,
// DC, CC, CB, BB, BA and the last that holds wins. A score at or above B(2) and below
// B(8) always passes one of the tests of BA .. DD, so what is left lies below B(2).
int LetterBand(double x, const BoundaryTable& table) {
    const unsigned passed = PassedBands(x, table);
    for (int band = 2; band <= 7; ++band) {
        if (Passes(passed, band)) return band;
    }
    return Passes(passed, 1) ? 1 : BandCount;
}

// Twice the grade points of each band, so that the sum stays a whole number.
constexpr std::array<std::int64_t, BandCount> DoubledWeights{8, 7, 6, 5, 4, 3, 2, 0};

}  // namespace

void CountGradeBands(const ScoreList& scores, const BoundaryTable& table, BandCounts& counts) {
    counts = BandCounts{};
    for (int i = 1; i <= scores.N(); ++i) {
        const unsigned passed = PassedBands(scores.X(i), table);
        for (int band = 1; band <= BandCount; ++band) counts.C(band) += Passes(passed, band);
    }
}

void AssignLetters(const ScoreList& scores, const BoundaryTable& table, StudentLetters& letters) {
    for (int i = 1; i <= scores.N(); ++i) {
        letters.G(i) = TheLetterTable.L(LetterBand(scores.X(i), table));
    }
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
