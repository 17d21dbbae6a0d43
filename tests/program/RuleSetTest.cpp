#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

using Groups = std::vector<std::pair<std::string, int>>;

// A class folder whose scores come in groups of equal scores, in order.
void WriteGroups(const fs::path& folder, const Groups& groups) {
    fs::create_directories(folder);
    std::ofstream(folder / "DELKAMO.TSK", std::ios::binary)
        << JobFileText("NOTLAR.TXT", "SONUC.TXT");
    std::string scores;
    for (const auto& [score, count] : groups) {
        for (int i = 0; i < count; ++i) scores += score + "\r\n";
    }
    std::ofstream(folder / "NOTLAR.TXT", std::ios::binary) << scores << "999\r\n";
}

// The letter column of the CSV's student rows, one letter per group when every
// student of the group has it, "?" otherwise.
std::vector<std::string> GroupLettersOfCsv(const std::string& csv, const Groups& groups) {
    std::vector<std::string> letters;
    for (const std::string& line : LinesOf(csv)) {
        if (line.empty()) break;
        letters.push_back(CellsOf(line).at(3));
    }
    letters.erase(letters.begin());  // the header row
    std::vector<std::string> byGroup;
    std::size_t student = 0;
    for (const auto& [score, count] : groups) {
        std::string letter = letters.at(student);
        for (int i = 0; i < count; ++i) {
            if (letters.at(student++) != letter) letter = "?";
        }
        byGroup.push_back(letter);
    }
    return byGroup;
}

struct PresetCase {
    const char* name;
    std::vector<std::string> options;
    Groups groups;
    std::vector<std::string> letters;  // of each group, worked by hand
    const char* resultFirstLine;       // the first line of the result file that holds text
};

void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << c.name;
}

// The classes are those of the rule sets' own worked examples: whole means and
// deviations, so that every T score and every limit is exact.
const std::vector<PresetCase> PresetCases{
    // Mean 60, SD 8.16..., row Iyi: T of 50 is 37.75 (DD 33), of 60 is 50 (CB 48), of
    // 70 is 62.25 (BA 58). Eight letters: the result file is the usual one, F for FF.
    {"AtaturkIyi",
     {"--rules", "ataturk-2024"},
     {{"50", 10}, {"60", 10}, {"70", 10}},
     {"DD", "CB", "BA"},
     "DELKAMO PROGRAMI CIKIS DOSYASI"},
    // With the floor at 40, Kotu's irregular DC limit 47 decides: the 40s have T 46.
    {"AtaturkKotuWithTheFloorAtForty",
     {"--rules", "ataturk-2024", "--rule-set", "raw_mark_floor=40"},
     {{"26", 1}, {"40", 25}, {"62", 4}},
     {"F", "DD", "AA"},
     "DELKAMO PROGRAMI CIKIS DOSYASI"},
    // 16 kept of 20, mean 60, SD 10, Iyi; T exactly 40 and 60 are CD and AB.
    {"BozokIyiWithTOnLimits",
     {"--rules", "bozok-2025"},
     {{"30", 2}, {"50", 8}, {"70", 8}, {"90", 2}},
     {"FF", "CD", "AB", "AA"},
     "DELKAMO KURAL SETI SONUC DOSYASI"},
    // T offset 60: mean 50, SD 10, Orta; the 10 is under the lower limit 20.
    {"BtuOrta",
     {"--rules", "btu-2025"},
     {{"10", 1}, {"40", 10}, {"60", 10}},
     {"FF", "DD", "BB"},
     "DELKAMO KURAL SETI SONUC DOSYASI"},
};

class ProgramRuleSetTest : public ::testing::TestWithParam<PresetCase> {
protected:
    TempFolder folder;
};

