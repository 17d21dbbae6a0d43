/*
 * Tests --choose, where the program asks for its job file in a file dialog and keeps the chosen
 * folder in a settings file. The fixture puts a job file named fizik.tsk and its scores in "ders".
 * It points XDG_CONFIG_HOME at "ayarlar", so the settings go to ayarlar/delkamo/delkamo.conf
 * instead of the user's own. The tests answer the file dialog, or cancel it, through
 * ProgramProcess, then accept the proposal and close the end box with AcceptAndEnd.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// Anchored patterns for WaitForWindow; the yes/no title keeps its trailing space so only that
// exact title matches.
const std::string ChooseTitle = "^GOREV DOSYASINI SECIN$";
const std::string YesNoTitle = "^E/e=>Evet, Enter=>Hayir $";

// A class whose job file has another name, and a settings folder of the test's own
// for the program's memory of the last folder chosen.
class ProgramChooseTest : public ::testing::Test {
protected:
    ProgramChooseTest() {
        fs::create_directory(folder.path / "ders");
        fs::create_directory(folder.path / "ayarlar");
        folder.Write("ders/fizik.tsk", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("ders/NOTLAR.TXT", SevenScoresFile);
        // The program is started later from this process and takes its environment, so this must
        // come before any ProgramProcess; 1 overwrites an existing value.
        setenv("XDG_CONFIG_HOME", (folder.path / "ayarlar").c_str(), 1);
    }
    // Unset so that later tests in the same process do not inherit this folder.
    ~ProgramChooseTest() override { unsetenv("XDG_CONFIG_HOME"); }

    // Accepts the proposal and answers the end-of-run box.
    static void AcceptAndEnd(ProgramProcess& program) {
        // An ASSERT here returns only from this helper, so the calling test keeps running and its
        // later checks may also fail.
        const std::optional<Window> question = program.WaitForWindow(YesNoTitle);
        ASSERT_TRUE(question) << program.Situation();
        ASSERT_TRUE(program.Type(*question, "E"));
        ASSERT_TRUE(program.Press(*question, "Return"));
        const std::optional<Window> endBox = program.WaitForWindow("^PROGRAM SONU$");
        ASSERT_TRUE(endBox) << program.Situation();
        ASSERT_TRUE(program.Press(*endBox, "Return"));
        EXPECT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();
    }

    // Types the job file's path into the file dialog, then accepts and ends.
    static void ChooseAndAccept(ProgramProcess& program, const fs::path& jobFile) {
        const std::optional<Window> dialog = program.WaitForWindow(ChooseTitle);
        ASSERT_TRUE(dialog) << program.Situation();
        ASSERT_TRUE(program.Type(*dialog, jobFile.string()));
        ASSERT_TRUE(program.Press(*dialog, "Return"));
        AcceptAndEnd(program);
    }

    std::string Settings() const {
        // The settings path the program uses under XDG_CONFIG_HOME.
        return ReadFileBytes(folder.path / "ayarlar/delkamo/delkamo.conf");
    }

    TempFolder folder;
};

TEST_F(ProgramChooseTest, RunsTheChosenJobFileAndRemembersItsFolder) {
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {"--choose"});
    ChooseAndAccept(program, folder.path / "ders/fizik.tsk");

    EXPECT_TRUE(fs::exists(folder.path / "ders/SONUC.TXT"));
    // The remembered folder is the job file's folder, not the file itself.
    EXPECT_NE(Settings().find("lastFolder=" + (folder.path / "ders").string()), std::string::npos)
        << Settings();
}

TEST_F(ProgramChooseTest, OpensInTheFolderLastChosen) {
    fs::create_directory(folder.path / "ayarlar/delkamo");
    // Written in the [General] group, where the first test finds lastFolder after a run.
    folder.Write("ayarlar/delkamo/delkamo.conf",
                 "[General]\nlastFolder=" + (folder.path / "ders").string() + "\n");
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {"--choose"});
    const std::optional<Window> dialog = program.WaitForWindow(ChooseTitle);
    ASSERT_TRUE(dialog) << program.Situation();
    // A bare name is taken from the folder the dialog shows.
    ASSERT_TRUE(program.Type(*dialog, "fizik.tsk"));
    ASSERT_TRUE(program.Press(*dialog, "Return"));
    AcceptAndEnd(program);
    EXPECT_TRUE(fs::exists(folder.path / "ders/SONUC.TXT"));
}

// Settings that are not a regular file are passed over: the dialog opens at once in
// the home folder, and a job file chosen there still runs.
TEST_F(ProgramChooseTest, SettingsThatAreNoFileNeitherHoldNorStopTheRun) {
    fs::create_directories(folder.path / "ayarlar/delkamo");
    // A named pipe in place of the settings file; opening it to read would wait for a writer that
    // never comes, so the run shows that the program does not block on it.
    ASSERT_EQ(mkfifo((folder.path / "ayarlar/delkamo/delkamo.conf").c_str(), 0600), 0);
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {"--choose"});
    ChooseAndAccept(program, folder.path / "ders/fizik.tsk");
    EXPECT_TRUE(fs::exists(folder.path / "ders/SONUC.TXT"));
    // The pipe is left in place rather than replaced by a regular settings file.
    EXPECT_EQ(fs::status(folder.path / "ayarlar/delkamo/delkamo.conf").type(), fs::file_type::fifo);
}

TEST_F(ProgramChooseTest, CancellingTheDialogEndsWithStatusTwoAndWritesNothing) {
    // Taken before the run, so any file the cancelled run writes or changes shows up.
    const FolderSnapshot before(folder.path / "ders");
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {"--choose"});
    const std::optional<Window> dialog = program.WaitForWindow(ChooseTitle);
    ASSERT_TRUE(dialog) << program.Situation();
    // Escape cancels the dialog, which ends the run with status 2.
    ASSERT_TRUE(program.Press(*dialog, "Escape"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 2") << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path / "ders").ChangedSince(before),
              std::vector<std::string>{});
}

TEST_F(ProgramChooseTest, WithAJobFileGivenAsksNothing) {
    // A job file after --choose skips the dialog, so the first window is the proposal question.
    ProgramProcess program(folder.path, ProgramProcess::User::Current,
                           {"--choose", (folder.path / "ders/fizik.tsk").string()});
    AcceptAndEnd(program);
    EXPECT_TRUE(fs::exists(folder.path / "ders/SONUC.TXT"));
}

}  // namespace
}  // namespace delkamo::testing
