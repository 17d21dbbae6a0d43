#include <gtest/gtest.h>

#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// A class in a folder with an older result file; the teacher presses Ctrl+Q in a
// dialog and answers the question whether to end the run.
class ProgramEndedByTeacherTest : public ::testing::TestWithParam<const char*> {
protected:
    ProgramEndedByTeacherTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", "57\r\n63\r\n69\r\n70\r\n80\r\n85\r\n94\r\n999\r\n");
        folder.Write("SONUC.TXT", "an older result\r\n");
    }

    // Presses Ctrl+Q in the dialog with the title and moves to EVET, away from the
    // default HAYIR, and presses it.
    static void EndInDialog(ProgramProcess& program, const std::string& title) {
        const std::optional<Window> dialog = program.WaitForWindow(title);
        ASSERT_TRUE(dialog) << program.Situation();
        ASSERT_TRUE(program.Press(*dialog, "ctrl+q"));
        const std::optional<Window> question = program.WaitForWindow("^CIKIS$");
        ASSERT_TRUE(question) << program.Situation();
        ASSERT_TRUE(program.Press(*question, "shift+Tab"));
        ASSERT_TRUE(program.Press(*question, "space"));
    }

    TempFolder folder;
};

TEST_P(ProgramEndedByTeacherTest, CtrlQConfirmedEndsWithStatus2AndNothingWritten) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::string dialog = GetParam();
    if (dialog == "^PROGRAM SONU$") {
        const std::optional<Window> question = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
        ASSERT_TRUE(question) << program.Situation();
        ASSERT_TRUE(program.Type(*question, "E"));
        ASSERT_TRUE(program.Press(*question, "Return"));
    }
    EndInDialog(program, dialog);

    EXPECT_EQ(program.WaitForEnd(), "exited with status 2") << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// The first question of the run, and the end-of-run message shown before the result
// file replaces the older one.
INSTANTIATE_TEST_SUITE_P(Dialogs, ProgramEndedByTeacherTest,
                         ::testing::Values("^E/e=>Evet, Enter=>Hayir $", "^PROGRAM SONU$"));

}  // namespace
}  // namespace delkamo::testing
