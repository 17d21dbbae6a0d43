/*
 * Tests importing a class from spreadsheet files and writing workbooks back. ReadClassSheet turns
 * a fixture from the DELKAMO_WORKBOOKS folder, or a CSV written to a temporary folder, into an
 * ImportedClass with scores, absentees, numbers, names and the columns they came from. Each
 * refused workbook must throw a Failure that names the file. CSV cases check how number and name
 * columns are chosen from headers, and XlsxBytes and OdsBytes output must import back byte for
 * byte. Single-cell xlsx archives built in memory with libzip check each cell type that
 * ReadWorkbookSheet meets.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Failure.h"
#include "input/NamesFile.h"
#include "input/NumbersFile.h"
#include "sheet/ClassImport.h"
#include "sheet/JobFolder.h"
#include "sheet/Workbook.h"
#include "sheet/WorkbookFiles.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Path of a named fixture inside the DELKAMO_WORKBOOKS folder; failure messages are expected to
// contain this same string.
std::string Fixture(const std::string& name) {
    return (fs::path(DELKAMO_WORKBOOKS) / name).string();
}

// Reads the whole file in binary so CR LF endings arrive as stored; a file that cannot be opened
// yields an empty string, because the failed stream supplies no characters.
std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The class LibreOffice saved from one list: a merged title row above the header, a
// row counter headed "No" beside "Öğrenci No", text numbers with leading zeros and a
// number cell, Turkish names, a formula with its value and an empty score.
const std::vector<std::string> ClassNumbers{"02101234", "2101235", "02101236", "02101237"};
// Written as UTF-8 byte escapes so the comparison is byte for byte, whatever the encoding of this
// source file.
const std::vector<std::string> ClassNames{
    "\xC5\x9E\xC3\xBCkr\xC3\xBC \xC3\x96zt\xC3\xBCrk", "Ay\xC5\x9F\x65 Y\xC4\xB1lmaz",
    "\xC4\xB0smail \xC3\x87\x61\xC4\x9Flar", "G\xC3\xBCl\xC5\x9F\x65n \xC3\x9Cnal"};

// Each test runs on both the .xlsx and the .ods copy of the same class, which must import alike.
class WorkbookImportTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkbookImportTest, TakesTheFirstSheetsScoresNumbersAndNames) {
    // No sheet choice means the first sheet; the empty score counts as the one absentee.
    // DescribeColumn shows the column letter followed by its header in parentheses.
    const ImportedClass imported = ReadClassSheet(Fixture(GetParam()), {});
    EXPECT_EQ(imported.sheetName, "S\xC4\xB1n\xC4\xB1\x66");
    EXPECT_EQ(imported.scores, (std::vector<double>{47.5, 85, 0, 91}));
    EXPECT_EQ(imported.absentees, 1);
    EXPECT_EQ(imported.numbers, ClassNumbers);
    EXPECT_EQ(imported.names, ClassNames);
    EXPECT_EQ(DescribeColumn(imported.scoreColumn), "D (Not)");
    ASSERT_TRUE(imported.numberColumn);
    EXPECT_EQ(DescribeColumn(*imported.numberColumn), "B (\xC3\x96\xC4\x9Frenci No)");
    ASSERT_TRUE(imported.nameColumn);
    EXPECT_EQ(imported.nameColumn->column, 2u);
}

// A sheet can be chosen by its number counted from 1 or by its name in another letter case; both
// choices must reach the same second sheet, with its single score and number.
TEST_P(WorkbookImportTest, TakesASheetByNameInTurkishCaseOrByNumber) {
    for (const char* choice : {"2", "B\xC3\x9CT\xC3\x9CNLEME"}) {
        const ImportedClass imported = ReadClassSheet(Fixture(GetParam()), {}, choice);
        EXPECT_EQ(imported.sheetName, "B\xC3\xBCt\xC3\xBCnleme") << choice;
        EXPECT_EQ(imported.scores, (std::vector<double>{60.25})) << choice;
        EXPECT_EQ(imported.numbers, (std::vector<std::string>{"02101236"})) << choice;
    }
}

// Each instance is named by dropping the six characters of "sinif.", so "sinif.xlsx" becomes
// "xlsx".
INSTANTIATE_TEST_SUITE_P(Formats, WorkbookImportTest, ::testing::Values("sinif.xlsx", "sinif.ods"),
                         [](const auto& instance) {
                             return std::string(instance.param).substr(6);
                         });

// One refused fixture: the file, the sheet choice (empty for the first sheet), and a phrase the
// failure message must contain.
struct HostileCase {
    const char* file;
    const char* sheet;
    const char* message;
};

// Found by gtest through argument lookup, so a failing case is printed as its file name rather
// than as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.file;
}

// Most entries are refused for what the file holds. The sinif.xlsx and sinif.ods entries reuse
// readable fixtures with a sheet choice that does not exist, so there the request itself is
// refused.
const std::vector<HostileCase> HostileFiles{
    {"zip-degil.xlsx", "", "CALISMA KITABI DEGIL (ZIP DEGIL)"},
    {"yarim.xlsx", "", "CALISMA KITABI ZIP DEGIL YA DA YARIM"},
    {"duz.zip", "", "BIR .xlsx YA DA .ods CALISMA KITABI DEGIL"},
    {"bomba.xlsx", "", "ACILINCA ASIRI BUYUYOR"},
    {"milyon.xlsx", "", "999'DAN FAZLA OGRENCI VAR"},
    {"milyon.ods", "", "999'DAN FAZLA OGRENCI VAR"},
    {"uzun-hucre.xlsx", "", "COK UZUN HUCRE (32 KB'TAN FAZLA)"},
    {"dis-varlik.xlsx", "", "DOCTYPE TANIMI VAR"},
    {"kahkaha.xlsx", "", "DOCTYPE TANIMI VAR"},
    {"sifreli.xlsx", "", "CALISMA KITABI SIFRELI"},
    {"sifreli.ods", "", "CALISMA KITABI SIFRELI"},
    {"sinif.xls", "", ".xlsx OLARAK KAYDEDIP"},
    {"sinif.xlsx", "Yok", "\"Yok\" ADLI SAYFA YOK"},
    {"sinif.ods", "3", "3. SAYFA YOK"},
    {"formul.xlsx", "", "DEGERI KAYDEDILMEMIS FORMUL VAR"},
    {"tarih.xlsx", "", "NOT SUTUNUNDA TARIH VAR"},
    {"tarih.ods", "", "NOT SUTUNUNDA TARIH VAR"},
};

class HostileWorkbookTest : public ::testing::TestWithParam<HostileCase> {};

// Besides its phrase, every message must contain the full fixture path as Fixture builds it.
TEST_P(HostileWorkbookTest, StopsWithAClearMessageNamingTheFile) {
    const HostileCase& c = GetParam();
    try {
        ReadClassSheet(Fixture(c.file), {}, c.sheet);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(Fixture(c.file)), std::string::npos) << message;
    }
}

// Instance names keep only the file's letters and digits, plus "Sheet" when a sheet is chosen. For
// example, sinif.xlsx with "Yok" becomes sinifxlsxSheet, and milyon.xlsx and milyon.ods stay
// distinct as milyonxlsx and milyonods.
INSTANTIATE_TEST_SUITE_P(Files, HostileWorkbookTest, ::testing::ValuesIn(HostileFiles),
                         [](const auto& instance) {
                             std::string name;
                             for (const char* c = instance.param.file; *c; ++c) {
                                 // The unsigned char cast keeps isalnum defined for bytes above
                                 // 127.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name + (*instance.param.sheet ? "Sheet" : "");
                         });

// Adds to the table's formula case: the message must also name the sheet and the cell, D4, in
// parentheses.
TEST(HostileWorkbookTest, NamesTheSheetAndCellOfAFormulaWithoutItsValue) {
    try {
        ReadClassSheet(Fixture("formul.xlsx"), {});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("(SAYFA \"S\xC4\xB1n\xC4\xB1\x66\", HUCRE D4)"),
                  std::string::npos)
            << failure.what();
    }
}

// yollu.xlsx holds entries named as paths; reading it must still give the class's numbers and
// create nothing at either location outside the fixtures.
TEST(HostileWorkbookTest, EntriesNamedAsPathsAreNeverWritten) {
    TempFolder folder;
    const ImportedClass imported = ReadClassSheet(Fixture("yollu.xlsx"), {});
    EXPECT_EQ(imported.numbers, ClassNumbers);
    EXPECT_FALSE(fs::exists("/tmp/delkamo-kacis"));
    EXPECT_FALSE(fs::exists(fs::path(DELKAMO_WORKBOOKS).parent_path() / "x"));
}

// A CSV sheet, the column options passed to the import, and the number column, numbers and names
// the import must arrive at.
struct ColumnCase {
    const char* name;
    std::string csv;
    ImportColumns columns;
    std::string numberColumn;  // as DescribeColumn shows it, "" for none
    std::vector<std::string> numbers;
    std::vector<std::string> names;
};

// With empty ImportColumns the import picks columns by header. A counter headed No is passed over
// when another candidate exists but taken when it is alone. Without a recognised number header, or
// without a header row at all, column A is used.
const std::vector<ColumnCase> ColumnCases{
    // A row counter first, the numbers under "Öğrenci No" in Windows-1254, ";" and
    // decimal commas, as a Turkish spreadsheet saves them.
    {"RowCounterBesideOgrenciNo",
     "S\xFDra;\xD6\xF0renci No;Ad\xFD "
     "Soyad\xFD;Not\r\n1;2101;\xDE\x65yma;47,5\r\n2;2102;Ali;80\r\n",
     {},
     "B (\xC3\x96\xC4\x9Frenci No)",
     {"2101", "2102"},
     {"\xC5\x9E\x65yma", "Ali"}},
    {"CounterHeadedNoIsPassedOver",
     "No,Numara,Not\n1,501,45\n2,502,60\n",
     {},
     "B (Numara)",
     {"501", "502"},
     {}},
    {"CounterIsTakenWhenItIsTheOnlyCandidate",
     "No,Not\n1,45\n2,60\n",
     {},
     "A (No)",
     {"1", "2"},
     {}},
    {"AsciiCapitalsOfTurkishHeaders",
     "SIRA;OGRENCI NO;ISIM;NOT\r\n1;7;Ali;45\r\n",
     {},
     "B (OGRENCI NO)",
     {"7"},
     {"Ali"}},
    {"StudentIdInAnyCase", "x,student id,Puan\nq,S1,45\n", {}, "B (student id)", {"S1"}, {}},
    {"WithoutSuchAHeaderTheFirstColumnStays",
     "Sira,Kimlik,Puan\n1,K1,45\n2,K2,50\n",
     {},
     "A (Sira)",
     {"1", "2"},
     {}},
    {"NameColumnByOption",
     "Kod;Ogrenci;Not\r\nA1;Zeynep;45\r\n",
     {.score = "", .id = "", .name = "Ogrenci"},
     "A (Kod)",
     {"A1"},
     {"Zeynep"}},
    {"WithoutAHeaderRowNothingChanges", "101,45\n102,60\n", {}, "A", {"101", "102"}, {}},
};

class ColumnChoiceTest : public ::testing::TestWithParam<ColumnCase> {};

// Each case is written as sheet.csv in a fresh folder; a missing number column is compared as the
// empty string.
TEST_P(ColumnChoiceTest, TakesTheNumberAndNameColumnsByTheirHeaders) {
    const ColumnCase& c = GetParam();
    TempFolder folder;
    const ImportedClass imported =
        ReadClassSheet(folder.Write("sheet.csv", c.csv).string(), c.columns);
    EXPECT_EQ(imported.numberColumn ? DescribeColumn(*imported.numberColumn) : "", c.numberColumn);
    EXPECT_EQ(imported.numbers, c.numbers);
    EXPECT_EQ(imported.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ColumnChoiceTest, ::testing::ValuesIn(ColumnCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Importing the .ods writes a names file whose first line is the first name followed by CR LF. A
// later Replace import of a CSV without names into the same folder removes that file, and the
// numbers file now holds the single number 1.
TEST(NamesFileTest, IsWrittenWithTheNamesAndRemovedByAnImportWithout) {
    TempFolder temp;
    const std::string folder = (temp.path / "ders").string();
    ImportedClass named = ReadClassSheet(Fixture("sinif.ods"), {});
    WriteJobFolder(folder, named, Fixture("sinif.ods"), Existing::Keep);
    EXPECT_EQ(ReadStudentNames(folder, 4), ClassNames);
    EXPECT_TRUE(FileBytes(fs::path(folder) / NamesFileName).starts_with(ClassNames[0] + "\r\n"));

    const ImportedClass unnamed =
        ReadClassSheet(temp.Write("s.csv", "NO,NOT\n1,45\n").string(), {});
    WriteJobFolder(folder, unnamed, (temp.path / "s.csv").string(), Existing::Replace);
    EXPECT_FALSE(fs::exists(fs::path(folder) / NamesFileName));
    EXPECT_EQ(ReadStudentNumbers(folder, 1), (std::vector<std::string>{"1"}));
}

// The exported workbooks read back by the import: every number and name as it was.
TEST(WorkbookExportTest, ImportsBackWithNumbersAndNamesByteForByte) {
    // A header row, then one row per student: the number and name as text cells, so leading zeros
    // stay, and a number cell of 40.125 plus the row index. decimals is 2, yet the import must
    // read back 40.125, so the full value has to be stored.
    WorkbookSheet students{.name = "OGRENCILER", .rows = {}};
    students.rows.push_back({{.kind = WorkbookCell::Kind::Text, .text = "NUMARA"},
                             {.kind = WorkbookCell::Kind::Text, .text = "AD SOYAD"},
                             {.kind = WorkbookCell::Kind::Text, .text = "NOT"}});
    for (std::size_t i = 0; i < ClassNumbers.size(); ++i) {
        students.rows.push_back({{.kind = WorkbookCell::Kind::Text, .text = ClassNumbers[i]},
                                 {.kind = WorkbookCell::Kind::Text, .text = ClassNames[i]},
                                 {.kind = WorkbookCell::Kind::Number,
                                  .number = 40.125 + static_cast<double>(i),
                                  .decimals = 2}});
    }
    TempFolder temp;
    // Both formats are written to files and imported with the score column named NOT and no id
    // column given.
    for (const auto& [name, bytes] :
         {std::pair{"geri.xlsx", XlsxBytes({students})}, {"geri.ods", OdsBytes({students})}}) {
        SCOPED_TRACE(name);
        const ImportedClass imported =
            ReadClassSheet(temp.Write(name, bytes).string(), {.score = "NOT", .id = ""});
        EXPECT_EQ(imported.numbers, ClassNumbers);
        EXPECT_EQ(imported.names, ClassNames);
        EXPECT_EQ(imported.scores, (std::vector<double>{40.125, 41.125, 42.125, 43.125}));
    }
}

// A zip local file header has a fixed 30 bytes, so the first entry's name starts at byte 30.
// "mimetype" takes 8 bytes, and with no extra field and no compression its 46-byte content starts
// at 38.
TEST(WorkbookExportTest, OdsBeginsWithItsStoredMimetype) {
    const std::string bytes = OdsBytes({WorkbookSheet{.name = "A", .rows = {}}});
    ASSERT_GT(bytes.size(), 38u + 46u);
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
}

// The bytes of a zip archive of the named parts, made in memory.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    // zip_source_keep adds a reference so the memory source outlives zip_close, which writes the
    // archive into it and releases the archive; the bytes are then read back from that source.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : parts) {
        // With freep 0, libzip does not free the part's buffer, so each part's text must stay
        // alive until zip_close writes the archive.
        zip_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0));
    }
    zip_close(archive);
    // The source is reopened, its size is taken by seeking to the end, and then it is rewound and
    // read whole into the string.
    zip_source_open(memory);
    zip_source_seek(memory, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(zip_source_tell(memory)), '\0');
    zip_source_seek(memory, 0, SEEK_SET);
    zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

// An .xlsx whose one sheet holds cell in its first row, beside the shared strings
// "birinci" and "ikinci".
std::string XlsxOfOneCell(const std::string& cell) {
    // Holds just the parts the reader follows: the workbook names sheet S by relation rId1, the
    // relations map rId1 to sheet.xml and rId2 to strings.xml, and the shared strings have indexes
    // 0 and 1.
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return ZipOf({
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", "<workbook xmlns='" + main + "' xmlns:r='" + relations +
                                "'><sheets><sheet name='S' r:id='rId1'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id='rId1' Type='" + relations +
             "/worksheet' Target='sheet.xml'/><Relationship Id='rId2' Type='" + relations +
             "/sharedStrings' Target='strings.xml'/></Relationships>"},
        {"xl/strings.xml",
         "<sst xmlns='" + main + "'><si><t>birinci</t></si><si><t>ikinci</t></si></sst>"},
        {"xl/sheet.xml", "<worksheet xmlns='" + main + "'><sheetData><row r='1'>" + cell +
                             "</row></sheetData></worksheet>"},
    });
}

// date tells whether the reader must mark the cell as a date in the sheet's notes under key {1,
// 0}.
struct CellCase {
    const char* cell;
    const char* text;  // the text the row holds, or the start of the refusal
    bool date;
};

// Shared index 1 gives the second string, while 2 lies past the two strings and x is not a number,
// so both are refused. Booleans read as TRUE or FALSE, and 7.50 reads as 7.5 under t="n" and under
// an unknown type alike. With no type, a non-numeric value stays as text, and only the t="d" cell
// is marked as a date.
const std::vector<CellCase> CellCases{
    {R"(<c r="A1" t="s"><v>1</v></c>)", "ikinci", false},
    {R"(<c r="A1" t="s"><v>2</v></c>)", "CALISMA KITABINDA OKUNAMAYAN YA DA COK UZUN METIN", false},
    {R"(<c r="A1" t="s"><v>x</v></c>)", "CALISMA KITABINDA OKUNAMAYAN YA DA COK UZUN METIN", false},
    {R"(<c r="A1" t="inlineStr"><is><t>satir ici</t></is></c>)", "satir ici", false},
    {R"(<c r="A1" t="b"><v>1</v></c>)", "TRUE", false},
    {R"(<c r="A1" t="b"><v>0</v></c>)", "FALSE", false},
    {R"(<c r="A1" t="str"><v>metin</v></c>)", "metin", false},
    {R"(<c r="A1" t="e"><v>#DIV/0!</v></c>)", "#DIV/0!", false},
    {R"(<c r="A1" t="d"><v>2024-01-02</v></c>)", "2024-01-02", true},
    {R"(<c r="A1" t="n"><v>7.50</v></c>)", "7.5", false},
    {R"(<c r="A1" t="yeni"><v>7.50</v></c>)", "7.5", false},
    {R"(<c r="A1"><v>yedi</v></c>)", "yedi", false},
};

class XlsxCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(XlsxCellTest, ReadsEachKindOfCellOrRefusesIt) {
    const CellCase& c = GetParam();
    // A case that should read but throws still fails here, since its message cannot equal its text
    // plus the suffix; the message uses the display name given, not a real path.
    try {
        const Sheet sheet = ReadWorkbookSheet(XlsxOfOneCell(c.cell), "", "sinif.xlsx", 10);
        ASSERT_EQ(sheet.rows.size(), 1u);
        EXPECT_EQ(sheet.rows[0].at(0), c.text);
        EXPECT_EQ(sheet.notes.contains({1, 0}) && sheet.notes.at({1, 0}).date, c.date);
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  std::string(c.text) + ": sinif.xlsx (SAYFA \"S\", HUCRE A1)");
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, XlsxCellTest, ::testing::ValuesIn(CellCases));

TEST(ColumnLettersTest, CountAsSpreadsheetsDo) {
    // Zero-based bijective base 26: 25 is Z, and 26 rolls over to AA. For 16383, XFD is 24·676 +
    // 6·26 + 4 = 16384 counted from 1.
    EXPECT_EQ(ColumnLetters(0), "A");
    EXPECT_EQ(ColumnLetters(25), "Z");
    EXPECT_EQ(ColumnLetters(26), "AA");
    EXPECT_EQ(ColumnLetters(16383), "XFD");
}

}  // namespace
}  // namespace delkamo
