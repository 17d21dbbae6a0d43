/*
 * Checks that a course record survives being written as TOML text and read back, and that the
 * reader refuses any change to that text. Strings and floats are written with TOML escapes and
 * forms. The content is sealed by a SHA-256 checksum line. The kept students' mean and variance
 * are held both as exact text and as doubles. FiveStudents builds the fixture, CourseRecordText
 * writes it and ParseCourseRecord reads it back, and the two are compared field by field and again
 * as text. The parameterised edits change one piece of the written text, can reseal it, and expect
 * one exact Failure message each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Failure.h"
#include "course/CourseRecord.h"
#include "course/RecordChecksum.h"
#include "course/RecordReader.h"
#include "course/RecordStamp.h"
#include "course/RecordStatistics.h"
#include "course/RecordSyntax.h"
#include "course/RecordToml.h"
#include "support/RecordStudents.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::Student;

// The raw limit of the lowest letter, which the writer must give as TOML's -inf and the reader
// must restore.
constexpr double MinusInfinity = -std::numeric_limits<double>::infinity();

// A rule file's text with what a TOML string must escape: triple quotes, backslashes,
// a quote at its end, a CR LF line end and a tab.
const std::string RuleText =
    "name = \"deneme\"\r\nnote = '''C:\\KURALLAR\\''' # \"\"\" ve \\\\\n\tx = \"\"\"a\"\"\"\n\"";

// A relative grading of five students: three kept (55.5, 70, 84.5: mean 70, population
// variance (14.5^2 + 0 + 14.5^2) / 3 = 841/6), one absent and one below the lower limit.
CourseRecord FiveStudents() {
    // The fields are picked to stress the writer. A setting of 0.1 + 0.2 and a whole double too
    // large for a 64-bit integer test float output. There is a student with no name and one with
    // no number, a cell holding a quote and a tab, and non-ASCII names. A letter has no raw limit.
    // The marks and letters are stored as given, not derived from the cells.
    CourseRecord record{
        .course = "MAT101/sube1",
        .resultFile = "SONUC.TXT",
        .jointWith = {"../sube2"},
        .ruleSetName = "deneme",
        .ruleSetEffective = "2025-01-01",
        .ruleSetText = RuleText,
        .settings = {{.name = "floor", .value = 0.1 + 0.2, .overridden = true},
                     {.name = "large", .value = 1.2345678901234567e19, .overridden = false}},
        .components = {{.name = "VIZE", .weight = 40}, {.name = "FINAL", .weight = 60}},
        .finalComponent = "FINAL",
        .finalFloor = 40,
        .rounding = "cents",
        .lowerLimit = 30,
        .table = "relative",
        .row = "IYI",
        .limits =
            {{.letter = "AA", .points = 4, .tLimit = 60, .rawLimit = 80},
             {.letter = "BB", .points = 3, .tLimit = 50, .rawLimit = 70, .rawLimitExcluded = true},
             {.letter = "CC", .points = 2, .tLimit = 40},
             {.letter = "FF", .points = 0, .rawLimit = MinusInfinity}},
        .students = {Student("02101234", "AYŞE ÇİĞDEM ÖZGÜR", {"45", "62"}, 55.5, "kept", "FF"),
                     Student("02101235", "", {"70", "70"}, 70, "kept", "BB"),
                     Student("", "ŞAHİN IŞIK", {"\"84\"\t(B)", "85"}, 84.5, "kept", "AA"),
                     Student("02101237", "ALI VELI", {"GR", ""}, 0, "absent", "GR"),
                     Student("02101238", "CAN", {"20", "20"}, 20, "below", "FF")},
        .classAverage = 1.75,
        .history = {{.kind = "run",
                     .date = "2026-12-13T14:05:00+03:00",
                     .user = "ayse",
                     .offered = {81.5, 71, 60},
                     .entered = {"AA=80", "BB=70"},
                     .accepted = {80, 70, 60},
                     .note = "ORTAK: ../sube2"}}};
    // One true flag, so that final_floored is written both ways. The refusal case that finds
    // student 3's line by "final_floored = false, letter = \"AA\"" relies on this staying false.
    record.students[0].finalFloored = true;
    // The reader checks the statistics against the marks and refuses a mismatch, so they must be
    // set before writing. Only the three kept marks count, giving keptCount 3, mean 70 and rounded
    // deviation sqrt(841/6) = 11.839, so 11.84.
    SetStatisticsOfMarks(record);
    return record;
}

// The text with its last line replaced by the checksum of the rest.
std::string Resealed(const std::string& text) {
    // Starting the search at size - 2 skips the text's own final newline, so this finds the end of
    // the second-to-last line. For "a\nb\n" the search starts at index 2 and finds index 1, which
    // keeps "a\n". With no earlier newline, npos + 1 wraps to 0 and nothing is kept.
    const std::size_t lastLine = text.find_last_of('\n', text.size() - 2);
    return Sealed(text.substr(0, lastLine + 1));
}

TEST(RecordTomlTest, EscapesWhatABasicStringCannotHold) {
    EXPECT_EQ(TomlString("A\"\\\t\n\x01\x7F"), R"("A\"\\\t\n\u0001\u007F")");
    // Turkish letters, a four-byte character and a byte that is no UTF-8.
    EXPECT_EQ(TomlString("ŞİĞ"), R"("\u015E\u0130\u011E")");
    // A character beyond the Basic Multilingual Plane needs the eight-digit \U form.
    EXPECT_EQ(TomlString("\xF0\x9F\x98\x80"), R"("\U0001F600")");
    // Each bad byte becomes U+FFFD, and so does the lone lead byte 0xC3 at the very end that has
    // no continuation byte.
    EXPECT_EQ(TomlString("a\xFF"
                         "b\xC3"),
              R"("a\uFFFDb\uFFFD")");
    // An overlong form and an encoded surrogate are no UTF-8 either.
    EXPECT_EQ(TomlString("\xC0\xAF\xED\xA0\x80"), R"("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD")");
}

TEST(RecordTomlTest, EscapesOnlyTheQuotesThatCouldCloseAMultiLineString) {
    // In the run of three quotes the first two are escaped, which leaves the third unable to close
    // the string. The quote right before the closing delimiter is escaped too. Backslashes are
    // doubled and CR becomes \r, while LF and the tab stay literal. The opening delimiter is
    // followed by a newline, which TOML drops.
    EXPECT_EQ(TomlMultiLineString("a\"\"\"b\\\n\tc\r\n\"x\""),
              "\"\"\"\na\\\"\\\"\"b\\\\\n\tc\\r\n\"x\\\"\"\"\"");
}

TEST(RecordTomlTest, WritesFloatsShortestAndAlwaysAsFloats) {
    // A whole value still gets ".0" so that TOML reads it as a float, not an integer.
    EXPECT_EQ(TomlFloat(45), "45.0");
    // The shortest digits that read back as the same double.
    EXPECT_EQ(TomlFloat(0.1 + 0.2), "0.30000000000000004");
    // The exact value of a whole double, which no TOML integer could hold.
    EXPECT_EQ(TomlFloat(1.2345678901234567e19), "12345678901234567168.0");
    // A value this large takes exponent form, which TOML reads as a float without ".0".
    EXPECT_EQ(TomlFloat(1e22), "1e+22");
    EXPECT_EQ(TomlFloat(MinusInfinity), "-inf");
}

TEST(RecordChecksumTest, IsTheSha256OfTheBytesBeforeTheLastLine) {
    // The digest of zero bytes, checking the hash on its own before Sealed uses it.
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Sealed appends the line `checksum = "sha256:<hex>"` straight after the content, with no
    // newline added in between, and ends that line with a newline.
    EXPECT_EQ(Sealed("abc"),
              "abcchecksum = \"sha256:"
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\"\n");
}

// One statistics case. The exact figures are strings, an integer or a reduced fraction "p/q", so
// they can be compared without rounding.
struct FiguresCase {
    std::vector<double> keptMarks;
    std::string meanExact;
    std::string varianceExact;
    double roundedMean;
    double roundedDeviation;
};

TEST(RecordStatisticsTest, ComputesTheFiguresOfTheKeptMarksExactly) {
    // For {1, 2, 2} the mean is 5/3 and the variance is ((2/3)^2 + 2 * (1/3)^2) / 3 = 2/9. A
    // single mark has variance 0, and no marks give "0" for both figures.
    const FiguresCase cases[] = {
        {{55.5, 70, 84.5}, "70", "841/6", 70, 11.84},
        // 5/3 rounds up; the deviation is sqrt(2/9) = 0.4714.
        {{1, 2, 2}, "5/3", "2/9", 1.67, 0.47},
        // The decimal 62.49, not the binary fraction nearest to it.
        {{62.49}, "6249/100", "0", 62.49, 0},
        {{}, "0", "0", 0, 0},
    };
    for (const FiguresCase& c : cases) {
        CourseRecord record;
        for (double mark : c.keptMarks)
            record.students.push_back(Student("", "", {}, mark, "kept", ""));
        // A student above the upper limit is added in every case, to show it is counted in
        // leftOutAbove but changes none of the figures.
        record.students.push_back(Student("", "", {}, 1000, "above", ""));
        SetStatisticsOfMarks(record);
        EXPECT_EQ(record.keptCount, static_cast<int>(c.keptMarks.size()));
        EXPECT_EQ(record.leftOutAbove, 1);
        EXPECT_EQ(record.meanExact, c.meanExact);
        EXPECT_EQ(record.varianceExact, c.varianceExact);
        // An exact comparison: the figure rounded to cents must be the very double the literal
        // gives, for example 1.67 for 5/3.
        EXPECT_EQ(record.roundedMean, c.roundedMean);
        EXPECT_EQ(record.roundedDeviation, c.roundedDeviation);
    }
}

TEST(RecordStatisticsTest, GivesInfinityForAFigureBeyondTheDoubles) {
    CourseRecord record;
    // The mean is exactly 0, while the variance is 1e616, which is written in full as exact text.
    // No double holds 1e616, so the double variance is HUGE_VAL. The rounded deviation is still
    // the finite 1e308, so it does not come from the infinite double.
    record.students = {Student("", "", {}, -1e308, "kept", ""),
                       Student("", "", {}, 1e308, "kept", "")};
    SetStatisticsOfMarks(record);
    EXPECT_EQ(record.meanExact, "0");
    EXPECT_EQ(record.varianceExact, "1" + std::string(616, '0'));
    EXPECT_EQ(record.variance, HUGE_VAL);
    EXPECT_EQ(record.roundedDeviation, 1e308);
}

TEST(CourseRecordTest, OpensWithWhatTheFileIsAndEndsWithItsChecksum) {
    const std::string text = CourseRecordText(FiveStudents());
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    EXPECT_EQ(text.rfind("# DERS KAYDI", 0), 0U);
    EXPECT_NE(text.find("ELLE DEGISTIRILMIS BIR KAYIT KABUL EDILMEZ"), std::string::npos);
    const std::size_t lastLine = text.find_last_of('\n', text.size() - 2) + 1;
    EXPECT_EQ(text.substr(lastLine), ChecksumLine(text.substr(0, lastLine)));
    // Every byte is below 0x80, so the non-ASCII names and rule text must reach the file only as
    // escapes.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST(CourseRecordTest, ReadsBackWhatItWrote) {
    const CourseRecord written = FiveStudents();
    const std::string text = CourseRecordText(written);
    // The file name is only used in failure messages, as the refusal cases show.
    const CourseRecord read = ParseCourseRecord(text, "ders.toml");

    // The rule text keeps its CR LF, backslashes, triple quotes and final quote through the
    // multi-line string form.
    EXPECT_EQ(read.ruleSetText, RuleText);
    EXPECT_EQ(read.students, written.students);
    EXPECT_EQ(read.students[0].name, "AYŞE ÇİĞDEM ÖZGÜR");
    EXPECT_EQ(read.students[2].cells[0], "\"84\"\t(B)");
    EXPECT_EQ(read.limits, written.limits);
    EXPECT_EQ(read.limits.back().rawLimit, MinusInfinity);
    // CC was written without a raw limit and must read back as an empty optional, not a default
    // value.
    EXPECT_FALSE(read.limits[2].rawLimit);
    EXPECT_EQ(read.settings, written.settings);
    EXPECT_EQ(read.history, written.history);
    EXPECT_EQ(read.finalFloor, 40);
    EXPECT_EQ(read.variance, 841.0 / 6);
    // Both figures are checked as doubles against the exact variance 841/6.
    EXPECT_EQ(read.standardDeviation, std::sqrt(841.0 / 6));
    // Every other field, through the text it gives.
    EXPECT_EQ(CourseRecordText(read), text);
}

TEST(CourseRecordTest, KeepsTheEarlierHistoryAndAddsTheLaterRun) {
    // A record holding a single "run" entry, as it would be read from disk before a make-up.
    const CourseRecord earlier = ParseCourseRecord(CourseRecordText(FiveStudents()), "ders.toml");
    CourseRecord fresh = FiveStudents();
    fresh.history = {{.kind = "make-up",
                      .date = "2027-01-20T09:30:00+03:00",
                      .user = "mehmet",
                      .students = {"02101234 FINAL 40 -> 55, HAM 61, CB"}}};
    // The test shows the order WithHistoryOf gives: the earlier record's history first, then the
    // fresh entries. The other fields come from fresh.
    const CourseRecord later = WithHistoryOf(fresh, earlier);

    const CourseRecord read = ParseCourseRecord(CourseRecordText(later), "ders.toml");
    // ASSERT, because the two lines below index both entries.
    ASSERT_EQ(read.history.size(), 2U);
    EXPECT_EQ(read.history[0], FiveStudents().history[0]);
    EXPECT_EQ(read.history[1], fresh.history[0]);
}

// One edit of the written text and the exact message expected from the reader. `what` also becomes
// the test's name.
struct Refusal {
    const char* what;
    std::string from;  // the text replaced, once
    std::string to;
    bool resealed;  // the checksum computed again after the change
    std::string message;
};

class RecordRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordRefusalTest, RefusesTheChangedRecord) {
    const Refusal& refusal = GetParam();
    std::string text = CourseRecordText(FiveStudents());
    // Only the first occurrence is replaced. The ASSERT stops a case whose search text no longer
    // appears, which would otherwise test an unchanged record.
    const std::size_t at = text.find(refusal.from);
    ASSERT_NE(at, std::string::npos) << refusal.from;
    text.replace(at, refusal.from.size(), refusal.to);
    // Resealing makes the checksum match again, so the reader gets past the checksum to the later
    // checks. The "format = 2" case gives the version message both with and without resealing, so
    // the format is checked before the checksum.
    if (refusal.resealed) text = Resealed(text);
    try {
        ParseCourseRecord(text, "ders.toml");
        FAIL() << "accepted";
    } catch (const Failure& failure) {
        // The whole message must match, including the file name and any line, column or key it
        // cites.
        EXPECT_EQ(failure.what(), refusal.message);
    }
}

// The message for a checksum that does not match. It is the only outcome for edits left unsealed,
// apart from the format change.
const std::string HandEdited =
    "DERS KAYDI ELLE DEGISTIRILMIS (SAGLAMA TOPLAMI TUTMUYOR): ders.toml";
// The prefix for a statistic that the marks, read again, do not give. Each case adds the
// statistic's name in parentheses.
const std::string Statistics = "DERS KAYDI ISTATISTIKLERI NOTLARIYLA TUTMUYOR: ders.toml";

INSTANTIATE_TEST_SUITE_P(
    Edits, RecordRefusalTest,
    ::testing::Values(
        Refusal{"a mark's digit", "raw_mark = 84.5", "raw_mark = 84.6", false, HandEdited},
        Refusal{"a letter", "letter = \"AA\" }", "letter = \"BA\" }", false, HandEdited},
        Refusal{"the checksum line gone", "checksum = ", "# ", false, HandEdited},
        Refusal{"a line end", "[seal]\n", "[seal]\r\n", false, HandEdited},
        Refusal{"a mark, resealed", "raw_mark = 84.5", "raw_mark = 84.6", true,
                Statistics + " (ORTALAMA)"},
        Refusal{"a kept mark left out", "status = \"kept\", final_floored = false, letter = \"AA\"",
                "status = \"above\", final_floored = false, letter = \"AA\"", true,
                Statistics + " (ISTATISTIGE GIREN OGRENCI SAYISI)"},
        Refusal{"the rounded deviation", "rounded_deviation = 11.84", "rounded_deviation = 11.83",
                true, Statistics + " (YUVARLANMIS STANDART SAPMA)"},
        Refusal{"a later format", "format = 1", "format = 2", true,
                "DERS KAYDI SURUMU DESTEKLENMIYOR: ders.toml (SURUM 2)"},
        Refusal{"a later format, not resealed", "format = 1", "format = 2", false,
                "DERS KAYDI SURUMU DESTEKLENMIYOR: ders.toml (SURUM 2)"},
        Refusal{"a missing key", "result_file = \"SONUC.TXT\"\n", "", true,
                "DERS KAYDI HATALI: ders.toml, SATIR 1, ANAHTAR result_file: ANAHTAR EKSIK"},
        Refusal{"a count as text", "kept_count = 3", "kept_count = \"3\"", true,
                "DERS KAYDI HATALI: ders.toml, SATIR 36, ANAHTAR statistics.kept_count: "
                "TAM SAYI OLMALI"},
        Refusal{"an unknown status", "status = \"below\"", "status = \"maybe\"", true,
                "DERS KAYDI HATALI: ders.toml, SATIR 67, ANAHTAR class.students[5].status: "
                "GECERSIZ DEGER: \"maybe\""},
        Refusal{"an infinite mark", "raw_mark = 20.0", "raw_mark = inf", true,
                "DERS KAYDI HATALI: ders.toml, SATIR 67, ANAHTAR class.students[5].raw_mark: "
                "SONLU BIR SAYI OLMALI"},
        Refusal{"an added key", "[seal]\n", "extra = 1\n[seal]\n", true,
                "DERS KAYDI HATALI: ders.toml, SATIR 80, ANAHTAR history[1].extra: "
                "BILINMEYEN ANAHTAR"},
        Refusal{"not TOML", "[seal]\n", "[seal\n", true,
                "DERS KAYDI OKUNAMADI: ders.toml, SATIR 80: TOML YAZIMI HATALI"},
        Refusal{"a key twice", "result_file = \"SONUC.TXT\"\n",
                "result_file = \"SONUC.TXT\"\nresult_file = \"X\"\n", true,
                "DERS KAYDI OKUNAMADI: ders.toml, SATIR 10, SUTUN 15: TOML YAZIMI HATALI"},
        Refusal{"a header broken by a line end", "[class]\n", "[\nclass]\n", true,
                "DERS KAYDI OKUNAMADI: ders.toml, SATIR 61: TOML YAZIMI HATALI"},
        Refusal{"an array going on with a brace", "joint_with = [", "joint_with = [}", true,
                "DERS KAYDI OKUNAMADI: ders.toml, SATIR 10: TOML YAZIMI HATALI"},
        Refusal{"a letter beyond ASCII", "ALI VELI", "ALİ VELİ", true,
                "DERS KAYDI OKUNAMADI: ders.toml, SATIR 66: ASCII OLMAYAN KARAKTER"}),
    [](const ::testing::TestParamInfo<Refusal>& param) {
        // GoogleTest parameter names may hold only letters, digits and underscores, so only the
        // letters and digits are kept. For example, "a mark's digit" becomes "amarksdigit". The
        // names must stay unique.
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

TEST(RecordSyntaxTest, TakesARecordsFormsAndNoOthers) {
    // Whatever the writer produces must pass the syntax check, or the reader could not read its
    // own records.
    EXPECT_EQ(FirstLineOutsideRecordSyntax(CourseRecordText(FiveStudents())), std::nullopt);
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"# DERS KAYDI\r\n\n[a]\n[[b]]\nc = [\n    { d = -1.5e-07, e = [\"\\u0130\"] }, # x\n]\n",
         std::nullopt},
        {"s = \"\"\"\na\"\"b\\\"\"\"\"\n", std::nullopt},
        {"BU BIR DERS KAYDI DEGIL\n", 1},
        {"a = 1\nb = 0x1F\n", 2},
        {"a = 1\n[ b]\n", 2},
        {"a = \"\\q\"\n", 1},
        // An open string: where the text ends.
        {"a = \"\"\"\nb\n", 3},
        {"a = [1,,2]\n", 1},
        {"a = { b = 1\n}\n", 1},
        {"a = [[[[[[1]]]]]]\n", 1},
    };
    for (const auto& [text, line] : cases) {
        EXPECT_EQ(FirstLineOutsideRecordSyntax(text), line) << text;
    }
}

TEST(ReadCourseRecordTest, ReadsARecordFileAndRefusesAFolder) {
    const testing::TempFolder folder;
    // The fixture is written to a real file, so ReadCourseRecord goes through the file system.
    const auto path = folder.Write("ders.toml", CourseRecordText(FiveStudents()));
    EXPECT_EQ(ReadCourseRecord(path.string()).students, FiveStudents().students);
    try {
        // A path that names a folder must be refused rather than read.
        ReadCourseRecord(folder.path.string());
        FAIL() << "accepted a folder";
    } catch (const Failure& failure) {
        // A substring search, since the message also carries the path.
        EXPECT_NE(std::string(failure.what()).find("DERS KAYDI BIR KLASOR, DOSYA DEGIL"),
                  std::string::npos)
            << failure.what();
    }
}

TEST(RecordStampTest, WritesTheLocalTimeWithItsOffset) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 13;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    // The offset is in seconds east of UTC. -(5 * 3600 + 30 * 60) is written -05:30, and 0 is
    // written +00:00, not Z.
    EXPECT_EQ(IsoLocalTime(local, 3 * 3600), "2026-12-13T14:05:09+03:00");
    EXPECT_EQ(IsoLocalTime(local, -(5 * 3600 + 30 * 60)), "2026-12-13T14:05:09-05:30");
    EXPECT_EQ(IsoLocalTime(local, 0), "2026-12-13T14:05:09+00:00");
}

TEST(RecordStampTest, StampsNowWithALoginName) {
    // This uses the real clock and login, so only the form of the stamp is checked, not its value.
    const EntryStamp stamp = CurrentStamp();
    EXPECT_TRUE(
        std::regex_match(stamp.date, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << stamp.date;
    EXPECT_FALSE(stamp.user.empty());
}

}  // namespace
}  // namespace delkamo
