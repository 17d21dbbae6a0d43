#include "qt/PdfReport.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "format/NumberText.h"
#include "qt/ChartFile.h"
#include "qt/QtConversions.h"

namespace delkamo {

namespace {

constexpr int Resolution = 300;
constexpr qreal LayoutDpi = 96;
constexpr int StudentColumns = 3;
constexpr const char* FontName = "Arial";

QString Decimal(double value, int decimals) {
    return ToQString(DecimalText(value, decimals));
}

// One page after another of the report, written top down: a cursor moves down the
// page's printable area line by line.
class ReportPages {
public:
    explicit ReportPages(QPdfWriter& writer) : writer_(writer), painter_(&writer) { SetFont(10); }

    QPainter& Painter() { return painter_; }
    qreal Width() const { return writer_.width(); }
    qreal Top() const { return top_; }
    qreal LineHeight() const { return QFontMetricsF(painter_.font(), &writer_).height(); }
    qreal Left() const { return 0; }
    qreal RemainingHeight() const { return writer_.height() - top_; }

    void SetFont(int points, bool bold = false) {
        QFont font(FontName, points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    // Writes the texts on one line, each at its place across the page (0 to 1 of its
    // width), and moves down a line.
    void Line(const std::vector<std::pair<qreal, QString>>& texts) {
        const qreal ascent = QFontMetricsF(painter_.font(), &writer_).ascent();
        painter_.setPen(Qt::black);
        for (const auto& [across, text] : texts) {
            painter_.drawText(QPointF(across * Width(), top_ + ascent), text);
        }
        top_ += LineHeight();
    }
    void Line(const QString& text) { Line({{0, text}}); }
    void Gap(qreal lines = 0.5) { top_ += lines * LineHeight(); }
    void Skip(qreal height) { top_ += height; }

    void NewPage() {
        writer_.newPage();
        top_ = 0;
    }

private:
    QPdfWriter& writer_;
    QPainter painter_;
    qreal top_ = 0;
};

void WriteHeading(ReportPages& pages, const ExportTables& tables, const QDateTime& madeAt) {
    pages.SetFont(14, true);
    pages.Line(QStringLiteral("DELKAMO HARF NOTU RAPORU"));
    pages.SetFont(10);
    pages.Gap();
    pages.Line({{0, QStringLiteral("DERS KLASORU:")}, {0.22, ToQString(tables.folder)}});
    pages.Line({{0, QStringLiteral("TARIH:")},
                {0.22, madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))}});
    pages.Gap();
}

void WriteFigures(ReportPages& pages, const ScoreFigures& f) {
    const std::vector<std::pair<QString, QString>> figures{
        {QStringLiteral("NOT SAYISI (N)"), QString::number(f.n)},
        {QStringLiteral("ORTALAMA"), Decimal(f.mean, 2)},
        {QStringLiteral("STANDART SAPMA"), Decimal(f.standardDeviation, 2)},
        {QStringLiteral("ORTANCA"), Decimal(f.median, 2)},
        {QStringLiteral("1. / 3. CEYREK"),
         Decimal(f.lowerQuartile, 2) + QStringLiteral(" / ") + Decimal(f.upperQuartile, 2)},
        {QStringLiteral("EN DUSUK / EN YUKSEK"),
         Decimal(f.lowest, 2) + QStringLiteral(" / ") + Decimal(f.highest, 2)},
        {QStringLiteral("SIFIR ALAN"), QString::number(f.zeros)},
        {QStringLiteral("ORTALAMA DISI (--exclude-below)"), QString::number(f.leftOut)},
    };
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("ISTATISTIKLER"));
    pages.SetFont(10);
    for (std::size_t i = 0; i < figures.size(); i += 2) {
        pages.Line({{0, figures[i].first},
                    {0.3, figures[i].second},
                    {0.5, figures[i + 1].first},
                    {0.85, figures[i + 1].second}});
    }
    pages.SetFont(8);
    pages.Line(
        QStringLiteral("STANDART SAPMA N ILE BOLEREK; CEYREKLER SIRALI NOTLAR ARASINDA "
                       "DOGRUSAL ARA DEGERLE (1 + (N-1)p. SIRA)."));
    pages.SetFont(10);
    pages.Gap();
}

void WriteCharts(ReportPages& pages, const ExportTables& tables) {
    const qreal devicePixelsPerPixel = Resolution / LayoutDpi;
    const QSizeF chartSize = QSizeF(ChartPixelSize()) * devicePixelsPerPixel;
    const qreal gap = pages.Width() - 2 * chartSize.width();
    pages.SetFont(11, true);
    pages.Line(
        {{0, QStringLiteral("ONERILEN SINIRLARLA")},
         {(chartSize.width() + gap) / pages.Width(), QStringLiteral("KABUL EDILEN SINIRLARLA")}});
    const QRectF left(QPointF(0, pages.Top()), chartSize);
    const QRectF right(QPointF(chartSize.width() + gap, pages.Top()), chartSize);
    PaintChart(pages.Painter(), left, devicePixelsPerPixel, tables.proposed.counts);
    PaintChart(pages.Painter(), right, devicePixelsPerPixel, tables.accepted.counts);
    pages.Painter().setPen(QPen(Qt::gray, 0));
    pages.Painter().drawRect(left);
    pages.Painter().drawRect(right);
    pages.Skip(chartSize.height());
    pages.SetFont(10);
    pages.Gap();
}

void WriteBandTable(ReportPages& pages, const ExportTables& tables) {
    const std::vector<qreal> columns{0, 0.07, 0.19, 0.31, 0.42, 0.54, 0.68, 0.83};
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("NOT ARALIKLARI (KABUL EDILEN SINIRLAR)"));
    pages.SetFont(9, true);
    const std::vector<QString> headers{
        QStringLiteral("HARF"),         QStringLiteral("ALT SINIR"),    QStringLiteral("UST SINIR"),
        QStringLiteral("KISI"),         QStringLiteral("YUZDE"),        QStringLiteral("KUMULATIF"),
        QStringLiteral("ONERIDE KISI"), QStringLiteral("ONERIDE YUZDE")};
    std::vector<std::pair<qreal, QString>> line;
    for (std::size_t i = 0; i < headers.size(); ++i) line.emplace_back(columns[i], headers[i]);
    pages.Line(line);
    pages.SetFont(9);
    for (std::size_t band = 0; band < tables.accepted.rows.size(); ++band) {
        const BandRow& accepted = tables.accepted.rows[band];
        const BandRow& proposed = tables.proposed.rows[band];
        pages.Line({{columns[0], ToQString(accepted.letter)},
                    {columns[1], Decimal(accepted.lower, 3)},
                    {columns[2], Decimal(accepted.upper, 3)},
                    {columns[3], QString::number(accepted.count)},
                    {columns[4], Decimal(accepted.percent, 1) + QStringLiteral(" %")},
                    {columns[5], Decimal(accepted.cumulativePercent, 1) + QStringLiteral(" %")},
                    {columns[6], QString::number(proposed.count)},
                    {columns[7], Decimal(proposed.percent, 1) + QStringLiteral(" %")}});
    }
    pages.SetFont(10, true);
    pages.Gap();
    pages.Line(QStringLiteral("SINIF ORTALAMASI (4.00 UZERINDEN): ") +
               Decimal(tables.accepted.classAverage, 2) + QStringLiteral("   ONERIDE: ") +
               Decimal(tables.proposed.classAverage, 2));
    if (tables.accepted.outOfOrder) {
        pages.SetFont(8);
        pages.Line(ToQString(OutOfOrderNote));
    }
}

