/*
 * Runs the whole grading program, answered through its real dialogs, in a temporary folder. The
 * folder holds a job file, the seven scores and an older result file. The tests then check the
 * dialogs' texts, defaults and places, the window captions and label texts, the written result
 * file, and the colour of the initial chart's bars.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <fstream>
#include <sstream>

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
using testing::ReadFileBytes;
using testing::SevenScoresFile;
using testing::TempFolder;

// Gives "no label" for a missing label, so a text comparison fails instead of dereferencing null.
QString LabelText(const char* window, int label) {
    const QLabel* found = FindLabel(window, label);
    return found != nullptr ? found->text() : QString("no label");
}

// The whole program in a folder with the seven scores, answered through its real dialogs.
class WholeRunTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists before inFolder uses its path.
    WholeRunTest() : inFolder(folder.path) {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", SevenScoresFile);
        // An older result is in place first, so if the file were written only after the final
        // message, the copy read while that message was open would differ from the final file.
        folder.Write("SONUC.TXT", "an older result\r\n");
    }

    TempFolder folder;
    CurrentDirectory inFolder;
    QtToolkit toolkit;
};

TEST_F(WholeRunTest, DeclineEnterLimitsAndAcceptThroughTheRealDialogs) {
    std::string resultWhileMessageOpen;
    QString workingCaptionAtChange;
    QString classAverageAtChange;
    bool chartsVisibleAtChange = false;
    // Six dialogs. The fourth is left with Escape after recording the captions, average and
    // visibility. "e" then accepts, and the last callback reads the result file while the final
    // message is open.
    DialogAnswerer answerer({
        {KeepDefault, Finish::Enter},  // "H": decline the proposal
        {"50", Finish::Enter},
        {"90", Finish::OkButton},
        {KeepDefault, Finish::Escape,
         [&] {
             workingCaptionAtChange = FindTopLevel("delkamo_3")->windowTitle();
             classAverageAtChange = LabelText("delkamo_4", 3);
             chartsVisibleAtChange =
                 FindTopLevel("delkamo_1")->isVisible() && FindTopLevel("delkamo_3")->isVisible();
         }},
        {"e", Finish::Enter},
        {KeepDefault, Finish::Enter,
         [&] { resultWhileMessageOpen = ReadFileBytes(folder.path / "SONUC.TXT"); }},
    });
    RunGrading(toolkit);

    const auto& seen = answerer.Seen();
    // Asserted, so the indexed checks below stay within the vector.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].prompt, "SIZIN ICIN UYGUN MU ? E/H <H>");
    EXPECT_EQ(seen[0].title, "E/e=>Evet, Enter=>Hayir ");
    EXPECT_EQ(seen[0].defaultText, "H");
    EXPECT_EQ(seen[1].defaultText, "20");
    EXPECT_EQ(seen[2].defaultText, "90");
    EXPECT_EQ(seen[5].title, "PROGRAM SONU");
    for (const SeenDialog& dialog : seen) {
        // Every dialog must open at the twips point 9000, 8500 converted to pixels.
        EXPECT_EQ(dialog.position, QPoint(ExpectedPixelsX(9000), ExpectedPixelsY(8500)));
    }

    EXPECT_EQ(workingCaptionAtChange, "SIZIN DEGERLERINIZ");
    EXPECT_EQ(classAverageAtChange, "SINIF ORTALAMASI =   2.57");
    EXPECT_TRUE(chartsVisibleAtChange);
    EXPECT_EQ(resultWhileMessageOpen, ReadFileBytes(folder.path / "SONUC.TXT"))
        << "the message that says the results were written appears once they are in place";

    for (const char* name : {"delkamo_1", "delkamo_2", "delkamo_3", "delkamo_4"}) {
        EXPECT_FALSE(FindTopLevel(name)->isVisible()) << name;
    }
    EXPECT_EQ(FindTopLevel("delkamo_1")->windowTitle(), "BASLANGIC NOT DAGILIMI");
    EXPECT_EQ(FindTopLevel("delkamo_2")->windowTitle(), "BASLANGIC STANDART DEGERLERI");
    EXPECT_EQ(FindTopLevel("delkamo_4")->windowTitle(), "YENI NOT SINIRLARI");
    EXPECT_EQ(LabelText("delkamo_2", 1), "SINIF ORTALAMASI =  74.00  ( 2.14)");
    EXPECT_EQ(LabelText("delkamo_2", 13), " F ---   1 KISI");
    EXPECT_EQ(LabelText("delkamo_4", 5), "AA =  90.00  (TOPLAM  1 KISI)");
    EXPECT_EQ(LabelText("delkamo_4", 11), "DC =>   2  KISI   56.667=<..<= 63.333");

    const std::string result = ReadFileBytes(folder.path / "SONUC.TXT");
    EXPECT_NE(result.find("     DC =>      2     56.667=<..<= 63.333\r\n"), std::string::npos);
    EXPECT_NE(result.find("     SINIF ORTALAMASI= 2.57\r\n"), std::string::npos);
    // Expects 58 + 2 × 7 = 72 line ends in the result file.
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 58 + 2 * 7);
}

TEST_F(WholeRunTest, TheInitialChartShowsItsBarsInBlue) {
    QImage initialChart;
    // The first answer captures delkamo_1 as an image in logical pixels. The second closes its
    // dialog.
    DialogAnswerer answerer({
        {"E", Finish::Enter, [&] { initialChart = Rendered(*FindTopLevel("delkamo_1")); }},
        {KeepDefault, Finish::Close},
    });
    RunGrading(toolkit);
    ASSERT_FALSE(initialChart.isNull());
    // Counts AA to F: 1, 1, 1, 0, 1, 1, 1, 1 on a scale from 0 to 10 across the window.
    const int width = initialChart.width();
    const int height = initialChart.height();
    for (int band = 1; band <= 8; ++band) {
        // Samples the middle of each band on a scale of ten. For a width of 312, band 1 gives
        // qRound(1.5 × 31.2) = 47.
        const int x = qRound((band + 0.5) * width / 10.0);
        // A strip three pixels wide from 1.5/7 of the height down for 4/7 of it. For a height of
        // 213 it starts at 46 and is 122 tall.
        const QRect aboveBaseLine(x - 1, qRound(1.5 * height / 7.0), 3, qRound(4 * height / 7.0));
        const int blue = CountBluePixels(initialChart, aboveBaseLine);
        if (band == 4) {
            // The empty CB bar has only the hatch lines around it, none at its own place.
            EXPECT_EQ(blue, 0) << "band " << band;
        } else {
            // More blue pixels than the strip is high, i.e. more than a single column's worth.
            EXPECT_GT(blue, aboveBaseLine.height()) << "band " << band;
        }
    }
}

}  // namespace
}  // namespace delkamo
