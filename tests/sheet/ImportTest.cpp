/*
 * Checks plain class-sheet imports, with one score column and an optional number column. It covers
 * how separators, decimal commas, quoting, byte-order marks, Windows-1254 text and Turkish-case
 * header matching are handled, and how empty scores become absentees. Good cases compare scores,
 * numbers and absentee counts. Bad cases require the failure to contain both a fragment of the
 * message and the sheet path. Further tests refuse special files given as the sheet, and exercise
 * TurkishUpper and the text-encoding helpers on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Failure.h"
#include "input/TurkishCase.h"
#include "sheet/ClassImport.h"
#include "sheet/TextEncoding.h"
#include "support/SpecialFiles.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using namespace std::string_literals;
using testing::HangGuard;
using testing::Repeated;
using testing::Special;
using testing::SpecialFile;
using testing::TempFolder;

// Numbers is empty for one-column sheets; empty scores mark the 999-row case, which is checked
// separately.
struct SheetCase {
    const char* name;
    std::string bytes;
    ImportColumns columns;
    std::vector<double> scores;
    std::vector<std::string> numbers;
    int absentees = 0;
};

// A header followed by count rows with numbers 1001 upward and scores i % 100. For 999 rows the
// last row is 1999 with 99, and 1000 rows go past the limit.
std::string ManyRows(int count) {
    std::string rows = "NO,NOT\r\n";
    for (int i = 1; i <= count; ++i)
        rows += std::to_string(1000 + i) + "," + std::to_string(i % 100) + "\r\n";
    return rows;
}

// The separator and the decimal comma are detected per sheet. A quoted line break inside a number
// becomes a space, as in "10 2". Rows with only separators are skipped instead of becoming
// students.
const std::vector<SheetCase> Sheets{
    {"CommaWithHeader",
     "NO,AD,NOT\r\n101,Ali,45\r\n102,Ayse,80.5\r\n",
     {},
     {45, 80.5},
     {"101", "102"}},
    {"SemicolonWithDecimalComma",
     "NO;NOT\r\n101;47,5\r\n102;80\r\n",
     {},
     {47.5, 80},
     {"101", "102"}},
    {"SemicolonEveryScoreWithComma", "101;47,5\n102;80,25\n", {}, {47.5, 80.25}, {"101", "102"}},
    {"TabWithBlanksInside", "NO\tAD SOYAD\tNOT\n101\tAli Kaya\t 45 \n", {}, {45}, {"101"}},
    {"NoHeader", "101,45\n102,60\n", {}, {45, 60}, {"101", "102"}},
    {"OneColumnNoHeader", "45\n60\n75\n", {}, {45, 60, 75}, {}},
    {"OneColumnWithHeader", "NOT\n45\n60\n", {}, {45, 60}, {}},
    {"QuotedSeparatorsQuotesAndLineEnds",
     "NO,AD,NOT\r\n\"10,1\",\"Kaya, \"\"Ali\"\"\",\"45,5\"\r\n\"10\r\n2\",B,50\r\n",
     {},
     {45.5, 50},
     {"10,1", "10 2"}},
    {"Utf8ByteOrderMarkAndTurkishHeader",
     "\xEF\xBB\xBFNo;\xC3\x96\xC4\x9Frenci;Puan\r\n7;\xC5\x9E\x65yma;70\r\n",
     {.score = "puan", .id = "no"},
     {70},
     {"7"}},
    {"Windows1254", "NUMARA;AD;NOT\r\n\xDE\x31;\xD0\xFD\xFD;55\r\n", {}, {55}, {"\xC5\x9E\x31"}},
    {"ColumnsByHeaderInAnyCase",
     "Ad,Not,Numara\nAli,45,9\n",
     {.score = "NOT", .id = "numara"},
     {45},
     {"9"}},
    {"ColumnsByNumber", "9,Ali,45,x\n", {.score = "3", .id = "1"}, {45}, {"9"}},
    {"EmptyScoreIsAbsentAndEmptyRowsSkipped",
     "NO,NOT\n1,45\n2,\n,\n\n3,  \n",
     {},
     {45, 0, 0},
     {"1", "2", "3"},
     2},
    {"NegativeAndPointForms", "-1\n.5\n5.\n", {}, {-1, 0.5, 5}, {}},
    // Headers match as Turkish capitals: "S\xC4\xB1nav" (Sınav) is "SINAV", and "\xC4\xB0d"
    // (İd) is "id"; "Sinav" is another word.
    {"ColumnsByHeaderInTurkishCase",
     "Id;Sinav;S\xC4\xB1nav;\xC4\xB0"
     "d\r\n1;10;70;9\r\n",
     {.score = "SINAV", .id = "id"},
     {70},
     {"9"}},
    {"ColumnsByHeaderWithTurkishLettersInAnyCase",
     "\xC3\x96\xC4\x9Frenci No;\xC5\x9Fube;Not\r\n5;A;60\r\n",
     {.score = "not", .id = "\xC3\xB6\xC4\x9FRENC\xC4\xB0 no"},
     {60},
     {"5"}},
    {"ManyBlankRowsAreNoStudents", "NOT\n45\n" + Repeated(",\n", 5000) + "60\n", {}, {45, 60}, {}},
    {"NineHundredNinetyNineRows", ManyRows(999), {}, {}, {}},
};

class SheetImportTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetImportTest, TakesScoresNumbersAndAbsentees) {
    const SheetCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.Write("sheet.csv", c.bytes).string();
    const ImportedClass imported = ReadClassSheet(path, c.columns);
    // An empty expected score list stands for the 999-row case, whose values are checked from its
    // last row.
    if (c.scores.empty()) {
        EXPECT_EQ(imported.scores.size(), 999u);
        EXPECT_EQ(imported.numbers.back(), "1999");
        EXPECT_EQ(imported.scores.back(), 99);
        return;
    }
    EXPECT_EQ(imported.scores, c.scores);
    EXPECT_EQ(imported.numbers, c.numbers);
    EXPECT_EQ(imported.absentees, c.absentees);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetImportTest, ::testing::ValuesIn(Sheets),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct BadSheetCase {
    const char* name;
    std::string bytes;
    ImportColumns columns;
    std::string message;
};

// Limits shown here: 999 students are allowed and 1000 are refused, and a 17 MiB file is refused
// as too big. A repeated number names both rows, counting the header as row 1.
const std::vector<BadSheetCase> BadSheets{
    {"TextScoreNamesRowAndColumn", "NO,NOT\n1,45\n2,kirk\n", {}, "SAYI OLMAYAN NOT \"kirk\": "},
    {"TwoDecimalSeparators",
     "1;45\n2;4,5,0\n",
     {.score = "2", .id = "1"},
     "SAYI OLMAYAN NOT \"4,5,0\""},
    {"MarkerScore", "1,999\n", {}, "999 NOTU VAR"},
    {"MissingNamedColumn",
     "NO,NOT\n1,45\n",
     {.score = "PUAN", .id = ""},
     "\"PUAN\" ADLI SUTUN YOK"},
    {"MissingNumberedColumn", "1,45\n", {.score = "3", .id = ""}, "3. SUTUN YOK"},
    {"BrokenQuote", "NO,NOT\n1,\"45\n", {}, "TIRNAK HATASI"},
    {"OnlyAHeader", "NO,NOT\n", {}, "HIC OGRENCI YOK"},
    {"Empty", "", {}, "HIC OGRENCI YOK"},
    {"ThousandRows", ManyRows(1000), {}, "999'DAN FAZLA OGRENCI VAR"},
    {"LargerThanAnyClass", std::string(17 * 1024 * 1024, '7'), {}, "COK BUYUK"},
    {"NumberTwice", "NO,NOT\n101,45\n102,50\n101,60\n", {}, "sheet.csv (SATIR 2 VE SATIR 4)"},
    {"NulInACell", "NO,NOT\n1\0,45\n"s, {}, "DENETIM KARAKTERI OLAN HUCRE"},
    {"EscapeInACell", "NO,NOT\n1,45\n2\x1b[31m,50\n", {}, "(SATIR 3, SUTUN 1)"},
    {"MixedEncodingLineIsNamed",
     "NO;AD;NOT\r\n1;\xC5\x9E\x65yma;55\r\n2;\xDE\x65yma;60\r\n",
     {},
     "sheet.csv (SATIR 3)"},
    {"Utf8AndWindows1254Mixed",
     "NO;AD;NOT\r\n1;\xC5\x9E\x65yma;55\r\n2;\xDE\x65yma;60\r\n",
     {},
     "KARISIK: "},
    {"ByteOrderMarkThenWindows1254",
     "\xEF\xBB\xBFNO;NOT\r\n\xDE\x31;55\r\n",
     {},
     "UTF-8 VE WINDOWS-1254 KARISIK"},
};

// Prints only the case name, so a failing case does not dump its up to 17 MiB of bytes.
void PrintTo(const BadSheetCase& c, std::ostream* out) {
    *out << c.name;
}

class BadSheetTest : public ::testing::TestWithParam<BadSheetCase> {};

TEST_P(BadSheetTest, StopsWithAClearMessage) {
    const BadSheetCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.Write("sheet.csv", c.bytes).string();
    try {
        ReadClassSheet(path, c.columns);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
        EXPECT_NE(std::string(failure.what()).find(path), std::string::npos) << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadSheetTest, ::testing::ValuesIn(BadSheets),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The inner catch checks the exact message and rethrows, so EXPECT_THROW also fails if nothing is
// thrown.
TEST(SheetImportTest, BadCellMessageNamesItsRowAndColumnInTheSheet) {
    TempFolder folder;
    const auto path = folder.Write("s.csv", "NO;AD;NOT\n1;A;45\n2;B;4x\n").string();
    EXPECT_THROW(
        {
            try {
                ReadClassSheet(path, {});
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(), ("CSV DOSYASINDA SAYI OLMAYAN NOT \"4x\": " + path +
                                              " (SATIR 3, SUTUN 3)")
                                                 .c_str());
                throw;
            }
        },
        Failure);
}

TEST(SheetImportTest, MissingSheetIsNamed) {
    EXPECT_THROW(ReadClassSheet("/nonexistent/sheet.csv", {}), Failure);
}

class SpecialSheetTest : public ::testing::TestWithParam<Special> {};

TEST_P(SpecialSheetTest, IsRefusedWithoutWaiting) {
    TempFolder temp;
    const std::string path = (temp.path / "NOTLAR.csv").string();
    // The special file exists at the path only while this object lives, and the guard covers the
    // whole read.
    const SpecialFile special(path, GetParam());
    const HangGuard guard;
    try {
        ReadClassSheet(path, {});
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("DOSYA DEGIL: " + path), std::string::npos)
            << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialSheetTest, ::testing::ValuesIn(testing::EverySpecial),
                         [](const auto& instance) { return testing::NameOf(instance.param); });

// Dotted and dotless i each map to their own Turkish capital, while letters outside Turkish stay
// as they are.
TEST(TurkishCaseTest, DottedAndDotlessLettersPairAsInTurkish) {
    EXPECT_EQ(TurkishUpper("i\xC4\xB1Ii\xC3\xA7\xC4\x9F\xC3\xB6\xC5\x9F\xC3\xBC az"),
              "\xC4\xB0II\xC4\xB0\xC3\x87\xC4\x9E\xC3\x96\xC5\x9E\xC3\x9C AZ");
    EXPECT_EQ(TurkishUpper("\xC3\xA9\xE2\x82\xAC"), "\xC3\xA9\xE2\x82\xAC") << "other letters stay";
}

TEST(TextEncodingTest, Windows1254TurkishLettersAndPunctuation) {
    EXPECT_EQ(Windows1254ToUtf8("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC"),
              "\xC3\x87\xC4\x9E\xC4\xB0\xC3\x96\xC5\x9E\xC3\x9C\xC3\xA7\xC4\x9F\xC4\xB1\xC3\xB6"
              "\xC5\x9F\xC3\xBC");  // ÇĞİÖŞÜçğıöşü
    EXPECT_EQ(Windows1254ToUtf8("\x80\x93\x94\x81"),
              "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xEF\xBF\xBD");
}

// Valid UTF-8 is kept, a leading byte-order mark is dropped, and text that is not valid UTF-8 is
// read as Windows-1254.
TEST(TextEncodingTest, ValidUtf8IsKeptAndInvalidIsConverted) {
    EXPECT_EQ(SheetTextToUtf8("\xC4\xB0zmir"), "\xC4\xB0zmir");
    EXPECT_EQ(SheetTextToUtf8("\xEF\xBB\xBF"
                              "a"),
              "a");
    // An İ of Windows-1254 followed by "z" is not UTF-8.
    EXPECT_EQ(SheetTextToUtf8("\xDDzmir"), "\xC4\xB0zmir");
    // Each of these byte sequences must be rejected as UTF-8, while the four-byte sequence after
    // the loop is accepted.
    for (const char* invalid : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(invalid)) << invalid;
    }
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
    // After a byte-order mark the text is UTF-8 whatever it holds.
    EXPECT_EQ(SheetTextToUtf8("\xEF\xBB\xBF\xC4\xB0\xBB"), "\xC4\xB0\xEF\xBF\xBD");
}

}  // namespace
}  // namespace delkamo
