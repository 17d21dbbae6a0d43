#include "BenchClass.h"

#include <random>

#include "grading/Boundaries.h"
#include "grading/Statistics.h"

namespace delkamo::bench {

namespace {

BenchClass MakeClass() {
    BenchClass made;
    std::mt19937 random(999);
    std::uniform_int_distribution<int> halves(0, 50);
    while (!made.scores.IsFull()) {
        const double score =
            (halves(random) + halves(random) + halves(random) + halves(random)) / 2.0;
        made.scores.Append(score);
        made.scoreSum += score;
    }
    const Statistics stats = ComputeStatistics(made.scores, made.scoreSum);
    made.fLimit = stats.mean - stats.standardDeviation;
    made.aaLimit = stats.mean + stats.standardDeviation;
    BuildBoundaryTable(made.fLimit, made.aaLimit, made.table);
    return made;
}

}  // namespace

const BenchClass& ClassOf999() {
    static const BenchClass made = MakeClass();
    return made;
}

}  // namespace delkamo::bench
