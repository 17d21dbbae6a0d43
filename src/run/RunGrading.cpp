/*
 * Drives a grading run: it reads the class, proposes letter limits, lets the teacher accept or
 * change them in dialogs, writes the result file and course record, and ends with a message. A
 * single run passes one GradingState through ReadClass, Propose, Dialogue and WriteResults. A
 * joint run reads each section, merges them into one state, and proposes and talks on it without
 * windows. Each section then copies the joint limits and statistics, counts its own students and
 * writes its own files. The classic proposal is the mean plus or minus one deviation; a rule set's
 * comes from ApplyRuleSet. Windows are optional: without them only questions are asked.
 */
#include "run/RunGrading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "Failure.h"
#include "display/Chart.h"
#include "display/Panels.h"
#include "format/NumberText.h"
#include "grading/Bands.h"
#include "grading/Statistics.h"
#include "input/ShownText.h"
#include "input/TurkishCase.h"
#include "report/Report.h"
#include "report/RuleResultFile.h"
#include "rules/ApplyRuleSet.h"
#include "run/Dialogs.h"

namespace delkamo {

namespace {

constexpr const LetterTable& Letters = TheLetterTable;

// The proposal is shown with initialCounts, the counts kept from the proposal, beside the working
// counts that later passes change.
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

// Reads the job file, the scores and the course, and checks where the files go.
void ReadClass(const RunSettings& settings, GradingState& s) {
    // A job given in the settings is used as it is. An empty job file name reads the default job
    // file.
    if (settings.job) {
        s.paths = *settings.job;
    } else {
        s.paths = settings.jobFile.empty() ? ReadJobFile() : ReadJobFile(settings.jobFile);
    }
    s.read = ReadScoreList(s.paths.scoreFilePath, s.paths.folder);
    // The result file's place is checked before the settings' job check and before the class file
    // is read.
    s.resultTarget = CheckResultFileWritable(s.paths.resultFilePath, s.paths.folder);
    if (settings.checkJob) settings.checkJob(s.paths);
    s.course = ReadCourseOfRun(s.paths, s.read.scores, settings.rules);
    // With a class file, grading runs on the rounded raw marks in place of the score file's
    // scores.
    if (s.course) s.read = RawMarksRead(*s.course);
    // The record is planned once it is known whether there is a class file.
    s.record = PlanCourseRecord(s.paths, settings.rules != nullptr, s.course.has_value());
}

// The proposal, its band counts and class average, shown when the run has windows.
void Propose(Windows* windows, const RunSettings& settings, GradingState& s) {
    ProposeLimits(s, settings.excludeBelow, settings.rules);
    // A rule set without eight letters skips the band counting and the windows.
    if (!s.HasEightBands()) return;
    s.heads = CountAtLimits(s.read.scores, s.fLimit, s.aaLimit);
    CountGradeBands(s.read.scores, s.table, s.counts, s.ForcedToF());
    s.initialCounts = s.counts;
    // The average is taken over all N scores, including those forced to F.
    s.initialClassAverage = ClassAverage(s.initialCounts, s.read.scores.N());
    if (windows) ShowProposal(*windows, s);
}

void EnterLimits(Questions& questions, Windows* windows, GradingState& s) {
    if (windows) {
        ShowWorkingChart(*windows, s.counts, Letters);
        ShowBoundaryPanel(*windows, s.counts, s.table, Letters);
    }
    s.fLimit = AskFLimit(questions);
    // Entries are recorded in the order asked, for example "F=45" and then "AA=85".
    s.enteredLimits.push_back("F=" + ShortestText(s.fLimit));
    s.aaLimit = AskAaLimit(questions);
    s.enteredLimits.push_back("AA=" + ShortestText(s.aaLimit));
    // The table is rebuilt from F and AA, which drops any single-letter changes made earlier.
    BuildBoundaryTable(s.fLimit, s.aaLimit, s.table);
}

// AA writes B(8), BA B(7), and so on down to DD, which writes B(2); 0 keeps an entry.
void ChangeLetterLimits(Questions& questions, GradingState& s) {
    for (int band = 1; band <= 7; ++band) {
        const double limit = AskLetterLimit(questions, Letters.L(band));
        if (limit == 0) continue;
        // Band 1 (AA) writes B(8), and band 7 (DD) writes B(2).
        s.table.B(9 - band) = limit;
        s.enteredLimits.push_back(std::string(Letters.L(band)) + "=" + ShortestText(limit));
    }
}

void Dialogue(Questions& questions, Windows* windows, GradingState& s) {
    // Each refusal asks for a new F and AA, then allows any number of single-letter changes.
    // Accepting at once keeps the proposal without an InnerPass, so workingClassAverage stays
    // unset.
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
    ReadClass(settings, state);
    Propose(windows, settings, state);
    Dialogue(questions, windows, state);
    WriteResults(questions, windows, state);
    return state;
}

// The scores of the students who sat every exam of the course.
ScoreRead PresentScores(const GradingState& s) {
    ScoreRead present;
    for (int i = 1; i <= s.read.scores.N(); ++i) {
        // Absent students are skipped, and the first present score seeds the lowest score.
        if (s.course->students[i - 1].absent) continue;
        const double score = s.read.scores.X(i);
        present.lowestScore =
            present.scores.N() == 0 ? score : std::min(present.lowestScore, score);
        present.highestScore = std::max(present.highestScore, score);
        present.scores.Append(score);
        present.scoreSum += score;
    }
    // Statistics need at least one present student.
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
    // With a course, only present students feed the mean and deviation. Without one, all scores
    // do.
    const ScoreRead& read = present ? *present : s.read;
    if (!excludeBelow) return ComputeStatistics(read.scores, read.scoreSum);
    s.excludeBelow = excludeBelow;
    const CutStatistics cut = ComputeStatisticsAtOrAbove(read.scores, *excludeBelow);
    s.leftOut = cut.leftOut;
    // The cut must leave at least one score. leftOut counts only among the scores in use, so
    // absent students are not part of it.
    if (cut.leftOut == read.scores.N()) {
        throw Failure("NOT DOSYASINDAKI NOTLARIN HEPSI " + ShortestText(*excludeBelow) +
                      " DEGERININ ALTINDA, ORTALAMA HESAPLANAMIYOR: " + s.paths.scoreFilePath);
    }
    return cut.statistics;
}

// The proposal is kept so that the accepted table can later be compared with it.
void KeepProposal(GradingState& s) {
    s.proposedFLimit = s.fLimit;
    s.proposedAaLimit = s.aaLimit;
    s.proposedTable = s.table;
}

// A letter's lower limit as a band's lowest score: a letter given only above its
// limit starts just above it, and one that no score gets starts above every score.
double BandStart(const LetterLimit& limit) {
    // For example, a raw limit of 50 that is excluded starts at the next double above 50. A
    // missing limit starts at the largest double, above every score.
    constexpr double Unreached = std::numeric_limits<double>::max();
    if (!limit.rawLimit) return Unreached;
    return limit.rawLimitExcluded ? std::nextafter(*limit.rawLimit, Unreached) : *limit.rawLimit;
}

// The rule set's proposal: its statistics, and with eight letters its lower limit of
// each letter as the boundary table, DD's as the F limit and AA's as the AA limit.
void ProposeByRules(GradingState& s, const RuleSet& rules) {
    s.rules = &rules;
    // Without a course, ApplyRuleSet gets no student course data.
    const RuleOutcome& outcome = s.ruleOutcome.emplace(ApplyRuleSet(
        rules, s.read.scores, s.course ? s.course->students : std::vector<StudentCourse>{}));
    s.mean = outcome.mean;
    s.standardDeviation = outcome.standardDeviation;
    // Rule sets with a different letter count stop here and keep no boundary table.
    if (!s.HasEightBands()) return;
    for (int band = 1; band < BandCount; ++band) {
        s.table.B(9 - band) = BandStart(outcome.limits[band - 1]);
    }
    // F's limit is DD's start and AA's limit is AA's start.
    s.fLimit = s.table.B(2);
    s.aaLimit = s.table.B(8);
    KeepProposal(s);
}

// Gives every score its letter and writes the result file, complete in its place.
void WriteResultFileOf(GradingState& s) {
    // The place checked at start-up is used up here, rather than copied with its paths.
    ResultFile file(s.resultTarget
                        ? std::move(*s.resultTarget)
                        : CheckResultFileWritable(s.paths.resultFilePath, s.paths.folder));
    // The moved-from target is dropped, so a second write checks the place again instead of
    // reusing it.
    s.resultTarget.reset();
    if (s.HasEightBands()) {
        // Letters are given only now, from the accepted table, with absent and floored students
        // forced to F.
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
    // The file is complete in its place only after Commit.
    file.Commit();
}

// Writes the course record of the class the run graded (recorded: the state itself, or
// the whole class of a section graded jointly), complete in its place.
void WriteRecordOf(const GradingState& s, const GradingState& recorded, const StudentIds& ids) {
    // A copy lets a joint class take letters from its table, since the joint state writes no
    // result file. The section's paths and joint folders go into the record.
    GradingState view = recorded;
    if (&recorded != &s) {
        AssignLetters(view.read.scores, view.table, view.letters, view.ForcedToF());
        view.paths = s.paths;
        view.jointWith = s.jointWith;
    }
    // The target and earlier history come from the section, even when the class recorded is the
    // joint one.
    WriteCompleteFile(s.record->target,
                      CourseRecordText(RecordOfRun(view, s.record->earlier, ids)));
}

// The end-of-run message, once the results are on the disk in their place, and the
// windows hidden.
void EndTheRun(Questions& questions, Windows* windows, const std::string& resultFilePath) {
    // The message is shown after both files are committed.
    try {
        ShowEndOfRunMessage(questions, resultFilePath);
    } catch (const EndedByUser&) {
        // Ending the run at this message only closes it: the result is in place already.
    }
    if (!windows) return;
    for (WindowId window : {WindowId::InitialChart, WindowId::InitialFigures,
                            WindowId::WorkingChart, WindowId::BoundaryPanel}) {
        windows->Hide(window);
    }
}

// The sections' scores one after the other, as one class.
void AppendScores(const ScoreRead& part, const std::string& folder, ScoreRead& whole) {
    // The first section's figures seed the class's lowest and highest scores.
    const bool first = whole.scores.N() == 0;
    for (int i = 1; i <= part.scores.N(); ++i) {
        // Capacity is checked before each append, so the class fails as soon as it would overflow.
        if (whole.scores.IsFull()) {
            throw Failure("ORTAK DEGERLENDIRILEN SUBELERDE 999'DAN FAZLA OGRENCI VAR: " +
                          Printable(folder));
        }
        whole.scores.Append(part.scores.X(i));
    }
    whole.scoreSum += part.scoreSum;
    whole.lowestScore = first ? part.lowestScore : std::min(whole.lowestScore, part.lowestScore);
    whole.highestScore =
        first ? part.highestScore : std::max(whole.highestScore, part.highestScore);
}

bool SameComponents(const ClassFile& a, const ClassFile& b) {
    // Components must match in count, order, folded header and exact weight.
    return std::equal(a.components.begin(), a.components.end(), b.components.begin(),
                      b.components.end(), [](const MarkComponent& x, const MarkComponent& y) {
                          return TurkishFolded(x.name) == TurkishFolded(y.name) &&
                                 x.weight == y.weight;
                      });
}

void AppendCourse(const GradingState& part, std::optional<CourseOfRun>& whole) {
    if (!whole) {
        // The first section's course is copied whole, including its path and final component.
        whole = part.course;
        return;
    }
    if (!SameComponents(whole->file, part.course->file)) {
        throw Failure("ORTAK DEGERLENDIRILEN SUBELERIN BILESENLERI FARKLI: " +
                      Printable(whole->path) + " VE " + Printable(part.course->path));
    }
    const ClassFile& file = part.course->file;
    // Later sections add only their class-file students, student data and forced-lowest flags, in
    // order.
    whole->file.students.insert(whole->file.students.end(), file.students.begin(),
                                file.students.end());
    whole->students.insert(whole->students.end(), part.course->students.begin(),
                           part.course->students.end());
    whole->forcedLowest.insert(whole->forcedLowest.end(), part.course->forcedLowest.begin(),
                               part.course->forcedLowest.end());
}

// The sections' students as one class; messages of its proposal name the first section.
GradingState JoinedClass(const std::vector<GradingState>& parts) {
    const auto withCourse = std::count_if(parts.begin(), parts.end(),
                                          [](const GradingState& part) { return part.course; });
    GradingState joint;
    joint.paths = parts.front().paths;
    for (const GradingState& part : parts) {
        // Either every section has a class file or none has. A section without one fails when
        // another has one.
        if (withCourse > 0 && !part.course) {
            throw Failure(
                "ORTAK DEGERLENDIRMEDE YA HER SUBENIN BILESEN DOSYASI OLMALI YA DA "
                "HICBIRININ: " +
                Printable(part.paths.folder.string()));
        }
        AppendScores(part.read, part.paths.folder.string(), joint.read);
        if (part.course) AppendCourse(part, joint.course);
    }
    return joint;
}

// The list padded to n entries, so that the sections' lists line up.
void AppendPadded(const std::vector<std::string>& part, int n, std::vector<std::string>& whole) {
    // The list is padded or cut to n entries. For example, n = 3 and ["1"] give "1", "", "".
    for (int i = 0; i < n; ++i) {
        whole.push_back(static_cast<std::size_t>(i) < part.size() ? part[i] : std::string());
    }
}

// The ids line up with the joint class's scores because sections are taken in the same order as in
// JoinedClass.
StudentIds JoinedIds(const std::vector<GradingState>& parts) {
    StudentIds joined;
    for (const GradingState& part : parts) {
        const StudentIds ids = StudentIdsOf(part);
        AppendPadded(ids.numbers, part.read.scores.N(), joined.numbers);
        AppendPadded(ids.names, part.read.scores.N(), joined.names);
    }
    return joined;
}

std::vector<std::string> OtherFolders(const std::vector<GradingState>& parts, std::size_t k) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != k) folders.push_back(parts[i].paths.folder.string());
    }
    return folders;
}

