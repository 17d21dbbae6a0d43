// Prints the score file of the benchmark class, for the whole-program runs of scripts/bench.

#include <iostream>

#include "BenchClass.h"
#include "support/TestFolders.h"

int main() {
    std::cout << delkamo::testing::ScoreFileText(delkamo::bench::ScoresOf999());
    return std::cout.good() ? 0 : 1;
}
