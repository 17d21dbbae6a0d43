/*
 * Runs the whole grading program end to end against a scripted toolkit, in a temporary folder that
 * holds a job file and the seven-score file, then checks the result file, the dialogs asked, the
 * window calls and the panel labels. The fixture writes the files and makes that folder current,
 * so the job file's relative paths resolve there. Run feeds the answers, keeps the returned
 * GradingState and reads the result file back. Prompts and Summary turn the call log and the
 * result lines into values that can be compared whole. Each test scripts one path through
 * accepting, declining, entering limits and entering letter limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Failure.h"
#include "run/RunGrading.h"
#include "support/CallLogToolkit.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::CurrentDirectory;
using testing::JobFileText;
using testing::TempFolder;

// The three texts of one dialog, compared as a whole through the defaulted equality.
struct Prompt {
    std::string prompt, title, defaultText;
    bool operator==(const Prompt&) const = default;
};

// Lets gtest print a mismatching Prompt as readable text in brackets when a vector comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Prompt& p) {
    return out << "[" << p.prompt << " | " << p.title << " | " << p.defaultText << "]";
}

// Acceptance and Change both default to "H", so an empty answer to either counts as no.
const Prompt Acceptance{"SIZIN ICIN UYGUN MU ? E/H <H>", "E/e=>Evet, Enter=>Hayir ", "H"};
const Prompt Change{"NOT ARTIM ARALIKLARINI DEGISTIRMEK ISTER MISIN E/H <H>",
                    "E/e=>Evet, Enter=>Hayir ", "H"};
const Prompt FLimit{"BELIRLEDIGINIZ  F SINIRINI GIRIN", "F SINIRI", "20"};
const Prompt AaLimit{"BELIRLEDIGINIZ AA SINIRINI GIRIN", "AA SINIRI", "90"};
const Prompt EndOfRun{
    "PROGRAM CALISMASI TAMAMLANDI.SONUCLAR  'SONUC.TXT'  DOSYASINA YAZILDI. BITIRMEK ICIN "
    "'ENTER' TUSUNA BASINIZ.",
    "PROGRAM SONU", ""};

// Builds the dialog asked for one letter's lower limit; its default is "0".
Prompt LetterLimit(const std::string& letter) {
    return {letter + " SINIRI ICIN BIR DEGER GIRIN", letter, "0"};
}

// Gives the seven letter dialogs in the order the program asks them, AA down to DD; no dialog is
// asked for F.
std::vector<Prompt> LetterLimitSeries() {
    std::vector<Prompt> series;
    for (const char* letter : {"AA", "BA", "BB", "CB", "CC", "DC", "DD"}) {
        series.push_back(LetterLimit(letter));
    }
    return series;
}

// Concatenates the parts in order, so expected dialog sequences can be built from pieces.
std::vector<Prompt> Join(std::initializer_list<std::vector<Prompt>> parts) {
    std::vector<Prompt> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A folder with the seven scores and its job file.
class RunGradingTest : public ::testing::Test {
protected:
    // Relies on folder being declared before inFolder, because members are built in declaration
    // order and the current directory must point at an existing path.
    RunGradingTest() : inFolder(folder.path) {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", testing::SevenScoresFile);
    }

    // Runs the whole program on the scripted answers; returns the result file's lines.
    std::vector<std::string> Run(std::vector<std::string> answers) {
        // The answers are taken one per dialog; any left after the run means the script was longer
        // than the dialogs the program asked.
        toolkit.answers.assign(answers.begin(), answers.end());
        state = RunGrading(toolkit);
        EXPECT_TRUE(toolkit.answers.empty()) << "answers left over";
        // Binary mode keeps the carriage returns, so the check below can confirm that every line
        // of the result file ends in CRLF before the "\r" is stripped.
        std::ifstream in(folder.path / "SONUC.TXT", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.back(), '\r');
            lines.push_back(line.substr(0, line.size() - 1));
        }
        return lines;
    }

    std::vector<Prompt> Prompts() const {
        std::vector<Prompt> prompts;
        for (const auto& d : toolkit.dialogs) {
            // Every dialog is expected at the same fixed position.
            EXPECT_EQ(d.left, 9000);
            EXPECT_EQ(d.top, 8500);
            prompts.push_back({d.prompt, d.title, d.defaultText});
        }
        return prompts;
    }

    // The band lines, the class average line and the letters of the result file.
    static std::vector<std::string> Summary(const std::vector<std::string>& lines) {
        EXPECT_EQ(lines.size(), 58u + 2 * 7);
        std::vector<std::string> summary(lines.begin() + 32, lines.begin() + 40);
        summary.push_back(lines[41]);
        for (int i = 0; i < 7; ++i) summary.push_back(lines[19 + i].substr(13));
        return summary;
    }

    TempFolder folder;
    CurrentDirectory inFolder;
    CallLogToolkit toolkit;
    GradingState state;
};

// The proposal for the seven scores: bands 4 wide from 62 up to 86, one score in each band except
// CB, letters listed from F up to AA.
const std::vector<std::string> ProposalSummary{
    "     AA =>      1     86.000=<..<=100.00",
    "     BA =>      1     82.000=<..<= 86.000",
    "     BB =>      1     78.000=<..<= 82.000",
    "     CB =>      0     74.000=<..<= 78.000",
    "     CC =>      1     70.000=<..<= 74.000",
    "     DC =>      1     66.000=<..<= 70.000",
    "     DD =>      1     62.000=<..<= 66.000",
    "      F =>      1      0.000=<..<= 62.000",
    "     SINIF ORTALAMASI= 2.14",
    " F",
    "DD",
    "DC",
    "CC",
    "BB",
    "BA",
    "AA",
};

// "E" accepts the proposal and "" closes the end dialog. Because no limits are entered, windows 3
// and 4 are never shown. The last six calls must be the two dialogs followed by hiding windows 1
// to 4 in that order.
TEST_F(RunGradingTest, AcceptingAtOnceWritesTheProposal) {
    EXPECT_EQ(Summary(Run({"E", ""})), ProposalSummary);
    EXPECT_EQ(Prompts(), (std::vector<Prompt>{Acceptance, EndOfRun}));
    EXPECT_TRUE(toolkit.CallsOf("show 3").empty());
    EXPECT_TRUE(toolkit.CallsOf("show 4").empty());
    const std::vector<std::string> calls = toolkit.calls;
    const std::vector<std::string> ending(calls.end() - 6, calls.end());
    EXPECT_EQ(ending,
              (std::vector<std::string>{"dialog E/e=>Evet, Enter=>Hayir ", "dialog PROGRAM SONU",
                                        "hide 1", "hide 2", "hide 3", "hide 4"}));
    EXPECT_EQ(toolkit.labels.at({WindowId::InitialFigures, 1}).text,
              "SINIF ORTALAMASI =  74.00  ( 2.14)");
}

TEST_F(RunGradingTest, DecliningAndEnteringLimitsWritesTheEnteredTable) {
    // Trace: "H" declines, 50 and 90 are the F and AA limits, "" answers no to changing, "e"
    // accepts and "" ends. The six bands between 50 and 90 are (90 - 50) / 6 = 6.667 wide, which
    // gives 83.333, 76.667 and so on.
    const auto summary = Summary(Run({"H", "50", "90", "", "e", ""}));
    EXPECT_EQ(Prompts(),
              (std::vector<Prompt>{Acceptance, FLimit, AaLimit, Change, Acceptance, EndOfRun}));
    EXPECT_EQ(summary, (std::vector<std::string>{"     AA =>      1     90.000=<..<=100.00",
                                                 "     BA =>      1     83.333=<..<= 90.000",
                                                 "     BB =>      1     76.667=<..<= 83.333",
                                                 "     CB =>      1     70.000=<..<= 76.667",
                                                 "     CC =>      1     63.333=<..<= 70.000",
                                                 "     DC =>      2     56.667=<..<= 63.333",
                                                 "     DD =>      0     50.000=<..<= 56.667",
                                                 "      F =>      0      0.000=<..<= 50.000",
                                                 "     SINIF ORTALAMASI= 2.57", "DC", "DC", "CC",
                                                 "CB", "BB", "BA", "AA"}));
    // The working chart and the boundary panel appear at the limit entry, in this order.
    const auto& calls = toolkit.calls;
    // Gives the index of the first matching call, or calls.size() when the call never happens.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(at("dialog E/e=>Evet, Enter=>Hayir "), at("show 3"));
    EXPECT_LT(at("show 3"), at("show 4"));
    EXPECT_LT(at("show 4"), at("dialog F SINIRI"));
    EXPECT_EQ(toolkit.labels.at({WindowId::BoundaryPanel, 5}).text,
              "AA =  90.00  (TOPLAM  1 KISI)");
}

TEST_F(RunGradingTest, LetterLimitsReplaceSingleEntriesUntilTheNextLimitEntry) {
    // Proposal declined; limits 62 and 86; then B(8) := 90 and B(2) := 64 by letter.
    const auto summary =
        Summary(Run({"", "62", "86", "E", "90", "", "abc", "0", "", "", "64", "H", "E", ""}));
    EXPECT_EQ(Prompts(), Join({{Acceptance, FLimit, AaLimit, Change},
                               LetterLimitSeries(),
                               {Change, Acceptance, EndOfRun}}));
    EXPECT_EQ(summary, (std::vector<std::string>{"     AA =>      1     90.000=<..<=100.00",
                                                 "     BA =>      1     82.000=<..<= 90.000",
                                                 "     BB =>      1     78.000=<..<= 82.000",
                                                 "     CB =>      0     74.000=<..<= 78.000",
                                                 "     CC =>      1     70.000=<..<= 74.000",
                                                 "     DC =>      1     66.000=<..<= 70.000",
                                                 "     DD =>      0     64.000=<..<= 66.000",
                                                 "      F =>      2      0.000=<..<= 64.000",
                                                 "     SINIF ORTALAMASI= 2.00", " F", " F", "DC",
                                                 "CC", "BB", "BA", "AA"}));
    // The entries that changed a limit, in the order given; 0, empty and text keep it.
    EXPECT_EQ(state.enteredLimits, (std::vector<std::string>{"F=62", "AA=86", "AA=90", "DD=64"}));
    // The head count of the second pass still uses the F limit of the limit dialog.
    EXPECT_EQ(toolkit.labels.at({WindowId::BoundaryPanel, 4}).text,
              "F  =  62.00  (TOPLAM   1 KISI)");
    EXPECT_EQ(toolkit.labels.at({WindowId::BoundaryPanel, 13}).text,
              " F =>   2  KISI   0=<..< 64.000");
}

TEST_F(RunGradingTest, ANewLimitEntryStartsFromTheChangedTableAndRebuildsIt) {
    // Trace: "H", 62, 86, then "E" and seven letter answers of which only DD gets 65. "H" to
    // Change and "H" to Acceptance lead to a second limit entry, answered "" and "". Then "H" to
    // Change, "E" to accept and "" to end.
    const auto summary = Summary(
        Run({"H", "62", "86", "E", "", "", "", "", "", "", "65", "H", "H", "", "", "H", "E", ""}));
    // The second limit entry shows the band rows with B(2) = 65 before rebuilding.
    const auto texts = toolkit.CallsOf("labeltext");
    // Window 4, row 13 must show the DD limit of 65 that the letter entry set, before the second
    // limit entry rebuilds the table.
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "labeltext 4 13  F =>   2  KISI   0=<..< 65.000"),
        texts.end());
    // Cancel in both limit dialogs gives the limits 0 and 0: everybody is AA.
    EXPECT_EQ(summary[0], "     AA =>      7      0.000=<..<=100.00");
    EXPECT_EQ(summary[8], "     SINIF ORTALAMASI= 4.00");
}

// The average of the last pass, 0.00 with every score an F, as the panel shows it;
// not the initial one of the proposal the teacher declined.
TEST_F(RunGradingTest, EveryScoreAnFInTheLastPassPrintsItsAverage) {
    // Limits 99 and 100 put all seven scores under the F limit, so the written average is that of
    // the last pass, not that of the proposal.
    const auto summary = Summary(Run({"H", "99", "100", "", "E", ""}));
    EXPECT_EQ(summary[7], "      F =>      7      0.000=<..<= 99.000");
    EXPECT_EQ(summary[8], "     SINIF ORTALAMASI= 0.00");
    EXPECT_EQ(toolkit.labels.at({WindowId::BoundaryPanel, 3}).text, "SINIF ORTALAMASI =   0.00");
}

TEST_F(RunGradingTest, OnlyAnExactEOrLowerEIsYes) {
    // "EVET", "Y", " E" and "E " all count as no and send the run back to the limit dialogs. Only
    // "e", at the second acceptance, ends the loop, which is why the three-dialog block repeats.
    Run({"EVET", "50", "90", "Y", " E", "62", "86", "E ", "e", ""});
    EXPECT_EQ(Prompts(), (std::vector<Prompt>{Acceptance, FLimit, AaLimit, Change, Acceptance,
                                              FLimit, AaLimit, Change, Acceptance, EndOfRun}));
}

TEST_F(RunGradingTest, AnUnwritableResultPathStopsTheRunBeforeAnyWindow) {
    // The job file is rewritten to point at a result file in a folder that does not exist. The
    // failure must come before the toolkit records any call.
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "YOK/SONUC.TXT"));
    try {
        RunGrading(toolkit);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "SONUC DOSYASI YAZILAMADI: YOK/SONUC.TXT (KLASOR BULUNAMADI)");
    }
    EXPECT_TRUE(toolkit.calls.empty());
}

}  // namespace
}  // namespace delkamo