// A section takes the class's proposal, limits and statistics, and counts its own
// students in the bands.
void FollowJoint(const GradingState& joint, int first, GradingState& part) {
    const int n = part.read.scores.N();
    part.rules = joint.rules;
    part.mean = joint.mean;
    part.standardDeviation = joint.standardDeviation;
    part.excludeBelow = joint.excludeBelow;
    if (part.excludeBelow) {
        // The number cut is counted again on the section's own scores.
        part.leftOut = ComputeStatisticsAtOrAbove(part.read.scores, *part.excludeBelow).leftOut;
    }
    part.proposedFLimit = joint.proposedFLimit;
    part.proposedAaLimit = joint.proposedAaLimit;
    part.proposedTable = joint.proposedTable;
    part.fLimit = joint.fLimit;
    part.aaLimit = joint.aaLimit;
    part.table = joint.table;
    part.enteredLimits = joint.enteredLimits;
    if (joint.ruleOutcome) {
        part.ruleOutcome = SectionOutcome(*joint.rules, *joint.ruleOutcome, first, n);
    }
    if (!part.HasEightBands()) return;
    CountGradeBands(part.read.scores, part.proposedTable, part.initialCounts, part.ForcedToF());
    part.initialClassAverage = ClassAverage(part.initialCounts, n);
    CountGradeBands(part.read.scores, part.table, part.counts, part.ForcedToF());
    part.heads = CountAtLimits(part.read.scores, part.fLimit, part.aaLimit);
    // A working average exists only if the joint class had one, that is, only if its limits were
    // entered in the dialogue.
    if (joint.workingClassAverage) part.workingClassAverage = ClassAverage(part.counts, n);
}

}  // namespace