TEST_P(ProgramRuleSetTest, GivesTheWorkedLettersInTheCsv) {
    const PresetCase& c = GetParam();
    WriteGroups(folder.path / "ders", c.groups);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(),
                     {"--accept", "--csv", "harfler.csv", "--summary", "ozet.txt", "ders"});
    const ProgramOutcome run = RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    EXPECT_EQ(GroupLettersOfCsv(ReadFileBytes(folder.path / "harfler.csv"), c.groups), c.letters);
    const std::string result = ReadFileBytes(folder.path / "ders/SONUC.TXT");
    const std::vector<std::string> resultLines = LinesOf(result);
    const auto firstText = std::find_if(resultLines.begin(), resultLines.end(),
                                        [](const std::string& line) { return !line.empty(); });
    ASSERT_NE(firstText, resultLines.end()) << result;
    EXPECT_EQ(*firstText, c.resultFirstLine);
    const std::string summary = ReadFileBytes(folder.path / "ozet.txt");
    EXPECT_NE(summary.find("KURAL SETI:                       " + c.options[1]), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("KULLANILAN TABLO:                 BAGIL (T PUANI)"), std::string::npos)
        << summary;
}

INSTANTIATE_TEST_SUITE_P(Presets, ProgramRuleSetTest, ::testing::ValuesIn(PresetCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ProgramRuleSetListTest, ListsTheProgramsOwnMethodAndEveryPreset) {
    TempFolder folder;
    const ProgramOutcome run =
        RunProgram(folder.path, {"--rules", "list"}, EnvironmentWithoutDisplay());
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    std::vector<std::string> names;
    for (const std::string& line : LinesOf(run.standardOutput)) {
        names.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"classic", "ataturk-2024", "bozok-2025", "btu-2025"}));
    EXPECT_NE(run.standardOutput.find("btu-2025  BURSA TEKNIK UNIVERSITESI"), std::string::npos);
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string ruleFile;  // written as kural.toml when not empty
    std::vector<std::string> messageParts;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RefusedCase> RefusedCases{
    // Eleven letters cannot be shown in the eight-band windows: refused before a window
    // opens, and before the display is looked for.
    {"ElevenLettersWithWindows",
     {"--rules", "bozok-2025", "ders"},
     "",
     {"bozok-2025 11 HARFLIDIR"}},
    {"NineLettersWithLimits",
     {"--rules", "btu-2025", "--limits", "40,80", "ders"},
     "",
     {"btu-2025 9 HARFLIDIR", "--accept"}},
    {"NineLettersWithAChart",
     {"--rules", "btu-2025", "--accept", "--chart", "g.png", "ders"},
     "",
     {"GRAFIK"}},
    {"UnknownPreset", {"--rules", "yok-2030", "--accept", "ders"}, "", {"yok-2030"}},
    {"SettingOutOfRange",
     {"--rules", "ataturk-2024", "--rule-set", "raw_mark_floor=30", "--accept", "ders"},
     "",
     {"raw_mark_floor"}},
    {"SettingWithoutRules",
     {"--rule-set", "raw_mark_floor=45", "--accept", "ders"},
     "",
     {"--rules"}},
    {"ExcludeBelowWithRules",
     {"--rules", "ataturk-2024", "--exclude-below", "1", "--accept", "ders"},
     "",
     {"--exclude-below"}},
    {"RuleFileWithAnUnknownKey",
     {"--rules", "./kural.toml", "--accept", "ders"},
     "name = \"kural\"\ntitle = \"T\"\nsource = \"S\"\neffective = \"2026\"\nnote = \"N\"\n"
     "renk = 3\n",
     {"kural.toml", "SATIR 6", "renk"}},
};

class ProgramRuleSetRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ProgramRuleSetRefusedTest, SaysWhyInOneLineAndWritesNothing) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    WriteGroups(folder.path / "ders", {{"50", 10}, {"60", 10}});
    if (!c.ruleFile.empty()) folder.Write("kural.toml", c.ruleFile);
    const FolderSnapshot before(folder.path);

    const ProgramOutcome run = RunProgram(folder.path, c.arguments, EnvironmentWithoutDisplay());
    EXPECT_EQ(run.end, "exited with status 1");
    const std::vector<std::string> messages = ProgramMessages(run.standardError);
    ASSERT_EQ(messages.size(), 1u) << run.standardError;
    for (const std::string& part : c.messageParts) {
        EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0] << " lacks " << part;
    }
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramRuleSetRefusedTest, ::testing::ValuesIn(RefusedCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace delkamo::testing
