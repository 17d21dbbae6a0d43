/*
 * Checks what Qt's accessibility layer reports for the program's widgets. An input dialog's answer
 * field must be named by its prompt. After a scripted grading run, the two chart windows must
 * describe their bar counts and a boundary panel label must read exactly as shown. Values are
 * captured inside DialogAnswerer callbacks while a dialog is still open, and they are compared
 * after the run returns.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "DialogAnswerer.h"
#include "WidgetProbes.h"
#include "qt/QtToolkit.h"
#include "run/RunGrading.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CurrentDirectory;
using testing::JobFileText;
using testing::SevenScoresFile;
using testing::TempFolder;

// What a screen reader is told about the object.
QString Accessible(QObject* object, QAccessible::Text text) {
    // A missing interface yields a marker string instead of a null dereference, so the expectation
    // fails with a readable value.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(text) : QString("not accessible");
}

TEST(QtAccessibilityTest, TheAnswerFieldIsNamedByItsPrompt) {
    QtToolkit toolkit;
    QString fieldName;
    DialogAnswerer answerer(
        {{KeepDefault, Finish::Enter, [&] {
              // The callback looks the field up through activeModalWidget, so it relies on the
              // input dialog still being the open modal widget.
              auto* field = QApplication::activeModalWidget()->findChild<QLineEdit*>("answer");
              fieldName = Accessible(field, QAccessible::Name);
          }}});
    toolkit.InputDialog("BELIRLEDIGINIZ  F SINIRINI GIRIN", "F SINIRI", "20", 9000, 8500);
    EXPECT_EQ(fieldName, "BELIRLEDIGINIZ  F SINIRINI GIRIN");
}

// A run in a folder with the seven scores 57, 63, 69, 70, 80, 85, 94 up to the change
// question after the limits 50 and 90, where all four windows show.
TEST(QtAccessibilityTest, ChartsDescribeTheirCountsAndLabelsReadAsTheyShow) {
    TempFolder folder;
    CurrentDirectory inFolder(folder.path);
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", SevenScoresFile);
    QtToolkit toolkit;
    QString initialChart;
    QString workingChart;
    QString panelRow;
    DialogAnswerer answerer({
        {KeepDefault, Finish::Enter},
        {"50", Finish::Enter},
        {"90", Finish::Enter},
        {KeepDefault, Finish::Enter,
         [&] {
             // All three values are captured here, before the E and the closing answer, so later
             // steps of the run cannot change them.
             initialChart = Accessible(FindTopLevel("delkamo_1"), QAccessible::Description);
             workingChart = Accessible(FindTopLevel("delkamo_3"), QAccessible::Description);
             panelRow = Accessible(FindLabel("delkamo_4", 11), QAccessible::Name);
         }},
        {"E", Finish::Enter},
        {KeepDefault, Finish::Enter},
    });
    RunGrading(toolkit);

    EXPECT_EQ(initialChart,
              "AA: 1 KISI, BA: 1 KISI, BB: 1 KISI, CB: 0 KISI, CC: 1 KISI, DC: 1 KISI, DD: 1 "
              "KISI, F: 1 KISI");
    EXPECT_EQ(workingChart,
              "AA: 1 KISI, BA: 1 KISI, BB: 1 KISI, CB: 1 KISI, CC: 1 KISI, DC: 2 KISI, DD: 0 "
              "KISI, F: 0 KISI");
    // DC spans 56.667 to 63.333, which is 50 plus one and two sixths of 40, and so holds 57 and
    // 63. Each chart's counts add up to the seven scores.
    EXPECT_EQ(panelRow, "DC =>   2  KISI   56.667=<..<= 63.333");
}

}  // namespace
}  // namespace delkamo