void WriteResults(Questions& questions, Windows* windows, GradingState& s) {
    WriteResultFileOf(s);
    // The numbers and names files are read only for a course record.
    if (s.record) WriteRecordOf(s, s, StudentIdsOf(s));
    EndTheRun(questions, windows, s.paths.resultFilePath);
}

void ProposeLimits(GradingState& s, std::optional<double> excludeBelow, const RuleSet* rules) {
    // With a rule set, the cut given here is ignored.
    if (rules) return ProposeByRules(s, *rules);
    const Statistics stats = StatisticsBehindProposal(s, excludeBelow);
    s.mean = stats.mean;
    s.standardDeviation = stats.standardDeviation;
    // For example, a mean of 60 and a deviation of 15 give F 45 and AA 75.
    s.fLimit = stats.mean - stats.standardDeviation;
    s.aaLimit = stats.mean + stats.standardDeviation;
    // Scores too large can make the limits infinite or NaN, and those cannot build a table.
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
    // The working average is set on every pass, which marks the limits as changed.
    s.workingClassAverage = ClassAverage(s.counts, s.read.scores.N());
    if (windows) {
        ShowWorkingFigures(*windows, *s.workingClassAverage, s.fLimit, s.heads.fHeadCount,
                           s.aaLimit, s.heads.aaHeadCount);
    }
}

