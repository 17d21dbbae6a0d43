#include "report/Report.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

void WriteScoreLine(ResultFile& file, const ReportTables& t, int i) {
    const std::string_view letter = t.letters.G(i);
    char* at = file.Room(LineRoom + letter.size());
    at = WriteInteger(Put(at, "  "), i, 3);
    at = WriteInteger(Put(at, "       "), t.scores.X(i), 3);
    file.Wrote(EndLine(Put(Put(at, "        "), letter)));
}

void WriteLetterLine(ResultFile& file, const ReportTables& t, int i) {
    const std::string_view letter = t.letters.G(i);
    char* at = file.Room(LineRoom + letter.size());
    at = WriteInteger(Put(at, "  "), i, 3);
    file.Wrote(EndLine(Put(Put(at, "        "), letter)));
}

std::string Limit(double boundary) {
    return FormatDecimal(boundary, 3, 3);
}

// From the band's lowest score to the lowest score of the band above; AA closes
// at the fixed 100.00 and F opens at the fixed 0.000.
std::string RangeText(const BoundaryTable& b, int band) {
    if (band == 1) return Limit(b.B(8)) + "=<..<=100.00";
    if (band == BandCount) return "  0.000=<..<=" + Limit(b.B(2));
    return Limit(b.B(9 - band)) + "=<..<=" + Limit(b.B(10 - band));
}

void WriteBandLine(ResultFile& file, const ReportTables& t, int band) {
    const std::string_view letter = t.letterTable.L(band);
    const std::string range = RangeText(t.boundaries, band);
    char* at = file.Room(LineRoom + letter.size() + range.size());
    at = Put(Put(Put(at, "     "), letter), " =>    ");
    at = WriteInteger(at, t.counts.C(band), 3);
    file.Wrote(EndLine(Put(Put(at, "    "), range)));
}

std::string FramedLine(std::string_view content) {
    std::string line = "  |" + std::string(content);
    line.resize(3 + FrameWidth, ' ');
    return line + "|";
}

}  // namespace

void WriteResultFile(ResultFile& file, const ReportTables& t) {
    const int n = t.scores.N();
    file.Reserve(static_cast<std::size_t>(n) * BytesPerScore + FixedBytes);
    for (std::string_view line :
         {"", "", "DELKAMO PROGRAMI CIKIS DOSYASI", "", "",
          "NOTLARA KARSI GELEN HARF CINSINDEN CIKIS ", "", "   NO       NOT       HARF "}) {
        file.WriteLine(line);
    }
    for (int i = 1; i <= n; ++i) WriteScoreLine(file, t, i);
    for (std::string_view line : {"", "", "SADECE HARF CINSINDEN CIKIS ", "   NO       HARF "}) {
        file.WriteLine(line);
    }
    for (int i = 1; i <= n; ++i) WriteLetterLine(file, t, i);
    file.WriteLine("");
    file.WriteLine("");
    file.WriteLine("            ORTALAMA DEGERLERI");
    file.WriteLine(Rule);
    file.WriteLine("     NOT   KISI SAYISI        NOT ARALIGI");
    file.WriteLine(Rule);
    for (int band = 1; band <= BandCount; ++band) WriteBandLine(file, t, band);
    file.WriteLine(Rule);
    file.WriteLine(
        "     SINIF ORTALAMASI=" +
        FormatDecimal(ReportedClassAverage(t.initialClassAverage, t.workingClassAverage), 2, 2));
}

void WriteReportTrailer(ResultFile& file) {
    for (int i = 0; i < 5; ++i) file.WriteLine("");
    file.WriteLine(FrameRule);
    for (std::string_view content : NoticeLines) file.WriteLine(FramedLine(content));
    file.WriteLine(FrameRule);
}

}  // namespace delkamo