// The rule set's page: its facts, then each letter's lower limits.
void WriteRuleReport(ReportPages& pages, const RuleReport& report) {
    pages.NewPage();
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("KURAL SETI"));
    pages.SetFont(9);
    for (const auto& [label, value] : RuleFacts(report)) {
        pages.Line({{0, ToQString(label)}, {0.33, ToQString(value)}});
    }
    pages.Gap();
    pages.SetFont(9, true);
    const std::vector<qreal> columns{0, 0.12, 0.32, 0.52, 0.75};
    pages.Line({{columns[0], QStringLiteral("HARF")},
                {columns[1], QStringLiteral("T ALT SINIRI")},
                {columns[2], QStringLiteral("MUTLAK ALT SINIR")},
                {columns[3], QStringLiteral("NOT ALT SINIRI")},
                {columns[4], QStringLiteral("KURALLA KISI")}});
    pages.SetFont(9);
    for (const RuleLimitRow& row : RuleLimitRows(report)) {
        pages.Line({{columns[0], ToQString(row.letter)},
                    {columns[1], ToQString(row.tLimit)},
                    {columns[2], ToQString(row.absoluteLimit)},
                    {columns[3], ToQString(row.rawLimit)},
                    {columns[4], QString::number(row.count)}});
    }
}

void WriteStudentHeader(ReportPages& pages, qreal columnWidth) {
    pages.SetFont(9, true);
    std::vector<std::pair<qreal, QString>> line;
    for (int column = 0; column < StudentColumns; ++column) {
        const qreal left = column * columnWidth;
        line.insert(line.end(), {{left, QStringLiteral("SIRA")},
                                 {left + 0.06, QStringLiteral("NUMARA")},
                                 {left + 0.2, QStringLiteral("NOT")},
                                 {left + 0.27, QStringLiteral("HARF")}});
    }
    pages.Line(line);
    pages.SetFont(9);
}

