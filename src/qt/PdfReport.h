#pragma once

#include <QByteArray>
#include <QDateTime>
#include <string>
#include <string_view>

#include "export/ExportTables.h"
#include "report/CompleteFile.h"

namespace delkamo {

// The report as messages name it.
inline constexpr std::string_view PdfFileTitle = "PDF DOSYASI";

// The printable report on A4 pages: the course folder and the date, the figures of
// the scores, the initial and the accepted chart, the band table with counts and
// percents and the class averages on the first page; then the students (position,
// number when known, score, letter) in three columns a page, over as many pages as
// they need.
QByteArray PdfReport(const ExportTables& tables, const QDateTime& madeAt);

// Writes the report to the path, complete or not at all; throws Failure when it
// cannot be written.
void WritePdfReport(const FileTarget& target, const ExportTables& tables);

}  // namespace delkamo
