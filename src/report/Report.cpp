#include "report/Report.h"

#include <array>
#include <initializer_list>
#include <string>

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

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string line;
    line.reserve(48);
    for (std::string_view piece : pieces) line += piece;
    return line;
}

std::string ScoreLine(const ReportTables& t, int i) {
    return Joined({"  ", FormatInteger(i, 3), "       ", FormatInteger(t.scores.X(i), 3),
                   "        ", t.letters.G(i)});
}

std::string LetterLine(const ReportTables& t, int i) {
    return Joined({"  ", FormatInteger(i, 3), "        ", t.letters.G(i)});
}

std::string Limit(double boundary) {
    return FormatDecimal(boundary, 3, 3);
}

// From the band's lowest score to the lowest score of the band above; AA closes
// at the fixed 100.00 and F opens at the fixed 0.000.
std::string RangeText(const BoundaryTable& b, int band) {
    if (band == 1) return Joined({Limit(b.B(8)), "=<..<=100.00"});
    if (band == BandCount) return Joined({"  0.000=<..<=", Limit(b.B(2))});
    return Joined({Limit(b.B(9 - band)), "=<..<=", Limit(b.B(10 - band))});
}

std::string BandLine(const ReportTables& t, int band) {
    return Joined({"     ", t.letterTable.L(band), " =>    ", FormatInteger(t.counts.C(band), 3),
                   "    ", RangeText(t.boundaries, band)});
}

std::string FramedLine(std::string_view content) {
    std::string line = "  |" + std::string(content);
    line.resize(3 + FrameWidth, ' ');
    return line + "|";
}

}  // namespace

void WriteResultFile(ResultFile& file, const ReportTables& t) {
    const int n = t.scores.N();
    for (std::string_view line :
         {"", "", "DELKAMO PROGRAMI CIKIS DOSYASI", "", "",
          "NOTLARA KARSI GELEN HARF CINSINDEN CIKIS ", "", "   NO       NOT       HARF "}) {
        file.WriteLine(line);
    }
    for (int i = 1; i <= n; ++i) file.WriteLine(ScoreLine(t, i));
    for (std::string_view line : {"", "", "SADECE HARF CINSINDEN CIKIS ", "   NO       HARF "}) {
        file.WriteLine(line);
    }
    for (int i = 1; i <= n; ++i) file.WriteLine(LetterLine(t, i));
    file.WriteLine("");
    file.WriteLine("");
    file.WriteLine("            ORTALAMA DEGERLERI");
    file.WriteLine(Rule);
    file.WriteLine("     NOT   KISI SAYISI        NOT ARALIGI");
    file.WriteLine(Rule);
    for (int band = 1; band <= BandCount; ++band) file.WriteLine(BandLine(t, band));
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