// The students flow down the first column of a page, then the second and the third.
void WriteStudents(ReportPages& pages, const ExportTables& tables) {
    const qreal columnWidth = 1.0 / StudentColumns;
    const auto& students = tables.students;
    std::size_t next = 0;
    while (next < students.size()) {
        pages.NewPage();
        pages.SetFont(11, true);
        pages.Line(QStringLiteral("OGRENCILER"));
        WriteStudentHeader(pages, columnWidth);
        const auto rows = static_cast<std::size_t>(pages.RemainingHeight() / pages.LineHeight());
        const std::size_t onPage = std::min(students.size() - next, rows * StudentColumns);
        for (std::size_t row = 0; row < std::min(rows, onPage); ++row) {
            std::vector<std::pair<qreal, QString>> line;
            for (int column = 0; column < StudentColumns; ++column) {
                const std::size_t i = row + column * rows;
                if (i >= onPage) break;
                const StudentRow& s = students[next + i];
                const qreal left = column * columnWidth;
                line.insert(line.end(), {{left, QString::number(s.position)},
                                         {left + 0.06, ToQString(s.number)},
                                         {left + 0.2, ToQString(ShortestText(s.score))},
                                         {left + 0.27, ToQString(s.letter)}});
            }
            pages.Line(line);
        }
        next += onPage;
    }
}

}  // namespace

QByteArray PdfReport(const ExportTables& tables, const QDateTime& madeAt) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(Resolution);
        writer.setTitle(QStringLiteral("DELKAMO HARF NOTU RAPORU"));
        writer.setCreator(QStringLiteral("delkamo"));
        ReportPages pages(writer);
        WriteHeading(pages, tables, madeAt);
        WriteFigures(pages, tables.figures);
        if (tables.HasEightBands()) WriteCharts(pages, tables);
        WriteBandTable(pages, tables);
        if (tables.rules) WriteRuleReport(pages, *tables.rules);
        WriteStudents(pages, tables);
    }
    return bytes;
}

void WritePdfReport(const FileTarget& target, const ExportTables& tables) {
    const QByteArray bytes = PdfReport(tables, QDateTime::currentDateTime());
    WriteCompleteFile(target,
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace delkamo
