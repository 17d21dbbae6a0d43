/*
 * Checks that a BatchAnswers built from the answers DialogueAnswers derives from a BatchChoice
 * drives RunGrading to the same state and result file bytes as a CallLogToolkit typing those
 * answers. Each case first compares the derived answers with the expected typed sequence. It then
 * grades the same class twice in one temporary folder, deleting the result file between the runs.
 * A separate test shows that a batch which runs out of answers throws std::logic_error before any
 * result file exists.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Failure.h"
#include "run/BatchAnswers.h"
#include "run/RunGrading.h"
#include "support/CallLogToolkit.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::JobFileText;
using testing::ReadFileBytes;
using testing::TempFolder;

// name labels the generated test and its printout; choice is what the batch is built from.
struct BatchCase {
    const char* name;
    BatchChoice choice;
    std::vector<std::string> typed;  // what a teacher types for the same choice, Enter at the end
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

// A class in a folder of its own; runs find it through the job file's path, not
// through the current directory.
class BatchAnswersTest : public ::testing::TestWithParam<BatchCase> {
protected:
    BatchAnswersTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", testing::SevenScoresFile);
    }

    RunSettings Settings() const {
        // The job file is given by full path, so NOTLAR.TXT is found beside it whatever the
        // current directory is.
        return {.jobFile = folder.path / "DELKAMO.TSK", .excludeBelow = std::nullopt};
    }

    TempFolder folder;
};

TEST_P(BatchAnswersTest, WritesWhatTheSameTypedAnswersWrite) {
    const BatchCase& c = GetParam();
    EXPECT_EQ(DialogueAnswers(c.choice), c.typed);

    CallLogToolkit typing;
    typing.answers.assign(c.typed.begin(), c.typed.end());
    const GradingState typed = RunGrading(typing, Settings());
    const std::string typedResult = ReadFileBytes(folder.path / "SONUC.TXT");
    // Removed so the batch run has to write its own result file for the byte comparison.
    std::filesystem::remove(folder.path / "SONUC.TXT");

    BatchAnswers batch(DialogueAnswers(c.choice));
    const GradingState answered = RunGrading(batch, Settings());
    // Every queued answer was asked for; answers left over would fail here.
    EXPECT_TRUE(batch.AllAnswered());
    EXPECT_EQ(answered.table.entries, typed.table.entries);
    EXPECT_EQ(answered.counts, typed.counts);
    EXPECT_EQ(answered.initialCounts, typed.initialCounts);
    EXPECT_EQ(ReadFileBytes(folder.path / "SONUC.TXT"), typedResult);
}

// In the typed sequences H declines and E accepts. The answer after the two limits is H without
// letter limits and E before the seven of them. The fractional case keeps a leading blank and
// exponent form, so the batch must pass limit text on exactly as typed.
INSTANTIATE_TEST_SUITE_P(
    Choices, BatchAnswersTest,
    ::testing::Values(BatchCase{"Accept", {}, {"E", ""}},
                      BatchCase{"Limits",
                                {.limits = {"50", "90"}, .letterLimits = {}},
                                {"H", "50", "90", "H", "E", ""}},
                      BatchCase{"FractionalLimits",
                                {.limits = {" 62.5", "8.75E1"}, .letterLimits = {}},
                                {"H", " 62.5", "8.75E1", "H", "E", ""}},
                      BatchCase{"LetterLimitsWithZerosThatKeepEntries",
                                {.limits = {"50", "90"},
                                 .letterLimits = {"0", "85", "0", "0", "65.5", "0", "55"}},
                                {"H", "50", "90", "E", "0", "85", "0", "0", "65.5", "0", "55", "H",
                                 "E", ""}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(BatchAnswers, RefusesADialogueLongerThanItsAnswers) {
    TempFolder folder;
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", "57\r\n63\r\n999\r\n");
    // Declining without limits would ask for them, and then ask again without end.
    BatchAnswers batch({"H"});
    EXPECT_THROW(
        RunGrading(batch, {.jobFile = folder.path / "DELKAMO.TSK", .excludeBelow = std::nullopt}),
        std::logic_error);
    // The refused run leaves no result file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "SONUC.TXT"));
}

}  // namespace
}  // namespace delkamo
