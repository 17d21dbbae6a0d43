/*
 * Builds the course's label-and-value facts for the exports and each student's status text from
 * the ExportTables rows. LeftOutReason is the single rule for why a student is out of the
 * statistics. StudentStatusText, HasStatusColumn, LeftOutCount and CourseFacts all go through it,
 * so an absent student without a leftOut text counts under AbsentReason everywhere.
 */
#include "export/CourseFacts.h"

#include <algorithm>

#include "format/NumberText.h"
#include "input/SheetScore.h"

namespace delkamo {

namespace {

constexpr const char* FinalFlooredStatus = "FINAL BARAJI";
constexpr const char* LeftOutNote = " (ISTATISTIGE KATILMADI)";

// Joins with ", ": {"A", "B"} gives "A, B".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The reasons of the students in the order the exports list them: the known ones
// first, then any other in the order of the students.
std::vector<std::string> ReasonsInOrder(const ExportTables& tables) {
    // The three known reasons are seeded even when no student has them, which keeps their order
    // fixed; CourseFacts drops those without students.
    std::vector<std::string> reasons{AbsentReason, BelowLimitReason, AboveLimitReason};
    for (const StudentRow& s : tables.students) {
        const std::string reason = LeftOutReason(s);
        if (!reason.empty() && std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) {
            reasons.push_back(reason);
        }
    }
    return reasons;
}

std::string ReasonLabel(const std::string& reason) {
    if (reason == AbsentReason) return std::string("SINAVA GIRMEYEN") + LeftOutNote;
    if (reason == BelowLimitReason) return std::string("ALT SINIRIN ALTINDA KALAN") + LeftOutNote;
    if (reason == AboveLimitReason) return std::string("UST SINIRIN USTUNDE KALAN") + LeftOutNote;
    // A reason of its own is shown as its own text followed by the note.
    return reason + LeftOutNote;
}

std::string FlooredLabel(const ExportTables& tables) {
    const std::string component =
        tables.finalComponent.empty() ? "" : " (" + tables.finalComponent + ")";
    // With final component FINAL and a floor, the label reads "FINALI (FINAL) BARAJIN (floor)
    // ALTINDA OLAN, EN DUSUK HARFI ALAN", the floor written by ShortestText; each parenthesis is
    // left out when its part is missing.
    const std::string floor =
        tables.finalFloor ? " (" + ShortestText(*tables.finalFloor) + ")" : "";
    return "FINALI" + component + " BARAJIN" + floor + " ALTINDA OLAN, EN DUSUK HARFI ALAN";
}

std::string StudentName(const ExportTables& tables, const StudentRow& student) {
    // The number is used only when the tables have numbers and this student has one; otherwise the
    // position is used, like "SIRA 4".
    return tables.hasNumbers && !student.number.empty()
               ? student.number
               : "SIRA " + std::to_string(student.position);
}

// "3 OGRENCI: " and the students that pass the test, or empty when none does.
template <typename Test>
std::string StudentsWhere(const ExportTables& tables, Test test) {
    std::vector<std::string> names;
    for (const StudentRow& s : tables.students) {
        if (test(s)) names.push_back(StudentName(tables, s));
    }
    if (names.empty()) return {};
    // Two matches give "2 OGRENCI: " followed by their names joined with commas.
    return std::to_string(names.size()) + " OGRENCI: " + Joined(names);
}

}  // namespace

std::string ComponentHeader(const MarkComponent& component, char point) {
    return component.name + " (%" + ShortestText(component.weight, point) + ")";
}

std::optional<double> ComponentMark(const std::string& cell) {
    return SheetScore(cell);
}

std::string LeftOutReason(const StudentRow& student) {
    // An explicit leftOut text takes precedence over the absent flag.
    if (!student.leftOut.empty()) return student.leftOut;
    return student.absent ? AbsentReason : "";
}

std::string StudentStatusText(const StudentRow& student) {
    std::vector<std::string> parts;
    if (std::string reason = LeftOutReason(student); !reason.empty()) {
        parts.push_back(std::move(reason));
    }
    if (student.finalFloored) parts.emplace_back(FinalFlooredStatus);
    // An absent student whose final was under the floor gets "GIRMEDI, FINAL BARAJI".
    return Joined(parts);
}

bool HasStatusColumn(const ExportTables& tables) {
    return std::any_of(tables.students.begin(), tables.students.end(),
                       [](const StudentRow& s) { return !StudentStatusText(s).empty(); });
}

int LeftOutCount(const ExportTables& tables, const std::string& reason) {
    return static_cast<int>(
        std::count_if(tables.students.begin(), tables.students.end(),
                      [&reason](const StudentRow& s) { return LeftOutReason(s) == reason; }));
}

std::vector<std::pair<std::string, std::string>> CourseFacts(const ExportTables& tables) {
    std::vector<std::pair<std::string, std::string>> facts;
    if (!tables.components.empty()) {
        std::vector<std::string> headers;
        for (const MarkComponent& c : tables.components) headers.push_back(ComponentHeader(c));
        facts.emplace_back("NOT BILESENLERI", Joined(headers));
    }
    if (!tables.jointWith.empty())
        facts.emplace_back("ORTAK DEGERLENDIRME", Joined(tables.jointWith));
    // Reasons come in ReasonsInOrder's order, and a reason with no students adds no fact.
    for (const std::string& reason : ReasonsInOrder(tables)) {
        std::string students = StudentsWhere(
            tables, [&reason](const StudentRow& s) { return LeftOutReason(s) == reason; });
        if (!students.empty()) facts.emplace_back(ReasonLabel(reason), std::move(students));
    }
    // The floored students come last, after every left-out reason.
    std::string floored = StudentsWhere(tables, [](const StudentRow& s) { return s.finalFloored; });
    if (!floored.empty()) facts.emplace_back(FlooredLabel(tables), std::move(floored));
    return facts;
}

}  // namespace delkamo