GradingState RunGrading(Toolkit& toolkit, const RunSettings& settings) {
    // The toolkit answers the questions and shows the windows.
    return Run(toolkit, &toolkit, settings);
}

GradingState RunGrading(Questions& questions, const RunSettings& settings) {
    // Without windows, nothing is shown. Only the dialogs are asked.
    return Run(questions, nullptr, settings);
}

std::vector<GradingState> RunJointGrading(Questions& questions,
                                          const std::vector<RunSettings>& sections) {
    std::vector<GradingState> parts(sections.size());
    // Every section is read, and its files checked, before any proposal is made.
    for (std::size_t k = 0; k < sections.size(); ++k) ReadClass(sections[k], parts[k]);
    GradingState joint = JoinedClass(parts);
    // The joint proposal uses the first section's settings, including its rule set and cut.
    Propose(nullptr, sections.front(), joint);
    Dialogue(questions, nullptr, joint);
    const StudentIds ids = JoinedIds(parts);
    int first = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        parts[k].jointWith = OtherFolders(parts, k);
        FollowJoint(joint, first, parts[k]);
        // Offsets accumulate in section order. For example, sections of 30 and 25 students start
        // at 0 and 30.
        first += parts[k].read.scores.N();
        WriteResultFileOf(parts[k]);
        if (parts[k].record) WriteRecordOf(parts[k], joint, ids);
    }
    EndTheRun(questions, nullptr, parts.front().paths.resultFilePath);
    return parts;
}

}  // namespace delkamo
