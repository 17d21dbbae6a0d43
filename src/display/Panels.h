#pragma once

#include "display/Windows.h"
#include "grading/Tables.h"

namespace delkamo {

// The figures of the proposal, shown once in delkamo_2.
struct InitialFigures {
    double mean = 0;
    double initialClassAverage = 0;
    double lowestScore = 0;
    double highestScore = 0;
    double fLimit = 0;
    int fHeadCount = 0;
    double aaLimit = 0;
    int aaHeadCount = 0;
};

void ShowInitialFigures(Windows& windows, const InitialFigures& figures,
                        const BandCounts& initialCounts, const LetterTable& letters);

// delkamo_4 at a limit entry: the band rows of the table in force, the upper lines empty.
void ShowBoundaryPanel(Windows& windows, const BandCounts& counts, const BoundaryTable& table,
                       const LetterTable& letters);

// delkamo_4 after new limits: the entered F and AA limits and the band rows.
void ShowNewBoundaryPanel(Windows& windows, double fLimit, double aaLimit, const BandCounts& counts,
                          const BoundaryTable& table, const LetterTable& letters);

// The working class average and the entered limits with their head counts on delkamo_4.
void ShowWorkingFigures(Windows& windows, double workingClassAverage, double fLimit, int fHeadCount,
                        double aaLimit, int aaHeadCount);

}  // namespace delkamo
