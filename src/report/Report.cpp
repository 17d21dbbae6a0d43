#include "report/Report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "format/NumberFormat.h"
#include "grading/Bands.h"

namespace delkamo {

namespace {

const std::string Rule = "     " + std::string(36, '=');
const std::string FrameRule = "  " + std::string(47, '-');
constexpr int FrameWidth = 45;

// The 23 lines inside the frame; the empty ones stand between the groups.
constexpr std::array<std::string_view, 23> NoticeLines{
    " DELKAMO HARF NOTU DEGERLENDIRME PROGRAMI",
    " BU DOSYADA BIR SINAVIN NOTLARINDAN",
    " HESAPLANAN HARF NOTLARI YER ALIR.",
    " NOT SINIRLARI SINIF ORTALAMASI VE",
    " STANDART SAPMAYA GORE ONERILMIS YA DA",
    " OGRETMEN TARAFINDAN BELIRLENMISTIR.",
    " HER OGRENCININ HARFI ONCE NOTUNUN",
    " YANINDA, SONRA TEK BASINA YAZILMISTIR.",
    "",
    " ORTALAMA DEGERLERI TABLOSU HER HARFIN",
    " KISI SAYISINI VE NOT ARALIGINI VERIR.",
    " BIR ARALIGIN ALT SINIRI O HARFE DAHILDIR.",
    " SINIF ORTALAMASI 4.00 UZERINDENDIR VE",
    " IKI BASAMAKTAN SONRA KESILIR.",
    " SONUCLARI ILAN ETMEDEN ONCE KONTROL EDIN.",
    "",
    "",
    " BIR SORUN GORURSENIZ YA DA BIR ONERINIZ",
    " VARSA PROGRAMLA GELEN README DOSYASINDA",
    " ANLATILAN YOLLA BILDIRIN. BILDIRIME GOREV",
    " DOSYASINI, NOT DOSYASINI VE BU SONUC",
    " DOSYASINI EKLEYIN.",
    " IYI CALISMALAR DILERIZ.",
};

// The bytes of a score or letter line beside its numbers and its letter.
constexpr std::size_t LineRoom = 2 * MaxIntegerLength + 32;
// A result file's bytes: about 45 a score, and the rest under 4 KiB.
constexpr std::size_t BytesPerScore = 48;
constexpr std::size_t FixedBytes = 4096;

char* Put(char* at, std::string_view text) {
    return std::copy(text.begin(), text.end(), at);
}

// A student's letter: two characters, but for a letter of another length.
char* PutLetter(char* at, std::string_view letter) {
    if (letter.size() != 2) return Put(at, letter);
    at[0] = letter[0];
    at[1] = letter[1];
    return at + 2;
}

// Text of whole lines, each ending with CR LF already.
void WriteLines(ResultFile& file, std::string_view lines) {
    file.Wrote(Put(file.Room(lines.size()), lines));
}

// The lines of most students: their number and score from 0 to 999 and a letter of two
// characters, written over the line's blanks and its end at the columns below.
constexpr std::string_view ScoreLineBlanks = "  ...       ...        ..\r\n";
constexpr std::string_view LetterLineBlanks = "  ...        ..\r\n";
constexpr std::size_t NumberColumn = 2;
constexpr std::size_t ScoreColumn = 12;
constexpr std::size_t ScoreLineLetterColumn = 23;
constexpr std::size_t LetterLineLetterColumn = 13;

bool IsThreeWide(double value) {
    return value >= 0 && value < 1000;
}

void PutThreeWide(char* at, double value) {
    std::memcpy(at, &ThreeWideNumbers[static_cast<std::size_t>(value) * 3], 3);
}

// Puts down a line's blanks and its end, for its fields to be written over; returns
// the line's end.
char* PutLineBlanks(char* at, std::string_view blanks) {
    std::memcpy(at, blanks.data(), blanks.size());
    return at + blanks.size();
}

void WriteScoreLine(ResultFile& file, const ReportTables& t, int i) {
    const std::string_view letter = t.letters.G(i);
    const double score = t.scores.X(i);
    char* at = file.Room(LineRoom + letter.size());
    if (letter.size() == 2 && IsThreeWide(score)) {
        char* const end = PutLineBlanks(at, ScoreLineBlanks);
        PutThreeWide(at + NumberColumn, i);
        PutThreeWide(at + ScoreColumn, score);
        std::memcpy(at + ScoreLineLetterColumn, letter.data(), 2);
        file.Wrote(end);
        return;
    }
    at = WriteInteger(Put(at, "  "), i, 3);
    at = WriteInteger(Put(at, "       "), score, 3);
    file.Wrote(EndLine(PutLetter(Put(at, "        "), letter)));
}

void WriteLetterLine(ResultFile& file, const ReportTables& t, int i) {
    const std::string_view letter = t.letters.G(i);
    char* at = file.Room(LineRoom + letter.size());
    if (letter.size() == 2) {
        char* const end = PutLineBlanks(at, LetterLineBlanks);
        PutThreeWide(at + NumberColumn, i);
        std::memcpy(at + LetterLineLetterColumn, letter.data(), 2);
        file.Wrote(end);
        return;
    }
    at = WriteInteger(Put(at, "  "), i, 3);
    file.Wrote(EndLine(PutLetter(Put(at, "        "), letter)));
}

// The lowest scores of the bands, B(2) to B(8), as the band rows show them; each stands
// in two rows, and is formatted once.
struct LimitTexts {
    std::array<std::string, BandCount + 1> texts;

