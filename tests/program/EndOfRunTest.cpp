#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/SevenScores.h"
#include "support/TestFolders.h"
#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"

namespace delkamo::testing {
namespace {

const std::string OldResult = "an older result\r\n";

// The seven scores, whose accepted proposal gives each of them a letter of its own.
const int ClassSize = static_cast<int>(SevenScores.size());

std::string StudentLine(int number) {
    char line[64];
    std::snprintf(line, sizeof line, "  %3d       %3.0f        %s", number,
                  SevenScores[number - 1], SevenScoresProposedLetters[number - 1].c_str());
    return line;
}

// A class in a folder with an older result file; the teacher accepts the
// proposed limits and the end-of-run message appears.
class ProgramEndOfRunTest : public ::testing::Test {
protected:
    ProgramEndOfRunTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", SevenScoresFile);
        folder.Write("SONUC.TXT", OldResult);
    }

    std::optional<Window> AcceptAndWaitForEndMessage(ProgramProcess& program) {
        const std::optional<Window> question = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
        if (!question) return std::nullopt;
        // The answer field opens with its default "H" selected: typing replaces it.
        if (!program.Type(*question, "E") || !program.Press(*question, "Return")) {
            return std::nullopt;
        }
        return program.WaitForWindow("^PROGRAM SONU$");
    }

    std::string Result() const { return ReadFileBytes(folder.path / "SONUC.TXT"); }

    TempFolder folder;
};

TEST_F(ProgramEndOfRunTest, KilledWhileTheEndMessageIsShownLeavesTheOlderResultFile) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> endMessage = AcceptAndWaitForEndMessage(program);
    ASSERT_TRUE(endMessage) << program.Situation();

    program.Kill();
    EXPECT_EQ(program.WaitForEnd(), "killed by signal 9");
    EXPECT_EQ(Result(), OldResult);
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{})
        << "no partial or temporary file is left";
}

TEST_F(ProgramEndOfRunTest, AnsweredEndMessageLeavesTheCompleteResultFile) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> endMessage = AcceptAndWaitForEndMessage(program);
    ASSERT_TRUE(endMessage) << program.Situation();
    EXPECT_EQ(Result(), OldResult) << "the new file takes its place only after the message";

    EXPECT_TRUE(program.Press(*endMessage, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();

    const std::string result = Result();
    const auto lineEnds = std::count(result.begin(), result.end(), '\n');
    EXPECT_EQ(lineEnds, 58 + 2 * ClassSize);
    std::size_t crLineEnds = 0;
    for (auto at = result.find("\r\n"); at != std::string::npos; at = result.find("\r\n", at + 2)) {
        ++crLineEnds;
    }
    EXPECT_EQ(crLineEnds, static_cast<std::size_t>(lineEnds)) << "every line ends with CR LF";
    EXPECT_TRUE(result.ends_with("\r\n"));
    for (int number = 1; number <= ClassSize; ++number) {
        const std::string line = StudentLine(number);
        EXPECT_NE(result.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before),
              std::vector<std::string>{"SONUC.TXT (changed)"});
}

}  // namespace
}  // namespace delkamo::testing
