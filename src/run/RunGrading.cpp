#include "run/RunGrading.h"

#include <cmath>

#include "Failure.h"
#include "display/Chart.h"
#include "display/Panels.h"
#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "grading/Statistics.h"
#include "report/Report.h"
#include "run/Dialogs.h"
#include "run/Readers.h"

namespace delkamo {

namespace {

// The state of one run, from start-up to the written result file.
class GradingRun {
public:
    explicit GradingRun(Toolkit& toolkit) : toolkit(toolkit) {}

    void StartUp();
    void Dialogue();
    void WriteResults();

private:
    void ProposeLimits();
    void EnterLimits();
    void InnerPass();
    void ChangeLetterLimits();

    Toolkit& toolkit;
    const LetterTable& letters = TheLetterTable;
    JobPaths paths;
    ScoreRead read;
    double mean = 0;
    double fLimit = 0;
    double aaLimit = 0;
    BoundaryTable table;
    BandCounts counts;
    BandCounts initialCounts;
    HeadCounts heads;
    double initialClassAverage = 0;
    double workingClassAverage = 0;
};

void GradingRun::StartUp() {
    paths = ReadJobFile();
    read = ReadScoreList(paths.scoreFilePath);
    CheckResultFileWritable(paths.resultFilePath);
    ProposeLimits();
    BuildBoundaryTable(fLimit, aaLimit, table);
    heads = CountAtLimits(read.scores, fLimit, aaLimit);
    CountGradeBands(read.scores, table, counts);
    ShowInitialChart(toolkit, counts, letters, initialCounts);
    initialClassAverage = ClassAverage(initialCounts, read.scores.N());
    ShowInitialFigures(toolkit,
                       {mean, initialClassAverage, read.lowestScore, read.highestScore, fLimit,
                        heads.fHeadCount, aaLimit, heads.aaHeadCount},
                       initialCounts, letters);
}

// One standard deviation below and above the mean.
void GradingRun::ProposeLimits() {
    const Statistics stats = ComputeStatistics(read.scores, read.scoreSum);
    mean = stats.mean;
    fLimit = stats.mean - stats.standardDeviation;
    aaLimit = stats.mean + stats.standardDeviation;
    if (!std::isfinite(fLimit) || !std::isfinite(aaLimit)) {
        throw Failure("NOT DOSYASINDAKI NOTLAR HESAPLANAMAYACAK KADAR BUYUK: " +
                      paths.scoreFilePath);
    }
}

void GradingRun::Dialogue() {
    while (!AskAcceptance(toolkit)) {
        EnterLimits();
        InnerPass();
        while (AskChange(toolkit)) {
            ChangeLetterLimits();
            InnerPass();
        }
    }
}

void GradingRun::EnterLimits() {
    ShowWorkingChart(toolkit, counts, letters);
    ShowBoundaryPanel(toolkit, counts, table, letters);
    fLimit = AskFLimit(toolkit);
    aaLimit = AskAaLimit(toolkit);
    BuildBoundaryTable(fLimit, aaLimit, table);
}

void GradingRun::InnerPass() {
    CountGradeBands(read.scores, table, counts);
    ShowNewBoundaryPanel(toolkit, fLimit, aaLimit, counts, table, letters);
    RedrawWorkingChart(toolkit, counts, letters);
    heads = CountAtLimits(read.scores, fLimit, aaLimit);
    workingClassAverage = ClassAverage(counts, read.scores.N());
    ShowWorkingFigures(toolkit, workingClassAverage, fLimit, heads.fHeadCount, aaLimit,
                       heads.aaHeadCount);
}

// AA writes B(8), BA B(7), and so on down to DD, which writes B(2); 0 keeps an entry.
void GradingRun::ChangeLetterLimits() {
    for (int band = 1; band <= 7; ++band) {
        const double limit = AskLetterLimit(toolkit, letters.L(band));
        if (limit != 0) table.B(9 - band) = limit;
    }
}

void GradingRun::WriteResults() {
    ResultFile file(paths.resultFilePath);
    StudentLetters studentLetters;
    AssignLetters(read.scores, table, studentLetters);
    WriteResultFile(file, {read.scores, studentLetters, letters, table, counts, initialClassAverage,
                           workingClassAverage});
    ShowEndOfRunMessage(toolkit, paths.resultFilePath);
    for (WindowId window : {WindowId::InitialChart, WindowId::InitialFigures,
                            WindowId::WorkingChart, WindowId::BoundaryPanel}) {
        toolkit.Hide(window);
    }
    WriteReportTrailer(file);
    file.Commit();
}

}  // namespace

void RunGrading(Toolkit& toolkit) {
    GradingRun run(toolkit);
    run.StartUp();
    run.Dialogue();
    run.WriteResults();
}

}  // namespace delkamo
