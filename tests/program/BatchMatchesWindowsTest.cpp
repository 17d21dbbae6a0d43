/*
 * Checks that grading a class through its dialogs and grading it with no display write
 * byte-identical result files, when the command-line options carry the same answers. Each case
 * gives a score file, options shared by both runs, the dialog answers in the order they are typed,
 * and the batch options that stand for those answers. The test builds two class folders from the
 * same scores and drives the windowed program through NextDialog one answer at a time. It closes
 * that run at the end box, then grades the second folder without a display and compares the two
 * SONUC.TXT files.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// Several answers in one case go to dialogs of this same title in turn, which is why NextDialog
// tells them apart by window id.
const std::string YesNo = "E/e=>Evet, Enter=>Hayir ";

// One answer typed into the dialog of that title.
struct Answer {
    std::string title;
    std::string text;
};

// Pairs each value, in order, with one of seven letter titles, so values holds at most seven
// entries; for example Letters({"0", "80.5"}) gives {"AA", "0"} and {"BA", "80.5"}.
std::vector<Answer> Letters(const std::vector<std::string>& values) {
    std::vector<Answer> answers;
    const char* letters[] = {"AA", "BA", "BB", "CB", "CC", "DC", "DD"};
    for (std::size_t i = 0; i < values.size(); ++i) answers.push_back({letters[i], values[i]});
    return answers;
}

// Keeps the parts in the order given, since the answers must follow the order in which the dialogs
// appear.
std::vector<Answer> Join(std::initializer_list<std::vector<Answer>> parts) {
    std::vector<Answer> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct SameAnswersCase {
    std::string name;
    std::string scores;
    std::vector<std::string> options;  // given to both runs
    // Answers in the order the windowed run shows its dialogs.
    std::vector<Answer> typed;
    // Appended only for the run without windows, after options and before the folder path.
    std::vector<std::string> batchOptions;
};

// Lets googletest name a failing case by its name instead of dumping its bytes.
void PrintTo(const SameAnswersCase& c, std::ostream* out) {
    *out << c.name;
}

// Fractional scores, so limits and proposals fall between whole numbers.
const std::string FractionalScores =
    "45.5,52.25,58,61.75,66,70.5,73,77.25,81,84.5,88,91.75,95,38.5,99.5\r\n999\r\n";
// Three zero scores, which the ExcludeBelow case leaves out with a floor of 1.
const std::string ClassWithAbsentees = "0\r\n72\r\n48\r\n0\r\n91\r\n66\r\n55\r\n83\r\n0\r\n999\r\n";

// 36 scores: enough students for a rule set's relative table.
const std::string ClassOfThirtySix =
    "12,35.5,41,44,47.5,49,50,52,53.5,55,56,57,58,58.5,60,61,62,63,\r\n"
    "64,65,66.5,67,68,69,70,71.5,72,74,75,77,79,81,84,88,93,100\r\n999\r\n";

// Each case's batchOptions restate its typed answers; in Limits, "H", then 50 for F and 90 for AA,
// then "H" and "E" becomes --limits 50,90.
std::vector<SameAnswersCase> Cases() {
    return {
        {"Accept", SevenScoresFile, {}, {{YesNo, "E"}}, {"--accept"}},
        {"Limits",
         FractionalScores,
         {},
         {{YesNo, "H"}, {"F SINIRI", "50"}, {"AA SINIRI", "90"}, {YesNo, "H"}, {YesNo, "E"}},
         {"--limits", "50,90"}},
        {"FractionalLimits",
         FractionalScores,
         {},
         {{YesNo, "H"}, {"F SINIRI", "52.5"}, {"AA SINIRI", "8.725E1"}, {YesNo, "H"}, {YesNo, "e"}},
         {"--limits", "52.5,8.725E1"}},
        {"LetterLimitsWithZerosThatKeepEntries",
         ClassWithAbsentees,
         {},
         Join({{{YesNo, "H"}, {"F SINIRI", "40"}, {"AA SINIRI", "88"}, {YesNo, "E"}},
               Letters({"0", "80.5", "0", "0", "62", "0", "45"}),
               {{YesNo, "H"}, {YesNo, "E"}}}),
         {"--limits", "40,88", "--letter-limits", "0,80.5,0,0,62,0,45"}},
        // A typed comma ends the number, as a point would not.
        {"CommaAnswers",
         SevenScoresFile,
         {},
         {{YesNo, "H"}, {"F SINIRI", "62,5"}, {"AA SINIRI", "87,75"}, {YesNo, "H"}, {YesNo, "E"}},
         {"--limits", "62,87"}},
        {"ExcludeBelow",
         ClassWithAbsentees,
         {"--exclude-below", "1"},
         {{YesNo, "E"}},
         {"--accept"}},
        {"RuleSetProposal",
         ClassOfThirtySix,
         {"--rules", "ataturk-2024", "--rule-set", "raw_mark_floor=40"},
         {{YesNo, "E"}},
         {"--accept"}},
        {"RuleSetProposalChanged",
         ClassOfThirtySix,
         {"--rules", "ataturk-2024"},
         Join({{{YesNo, "H"}, {"F SINIRI", "40"}, {"AA SINIRI", "88"}, {YesNo, "E"}},
               Letters({"0", "80.5", "0", "0", "62", "0", "45"}),
               {{YesNo, "H"}, {YesNo, "E"}}}),
         {"--limits", "40,88", "--letter-limits", "0,80.5,0,0,62,0,45"}},
    };
}

// The next visible window of that title other than the one answered last.
std::optional<Window> NextDialog(ProgramProcess& program, const std::string& title,
                                 const std::string& previousId) {
    // Polls WaitLimitSeconds * 50 times with a pause between polls and gives std::nullopt if no
    // match appears.
    for (int attempt = 0; attempt < WaitLimitSeconds * 50; ++attempt, PauseBetweenPolls()) {
        for (const Window& window : program.VisibleWindows()) {
            // The dialog just answered may still be listed under the same title, so its id is
            // skipped.
            if (window.name == title && window.id != previousId) return window;
        }
    }
    return std::nullopt;
}

class ProgramSameAnswersTest : public ::testing::TestWithParam<SameAnswersCase> {
protected:
    // The class in a folder of its own, for one of the two runs.
    fs::path ClassFolder(const std::string& name) const {
        // Each call makes a fresh subfolder, so the two runs never share inputs or results.
        fs::path path = folder.path / name;
        fs::create_directory(path);
        // Binary mode keeps the CRLF line ends of the scores exactly as written.
        std::ofstream(path / "DELKAMO.TSK", std::ios::binary)
            << JobFileText("NOTLAR.TXT", "SONUC.TXT");
        std::ofstream(path / "NOTLAR.TXT", std::ios::binary) << GetParam().scores;
        return path;
    }

    TempFolder folder;
};

TEST_P(ProgramSameAnswersTest, WithoutWindowsWritesTheBytesOfTheDialogue) {
    const SameAnswersCase& c = GetParam();
    const fs::path typedFolder = ClassFolder("pencereli");
    // The windowed run gets only the shared options; its answers come from the typed dialogs.
    ProgramProcess program(typedFolder, ProgramProcess::User::Current, c.options);
    std::string previousId;
    for (const Answer& answer : c.typed) {
        const std::optional<Window> dialog = NextDialog(program, answer.title, previousId);
        ASSERT_TRUE(dialog) << answer.title << ": " << program.Situation();
        ASSERT_TRUE(program.Type(*dialog, answer.text));
        ASSERT_TRUE(program.Press(*dialog, "Return"));
        // Remembered so that the next answer to a dialog of the same title waits for a new window.
        previousId = dialog->id;
    }
    const std::optional<Window> endBox = NextDialog(program, "PROGRAM SONU", previousId);
    ASSERT_TRUE(endBox) << program.Situation();
    ASSERT_TRUE(program.Press(*endBox, "Return"));
    // The result is read only after a clean exit, so it is complete.
    ASSERT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();

    const fs::path batchFolder = ClassFolder("penceresiz");
    std::vector<std::string> options = c.options;
    options.insert(options.end(), c.batchOptions.begin(), c.batchOptions.end());
    // The class folder goes last, as the positional argument.
    options.push_back(batchFolder.string());
    // Run from "/", so the result can only land in batchFolder through the path it is given.
    const ProgramOutcome batch = RunProgram("/", options, EnvironmentWithoutDisplay());
    ASSERT_EQ(batch.end, "exited with status 0") << batch.standardError;

    const std::string typedResult = ReadFileBytes(typedFolder / "SONUC.TXT");
    // Keeps the comparison from passing on two empty results.
    EXPECT_FALSE(typedResult.empty());
    EXPECT_EQ(ReadFileBytes(batchFolder / "SONUC.TXT"), typedResult);
}

// Test names come from the case names, which must therefore be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramSameAnswersTest, ::testing::ValuesIn(Cases()),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo::testing
