#pragma once

#include <string>
#include <vector>

#include "rules/RawMark.h"

namespace delkamo {

// The class file of a job folder imported with components: the course's exams with
// their weights, and each student's cells of them as the sheet showed them, from
// which a run computes the raw marks again. Plain text in UTF-8, lines ending in
// CR LF: a title line, lines that say how to read the file, one line per component
// and one per student, in the order of the score file. The fields of a component or
// student line are separated by tabs; inside a field a backslash is written as \\,
// a tab as \t, a CR as \r and an LF as \n.
inline constexpr const char* ClassFileName = "BILESENLER.TXT";
inline constexpr const char* ClassFileTitle = "BILESEN DOSYASI";

struct ClassFileStudent {
    std::string number;              // empty when the sheet had no number column
    std::vector<std::string> cells;  // each component's cell as the sheet showed it
};

struct ClassFile {
    std::vector<MarkComponent> components;   // in the sheet's order
    std::vector<ClassFileStudent> students;  // in the score file's order
};

// The file's text. Each student line ends with the raw mark as the score file holds
// it, or GIRMEDI when a cell is no mark (empty or an absence code).
std::string ClassFileText(const ClassFile& file);

// Throws Failure (Turkish, naming the file and line) for a file that is not a class file,
// a line with another number of cells than components, weights that are no number.
ClassFile ReadClassFile(const std::string& path);

}  // namespace delkamo
