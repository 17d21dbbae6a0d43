/*
 * Checks that a rule file is read into a RuleSet field by field, and that each fault is refused
 * with a Failure naming the file, the line, the dotted key and the problem. A small good file is
 * the base. Changed swaps one piece of its text to make each bad file, and WithCourseKeys adds
 * top-level course keys after it, so expected line numbers count lines of that text. The presets
 * are read as well, and OverrideSettings is checked against the range each setting declares.
 */
#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "RuleFixtures.h"
#include "rules/ReadRuleSet.h"
#include "rules/RuleSettings.h"

namespace delkamo {
namespace {

// A small valid rule set; each bad file below changes one line of it.
constexpr const char* GoodFile = R"(name = "test"
title = "DENEME"
source = "DENEME YONERGESI"
effective = 2025-01-01
note = "DENEME NOTU"
letters = [
    { letter = "AA", points = 4 },
    { letter = "BB", points = 3 },
    { letter = "FF", points = 0 },
]
floor = "floor"
[settings.floor]
text = "TABAN"
default = 40
lowest = 30
highest = 50
[statistics]
lower_limit = 20
upper_limit = 90
[absolute]
minimum_students = 10
limits = { AA = 80, BB = 50 }
[relative]
t_offset = 50
[[relative.rows]]
name = "UST"
above = 50
limits = { AA = 60, BB = 45 }
[[relative.rows]]
name = "ALT"
to = 50
limits = { AA = 65, BB = 50 }
)";

// Only the first match of from is replaced. The expectation reports which from-text the good file
// lacks.
std::string Changed(const std::string& from, const std::string& to) {
    std::string text = GoodFile;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The floor key holds a setting's name, so Value gives that setting's default, 40; upper_limit
// holds a plain number read through the same Value. For row bounds, above gives an open lower
// bound and to gives a closed upper one, while a row with neither to nor below has no upper bound.
// Limits keep the letters' order, AA first.
TEST(ReadRuleSetTest, ReadsEveryPartOfAGoodFile) {
    const RuleSet rules = ParseRuleSet(GoodFile, "test.toml");
    EXPECT_EQ(rules.name, "test");
    EXPECT_EQ(rules.effective, "2025-01-01");
    ASSERT_EQ(rules.LetterCount(), 3);
    EXPECT_EQ(rules.letters[1].name, "BB");
    EXPECT_EQ(rules.letters[1].points, 3);
    EXPECT_EQ(rules.Value(*rules.floor), 40);
    EXPECT_EQ(rules.Value(*rules.upperLimit), 90);
    EXPECT_EQ(rules.absolute.limits, (std::vector<double>{80, 50}));
    ASSERT_EQ(rules.relative.rows.size(), 2u);
    EXPECT_TRUE(rules.relative.rows[0].lower->open);
    EXPECT_FALSE(rules.relative.rows[0].upper);
    EXPECT_FALSE(rules.relative.rows[1].upper->open);
    EXPECT_EQ(rules.relative.rows[1].tLimits, (std::vector<double>{65, 50}));
}

// line counts from 1 in the file's text. key is dotted as the reader reports it, with array
// indexes also counted from 1, so letters[2] is the second letter.
struct BadFile {
    const char* name;
    std::string text;
    int line;
    const char* key;  // empty for a syntax error, which names no key
    const char* problem;
};

class BadRuleFileTest : public ::testing::TestWithParam<BadFile> {};

// The message must hold the path as given, SATIR with the line, ANAHTAR with the key followed by a
// colon, and the problem text. Each piece is searched for separately, so text between them does
// not matter.
TEST_P(BadRuleFileTest, NamesTheFileTheLineAndTheKey) {
    const BadFile& c = GetParam();
    try {
        ParseRuleSet(c.text, "kurallar/bozuk.toml");
        FAIL() << "read without a failure";
    } catch (const Failure& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("kurallar/bozuk.toml, SATIR " + std::to_string(c.line) + ","),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(std::string("ANAHTAR ") + c.key + ":"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadRuleFileTest,
    ::testing::Values(
        BadFile{"UnknownKey", Changed("upper_limit = 90", "upper_limt = 90"), 19,
                "statistics.upper_limt", "BILINMEYEN ANAHTAR"},
        BadFile{"MissingKey", Changed("source = \"DENEME YONERGESI\"\n", ""), 1, "source",
                "ANAHTAR EKSIK"},
        BadFile{"RepeatedLetter", Changed("letter = \"BB\"", "letter = \"AA\""), 8,
                "letters[2].letter", "HARF TEKRARLANIYOR"},
        BadFile{"MissingLetterInATable", Changed("{ AA = 80, BB = 50 }", "{ AA = 80 }"), 22,
                "absolute.limits.BB", "HARF EKSIK"},
        BadFile{"LetterNotInTheSet", Changed("{ AA = 60, BB = 45 }", "{ AA = 60, BC = 45 }"), 28,
                "relative.rows[1].limits.BC", "HARF SETINDE OLMAYAN HARF"},
        BadFile{"LimitsOutOfOrder", Changed("{ AA = 80, BB = 50 }", "{ AA = 80, BB = 85 }"), 22,
                "absolute.limits.BB", "SINIR BIR USTTEKI HARFINKINDEN KUCUK OLMALI"},
        BadFile{"UpperBelowLower", Changed("upper_limit = 90", "upper_limit = 10"), 19,
                "statistics.upper_limit", "UST SINIR ALT SINIRDAN KUCUK OLAMAZ"},
        BadFile{"RowsOverlap", Changed("to = 50", "to = 50.01"), 29, "relative.rows[2]",
                "CAKISIYOR"},
        BadFile{"RowsLeaveAGap", Changed("to = 50", "below = 50"), 29, "relative.rows[2]",
                "BOSLUK VAR"},
        BadFile{"CoefficientOutOfRange", Changed("points = 4 }", "points = 4.5 }"), 7,
                "letters[1].points", "KATSAYI 0 ILE 4 ARASINDA OLMALI"},
        BadFile{"TOffsetNotANumber", Changed("t_offset = 50", "t_offset = \"elli\""), 24,
                "relative.t_offset", "SAYI OLMALI"},
        BadFile{"TLimitNotANumber", Changed("{ AA = 65, BB = 50 }", "{ AA = 65, BB = true }"), 32,
                "relative.rows[2].limits.BB", "SAYI OLMALI"},
        BadFile{"UndefinedSetting", Changed("lower_limit = 20", "lower_limit = \"exclusion\""), 18,
                "statistics.lower_limit", "TANIMLI OLMAYAN AYAR"},
        BadFile{"DefaultOutsideItsRange", Changed("default = 40", "default = 60"), 14,
                "settings.floor.default", "ARASINDA OLMALI"},
        BadFile{
            "OneLetter",
            Changed("    { letter = \"BB\", points = 3 },\n    { letter = \"FF\", points = 0 },\n",
                    ""),
            6, "letters", "HARF SAYISI 2 ILE 12 ARASINDA OLMALI"}),
    [](const auto& instance) { return instance.param.name; });

// The good file with lines of the course keys after its last top-level key (line 11).
std::string WithCourseKeys(const std::string& lines) {
    return Changed("floor = \"floor\"\n", "floor = \"floor\"\n" + lines);
}

// A file without course keys gets no rounding, no final component or floor, and no absence codes
// or absent letter. final_floor may name a setting just as floor does, and absence codes keep the
// case they were written in. The last read shows that a letter of the set is also accepted as the
// absent letter.
TEST(ReadRuleSetTest, ReadsTheCourseKeys) {
    const RuleSet plain = ParseRuleSet(GoodFile, "test.toml");
    EXPECT_EQ(plain.rawRounding, RawRounding::None);
    EXPECT_TRUE(plain.finalComponent.empty());
    EXPECT_FALSE(plain.finalFloor);
    EXPECT_TRUE(plain.absenceCodes.empty());
    EXPECT_TRUE(plain.absentLetter.empty());

    const RuleSet course = ParseRuleSet(WithCourseKeys("raw_rounding = \"cents\"\n"
                                                       "final_component = \"FINAL\"\n"
                                                       "final_floor = \"floor\"\n"
                                                       "absence_codes = [\"MZR\", \"rpr\"]\n"
                                                       "absent_letter = \"DZ\"\n"),
                                        "test.toml");
    EXPECT_EQ(course.rawRounding, RawRounding::Cents);
    EXPECT_EQ(course.finalComponent, "FINAL");
    ASSERT_TRUE(course.finalFloor);
    EXPECT_EQ(course.finalFloor->setting, "floor");
    EXPECT_EQ(course.Value(*course.finalFloor), 40);
    EXPECT_EQ(course.absenceCodes, (std::vector<std::string>{"MZR", "rpr"}));
    EXPECT_EQ(course.absentLetter, "DZ");

    EXPECT_EQ(ParseRuleSet(WithCourseKeys("raw_rounding = \"integer\"\nabsent_letter = \"BB\"\n"),
                           "test.toml")
                  .absentLetter,
              "BB");
}

INSTANTIATE_TEST_SUITE_P(
    CourseKeyFaults, BadRuleFileTest,
    ::testing::Values(
        BadFile{"UnknownRounding", WithCourseKeys("raw_rounding = \"half\"\n"), 12, "raw_rounding",
                "none, cents YA DA integer OLMALI"},
        BadFile{"RoundingNotAText", WithCourseKeys("raw_rounding = 2\n"), 12, "raw_rounding",
                "METIN OLMALI"},
        BadFile{"EmptyFinalComponent", WithCourseKeys("final_component = \"\"\n"), 12,
                "final_component", "BOS OLAMAZ"},
        BadFile{"FinalFloorWithoutComponent", WithCourseKeys("final_floor = 50\n"), 12,
                "final_floor", "final_component OLMADAN OLAMAZ"},
        BadFile{"FinalFloorAboveAHundred",
                WithCourseKeys("final_component = \"FINAL\"\nfinal_floor = 100.5\n"), 13,
                "final_floor", "0 ILE 100 ARASINDA OLMALI"},
        BadFile{"FinalFloorBelowZero",
                WithCourseKeys("final_component = \"FINAL\"\nfinal_floor = -1\n"), 13,
                "final_floor", "0 ILE 100 ARASINDA OLMALI"},
        BadFile{"FinalFloorUndefinedSetting",
                WithCourseKeys("final_component = \"FINAL\"\nfinal_floor = \"taban\"\n"), 13,
                "final_floor", "TANIMLI OLMAYAN AYAR"},
        BadFile{"AbsenceCodesNotAnArray", WithCourseKeys("absence_codes = \"MZR\"\n"), 12,
                "absence_codes", "DIZI OLMALI"},
        BadFile{"NoAbsenceCode", WithCourseKeys("absence_codes = []\n"), 12, "absence_codes",
                "EN AZ BIR KOD OLMALI"},
        BadFile{"EmptyAbsenceCode", WithCourseKeys("absence_codes = [\"MZR\", \"\"]\n"), 12,
                "absence_codes[2]", "KOD BOS OLAMAZ"},
        BadFile{"AbsenceCodeNotAText", WithCourseKeys("absence_codes = [\"MZR\", 5]\n"), 12,
                "absence_codes[2]", "METIN OLMALI"},
        BadFile{"AbsenceCodeRepeatedInAnotherCase",
                WithCourseKeys("absence_codes = [\"MZR\", \"RPR\", \"mzr\"]\n"), 12,
                "absence_codes[3]", "KOD TEKRARLANIYOR: mzr"},
        BadFile{"AbsentLetterInSmallLetters", WithCourseKeys("absent_letter = \"dz\"\n"), 12,
                "absent_letter",
                "SETIN BIR HARFI YA DA 1 ILE 4 ARASI BUYUK HARFTEN BIR KOD OLMALI"},
        BadFile{"AbsentLetterTooLong", WithCourseKeys("absent_letter = \"GIRMEDI\"\n"), 12,
                "absent_letter",
                "SETIN BIR HARFI YA DA 1 ILE 4 ARASI BUYUK HARFTEN BIR KOD OLMALI"},
        BadFile{"EmptyAbsentLetter", WithCourseKeys("absent_letter = \"\"\n"), 12, "absent_letter",
                "SETIN BIR HARFI YA DA 1 ILE 4 ARASI BUYUK HARFTEN BIR KOD OLMALI"}),
    [](const auto& instance) { return instance.param.name; });

// Faults that lie before any key: a syntax error, and a character beyond ASCII, which
// the TOML library cannot be trusted with.
TEST(BadRuleFileTest, NamesTheFileAndLineOfAFaultBeforeAnyKey) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {Changed("t_offset = 50", "t_offset = = 50"),
         "KURAL DOSYASI OKUNAMADI: bozuk.toml, SATIR 24, SUTUN 12: TOML YAZIMI HATALI"},
        {Changed("name = \"UST\"", "name = \"\xC3\x9CST\""),
         "KURAL DOSYASI OKUNAMADI: bozuk.toml, SATIR 26: TURKCE HARFLER ISARETSIZ YAZILMALI "
         "(YALNIZ ASCII)"}};
    for (const auto& [text, message] : cases) {
        try {
            ParseRuleSet(text, "bozuk.toml");
            // ADD_FAILURE, unlike FAIL, does not leave the test, so a case that reads without
            // error still lets the other case run.
            ADD_FAILURE() << "read without a failure: " << message;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), message);
        }
    }
}

