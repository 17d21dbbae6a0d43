/*
 * Runs the grading with explicit RunSettings instead of the current directory. One fixture puts a
 * job file of another name beside the folders its relative paths lead into, and checks that reads,
 * writes and error messages use those paths as the job file writes them. The other fixture checks
 * excludeBelow: scores under the cut are left out of the mean and standard deviation that drive
 * the proposal, yet every score still gets a letter. BatchAnswers supplies the scripted answers
 * "E" and "".
 */
#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "run/BatchAnswers.h"
#include "run/RunGrading.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::JobFileText;
using testing::ReadFileBytes;
using testing::TempFolder;

// Turns the outcome into a string: the failure text, or "no failure" when the run completes, so
// that tests can compare messages directly.
std::string FailureOf(const RunSettings& settings) {
    BatchAnswers toolkit({"E", ""});
    try {
        RunGrading(toolkit, settings);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// A job file of another name beside the folders its relative paths lead into.
class JobFileElsewhereTest : public ::testing::Test {
protected:
    // The current directory is not changed, so the run can only find the files through the job
    // file's own folder.
    JobFileElsewhereTest() {
        std::filesystem::create_directories(folder.path / "sinav");
        std::filesystem::create_directories(folder.path / "sonuc");
        folder.Write("fizik-2026.tsk", JobFileText("sinav/NOTLAR.TXT", "sonuc/SONUC.TXT"));
        folder.Write("sinav/NOTLAR.TXT", testing::SevenScoresFile);
    }

    RunSettings Settings() const {
        return {.jobFile = folder.path / "fizik-2026.tsk", .excludeBelow = std::nullopt};
    }

    TempFolder folder;
};

TEST_F(JobFileElsewhereTest, ReadsAndWritesThroughThePathsOfTheJobFileFromItsFolder) {
    BatchAnswers toolkit({"E", ""});
    const GradingState state = RunGrading(toolkit, Settings());
    // The paths are stored as written in the job file, not resolved against its folder.
    EXPECT_EQ(state.paths.scoreFilePath, "sinav/NOTLAR.TXT");
    EXPECT_EQ(state.paths.resultFilePath, "sonuc/SONUC.TXT");
    EXPECT_EQ(state.read.scores.N(), 7);
    EXPECT_NE(ReadFileBytes(folder.path / "sonuc/SONUC.TXT").find("SINIF ORTALAMASI= 2.14"),
              std::string::npos);
}

TEST_F(JobFileElsewhereTest, NamesThePathsAsTheJobFileWritesThem) {
    std::filesystem::remove(folder.path / "sinav/NOTLAR.TXT");
    EXPECT_EQ(FailureOf(Settings()), "NOT DOSYASI BULUNAMADI: sinav/NOTLAR.TXT");

    // Restores a valid score file, holding 57 and the end marker 999, so that the next failure
    // comes from the result folder. The sonuc folder is still empty, so remove can delete it.
    folder.Write("sinav/NOTLAR.TXT", "57\r\n999\r\n");
    std::filesystem::remove(folder.path / "sonuc");
    EXPECT_EQ(FailureOf(Settings()),
              "SONUC DOSYASI YAZILAMADI: sonuc/SONUC.TXT (KLASOR BULUNAMADI)");
}

// Two absentees written as 0 among the seven scores 57 .. 94.
class ExcludeBelowTest : public ::testing::Test {
protected:
    ExcludeBelowTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        // Eight scores and the end marker 999; the two zeros are the absentees, and "69,70" uses a
        // decimal comma.
        folder.Write("NOTLAR.TXT", "0\r\n57\r\n63\r\n69,70\r\n80\r\n0\r\n85\r\n94\r\n999\r\n");
    }

    RunSettings Settings(std::optional<double> excludeBelow) const {
        return {.jobFile = folder.path / "DELKAMO.TSK", .excludeBelow = excludeBelow};
    }

    TempFolder folder;
};

TEST_F(ExcludeBelowTest, ProposesFromTheScoresAtOrAboveTheCutAndLettersEveryScore) {
    BatchAnswers batch({"E", ""});
    // With the cut at 1 the two zeros are left out. The remaining seven scores give mean 74 and
    // deviation 12, so the proposed limits are 74 - 12 = 62 and 74 + 12 = 86. N still counts all 8
    // scores plus the end marker, and the zeros get F.
    const GradingState state = RunGrading(batch, Settings(1));
    EXPECT_EQ(state.leftOut, 2);
    EXPECT_EQ(state.mean, 74);
    EXPECT_EQ(state.standardDeviation, 12);
    EXPECT_EQ(state.fLimit, 62);
    EXPECT_EQ(state.aaLimit, 86);
    EXPECT_EQ(state.read.scores.N(), 9);
    EXPECT_EQ(state.counts.C(8), 3) << "the two zeros and 57 are F";
    EXPECT_EQ(state.letters.G(1), " F");
    EXPECT_EQ(state.letters.G(7), " F");
}

TEST_F(ExcludeBelowTest, WithoutTheOptionEveryScoreCounts) {
    BatchAnswers batch({"E", ""});
    const GradingState state = RunGrading(batch, Settings(std::nullopt));
    EXPECT_EQ(state.leftOut, 0);
    // Without a cut the two zeros enter the mean, pulling it away from 74.
    EXPECT_NE(state.mean, 74);
}

TEST_F(ExcludeBelowTest, FailsWhenEveryScoreLiesBelowTheCut) {
    // A cut of 94.5 lies above the highest score, 94, which leaves nothing to average. The run
    // stops before any result file is created.
    EXPECT_EQ(FailureOf(Settings(94.5)),
              "NOT DOSYASINDAKI NOTLARIN HEPSI 94.5 DEGERININ ALTINDA, ORTALAMA HESAPLANAMIYOR: "
              "NOTLAR.TXT");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "SONUC.TXT"));
}

}  // namespace
}  // namespace delkamo
