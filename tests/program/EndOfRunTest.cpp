/*
 * Runs the program as a process that shows windows, answers its question, and checks the result
 * file both while the end message is shown and after the program ends. The fixture's folder holds
 * a job file, the seven scores and an older result, and AcceptAndWaitForEndMessage accepts the
 * proposed limits and waits for the end message. Other tests cut the run short with a kill, make
 * the write fail with a file size limit smaller than the report, or give the old result a mode or
 * a symbolic link that the replacement must keep. FolderSnapshot confirms that nothing else
 * appears beside the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <ostream>

#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// Its content is distinct, so a test can tell whether the older file was replaced or kept.
const std::string OldResult = "an older result\r\n";

// The seven scores, whose accepted proposal gives each of them a letter of its own.
const int ClassSize = static_cast<int>(SevenScores.size());

// number is 1-based and indexes SevenScores and SevenScoresProposedLetters at number - 1. The
// score is printed with no decimals in a field three characters wide, as a result row shows it.
std::string StudentLine(int number) {
    char line[64];
    std::snprintf(line, sizeof line, "  %3d       %3.0f        %s", number, SevenScores[number - 1],
                  SevenScoresProposedLetters[number - 1].c_str());
    return line;
}

// A class in a folder with an older result file; the teacher accepts the
// proposed limits and the end-of-run message appears.
class ProgramEndOfRunTest : public ::testing::Test {
protected:
    ProgramEndOfRunTest() {
        // The job file names NOTLAR.TXT and SONUC.TXT, which are written beside it.
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", SevenScoresFile);
        folder.Write("SONUC.TXT", OldResult);
    }

    std::optional<Window> AcceptAndWaitForEndMessage(ProgramProcess& program) {
        // The pattern is anchored at both ends, so only a window named exactly with that question
        // matches.
        const std::optional<Window> question = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
        if (!question) return std::nullopt;
        // The answer field opens with its default "H" selected: typing replaces it.
        if (!program.Type(*question, "E") || !program.Press(*question, "Return")) {
            return std::nullopt;
        }
        // Returning nullopt at any step lets the caller print program.Situation() for whichever
        // step failed.
        return program.WaitForWindow("^PROGRAM SONU$");
    }

    std::string Result() const { return ReadFileBytes(folder.path / "SONUC.TXT"); }

    TempFolder folder;
};

// The result file holds every student's line, the band table and the closing notice,
// every line ended with CR LF.
void ExpectCompleteResult(const std::string& result) {
    const auto lineEnds = std::count(result.begin(), result.end(), '\n');
    // There are 58 fixed line ends plus two for each student, which makes 72 for seven students.
    EXPECT_EQ(lineEnds, 58 + 2 * ClassSize);
    std::size_t crLineEnds = 0;
    // Each CR LF pair is counted once, so equal counts mean that no line ends in a bare LF.
    for (auto at = result.find("\r\n"); at != std::string::npos; at = result.find("\r\n", at + 2)) {
        ++crLineEnds;
    }
    EXPECT_EQ(crLineEnds, static_cast<std::size_t>(lineEnds)) << "every line ends with CR LF";
    EXPECT_TRUE(result.ends_with("\r\n"));
    for (int number = 1; number <= ClassSize; ++number) {
        const std::string line = StudentLine(number);
        // The CR LF on both sides makes the student line match as a whole line rather than as part
        // of a longer one.
        EXPECT_NE(result.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
}

// The message says the results were written: by then they are complete in their place,
// so a run killed while it is shown leaves the new file and nothing else.
TEST_F(ProgramEndOfRunTest, KilledWhileTheEndMessageIsShownLeavesTheCompleteResultFile) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> endMessage = AcceptAndWaitForEndMessage(program);
    ASSERT_TRUE(endMessage) << program.Situation();

    // Kill sends signal 9, so the program has no chance to finish or clean up after this point.
    program.Kill();
    EXPECT_EQ(program.WaitForEnd(), "killed by signal 9");
    ExpectCompleteResult(Result());
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before),
              std::vector<std::string>{"SONUC.TXT (changed)"})
        << "no partial or temporary file is left";
}

TEST_F(ProgramEndOfRunTest, AnsweredEndMessageLeavesTheCompleteResultFile) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> endMessage = AcceptAndWaitForEndMessage(program);
    ASSERT_TRUE(endMessage) << program.Situation();
    // The file is already complete while the message waits for an answer, and it must still be
    // complete after the program exits.
    ExpectCompleteResult(Result());

    EXPECT_TRUE(program.Press(*endMessage, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();
    ExpectCompleteResult(Result());
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before),
              std::vector<std::string>{"SONUC.TXT (changed)"});
}

// A write that fails, as on a full disk, is reported as a failure only, never after
// the message that says the results were written.
TEST_F(ProgramEndOfRunTest, AFailedWriteShowsOnlyTheFailureAndLeavesTheOlderResultFile) {
    const FolderSnapshot before(folder.path);
    // This is passed as the process's file size limit and is below the report's size, so writing
    // the result fails.
    constexpr long SmallerThanTheReport = 1000;
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {}, SmallerThanTheReport);
    const std::optional<Window> question = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
    ASSERT_TRUE(question) << program.Situation();
    ASSERT_TRUE(program.Type(*question, "E") && program.Press(*question, "Return"));

    // Either window ends the wait, so a run that reaches the end message instead fails on the name
    // check below rather than timing out.
    const std::optional<Window> failureBox = program.WaitForWindow("^HATA$|^PROGRAM SONU$");
    ASSERT_TRUE(failureBox) << program.Situation();
    EXPECT_EQ(failureBox->name, "HATA");
    EXPECT_TRUE(program.Press(*failureBox, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");
    EXPECT_NE(program.StandardError().find(
                  "delkamo: SONUC DOSYASI YAZILAMADI: SONUC.TXT (DOSYA BOYUTU SINIRI ASILDI)"),
              std::string::npos)
        << program.StandardError();
    // The older result is left byte for byte.
    EXPECT_EQ(Result(), OldResult);
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{})
        << "no partial or temporary file is left";
}

struct KeptCase {
    std::string name;
    // Sets up what the teacher set on the older result file; returns the file the
    // result must end up in.
    std::function<fs::path(const TempFolder& folder, const fs::path& shared)> prepare;
    // The permissions the target must have after the run.
    fs::perms mode;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const KeptCase& kept, std::ostream* out) {
    *out << kept.name;
}

fs::path WithMode(const TempFolder& folder, fs::perms mode) {
    fs::permissions(folder.path / "SONUC.TXT", mode);
    return folder.path / "SONUC.TXT";
}

constexpr fs::perms OwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms GroupRead = fs::perms::group_read;

class ProgramKeepsWhatTheTeacherSetTest : public ProgramEndOfRunTest,
                                          public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ProgramKeepsWhatTheTeacherSetTest, OnTheResultFileItReplaces) {
    const KeptCase& kept = GetParam();
    // A second temporary folder, used only by the link case; the other cases ignore it.
    TempFolder shared;
    const fs::path target = kept.prepare(folder, shared.path);
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> endMessage = AcceptAndWaitForEndMessage(program);
    ASSERT_TRUE(endMessage) << program.Situation();
    EXPECT_TRUE(program.Press(*endMessage, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();

    ExpectCompleteResult(ReadFileBytes(target));
    EXPECT_EQ(fs::status(target).permissions(), kept.mode);
    // Only the link case returns a target outside the test folder.
    const bool throughLink = target.parent_path() == shared.path;
    EXPECT_EQ(
        FolderSnapshot(folder.path).ChangedSince(before),
        throughLink ? std::vector<std::string>{} : std::vector<std::string>{"SONUC.TXT (changed)"})
        << "the link stays as it was and nothing is left beside it";
    if (throughLink) {
        EXPECT_EQ(fs::read_symlink(folder.path / "SONUC.TXT"), target);
        // There must be exactly one entry, the linked file itself, so no temporary file was left
        // in the shared folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(shared.path), fs::directory_iterator()), 1)
            << "nothing is left beside the file the link leads to";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramKeepsWhatTheTeacherSetTest,
    ::testing::Values(KeptCase{"Mode0600",
                               [](const TempFolder& folder, const fs::path&) {
                                   return WithMode(folder, OwnerReadWrite);
                               },
                               OwnerReadWrite},
                      KeptCase{"Mode0640",
                               [](const TempFolder& folder, const fs::path&) {
                                   return WithMode(folder, OwnerReadWrite | GroupRead);
                               },
                               OwnerReadWrite | GroupRead},
                      KeptCase{"LinkToASharedFolder",
                               [](const TempFolder& folder, const fs::path& shared) {
                                   // The older result moves into the shared folder with mode 0640,
                                   // and SONUC.TXT becomes a symbolic link to it, so the new
                                   // result has to reach the linked file.
                                   fs::path target = shared / "ortak.txt";
                                   fs::rename(folder.path / "SONUC.TXT", target);
                                   fs::permissions(target, OwnerReadWrite | GroupRead);
                                   fs::create_symlink(target, folder.path / "SONUC.TXT");
                                   return target;
                               },
                               OwnerReadWrite | GroupRead}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo::testing
