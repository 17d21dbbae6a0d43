#pragma once

#include <optional>

#include "grading/Tables.h"
#include "report/ResultFile.h"

namespace delkamo {

struct ReportTables {
    const ScoreList& scores;
    const StudentLetters& letters;
    const LetterTable& letterTable;
    const BoundaryTable& boundaries;
    const BandCounts& counts;
    double initialClassAverage;
    std::optional<double> workingClassAverage;  // none before any pass of the dialogue
};

// The body of the result file: every score with its letter, the letters alone,
// the band table with head counts and score ranges, and the class average.
void WriteResultFile(ResultFile& file, const ReportTables& tables);

// The closing notice, framed, after five empty lines.
void WriteReportTrailer(ResultFile& file);

}  // namespace delkamo
