/*
 * Tests the program's --letters-from mode in a temporary folder. SetUp writes a course record
 * built by GradedCourse, each test writes finals.csv, and Run starts the program on both. The
 * first test checks standard output, the lettered CSV, and that the record only gains a second
 * history entry. The parameterized test runs each refused case and checks status 1, the expected
 * message on standard error, empty standard output, and that FolderSnapshot finds the folder
 * unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "course/CourseRecord.h"
#include "course/RecordReader.h"
#include "course/RecordStatistics.h"
#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/RecordStudents.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

namespace fs = std::filesystem;

// FF's raw limit, so any raw mark below DD's 45 still falls in a band.
constexpr double MinusInfinity = -std::numeric_limits<double>::infinity();

// Only the letter and the raw limit are set; every other field of RecordLimit keeps its default.
RecordLimit Limit(std::string letter, double rawLimit) {
    return RecordLimit{.letter = std::move(letter), .rawLimit = rawLimit};
}

// A course graded by bozok-2025 (a final under 50 gives FF): the kept raw marks 50, 50,
// 70 and 70 froze the mean 60 and the standard deviation 10, so T = 50 + (raw - 60).
CourseRecord GradedCourse() {
    CourseRecord record{
        .course = "MAT101",
        .resultFile = "SONUC.TXT",
        .ruleSetName = "bozok-2025",
        .ruleSetEffective = "2025-2026",
        .ruleSetText = ReadFileBytes(fs::path(DELKAMO_PRESET_FOLDER) / "bozok-2025.toml"),
        .components = {{.name = "VIZE", .weight = 40}, {.name = "FINAL", .weight = 60}},
        .finalComponent = "FINAL",
        .finalFloor = 50,
        .rounding = "cents",
        .table = "relative",
        .limits = {Limit("AA", 90), Limit("AB", 85), Limit("BA", 80), Limit("BB", 75),
                   Limit("BC", 70), Limit("CB", 65), Limit("CC", 60), Limit("CD", 55),
                   Limit("DC", 50), Limit("DD", 45), Limit("FF", MinusInfinity)},
        .students = {Student("02101234", "Ali Kaya", {"50", "50"}, 50, "kept", "DC"),
                     Student("02101235", "", {"50", "50"}, 50, "kept", "DC"),
                     Student("02101236", "", {"70", "70"}, 70, "kept", "BC"),
                     Student("02101237", "", {"55", "80"}, 70, "kept", "BC"),
                     Student("02101238", "", {"60", "GR"}, 0, "absent", "FF")},
        .history = {{.kind = "run",
                     .date = "2026-11-02T10:00:00+03:00",
                     .user = "ayse",
                     .offered = {90, 85, 80, 75, 70, 65, 60, 55, 50, 45},
                     .accepted = {90, 85, 80, 75, 70, 65, 60, 55, 50, 45}}}};
    // Fills the statistics from the marks, so the text written in SetUp and the record the test
    // rebuilds to compare with carry the same mean.
    SetStatisticsOfMarks(record);
    return record;
}

// The sheet lists students out of the record's order, quotes "60,5" because of its comma, and
// leaves out 02101235, so four students are lettered.
const std::string Finals =
    "NUMARA,FINAL\r\n02101238,80\r\n02101236,\"60,5\"\r\n02101234,GR\r\n02101237,45\r\n";

class LettersFromTest : public ::testing::Test {
protected:
    // Runs before every test; RefusedLetteringTest writes the record again over this one.
    void SetUp() override { folder.Write("kayit.toml", CourseRecordText(GradedCourse())); }

    ProgramOutcome Run(const std::vector<std::string>& extra,
                       const std::string& csv = "out.csv") const {
        // The record and the sheet follow --letters-from; extra options come after --csv and its
        // target.
        std::vector<std::string> arguments{"--letters-from", "kayit.toml", "finals.csv", "--csv",
                                           csv};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    TempFolder folder;
};

// By hand, against the frozen mean 60 and SD 10 (T = 50 + raw - 60):
// 02101238 was absent: 0.4 * 60 + 0.6 * 80 = 72, T 62, BC (70 <= 72 < 75).
// 02101236's lower final counts: 0.4 * 70 + 0.6 * 60.5 = 64.3, T 54.3, CC. The history
// keeps the cell as the sheet shows it, with its decimal comma.
// 02101234 is absent now: FF, without a raw mark or T.
// 02101237: 0.4 * 55 + 0.6 * 45 = 49 would be DD, but a final under 50 gives FF.
TEST_F(LettersFromTest, LettersTheFinalsAndAddsTheHistory) {
    folder.Write("finals.csv", Finals);
    // The excel-tr style is what gives the semicolons and decimal commas expected below.
    const ProgramOutcome run = Run({"--csv-style", "excel-tr", "--rules", "bozok-2025"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    EXPECT_EQ(LinesOf(run.standardOutput),
              (std::vector<std::string>{"HARFLENDI: 4 OGRENCI: out.csv",
                                        "DERS KAYDINA EKLENDI: kayit.toml"}));
    // Rows follow the sheet's order, start with a UTF-8 byte order mark, and an absent student has
    // an empty raw mark and "-" for T.
    EXPECT_EQ(ReadFileBytes(folder.path / "out.csv"),
              "\xEF\xBB\xBFNUMARA;AD;VIZE (%40);FINAL (%60);HAM NOT;T;HARF;ONCEKI HARF\r\n"
              "02101238;;60;80;72;62,00;BC;FF\r\n"
              "02101236;;70;60,5;64,3;54,30;CC;BC\r\n"
              "02101234;Ali Kaya;50;GR;;-;FF;DC\r\n"
              "02101237;;55;45;49;39,00;FF;BC\r\n");

    // GradedCourse is rebuilt rather than read back, so the comparison is against what SetUp
    // wrote.
    const CourseRecord before = GradedCourse();
    const CourseRecord after = ReadCourseRecord((folder.path / "kayit.toml").string());
    // Lettering the finals must leave the students, the mean and the limits as they were.
    EXPECT_EQ(after.students, before.students);
    EXPECT_EQ(after.mean, before.mean);
    EXPECT_EQ(after.limits, before.limits);
    ASSERT_EQ(after.history.size(), 2u);
    EXPECT_EQ(after.history.front(), before.history.front());
    const RecordEntry& entry = after.history.back();
    EXPECT_EQ(entry.kind, "make-up");
    EXPECT_FALSE(entry.date.empty());
    EXPECT_FALSE(entry.user.empty());
    // Each line gives the old and new final cell, the raw mark with a decimal point, the letter,
    // and the letter before.
    EXPECT_EQ(entry.students,
              (std::vector<std::string>{"02101238 FINAL GR -> 80, HAM 72, BC (ONCEKI FF)",
                                        "02101236 FINAL 70 -> 60,5, HAM 64.3, CC (ONCEKI BC)",
                                        "02101234 FINAL 50 -> GR, GIRMEDI, FF (ONCEKI DC)",
                                        "02101237 FINAL 80 -> 45, HAM 49, FF (ONCEKI BC)"}));
    EXPECT_EQ(entry.note, "TABLO: finals.csv");
}

// One refused run: name is the test's name suffix, sheet the text of finals.csv, arguments the
// extra options, editRecord a change to the record text before it is written, message what
// standard error must contain, and csv the --csv target.
struct RefusedLettering {
    const char* name;
    std::string sheet;
    std::vector<std::string> arguments;
    std::function<std::string(std::string)> editRecord;
    std::string message;
    std::string csv = "out.csv";
};

std::string AsWritten(std::string record) {
    return record;
}

// One digit of a student's raw mark changed, the checksum left as it was.
std::string OneDigitChanged(std::string record) {
    // Overwrites the eighth character of the first "02101236", so that number reads "02101239"
    // while the rest of the text is untouched.
    const std::size_t at = record.find("02101236");
    record[at + 7] = '9';
    return record;
}

// CsvOverTheRecord is the only case that points --csv at the record; the others write to out.csv.
const std::vector<RefusedLettering> RefusedLetterings{
    {"NumberNotInTheRecord",
     "NUMARA,FINAL\r\n02101238,80\r\n09999999,70\r\n",
     {},
     AsWritten,
     "DERS KAYDINDA OLMAYAN OGRENCI NUMARASI \"09999999\": finals.csv (SATIR 3)"},
    {"RecordEditedByHand",
     Finals,
     {},
     OneDigitChanged,
     "DERS KAYDI ELLE DEGISTIRILMIS (SAGLAMA TOPLAMI TUTMUYOR): kayit.toml"},
    {"AnotherRuleSet",
     Finals,
     {"--rules", "ataturk-2024"},
     AsWritten,
     "DERS KAYDI BASKA BIR KURAL SETI SURUMUNE AIT: KAYITTA bozok-2025 (2025-2026), "
     "VERILEN ataturk-2024"},
    {"TheProgramsOwnMethod",
     Finals,
     {"--rules", "classic"},
     AsWritten,
     "DERS KAYDI BASKA BIR KURAL SETI SURUMUNE AIT: KAYITTA bozok-2025 (2025-2026), "
     "VERILEN classic"},
    {"NumberTwice",
     "NUMARA,FINAL\r\n02101238,80\r\n02101236,60\r\n02101238,70\r\n",
     {},
     AsWritten,
     "AYNI OGRENCI NUMARASI IKI KEZ VAR \"02101238\""},
    {"CellNeitherMarkNorCode",
     "NUMARA,FINAL\r\n02101238,80\r\n02101236,elli\r\n",
     {},
     AsWritten,
     "NOT, BOS HUCRE YA DA GIRMEDI KODU OLMAYAN HUCRE \"elli\""},
    {"NoNumberColumn",
     "FINAL\r\n80\r\n",
     {},
     AsWritten,
     "TABLODA OGRENCI NUMARASI SUTUNU YOK: finals.csv"},
    {"NoFinalColumn", "NUMARA,VIZE\r\n02101238,80\r\n", {}, AsWritten, "\"FINAL\" ADLI SUTUN YOK"},
    {"CsvOverTheRecord",
     Finals,
     {},
     AsWritten,
     "CSV DOSYASI OKUNAN DOSYANIN YERINE YAZILAMAZ: kayit.toml",
     "kayit.toml"},
};

// Inherits LettersFromTest's folder, SetUp and Run, and takes each case as its parameter.
class RefusedLetteringTest : public LettersFromTest,
                             public ::testing::WithParamInterface<RefusedLettering> {};

TEST_P(RefusedLetteringTest, WritesNothing) {
    const RefusedLettering& c = GetParam();
    // Both files are written before the snapshot, so only what the run itself does can show as a
    // change.
    folder.Write("kayit.toml", c.editRecord(CourseRecordText(GradedCourse())));
    folder.Write("finals.csv", c.sheet);
    const FolderSnapshot before(folder.path);
    const ProgramOutcome run = Run(c.arguments, c.csv);
    EXPECT_EQ(run.end, "exited with status 1");
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    // Checked apart from the snapshot; for CsvOverTheRecord, out.csv is not even the target and
    // still must not appear.
    EXPECT_FALSE(fs::exists(folder.path / "out.csv"));
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// Each case's name becomes its test name, so names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedLetteringTest, ::testing::ValuesIn(RefusedLetterings),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace delkamo::testing
