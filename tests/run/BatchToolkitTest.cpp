/*
 * Checks that BatchToolkit, fed the answers DialogueAnswers gives for a BatchAnswers choice, makes
 * RunGrading produce the same table, counts and result file bytes as a CallLogToolkit replaying
 * the typed answers. The typed list lacks the final Enter, so the typing toolkit is given it
 * separately. The batch toolkit needs no such extra answer. A batch with too few answers throws
 * std::logic_error and writes no result file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Failure.h"
#include "run/BatchToolkit.h"
#include "run/RunGrading.h"
#include "support/CallLogToolkit.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::JobFileText;
using testing::ReadFileBytes;
using testing::TempFolder;

struct BatchCase {
    const char* name;
    BatchAnswers choice;
    // Unlike the BatchAnswers cases, this list has no trailing empty answer.
    std::vector<std::string> typed;  // what a teacher types for the same choice
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

// A class in a folder of its own; runs find it through the job file's path, not
// through the current directory.
class BatchToolkitTest : public ::testing::TestWithParam<BatchCase> {
protected:
    BatchToolkitTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        // 69,70 is written with a decimal comma, so both runs must read that score alike.
        folder.Write("NOTLAR.TXT", "57\r\n63\r\n69,70\r\n80\r\n85\r\n94\r\n999\r\n");
    }

    // Both runs go through this helper so they share the same settings and job file path.
    GradingState Run(Toolkit& toolkit) {
        return RunGrading(toolkit,
                          {.jobFile = folder.path / "DELKAMO.TSK", .excludeBelow = std::nullopt});
    }

    TempFolder folder;
};

TEST_P(BatchToolkitTest, WritesWhatTheSameTypedAnswersWrite) {
    const BatchCase& c = GetParam();
    EXPECT_EQ(DialogueAnswers(c.choice), c.typed);

    CallLogToolkit typing;
    typing.answers.assign(c.typed.begin(), c.typed.end());
    typing.answers.push_back("");  // Enter on the end-of-run box
    const GradingState typed = Run(typing);
    const std::string typedResult = ReadFileBytes(folder.path / "SONUC.TXT");
    // Deleted so the batch run's own output is what gets compared.
    std::filesystem::remove(folder.path / "SONUC.TXT");

    BatchToolkit batch(DialogueAnswers(c.choice));
    const GradingState answered = Run(batch);
    // Every answer the batch held was consumed by the dialogue.
    EXPECT_TRUE(batch.AllAnswered());
    EXPECT_EQ(answered.table.entries, typed.table.entries);
    EXPECT_EQ(answered.counts, typed.counts);
    // The result files must match byte for byte, not only in their parsed figures.
    EXPECT_EQ(ReadFileBytes(folder.path / "SONUC.TXT"), typedResult);
}

// The letter-limit case answers E after the two limits and then gives seven letter limits, some of
// them 0.
INSTANTIATE_TEST_SUITE_P(
    Choices, BatchToolkitTest,
    ::testing::Values(
        BatchCase{"Accept", {}, {"E"}},
        BatchCase{
            "Limits", {.limits = {"50", "90"}, .letterLimits = {}}, {"H", "50", "90", "H", "E"}},
        BatchCase{"FractionalLimits",
                  {.limits = {" 62.5", "8.75E1"}, .letterLimits = {}},
                  {"H", " 62.5", "8.75E1", "H", "E"}},
        BatchCase{
            "LetterLimitsWithZerosThatKeepEntries",
            {.limits = {"50", "90"}, .letterLimits = {"0", "85", "0", "0", "65.5", "0", "55"}},
            {"H", "50", "90", "E", "0", "85", "0", "0", "65.5", "0", "55", "H", "E"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(BatchToolkit, RefusesADialogueLongerThanItsAnswers) {
    TempFolder folder;
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", "57\r\n63\r\n999\r\n");
    // Declining without limits would ask for them, and then ask again without end.
    BatchToolkit batch({"H"});
    EXPECT_THROW(
        RunGrading(batch, {.jobFile = folder.path / "DELKAMO.TSK", .excludeBelow = std::nullopt}),
        std::logic_error);
    // The logic_error stops the run before the result file is written.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "SONUC.TXT"));
}

}  // namespace
}  // namespace delkamo
