#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/ExportTables.h"

namespace delkamo {

// A component's column header: its name and its weight, like "VIZE (%40)"; the
// weight's decimals take the point given.
std::string ComponentHeader(const MarkComponent& component, char point = '.');

// The mark a component's cell holds; nothing for an empty cell or a code.
std::optional<double> ComponentMark(const std::string& cell);

// Why the student is out of the statistics: leftOut, or AbsentReason for an absent
// student without one; empty when kept.
std::string LeftOutReason(const StudentRow& student);

// The student's status: the reason it is out of the statistics and "FINAL BARAJI"
// when its final was under the floor, joined by ", "; empty when neither.
std::string StudentStatusText(const StudentRow& student);

// Whether a student has a status, so that the student lists need a status column.
bool HasStatusColumn(const ExportTables& tables);

// How many students are out of the statistics for the reason.
int LeftOutCount(const ExportTables& tables, const std::string& reason);

// What the course adds to the run, each a label and its value, in the order the
// exports list them: the components with their weights, the folders graded
// together with this one, and for each reason the students left out of the
// statistics, then those given the lowest letter by the final's floor, counted and
// named by their numbers (by their positions when there are none). Empty for a
// one-exam class graded alone with every student kept.
std::vector<std::pair<std::string, std::string>> CourseFacts(const ExportTables& tables);

}  // namespace delkamo
