#pragma once

#include <string>
#include <string_view>

#include "export/ExportTables.h"
#include "report/CompleteFile.h"

// Declared only, so that the program's own files that name a report build without Qt.
class QByteArray;
class QDateTime;

namespace delkamo {

// The report as messages name it.
inline constexpr std::string_view PdfFileTitle = "PDF DOSYASI";

// The printable report on A4 pages. The first page: the course's title (when the
// tables have one), the course folder's name and the date; the figures of the scores,
// beside the whole class's those the limits came from when scores were left out of
// them, with what was left out in words; the proposed and the accepted chart on one
// scale; the band table with counts and percents and the class averages; what a
// course adds (CourseFacts), when it adds anything. Then the rule set's page, when the
// run has one, and the students (position, number and name when known, a course's
// components, score, letter, and the status when a student has one) in as many
// groups of columns side by side as a page
// holds and as they fill, over as many pages as they need, under headers on every
// page. The teacher's texts keep their letters, in a font that has the Turkish ones.
QByteArray PdfReport(const ExportTables& tables, const QDateTime& madeAt);

// Writes the report to the path, complete or not at all; throws Failure when it
// cannot be written.
void WritePdfReport(const FileTarget& target, const ExportTables& tables);

}  // namespace delkamo
