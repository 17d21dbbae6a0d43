/*
 * Builds the plain-text summary by appending sections to a Lines buffer that ends each line with
 * CR LF. PadRight and PadLeft line the figures up in fixed-width columns: labels are padded to
 * LabelWidth, and values are right-aligned in ten characters or in each table column's own width.
 * Sections follow a fixed order, and the course facts, rule report and proposal figures appear
 * only when the tables hold them.
 */
#include "export/Summary.h"

#include "export/CourseFacts.h"
#include "format/NumberText.h"

namespace delkamo {

namespace {

constexpr int LabelWidth = 34;

// Text at or over the width is returned whole, never cut, so an overlong value pushes the rest of
// its line right. Widths count bytes.
std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

class Lines {
public:
    void Add(const std::string& line) { text_ += line + "\r\n"; }
    // The colon counts toward the label width: ORTALAMA: is 9 characters and gets 25 spaces, and a
    // 5-character value then gets 5 spaces before it.
    void Figure(const std::string& label, const std::string& value) {
        Add(PadRight(label + ":", LabelWidth) + PadLeft(value, 10));
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::string Score(double value) {
    return DecimalText(value, 2);
}

void AddScoreFigures(Lines& lines, const ScoreFigures& f) {
    lines.Figure("NOT SAYISI (N)", std::to_string(f.n));
    lines.Figure("--exclude-below ILE BIRAKILAN", std::to_string(f.leftOut));
    lines.Figure("ORTALAMA", Score(f.mean));
    lines.Figure("STANDART SAPMA (N ILE BOLEREK)", Score(f.standardDeviation));
    // Shown only when scores were left out, matching the note added further down.
    if (f.leftOut > 0) {
        lines.Figure("ONERININ ORTALAMASI", Score(f.proposalMean));
        lines.Figure("ONERININ STANDART SAPMASI", Score(f.proposalStandardDeviation));
    }
    lines.Figure("1. CEYREK (Q1)", Score(f.lowerQuartile));
    lines.Figure("ORTANCA (MEDYAN)", Score(f.median));
    lines.Figure("3. CEYREK (Q3)", Score(f.upperQuartile));
    lines.Figure("EN DUSUK NOT", Score(f.lowest));
    lines.Figure("EN YUKSEK NOT", Score(f.highest));
    lines.Figure("SIFIR ALAN OGRENCI SAYISI", std::to_string(f.zeros));
    lines.Add("");
    lines.Add("CEYREKLER VE ORTANCA KUCUKTEN BUYUGE SIRALANMIS N NOTTA");
    lines.Add("1 + (N-1)/4., 1 + (N-1)/2. VE 1 + 3(N-1)/4. SIRADAKI DEGERLERDIR;");
    lines.Add("SIRA KESIRLI ISE IKI KOMSU NOT ARASINDA DOGRUSAL ARA DEGER ALINIR.");
    if (f.leftOut > 0) {
        lines.Add("ONERILEN SINIRLAR, BIRAKILAN NOTLAR DISINDAKI NOTLARIN ORTALAMA VE");
        lines.Add("STANDART SAPMASINDAN HESAPLANDI; BIRAKILAN NOTLAR DA HARF ALDI.");
    }
}

// Each column is padded to its own width, and these widths must stay matched to the header text or
// the columns drift.
void AddBands(Lines& lines, const std::string& title, const BandSummary& bands) {
    lines.Add("");
    lines.Add(title + " (F SINIRI " + DecimalText(bands.fLimit, 3) + ", AA SINIRI " +
              DecimalText(bands.aaLimit, 3) + ")");
    lines.Add("HARF   ALT SINIR  UST SINIR   KISI    YUZDE  KUMULATIF");
    for (const BandRow& row : bands.rows) {
        lines.Add(PadRight(row.letter, 4) + PadLeft(DecimalText(row.lower, 3), 12) +
                  PadLeft(DecimalText(row.upper, 3), 11) + PadLeft(std::to_string(row.count), 7) +
                  PadLeft(DecimalText(row.percent, 1), 9) +
                  PadLeft(DecimalText(row.cumulativePercent, 1), 11));
    }
    lines.Add("SINIF ORTALAMASI (4.00 UZERINDEN): " + DecimalText(bands.classAverage, 2));
    if (bands.outOfOrder) lines.Add(OutOfOrderNote);
}

void AddCourseFacts(Lines& lines, const ExportTables& tables) {
    const auto facts = CourseFacts(tables);
    // A run without course facts gets no empty section.
    if (facts.empty()) return;
    lines.Add("");
    for (const auto& [label, value] : facts) lines.Add((label + ": ").append(value));
}

void AddRuleReport(Lines& lines, const RuleReport& report) {
    lines.Add("");
    lines.Add("KURAL SETI");
    for (const auto& [label, value] : RuleFacts(report)) {
        // Rule values are free text, so they follow the padded label directly instead of being
        // right-aligned as Figure values are.
        lines.Add(PadRight(label + ":", LabelWidth).append(value));
    }
    lines.Add("");
    lines.Add("HARF  T ALT SINIRI  MUTLAK ALT SINIR  NOT ALT SINIRI  KURALLA KISI");
    for (const RuleLimitRow& row : RuleLimitRows(report)) {
        lines.Add(PadRight(row.letter, 4) + PadLeft(row.tLimit, 14) +
                  PadLeft(row.absoluteLimit, 18) + PadLeft(row.rawLimit, 16) +
                  PadLeft(std::to_string(row.count), 14));
    }
}

}  // namespace

std::string SummaryText(const ExportTables& tables) {
    Lines lines;
    lines.Add("DELKAMO OZET");
    lines.Add("============");
    lines.Add("KLASOR: " + tables.folder);
    if (!tables.title.empty()) lines.Add("DERS: " + tables.title);
    lines.Add("");
    AddScoreFigures(lines, tables.figures);
    AddCourseFacts(lines, tables);
    if (tables.rules) AddRuleReport(lines, *tables.rules);
    // Both limit tables use the same layout under different titles, the proposal first.
    AddBands(lines, "ONERILEN SINIRLAR", tables.proposed);
    AddBands(lines, "KABUL EDILEN SINIRLAR", tables.accepted);
    lines.Add("");
    lines.Add("YUZDELER N NOTA GORE, KUMULATIF YUZDE AA'DAN O HARFE KADAR OLANLARIN.");
    lines.Add(std::string(ResultFileScoresNote) + ".");
    return lines.Text();
}

}  // namespace delkamo
