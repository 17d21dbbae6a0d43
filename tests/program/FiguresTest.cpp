#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

// Figures that the exports and the result file of one run must give truly.

namespace delkamo::testing {
namespace {

class ProgramFiguresTest : public ::testing::Test {
protected:
    ProgramFiguresTest() {
        fs::create_directory(folder.path / "ders");
        folder.Write("ders/DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("ders/NOTLAR.TXT", SevenScoresFile);
    }

    ProgramOutcome Run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(),
                         {"--csv", "harfler.csv", "--summary", "ozet.txt", "ders"});
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    // The head count of each letter in the CSV's band table.
    std::map<std::string, int> CsvBandCounts() const {
        std::map<std::string, int> counts;
        bool inBands = false;
        for (const std::string& line : LinesOf(ReadFileBytes(folder.path / "harfler.csv"))) {
            if (line.starts_with("HARF,")) {
                inBands = true;
            } else if (inBands && line.empty()) {
                break;
            } else if (inBands) {
                const std::size_t count = Nth(line, 3);
                counts[line.substr(0, line.find(','))] =
                    std::stoi(line.substr(count, line.find(',', count) - count));
            }
        }
        return counts;
    }

    // Where the cell after the nth comma begins.
    static std::size_t Nth(const std::string& line, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = line.find(',', at) + 1;
        return at;
    }

    TempFolder folder;
};

// The last limits put every score in F: the average of that pass, 0.00, not the
// proposal's 2.14 that the teacher declined.
TEST_F(ProgramFiguresTest, AClassAllInFAfterADeclinedProposalAveragesZero) {
    const ProgramOutcome run = Run({"--limits", "99,100"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    EXPECT_NE(ReadFileBytes(folder.path / "ders/SONUC.TXT").find("SINIF ORTALAMASI= 0.00"),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(folder.path / "harfler.csv").find("SINIF ORTALAMASI,0.00"),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(folder.path / "ozet.txt")
                  .find("KABUL EDILEN SINIRLAR (F SINIRI 99.000, AA SINIRI 100.000)"),
              std::string::npos);
}

// BA's limit 60 lies under CB's: the bands overlap. The result file keeps its table of
// overlapping bands; the exports count the letters the students got (57 DC, whose band
// starts at 50 + 40/7; 63, 69, 70, 80 and 85 BA, tested last; 94 AA) and say why.
TEST_F(ProgramFiguresTest, LimitsOutOfOrderGiveExportCountsThatAddUpToN) {
    const ProgramOutcome run = Run({"--limits", "50,90", "--letter-limits", "0,60,0,0,0,0,0"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    const std::map<std::string, int> counts = CsvBandCounts();
    EXPECT_EQ(counts, (std::map<std::string, int>{{"AA", 1},
                                                  {"BA", 5},
                                                  {"BB", 0},
                                                  {"CB", 0},
                                                  {"CC", 0},
                                                  {"DC", 1},
                                                  {"DD", 0},
                                                  {"F", 0}}));
    const std::string note = "SINIRLAR SIRALI DEGILDI";
    EXPECT_NE(ReadFileBytes(folder.path / "harfler.csv").find(note), std::string::npos);
    EXPECT_NE(ReadFileBytes(folder.path / "ozet.txt").find(note), std::string::npos);
    EXPECT_NE(run.standardError.find("delkamo: ders: " + note), std::string::npos)
        << run.standardError;
    EXPECT_NE(ReadFileBytes(folder.path / "ders/SONUC.TXT").find("     BA =>      5"),
              std::string::npos);
}

}  // namespace
}  // namespace delkamo::testing
