#include "run/RunGrading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Failure.h"
#include "display/Chart.h"
#include "display/Panels.h"
#include "format/NumberText.h"
#include "grading/Bands.h"
#include "grading/Statistics.h"
#include "input/ShownText.h"
#include "report/Report.h"
#include "report/RuleResultFile.h"
#include "rules/ApplyRuleSet.h"
#include "run/Dialogs.h"

namespace delkamo {

namespace {

constexpr const LetterTable& Letters = TheLetterTable;

void ShowProposal(Windows& windows, const GradingState& s) {
    ShowInitialChart(windows, s.counts, Letters);
    ShowInitialFigures(windows,
                       {.mean = s.mean,
                        .initialClassAverage = s.initialClassAverage,
                        .lowestScore = s.read.lowestScore,
                        .highestScore = s.read.highestScore,
                        .fLimit = s.fLimit,
                        .fHeadCount = s.heads.fHeadCount,
                        .aaLimit = s.aaLimit,
                        .aaHeadCount = s.heads.aaHeadCount},
                       s.initialCounts, Letters);
}

void StartUp(Windows* windows, const RunSettings& settings, GradingState& s) {
    if (settings.job) {
        s.paths = *settings.job;
    } else {
        s.paths = settings.jobFile.empty() ? ReadJobFile() : ReadJobFile(settings.jobFile);
    }
    s.read = ReadScoreList(s.paths.scoreFilePath, s.paths.folder);
    s.resultTarget = CheckResultFileWritable(s.paths.resultFilePath, s.paths.folder);
    if (settings.checkJob) settings.checkJob(s.paths);
    s.course = ReadCourseOfRun(s.paths, s.read.scores, settings.rules);
    if (s.course) s.read = RoundedRawMarks(*s.course, settings.rules);
    s.record = PlanCourseRecord(s.paths, settings.rules != nullptr, s.course.has_value());
    ProposeLimits(s, settings.excludeBelow, settings.rules);
    if (!s.HasEightBands()) return;
    s.heads = CountAtLimits(s.read.scores, s.fLimit, s.aaLimit);
    CountGradeBands(s.read.scores, s.table, s.counts, s.ForcedToF());
    s.initialCounts = s.counts;
    s.initialClassAverage = ClassAverage(s.initialCounts, s.read.scores.N());
    if (windows) ShowProposal(*windows, s);
}

void EnterLimits(Questions& questions, Windows* windows, GradingState& s) {
    if (windows) {
        ShowWorkingChart(*windows, s.counts, Letters);
        ShowBoundaryPanel(*windows, s.counts, s.table, Letters);
    }
    s.fLimit = AskFLimit(questions);
    s.enteredLimits.push_back("F=" + ShortestText(s.fLimit));
    s.aaLimit = AskAaLimit(questions);
    s.enteredLimits.push_back("AA=" + ShortestText(s.aaLimit));
    BuildBoundaryTable(s.fLimit, s.aaLimit, s.table);
}

// AA writes B(8), BA B(7), and so on down to DD, which writes B(2); 0 keeps an entry.
void ChangeLetterLimits(Questions& questions, GradingState& s) {
    for (int band = 1; band <= 7; ++band) {
        const double limit = AskLetterLimit(questions, Letters.L(band));
        if (limit == 0) continue;
        s.table.B(9 - band) = limit;
        s.enteredLimits.push_back(std::string(Letters.L(band)) + "=" + ShortestText(limit));
    }
}

void Dialogue(Questions& questions, Windows* windows, GradingState& s) {
    while (!AskAcceptance(questions)) {
        EnterLimits(questions, windows, s);
        InnerPass(windows, s);
        while (AskChange(questions)) {
            ChangeLetterLimits(questions, s);
            InnerPass(windows, s);
        }
    }
}

GradingState Run(Questions& questions, Windows* windows, const RunSettings& settings) {
    GradingState state;
    StartUp(windows, settings, state);
    Dialogue(questions, windows, state);
    WriteResults(questions, windows, state);
    return state;
}

// The scores of the students who sat every exam of the course.
ScoreRead PresentScores(const GradingState& s) {
    ScoreRead present;
    for (int i = 1; i <= s.read.scores.N(); ++i) {
        if (s.course->students[i - 1].absent) continue;
        const double score = s.read.scores.X(i);
        present.lowestScore =
            present.scores.N() == 0 ? score : std::min(present.lowestScore, score);
        present.highestScore = std::max(present.highestScore, score);
        present.scores.Append(score);
        present.scoreSum += score;
    }
    if (present.scores.N() == 0) {
        throw Failure("HICBIR OGRENCI SINAVLARIN HEPSINE GIRMEDI, ORTALAMA HESAPLANAMIYOR: " +
                      Printable(s.course->path));
    }
    return present;
}

// The mean and the deviation behind the proposal, of the students who sat every exam;
// absent students are lettered F whatever the limits.
Statistics StatisticsBehindProposal(GradingState& s, std::optional<double> excludeBelow) {
    std::optional<ScoreRead> present;
    if (s.course) present = PresentScores(s);
    const ScoreRead& read = present ? *present : s.read;
    if (!excludeBelow) return ComputeStatistics(read.scores, read.scoreSum);
    s.excludeBelow = excludeBelow;
    const CutStatistics cut = ComputeStatisticsAtOrAbove(read.scores, *excludeBelow);
    s.leftOut = cut.leftOut;
    if (cut.leftOut == read.scores.N()) {
        throw Failure("NOT DOSYASINDAKI NOTLARIN HEPSI " + ShortestText(*excludeBelow) +
                      " DEGERININ ALTINDA, ORTALAMA HESAPLANAMIYOR: " + s.paths.scoreFilePath);
    }
    return cut.statistics;
}

void KeepProposal(GradingState& s) {
    s.proposedFLimit = s.fLimit;
    s.proposedAaLimit = s.aaLimit;
    s.proposedTable = s.table;
}

// A letter's lower limit as a band's lowest score: a letter given only above its
// limit starts just above it, and one that no score gets starts above every score.
double BandStart(const LetterLimit& limit) {
    constexpr double Unreached = std::numeric_limits<double>::max();
    if (!limit.rawLimit) return Unreached;
    return limit.rawLimitExcluded ? std::nextafter(*limit.rawLimit, Unreached) : *limit.rawLimit;
}

// The rule set's proposal: its statistics, and with eight letters its lower limit of
// each letter as the boundary table, DD's as the F limit and AA's as the AA limit.
void ProposeByRules(GradingState& s, const RuleSet& rules) {
    s.rules = &rules;
    const RuleOutcome& outcome = s.ruleOutcome.emplace(ApplyRuleSet(
        rules, s.read.scores, s.course ? s.course->students : std::vector<StudentCourse>{}));
    s.mean = outcome.mean;
    s.standardDeviation = outcome.standardDeviation;
    if (!s.HasEightBands()) return;
    for (int band = 1; band < BandCount; ++band) {
        s.table.B(9 - band) = BandStart(outcome.limits[band - 1]);
    }
    s.fLimit = s.table.B(2);
    s.aaLimit = s.table.B(8);
    KeepProposal(s);
}

}  // namespace

void WriteResults(Questions& questions, Windows* windows, GradingState& s) {
    ResultFile file(s.resultTarget
                        ? *s.resultTarget
                        : CheckResultFileWritable(s.paths.resultFilePath, s.paths.folder));
    if (s.HasEightBands()) {
        AssignLetters(s.read.scores, s.table, s.letters, s.ForcedToF());
        WriteResultFile(file, {.scores = s.read.scores,
                               .letters = s.letters,
                               .letterTable = Letters,
                               .boundaries = s.table,
                               .counts = s.counts,
                               .initialClassAverage = s.initialClassAverage,
                               .workingClassAverage = s.workingClassAverage});
        WriteReportTrailer(file);
    } else {
        WriteRuleResultFile(file, s.read.scores, s.rules->name, *s.ruleOutcome);
    }
    // The end-of-run message says the results were written: they are on the disk
    // in their place before it appears.
    file.Commit();
    if (s.record) {
        WriteCompleteFile(s.record->target, CourseRecordText(RecordOfRun(s, s.record->earlier)));
    }
    try {
        ShowEndOfRunMessage(questions, s.paths.resultFilePath);
    } catch (const EndedByUser&) {
        // Ending the run at this message only closes it: the result is in place already.
    }
    if (!windows) return;
    for (WindowId window : {WindowId::InitialChart, WindowId::InitialFigures,
                            WindowId::WorkingChart, WindowId::BoundaryPanel}) {
        windows->Hide(window);
    }
}

void ProposeLimits(GradingState& s, std::optional<double> excludeBelow, const RuleSet* rules) {
    if (rules) return ProposeByRules(s, *rules);
    const Statistics stats = StatisticsBehindProposal(s, excludeBelow);
    s.mean = stats.mean;
    s.standardDeviation = stats.standardDeviation;
    s.fLimit = stats.mean - stats.standardDeviation;
    s.aaLimit = stats.mean + stats.standardDeviation;
    if (!std::isfinite(s.fLimit) || !std::isfinite(s.aaLimit)) {
        throw Failure("NOT DOSYASINDAKI NOTLAR HESAPLANAMAYACAK KADAR BUYUK: " +
                      s.paths.scoreFilePath);
    }
    BuildBoundaryTable(s.fLimit, s.aaLimit, s.table);
    KeepProposal(s);
}

void InnerPass(Windows* windows, GradingState& s) {
    CountGradeBands(s.read.scores, s.table, s.counts, s.ForcedToF());
    if (windows) {
        ShowNewBoundaryPanel(*windows, s.fLimit, s.aaLimit, s.counts, s.table, Letters);
        RedrawWorkingChart(*windows, s.counts, Letters);
    }
    s.heads = CountAtLimits(s.read.scores, s.fLimit, s.aaLimit);
    s.workingClassAverage = ClassAverage(s.counts, s.read.scores.N());
    if (windows) {
        ShowWorkingFigures(*windows, *s.workingClassAverage, s.fLimit, s.heads.fHeadCount,
                           s.aaLimit, s.heads.aaHeadCount);
    }
}

GradingState RunGrading(Toolkit& toolkit, const RunSettings& settings) {
    return Run(toolkit, &toolkit, settings);
}

GradingState RunGrading(Questions& questions, const RunSettings& settings) {
    return Run(questions, nullptr, settings);
}

}  // namespace delkamo
