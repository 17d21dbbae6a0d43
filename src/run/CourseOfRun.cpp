/*
 * Builds the course view of a run from the class file beside the job file, checks it student by
 * student against the score list, and turns its cells into raw marks, absence flags, final marks
 * and forced-lowest flags for grading to read. ReadCourseOfRun asks lstat whether the class file
 * is there, reads it, requires one student per score, and finds the final component once. It then
 * reads each student's cells, compares the unrounded weighted mark with the score, and stores the
 * mark rounded as the rule set says. RawMarksRead repackages those stored marks as the run's
 * scores.
 */
#include "run/CourseOfRun.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "Failure.h"
#include "format/NumberText.h"
#include "input/ShownText.h"
#include "input/TurkishCase.h"
#include "rules/RawMark.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// True when something, a link even if dangling, is named name in the job file's
// folder. Most job folders hold no class file: this asks without building a path.
bool IsBesideJobFile(const std::string& jobFilePath, const char* name) {
    // With no slash the prefix is empty, so the name is looked up in the current directory. For
    // example, "kurs/IS.TXT" gives slash 4 and looks for "kurs/" followed by the name.
    const std::size_t slash = jobFilePath.rfind('/');
    const std::string beside =
        (slash == std::string::npos ? std::string() : jobFilePath.substr(0, slash + 1)) + name;
    // lstat does not follow links, so a dangling link still counts as found.
    struct stat found {};
    return lstat(beside.c_str(), &found) == 0;
}

// The place uses the student's 1-based position and adds the number only when it is not empty. For
// example, i = 2 with number "123" gives "... (OGRENCI 3, NUMARA 123)".
std::string StudentPlace(const CourseOfRun& course, std::size_t i) {
    const std::string& number = course.file.students[i].number;
    return Printable(course.path) + " (OGRENCI " + std::to_string(i + 1) +
           (number.empty() ? "" : ", NUMARA " + Printable(number)) + ")";
}

[[noreturn]] void FailAt(const CourseOfRun& course, std::size_t i, const std::string& problem) {
    throw Failure("BILESEN DOSYASI " + problem + ": " + StudentPlace(course, i));
}

// Without a rule set or a final floor there is no final component. With one component, that
// component is the final whatever its name. Otherwise the first component whose folded header
// equals the folded rule name wins, and no match throws.
std::optional<std::size_t> FinalComponent(const ClassFile& file, const RuleSet* rules,
                                          const std::string& path) {
    if (!rules || !rules->finalFloor) return std::nullopt;
    if (file.components.size() == 1) return 0;
    const std::string wanted = TurkishFolded(rules->finalComponent);
    for (std::size_t c = 0; c < file.components.size(); ++c) {
        if (TurkishFolded(file.components[c].name) == wanted) return c;
    }
    throw Failure("KURAL SETININ FINAL BILESENI " + Quoted(rules->finalComponent) +
                  " BILESEN DOSYASINDA YOK, FINAL BARAJI UYGULANAMAZ: " + Printable(path));
}

// The student's marks by component, and whether a cell marks the student absent.
struct StudentMarks {
    std::vector<double> marks;
    bool absent = false;
};

// Cell c is read as the mark of component c, so the row's cells are taken in component order. One
// absence cell marks the whole student absent. The cell's mark is still pushed, which keeps the
// mark indices equal to the component indices.
StudentMarks MarksOf(const CourseOfRun& course, std::size_t i, const RuleSet* rules) {
    StudentMarks marks;
    const std::vector<std::string>& cells = course.file.students[i].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const ComponentCell cell = ReadComponentCell(cells[c], rules);
        if (cell.kind == CellKind::Unreadable) {
            FailAt(course, i,
                   "HUCRESI NOT, BOS YA DA GIRMEDI KODU DEGIL " + Quoted(cells[c]) + " (" +
                       Printable(course.file.components[c].name) + ")");
        }
        marks.absent = marks.absent || cell.kind == CellKind::Absent;
        marks.marks.push_back(cell.mark);
    }
    return marks;
}

// The comparison is strict. With a floor of 50, a final of 49.9 is under it and a final of exactly
// 50 is not. A student with no final mark is never under the floor.
bool UnderFinalFloor(const RuleSet* rules, const StudentCourse& student) {
    return rules != nullptr && rules->finalFloor && student.finalMark &&
           *student.finalMark < rules->Value(*rules->finalFloor);
}

// The check uses exact equality on the unrounded weighted mark. An absent student must have a
// score of 0, whatever the cells hold.
void CheckAgainstScores(const CourseOfRun& course, std::size_t i, const StudentMarks& marks,
                        double score) {
    const double raw =
        marks.absent ? 0 : WeightedRawMark(course.file.components, marks.marks, RawRounding::None);
    if (raw != score) {
        FailAt(course, i,
               "NOT DOSYASIYLA UYUSMUYOR: HAM NOT " + ShortestText(raw) + ", NOT DOSYASINDA " +
                   ShortestText(score) + " (TABLOYU YENIDEN ALIN: --import ... --force)");
    }
}

}  // namespace

std::optional<CourseOfRun> ReadCourseOfRun(const JobPaths& paths, const ScoreList& scores,
                                           const RuleSet* rules) {
    if (!IsBesideJobFile(paths.jobFilePath, ClassFileName)) return std::nullopt;
    const fs::path path = fs::path(paths.jobFilePath).parent_path() / ClassFileName;
    CourseOfRun course{.path = path.string(), .file = ReadClassFile(path.string())};
    // The student count is checked before any cell is read, so a mismatch fails without naming a
    // student.
    if (course.file.students.size() != static_cast<std::size_t>(scores.N())) {
        throw Failure("BILESEN DOSYASINDA " + std::to_string(course.file.students.size()) +
                      " OGRENCI VAR, NOT DOSYASINDA " + std::to_string(scores.N()) +
                      " NOT: " + Printable(course.path));
    }
    // The final component is looked up before the loop, so a rule set naming a component the
    // course lacks fails before any cell is checked.
    course.finalComponent = FinalComponent(course.file, rules, course.path);
    for (std::size_t i = 0; i < course.file.students.size(); ++i) {
        const StudentMarks marks = MarksOf(course, i, rules);
        // Scores are numbered from 1, hence i + 1.
        CheckAgainstScores(course, i, marks, scores.X(static_cast<int>(i) + 1));
        StudentCourse student;
        student.absent = marks.absent;
        // The stored mark is rounded as the rule set says, while the check above used the
        // unrounded one. The run's scores can therefore differ from the score file by that
        // rounding.
        course.rawMarks.push_back(
            marks.absent ? 0
                         : WeightedRawMark(course.file.components, marks.marks,
                                           rules ? rules->rawRounding : RawRounding::None));
        // The final mark is taken for absent students too. The absence itself already forces them
        // to the lowest letter below.
        if (course.finalComponent) student.finalMark = marks.marks[*course.finalComponent];
        course.forcedLowest.push_back(student.absent || UnderFinalFloor(rules, student));
        course.students.push_back(student);
    }
    return course;
}

// The first mark sets both the lowest and the highest score. An empty course gives a read with no
// scores and a sum of 0.
ScoreRead RawMarksRead(const CourseOfRun& course) {
    ScoreRead read;
    for (std::size_t i = 0; i < course.rawMarks.size(); ++i) {
        const double raw = course.rawMarks[i];
        read.scores.Append(raw);
        read.scoreSum += raw;
        read.lowestScore = i == 0 ? raw : std::min(read.lowestScore, raw);
        read.highestScore = i == 0 ? raw : std::max(read.highestScore, raw);
    }
    return read;
}

}  // namespace delkamo