    explicit LimitTexts(const BoundaryTable& b) {
        for (int k = 2; k <= BandCount; ++k) texts[k] = FormatDecimal(b.B(k), 3, 3);
    }
    const std::string& B(int k) const { return texts[k]; }
};

// The band's range: from its lowest score to the lowest score of the band above; AA
// closes at the fixed 100.00 and F opens at the fixed 0.000.
struct RangeEnds {
    std::string_view low;
    std::string_view high;
};

RangeEnds RangeOf(const LimitTexts& limits, int band) {
    if (band == 1) return {.low = limits.B(8), .high = "100.00"};
    if (band == BandCount) return {.low = "  0.000", .high = limits.B(2)};
    return {.low = limits.B(9 - band), .high = limits.B(10 - band)};
}

void WriteBandLine(ResultFile& file, const ReportTables& t, const LimitTexts& limits, int band) {
    const std::string_view letter = t.letterTable.L(band);
    const RangeEnds range = RangeOf(limits, band);
    char* at = file.Room(LineRoom + letter.size() + range.low.size() + range.high.size());
    at = Put(Put(Put(at, "     "), letter), " =>    ");
    at = WriteInteger(at, t.counts.C(band), 3);
    at = Put(Put(Put(Put(at, "    "), range.low), "=<..<="), range.high);
    file.Wrote(EndLine(at));
}

void WriteClassAverageLine(ResultFile& file, double average) {
    constexpr std::string_view Title = "     SINIF ORTALAMASI=";
    char* const at = file.Room(Title.size() + MaxIntegerLength + 8);
    file.Wrote(EndLine(WriteDecimal(Put(at, Title), average, 2, 2)));
}

std::string FramedLine(std::string_view content) {
    std::string line = "  |" + std::string(content);
    line.resize(3 + FrameWidth, ' ');
    return line + "|";
}

std::string WithLineEnds(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// The closing notice is the same in every file: its text is put together once.
std::string TrailerText() {
    std::string text = WithLineEnds({"", "", "", "", "", FrameRule});
    for (std::string_view content : NoticeLines) text.append(FramedLine(content)).append("\r\n");
    return text.append(FrameRule).append("\r\n");
}

}  // namespace

void WriteResultFile(ResultFile& file, const ReportTables& t) {
    static const std::string Head = WithLineEnds({"", "", "DELKAMO PROGRAMI CIKIS DOSYASI", "", "",
                                                  "NOTLARA KARSI GELEN HARF CINSINDEN CIKIS ", "",
                                                  "   NO       NOT       HARF "});
    static const std::string LettersHead =
        WithLineEnds({"", "", "SADECE HARF CINSINDEN CIKIS ", "   NO       HARF "});
    static const std::string BandsHead =
        WithLineEnds({"", "", "            ORTALAMA DEGERLERI", Rule,
                      "     NOT   KISI SAYISI        NOT ARALIGI", Rule});
    const int n = t.scores.N();
    file.Reserve(static_cast<std::size_t>(n) * BytesPerScore + FixedBytes);
    WriteLines(file, Head);
    for (int i = 1; i <= n; ++i) WriteScoreLine(file, t, i);
    WriteLines(file, LettersHead);
    for (int i = 1; i <= n; ++i) WriteLetterLine(file, t, i);
    WriteLines(file, BandsHead);
    const LimitTexts limits(t.boundaries);
    for (int band = 1; band <= BandCount; ++band) WriteBandLine(file, t, limits, band);
    file.WriteLine(Rule);
    WriteClassAverageLine(file, ReportedClassAverage(t.initialClassAverage, t.workingClassAverage));
}

void WriteReportTrailer(ResultFile& file) {
    static const std::string Trailer = TrailerText();
    WriteLines(file, Trailer);
}

}  // namespace delkamo
