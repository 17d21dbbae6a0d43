#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"
#include "program/VirtualDisplay.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// What a window manager sends to a window when its close button is clicked.
bool SendCloseRequest(const Window& window) {
    xcb_connection_t* connection = xcb_connect(VirtualDisplay::Name().c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(std::stoul(window.id));
    request.type = Atom(connection, "WM_PROTOCOLS");
    request.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    request.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t cookie =
        xcb_send_event_checked(connection, 0, request.window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&request));
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return sent;
}

// Waits until no visible window of the program has the title; false when the wait
// limit passes first.
bool WaitUntilClosed(const ProgramProcess& program, const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WaitLimitSeconds);
    for (; std::chrono::steady_clock::now() < deadline; PauseBetweenPolls()) {
        const std::vector<Window> windows = program.VisibleWindows();
        if (std::none_of(windows.begin(), windows.end(),
                         [&](const Window& window) { return window.name == title; })) {
            return true;
        }
    }
    return false;
}

// A class in a folder with an older result file; the teacher presses Ctrl+Q in a
// dialog and answers the question whether to end the run.
class ProgramEndedByTeacherTest : public ::testing::Test {
protected:
    ProgramEndedByTeacherTest() {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", SevenScoresFile);
        folder.Write("SONUC.TXT", "an older result\r\n");
    }

    // Presses Ctrl+Q in the dialog with the title, then EVET in the question.
    static void EndInDialog(ProgramProcess& program, const std::string& title) {
        const std::optional<Window> dialog = program.WaitForWindow(title);
        ASSERT_TRUE(dialog) << program.Situation();
        ASSERT_TRUE(program.Press(*dialog, "ctrl+q"));
        AnswerYes(program);
    }

    // Moves from the default HAYIR to EVET and presses it.
    static void AnswerYes(ProgramProcess& program) {
        const std::optional<Window> question = program.WaitForWindow("^CIKIS$");
        ASSERT_TRUE(question) << program.Situation();
        ASSERT_TRUE(program.Press(*question, "shift+Tab"));
        ASSERT_TRUE(program.Press(*question, "space"));
    }

    TempFolder folder;
};

TEST_F(ProgramEndedByTeacherTest, CtrlQConfirmedEndsWithStatus2AndNothingWritten) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    EndInDialog(program, "^E/e=>Evet, Enter=>Hayir $");

    EXPECT_EQ(program.WaitForEnd(), "exited with status 2") << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

TEST_F(ProgramEndedByTeacherTest, ClosingAMainWindowWhileADialogWaitsEndsWithStatus2) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    ASSERT_TRUE(program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $")) << program.Situation();
    const std::optional<Window> chart = program.WaitForWindow("^BASLANGIC NOT DAGILIMI$");
    ASSERT_TRUE(chart) << program.Situation();
    ASSERT_TRUE(SendCloseRequest(*chart));
    AnswerYes(program);

    EXPECT_EQ(program.WaitForEnd(), "exited with status 2") << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// The question answers to E and H as typed, as every dialog of the run does: H goes
// back to the dialog, E ends the run.
TEST_F(ProgramEndedByTeacherTest, TypingHGoesBackToTheDialogAndTypingEEndsWithStatus2) {
    const FolderSnapshot before(folder.path);
    ProgramProcess program(folder.path, ProgramProcess::User::Current);
    const std::optional<Window> dialog = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
    ASSERT_TRUE(dialog) << program.Situation();
    ASSERT_TRUE(program.Press(*dialog, "ctrl+q"));
    std::optional<Window> question = program.WaitForWindow("^CIKIS$");
    ASSERT_TRUE(question) << program.Situation();
    ASSERT_TRUE(program.Type(*question, "h"));
    ASSERT_TRUE(WaitUntilClosed(program, "CIKIS")) << program.Situation();

    ASSERT_TRUE(program.Press(*dialog, "ctrl+q"));
    question = program.WaitForWindow("^CIKIS$");
    ASSERT_TRUE(question) << program.Situation();
    ASSERT_TRUE(program.Type(*question, "e"));

    EXPECT_EQ(program.WaitForEnd(), "exited with status 2") << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

}  // namespace
}  // namespace delkamo::testing