// Each preset's name must equal the name it is looked up by, and every note must carry the same
// phrase.
TEST(ReadRuleSetTest, ReadsEveryPreset) {
    for (const char* name : {"ataturk-2024", "bozok-2025", "btu-2025"}) {
        const RuleSet rules = testing::Preset(name);
        EXPECT_EQ(rules.name, name);
        EXPECT_NE(rules.note.find("GUNCEL METNIYLE KARSILASTIRMALIDIR"), std::string::npos);
    }
}

// Two presets set a FINAL component with floors of 50 and 35 and leave the rounding and absent
// letter at their defaults. The third sets no final component or floor.
TEST(ReadRuleSetTest, GivesThePresetsTheirFinalExamFloor) {
    const std::vector<std::pair<const char*, double>> floors{{"bozok-2025", 50}, {"btu-2025", 35}};
    for (const auto& [name, floor] : floors) {
        const RuleSet rules = testing::Preset(name);
        EXPECT_EQ(rules.finalComponent, "FINAL") << name;
        ASSERT_TRUE(rules.finalFloor) << name;
        EXPECT_EQ(rules.Value(*rules.finalFloor), floor) << name;
        EXPECT_EQ(rules.rawRounding, RawRounding::None) << name;
        EXPECT_TRUE(rules.absentLetter.empty()) << name;
    }
    const RuleSet ataturk = testing::Preset("ataturk-2024");
    EXPECT_TRUE(ataturk.finalComponent.empty());
    EXPECT_FALSE(ataturk.finalFloor);
}

// Overrides apply in order, so the later 45.5 wins and the setting is marked overridden. Settings
// are named by their key, floor, not by their text TABAN.
TEST(RuleSettingsTest, OverridesWithinTheRangeAndRefusesTheRest) {
    RuleSet rules = ParseRuleSet(GoodFile, "test.toml");
    OverrideSettings(rules, {"floor=30", "floor=45.5"});
    EXPECT_EQ(rules.Value(*rules.floor), 45.5);
    EXPECT_TRUE(rules.settings[0].overridden);

    // Each bad entry follows a valid floor=35, yet the floor stays at its default 40, so the valid
    // entry is not applied either. 29.9 and 51 lie outside 30 to 50, kirk is no number, floor has
    // no value and taban names no setting.
    for (const char* bad : {"floor=29.9", "floor=51", "floor=kirk", "floor", "taban=40"}) {
        RuleSet untouched = ParseRuleSet(GoodFile, "test.toml");
        EXPECT_THROW(OverrideSettings(untouched, {"floor=35", bad}), Failure) << bad;
        EXPECT_EQ(untouched.Value(*untouched.floor), 40) << bad;
    }
}

}  // namespace
}  // namespace delkamo
