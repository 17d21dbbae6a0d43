/*
 * Fills the panel windows delkamo_2 and delkamo_4 with the grading figures and with one text row
 * per band. Labels 1 to 5 hold the summary lines and labels 6 to 13 hold the band rows, from band
 * 1 in Label6 to band 8 in Label13. The Show functions show the panel, set its caption and style
 * some labels before writing the texts. ShowWorkingFigures only writes labels 3 to 5, so the
 * panel's showing and label style come from an earlier Show call. The rows on delkamo_4 take their
 * score ranges from the boundary table through BandLimits.
 */
#include "display/Panels.h"

#include <array>
#include <string>

#include "format/NumberFormat.h"

namespace delkamo {

namespace {

constexpr int FirstBandLabel = 6;
constexpr int LastLabel = 13;

std::string FD(double value, int intDigits, int decDigits) {
    return FormatDecimal(value, intDigits, decDigits);
}

std::string FI(double value, int width) {
    return FormatInteger(value, width);
}

// Every styled label gets Arial 9, blue text and a single border.
void ApplyPanelLabelStyle(Windows& windows, WindowId panel, int label) {
    windows.SetLabelFont(panel, label, "Arial", 9);
    windows.SetLabelTextColour(panel, label, Blue);
    windows.SetLabelBorder(panel, label, Border::Single);
}

void StyleLabels(Windows& windows, WindowId panel, int first, int last) {
    for (int label = first; label <= last; ++label) ApplyPanelLabelStyle(windows, panel, label);
}

void SetText(Windows& windows, WindowId panel, int label, const std::string& text) {
    windows.SetLabelText(panel, label, text);
}

// B(2) .. B(8) as the band rows show them. Each limit between two bands closes the one
// and opens the other, so it is formatted once for both rows.
class BandLimits {
public:
    explicit BandLimits(const BoundaryTable& b) {
        // B(2) .. B(8) are stored at indexes 0 .. 6.
        for (int k = 2; k <= BandCount; ++k) texts_[k - 2] = FD(b.B(k), 3, 3);
    }
    const std::string& B(int k) const { return texts_[k - 2]; }

private:
    std::array<std::string, BandCount - 1> texts_;
};

void AppendBandRange(std::string& row, const BoundaryTable& b, const BandLimits& limits, int band) {
    // Band 1 runs from B(8) up to 100. Its lower limit is formatted here with two decimals rather
    // than taken from limits.
    if (band == 1) {
        row += FD(b.B(8), 3, 2);
        row += "=<..<=   100";
    } else if (band == BandCount) {
        row += " 0=<..<";
        row += limits.B(2);
    } else {
        row += limits.B(9 - band);
        row += "=<..<=";
        row += limits.B(10 - band);
    }
}

// Label6 .. Label13 of delkamo_4: each band's letter, count and score range.
void FillBandRows(Windows& windows, const BandCounts& counts, const BoundaryTable& table,
                  const LetterTable& letters) {
    const BandLimits limits(table);
    // One string is reused for every row and reassigned at the start of each.
    std::string row;
    for (int band = 1; band <= BandCount; ++band) {
        row = letters.L(band);
        row += " => ";
        row += FI(counts.C(band), 3);
        row += "  KISI  ";
        AppendBandRange(row, table, limits, band);
        // Band 1 goes to Label6 and band 8 to Label13.
        SetText(windows, WindowId::BoundaryPanel, FirstBandLabel - 1 + band, row);
    }
}

}  // namespace

void ShowInitialFigures(Windows& windows, const InitialFigures& f, const BandCounts& initialCounts,
                        const LetterTable& letters) {
    constexpr WindowId panel = WindowId::InitialFigures;
    windows.Show(panel);
    windows.SetCaption(panel, "BASLANGIC STANDART DEGERLERI");
    // Only labels 1 to 5 are styled before their texts; the band labels are styled just before the
    // band rows.
    StyleLabels(windows, panel, 1, FirstBandLabel - 1);
    SetText(
        windows, panel, 1,
        "SINIF ORTALAMASI = " + FD(f.mean, 3, 2) + "  (" + FD(f.initialClassAverage, 2, 2) + ")");
    SetText(windows, panel, 2, "EN DUSUK NOT     = " + FD(f.lowestScore, 3, 2));
    SetText(windows, panel, 3, "EN YUKSEK NOT    = " + FD(f.highestScore, 3, 2));
    SetText(windows, panel, 4,
            "F  = " + FD(f.fLimit, 3, 2) + "  (TOPLAM " + FI(f.fHeadCount, 3) + " KISI)");
    SetText(windows, panel, 5,
            "AA  = " + FD(f.aaLimit, 3, 2) + "  (TOPLAM " + FI(f.aaHeadCount, 3) + " KISI)");
    StyleLabels(windows, panel, FirstBandLabel, LastLabel);
    for (int band = 1; band <= BandCount; ++band) {
        SetText(windows, panel, FirstBandLabel - 1 + band,
                std::string(letters.L(band)) + " --- " + FI(initialCounts.C(band), 3) + " KISI");
    }
}

void ShowBoundaryPanel(Windows& windows, const BandCounts& counts, const BoundaryTable& table,
                       const LetterTable& letters) {
    constexpr WindowId panel = WindowId::BoundaryPanel;
    windows.Show(panel);
    windows.SetCaption(panel, "NOT SINIRLARI");
    // Labels 1 to 5 are blanked here but not restyled.
    StyleLabels(windows, panel, FirstBandLabel, LastLabel);
    for (int label = 1; label < FirstBandLabel; ++label) SetText(windows, panel, label, "");
    FillBandRows(windows, counts, table, letters);
}

void ShowNewBoundaryPanel(Windows& windows, double fLimit, double aaLimit, const BandCounts& counts,
                          const BoundaryTable& table, const LetterTable& letters) {
    constexpr WindowId panel = WindowId::BoundaryPanel;
    windows.Show(panel);
    windows.SetCaption(panel, "YENI NOT SINIRLARI");
    StyleLabels(windows, panel, 1, FirstBandLabel - 1);
    // Labels 1 to 3 are blanked, and labels 4 and 5 get the entered limits.
    for (int label = 1; label <= 3; ++label) SetText(windows, panel, label, "");
    SetText(windows, panel, 4, " F  = " + FD(fLimit, 3, 2));
    SetText(windows, panel, 5, "AA  = " + FD(aaLimit, 3, 2));
    FillBandRows(windows, counts, table, letters);
}

void ShowWorkingFigures(Windows& windows, double workingClassAverage, double fLimit, int fHeadCount,
                        double aaLimit, int aaHeadCount) {
    constexpr WindowId panel = WindowId::BoundaryPanel;
    SetText(windows, panel, 3, "SINIF ORTALAMASI = " + FD(workingClassAverage, 3, 2));
    SetText(windows, panel, 4,
            "F  = " + FD(fLimit, 3, 2) + "  (TOPLAM " + FI(fHeadCount, 3) + " KISI)");
    SetText(windows, panel, 5,
            "AA = " + FD(aaLimit, 3, 2) + "  (TOPLAM " + FI(aaHeadCount, 2) + " KISI)");
}

}  // namespace delkamo
