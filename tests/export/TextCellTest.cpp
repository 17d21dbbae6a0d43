#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/ResultsCsv.h"

namespace delkamo {
namespace {

// A student number that a spreadsheet would run as a formula is written so that it
// is shown as text; every other number stays as the sheet had it.
TEST(TextCellTest, NeutralisesWhatASpreadsheetWouldRunAsAFormula) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+90", "'+90"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"02101234", "02101234"},
        {"A=1", "A=1"},
        {"", ""},
    };
    for (const auto& [number, written] : cases) EXPECT_EQ(TextCell(number), written) << number;
}

TEST(TextCellTest, TheCsvExportWritesNumbersAsText) {
    ExportTables tables;
    tables.students = {
        {.position = 1, .number = "=cmd|' /C calc'!A0", .score = 50, .letter = "CC", .rank = 1}};
    tables.hasNumbers = true;
    const std::string csv = ResultsCsv(tables, CsvStyle::Rfc4180);
    EXPECT_NE(csv.find("\r\n1,'=cmd|' /C calc'!A0,50,CC,1\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace delkamo
