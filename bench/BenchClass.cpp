/*
 * Builds one fixed benchmark class and serves it in several forms. A generator seeded with 999
 * fills a score list to capacity. The scores are then shaped as spreadsheet rows and written out
 * as CSV text or workbook bytes. ClassOf999 runs them through the score-file reader and the limit
 * proposal once, then returns that cached state.
 */
#include "BenchClass.h"

#include <random>

#include "grading/Tables.h"
#include "input/Readers.h"
#include "support/TestFolders.h"

namespace delkamo::bench {

namespace {

// Writes the scores to a score file and reads it back, so the state holds what the reader makes of
// them. ProposeLimits needs state.read filled first.
GradingState ReadAndPropose() {
    const testing::TempFolder folder;
    GradingState state;
    state.paths.scoreFilePath =
        folder.Write("NOTLAR.TXT", testing::ScoreFileText(ScoresOf999())).string();
    state.read = ReadScoreList(state.paths.scoreFilePath);
    ProposeLimits(state);
    return state;
}

}  // namespace

std::vector<double> ScoresOf999() {
    std::mt19937 random(999);
    std::uniform_int_distribution<int> halves(0, 50);
    std::vector<double> scores;
    while (scores.size() < ScoreList::Capacity) {
        // Four draws of 0..50 are summed and halved, giving 0..100 in half steps that bunch near
        // 50, e.g. (10+30+25+40)/2 = 52.5.
        scores.push_back((halves(random) + halves(random) + halves(random) + halves(random)) / 2.0);
    }
    return scores;
}

const GradingState& ClassOf999() {
    // Built on the first call only; every later caller shares it.
    static const GradingState state = ReadAndPropose();
    return state;
}

std::vector<std::vector<WorkbookCell>> SheetRowsOf999() {
    using Kind = WorkbookCell::Kind;
    std::vector<std::vector<WorkbookCell>> rows{{{.kind = Kind::Text, .text = "Numara"},
                                                 {.kind = Kind::Text, .text = "Ad Soyad"},
                                                 {.kind = Kind::Text, .text = "Sinav"}}};
    const std::vector<double> scores = ScoresOf999();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Numbers run from "02101000" for i = 0 to "02101998".
        rows.push_back({{.kind = Kind::Text, .text = "0210" + std::to_string(1000 + i)},
                        {.kind = Kind::Text, .text = "Ogrenci " + std::to_string(i + 1)},
                        {.kind = Kind::Number, .number = scores[i], .decimals = 1}});
    }
    return rows;
}

std::string CsvSheetText(const std::vector<std::vector<WorkbookCell>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // std::to_string gives six decimals, so 52.5 becomes "52.500000", whatever the cell's
            // decimals.
            text += (c > 0 ? ";" : "") + (row[c].kind == WorkbookCell::Kind::Number
                                              ? std::to_string(row[c].number)
                                              : row[c].text);
        }
        text += "\r\n";
    }
    return text;
}

std::string XlsxSheetBytes(const std::vector<std::vector<WorkbookCell>>& rows) {
    return XlsxBytes({WorkbookSheet{.name = "SINAV", .rows = rows}});
}

}  // namespace delkamo::bench
