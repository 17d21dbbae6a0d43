/*
 * Checks how a grading run ends early. Ctrl+Q in any input dialog, or a window-manager close of a
 * main window, asks one fixed question; a Yes throws EndedByUser before any result is written,
 * while a No lets the run go on. Each test grades the seven-score class in a temporary folder that
 * holds an older result file. DialogAnswerer scripts the input dialogs and QuestionAnswerer
 * scripts the replies to the question. The last test calls ConfirmEndOfRun on its own to check
 * which keys end the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <set>

#include "DialogAnswerer.h"
#include "Failure.h"
#include "QuestionAnswerer.h"
#include "WidgetProbes.h"
#include "qt/EndRunQuestion.h"
#include "qt/QtToolkit.h"
#include "run/RunGrading.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CurrentDirectory;
using testing::JobFileText;
using testing::ReadFileBytes;
using testing::SevenScoresFile;
using testing::TempFolder;

const std::string OldResult = "an older result\r\n";
const std::string TheQuestion =
    "CIKIS: PROGRAMDAN CIKILSIN MI? SINIRLAR KABUL EDILMEDIKCE SONUC DOSYASI YAZILMAZ.";

// A class in a folder with an older result file, graded through the real dialogs.
class QtEndRunTest : public ::testing::Test {
protected:
    // folder is declared before inFolder, so its path exists when the directory is changed, and
    // the toolkit is built only after the switch. Destruction runs in the reverse order.
    QtEndRunTest() : inFolder(folder.path) {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", SevenScoresFile);
        folder.Write("SONUC.TXT", OldResult);
    }

    std::set<std::string> FolderContents() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The older result must survive byte for byte, and the folder must hold only the three files
    // written here.
    void ExpectNothingWritten() const {
        EXPECT_EQ(ReadFileBytes(folder.path / "SONUC.TXT"), OldResult);
        EXPECT_EQ(FolderContents(),
                  (std::set<std::string>{"DELKAMO.TSK", "NOTLAR.TXT", "SONUC.TXT"}))
            << "no partial or temporary file is left";
    }

    TempFolder folder;
    CurrentDirectory inFolder;
    QtToolkit toolkit;
};

// A close request through the window manager, as its close button sends it.
void CloseThroughTheWindowManager(const char* windowName) {
    QWidget* window = FindTopLevel(windowName);
    ASSERT_NE(window, nullptr) << windowName;
    ASSERT_NE(window->windowHandle(), nullptr) << windowName;
    window->windowHandle()->close();
}

void PressCtrlQInTheOpenDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    PressCtrlQ(*dialog);
}

struct CtrlQCase {
    const char* dialog;
    std::vector<ScriptedAnswer> answersBefore;
};

const ScriptedAnswer Decline{KeepDefault, Finish::Enter};

TEST_F(QtEndRunTest, CtrlQConfirmedInAnyDialogEndsTheRunWithNothingWritten) {
    // Each case answers the dialogs before the named one and then presses Ctrl+Q there; Decline
    // keeps each default and confirms it.
    const CtrlQCase cases[] = {
        {"the acceptance question", {}},
        {"the F limit", {Decline}},
        {"the change question", {Decline, {"50", Finish::Enter}, {"90", Finish::Enter}}},
        {"a letter limit", {Decline, {"50"}, {"90"}, {"E"}}},
    };
    for (const CtrlQCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::vector<ScriptedAnswer> script = c.answersBefore;
        script.push_back({KeepDefault, Finish::CtrlQ});
        DialogAnswerer answerer(script);
        QuestionAnswerer questions({Reply::Yes});
        // The run must leave by the exception rather than by returning, and every scripted answer,
        // the Ctrl+Q one included, must have been used.
        EXPECT_THROW(RunGrading(toolkit), EndedByUser);
        EXPECT_EQ(questions.Asked(), std::vector<std::string>{TheQuestion});
        EXPECT_EQ(answerer.Seen().size(), script.size());
        ExpectNothingWritten();
    }
}

TEST_F(QtEndRunTest, CtrlQConfirmedAtTheClosingMessageKeepsTheWrittenResult) {
    DialogAnswerer answerer({{"E", Finish::Enter}, {KeepDefault, Finish::CtrlQ}});
    QuestionAnswerer questions({Reply::Yes});
    // Here the E accepts the proposal, so the result is written first; after Ctrl+Q at the closing
    // message, the test expects RunGrading to return normally rather than throw.
    const GradingState state = RunGrading(toolkit);

    EXPECT_EQ(questions.Asked(), std::vector<std::string>{TheQuestion});
    const std::string result = ReadFileBytes(folder.path / "SONUC.TXT");
    // The result file has 58 lines plus two per score; for the seven scores that is 72.
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 58 + 2 * state.read.scores.N());
    for (const char* name : {"delkamo_1", "delkamo_2"}) {
        ASSERT_NE(FindTopLevel(name), nullptr) << name;
        EXPECT_FALSE(FindTopLevel(name)->isVisible()) << name << " is hidden at the end as ever";
    }
}

TEST_F(QtEndRunTest, ClosingAMainWindowWhileADialogWaitsAsksAndOnYesEndsTheRun) {
    for (const char* window : {"delkamo_1", "delkamo_2", "delkamo_3", "delkamo_4"}) {
        SCOPED_TRACE(window);
        // Finish::Nothing leaves the change question open while the callback closes the window.
        DialogAnswerer answerer({Decline, {"50"}, {"90"}, {KeepDefault, Finish::Nothing, [window] {
                                                               CloseThroughTheWindowManager(window);
                                                           }}});
        QuestionAnswerer questions({Reply::Yes});
        EXPECT_THROW(RunGrading(toolkit), EndedByUser);
        EXPECT_EQ(questions.Asked(), std::vector<std::string>{TheQuestion});
        ExpectNothingWritten();
    }
}

TEST_F(QtEndRunTest, DecliningTheQuestionLeavesTheDialogAndTheWindowsAsTheyWere) {
    bool closedWindowStillShown = false;
    std::string typedAfterDeclining;
    // Ctrl+Q is pressed with E already typed; after the No, Enter submits that E, which accepts
    // the proposal.
    DialogAnswerer answerer({
        {"E", Finish::Enter, [] { PressCtrlQInTheOpenDialog(); }},
        {KeepDefault, Finish::Enter,
         [&] {
             CloseThroughTheWindowManager("delkamo_1");
             closedWindowStillShown = FindTopLevel("delkamo_1")->isVisible();
         }},
    });
    // Two No replies: one for the Ctrl+Q and one for closing delkamo_1 at the closing message.
    QuestionAnswerer questions({Reply::No, Reply::No});
    RunGrading(toolkit);

    EXPECT_EQ(questions.Asked(), (std::vector<std::string>{TheQuestion, TheQuestion}));
    // A declined close must leave delkamo_1 shown.
    EXPECT_TRUE(closedWindowStillShown);
    EXPECT_NE(ReadFileBytes(folder.path / "SONUC.TXT"), OldResult)
        << "the typed E went on to accept the proposal";
}

// E and H answer as everywhere else in the program, with or without Shift; HAYIR
// stays the answer to Return and Escape.
TEST(QtEndRunQuestionTest, TheKeysEAndHAnswerItAndNoStaysTheDefault) {
    const struct {
        const char* typed;
        Reply reply;
        bool ends;
    } cases[] = {
        {"e", Reply::KeyE, true},         {"E", Reply::KeyShiftE, true},
        {"h", Reply::KeyH, false},        {"Return", Reply::Return, false},
        {"Escape", Reply::Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QuestionAnswerer questions({c.reply});
        // Only e and E return true; h, Return and Escape all give false, and each case must ask
        // the question exactly once.
        EXPECT_EQ(ConfirmEndOfRun(nullptr), c.ends);
        EXPECT_EQ(questions.Asked(), std::vector<std::string>{TheQuestion});
    }
}

}  // namespace
}  // namespace delkamo
