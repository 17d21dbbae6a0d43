#include "qt/PdfReport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "export/CourseFacts.h"
#include "format/NumberText.h"
#include "qt/ExportChart.h"
#include "qt/QtConversions.h"

namespace delkamo {

namespace {

constexpr int Resolution = 300;
constexpr qreal LayoutDpi = 96;
constexpr int MostStudentGroups = 3;
// Liberation Sans through fonts-liberation: it holds the Turkish letters of the
// teacher's texts.
constexpr const char* FontName = "Arial";

QString Decimal(double value, int decimals) {
    return ToQString(DecimalText(value, decimals));
}

// A text in a box across the page: its left edge and width in units of the page, its
// place in the box, and whether it is cut short with "..." where it is wider.
struct Cell {
    qreal left = 0;
    qreal width = 0;
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    bool elide = false;
};

// The words of the text in lines no wider than width.
QStringList WrappedLines(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// One page after another of the report, written top down: a cursor moves down the
// page's printable area line by line.
class ReportPages {
public:
    explicit ReportPages(QPdfWriter& writer) : writer_(writer), painter_(&writer) { SetFont(10); }

    QPainter& Painter() { return painter_; }
    qreal Width() const { return writer_.width(); }
    qreal Top() const { return top_; }
    QFontMetricsF Metrics() const { return {painter_.font(), &writer_}; }
    qreal LineHeight() const { return Metrics().height(); }
    qreal RemainingHeight() const { return writer_.height() - top_; }

    void SetFont(int points, bool bold = false) {
        QFont font(QString::fromLatin1(FontName), points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    // Writes the texts on one line, each at its place across the page (0 to 1 of its
    // width), and moves down a line.
    void Line(const std::vector<std::pair<qreal, QString>>& texts) {
        std::vector<Cell> cells;
        for (const auto& [across, text] : texts) {
            cells.push_back(
                {.left = across * Width(), .width = Width() - across * Width(), .text = text});
        }
        Cells(cells);
    }
    void Line(const QString& text) { Line({{0, text}}); }

    // Writes the label at the left and the text from across on (0 to 1 of the width),
    // broken at blanks into as many lines as it needs.
    void Wrapped(const QString& label, qreal across, const QString& text) {
        const QStringList lines = WrappedLines(text, Metrics(), (1 - across) * Width());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Line({{0, i == 0 ? label : QString()}, {across, lines[i]}});
        }
    }
    void Wrapped(const QString& text) { Wrapped(QString(), 0, text); }

    // Writes the cells on one line and moves down a line.
    void Cells(const std::vector<Cell>& cells) {
        painter_.setPen(Qt::black);
        const QFontMetricsF metrics = Metrics();
        for (const Cell& cell : cells) {
            const QString shown =
                cell.elide ? metrics.elidedText(cell.text, Qt::ElideRight, cell.width) : cell.text;
            painter_.drawText(QRectF(cell.left, top_, cell.width, LineHeight()),
                              static_cast<int>(cell.align | Qt::AlignTop) | Qt::TextDontClip,
                              shown);
        }
        top_ += LineHeight();
    }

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

// The last part of the folder's path: the course folder as the teacher named it.
QString FolderName(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
        path = path.parent_path();
    }
    return ToQString(path.filename().empty() ? path.string() : path.filename().string());
}

void WriteHeading(ReportPages& pages, const ExportTables& tables, const QDateTime& madeAt) {
    pages.SetFont(14, true);
    pages.Line(QStringLiteral("DELKAMO HARF NOTU RAPORU"));
    pages.SetFont(10);
    pages.Gap();
    if (!tables.title.empty()) {
        pages.SetFont(10, true);
        pages.Cells({{.left = 0, .width = pages.Width(), .text = QStringLiteral("DERS:")},
                     {.left = 0.22 * pages.Width(),
                      .width = 0.78 * pages.Width(),
                      .text = ToQString(tables.title),
                      .elide = true}});
        pages.SetFont(10);
    }
    pages.Line({{0, QStringLiteral("DERS KLASORU:")}, {0.22, FolderName(tables.folder)}});
    pages.Line({{0, QStringLiteral("TARIH:")},
                {0.22, madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))}});
    pages.Gap();
}

// What the rule set left out of the mean and the deviation, each in words.
QStringList RuleLeftOutParts(const ExportTables& tables) {
    if (!tables.rules) return {};
    const RuleOutcome& o = tables.rules->outcome;
    QStringList parts;
    if (o.leftOutBelow > 0) {
        parts << QStringLiteral("ALT SINIR ") + Decimal(o.lowerLimit, 2) +
                     QStringLiteral(" ALTINDAKI ") + QString::number(o.leftOutBelow) +
                     QStringLiteral(" NOT");
    }
    if (o.leftOutAbove > 0) {
        parts << QStringLiteral("UST SINIRIN USTUNDEKI ") + QString::number(o.leftOutAbove) +
                     QStringLiteral(" NOT");
    }
    return parts;
}

// What was left out of the mean and the deviation behind the limits, in words.
QString LeftOutInWords(const ExportTables& tables) {
    const QString after = QStringLiteral(
        " ORTALAMA VE STANDART SAPMA HESABINA KATILMADI; BU "
        "NOTLAR DA HARF ALDI.");
    if (tables.figures.cut) {
        return ToQString(ShortestText(*tables.figures.cut)) + QStringLiteral(" ALTINDAKI ") +
               QString::number(tables.figures.leftOut) + QStringLiteral(" NOT") + after;
    }
    const QStringList ruleParts = RuleLeftOutParts(tables);
    QStringList parts;
    const int absent = LeftOutCount(tables, AbsentReason);
    if (absent > 0) {
        parts << QStringLiteral("SINAVA GIRMEYEN ") + QString::number(absent) +
                     QStringLiteral(" OGRENCI");
    }
    if (!ruleParts.isEmpty()) {
        parts << QStringLiteral("KURAL SETINE GORE ") + ruleParts.join(QStringLiteral(" VE "));
    }
    if (parts.isEmpty()) return {};
    // An absent student has no score: say the students got letters, not the scores.
    return parts.join(QStringLiteral(" VE ")) +
           (absent > 0 ? QStringLiteral(" ORTALAMA VE STANDART SAPMA HESABINA KATILMADI; "
                                        "BUNLAR DA HARF ALDI.")
                       : after);
}

// N, the mean and the deviation of the whole class, and beside them those of the
// scores the limits came from when some were left out of them.
void WriteClassFigures(ReportPages& pages, const ExportTables& tables) {
    const ScoreFigures& f = tables.figures;
    const bool leftOut = f.keptCount < f.n;
    pages.SetFont(9, true);
    std::vector<std::pair<qreal, QString>> header{{0.3, QStringLiteral("TUM SINIF")}};
    if (leftOut) header.emplace_back(0.5, QStringLiteral("SINIRLARIN HESAPLANDIGI NOTLAR"));
    pages.Line(header);
    pages.SetFont(10);
    const std::vector<std::vector<QString>> rows{
        {QStringLiteral("NOT SAYISI (N)"), QString::number(f.n), QString::number(f.keptCount)},
        {QStringLiteral("ORTALAMA"), Decimal(f.mean, 2), Decimal(f.proposalMean, 2)},
        {QStringLiteral("STANDART SAPMA"), Decimal(f.standardDeviation, 2),
         Decimal(f.proposalStandardDeviation, 2)},
    };
    for (const std::vector<QString>& row : rows) {
        std::vector<std::pair<qreal, QString>> line{{0, row[0]}, {0.3, row[1]}};
        if (leftOut) line.emplace_back(0.5, row[2]);
        pages.Line(line);
    }
    if (leftOut) {
        pages.SetFont(8);
        pages.Wrapped(LeftOutInWords(tables));
    }
    pages.Gap(0.3);
}

void WriteFigures(ReportPages& pages, const ExportTables& tables) {
    const ScoreFigures& f = tables.figures;
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("ISTATISTIKLER"));
    WriteClassFigures(pages, tables);
    pages.SetFont(10);
    pages.Line({{0, QStringLiteral("ORTANCA")},
                {0.3, Decimal(f.median, 2)},
                {0.5, QStringLiteral("1. / 3. CEYREK")},
                {0.75, Decimal(f.lowerQuartile, 2) + QStringLiteral(" / ") +
                           Decimal(f.upperQuartile, 2)}});
    pages.Line({{0, QStringLiteral("EN DUSUK / EN YUKSEK")},
                {0.3, Decimal(f.lowest, 2) + QStringLiteral(" / ") + Decimal(f.highest, 2)},
                {0.5, QStringLiteral("SIFIR ALAN")},
                {0.75, QString::number(f.zeros)}});
    pages.SetFont(8);
    pages.Line(
        QStringLiteral("STANDART SAPMA N ILE BOLEREK; CEYREKLER SIRALI NOTLAR ARASINDA "
                       "DOGRUSAL ARA DEGERLE (1 + (N-1)p. SIRA)."));
    pages.SetFont(10);
    pages.Gap();
}

// Both charts side by side, on the scale of head counts they share.
void WriteCharts(ReportPages& pages, const ExportTables& tables) {
    const QSizeF chartSize = QSizeF(ChartPixelSize()) * (Resolution / LayoutDpi);
    const QRectF left(QPointF(0, pages.Top()), chartSize);
    const QRectF right(QPointF(pages.Width() - chartSize.width(), pages.Top()), chartSize);
    const int scale = tables.ChartScale();
    PaintExportChart(pages.Painter(), left,
                     {.counts = tables.proposed.counts,
                      .scaleCount = scale,
                      .title = QString::fromLatin1(ProposedChartTitle)});
    PaintExportChart(pages.Painter(), right,
                     {.counts = tables.accepted.counts,
                      .scaleCount = scale,
                      .title = QString::fromLatin1(AcceptedChartTitle)});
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
        pages.Wrapped(ToQString(OutOfOrderNote));
    }
}

// What the course adds, under the band table or at the top of a page of its own
// when the first page has no room left for it.
void WriteCourseFacts(ReportPages& pages, const ExportTables& tables) {
    const auto facts = CourseFacts(tables);
    if (facts.empty()) return;
    pages.SetFont(9);
    const qreal needed = (static_cast<qreal>(facts.size()) + 4) * pages.LineHeight();
    if (pages.RemainingHeight() < needed) {
        pages.NewPage();
    } else {
        pages.Gap();
    }
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("DERS NOTU VE ISTATISTIGE KATILMAYANLAR"));
    pages.SetFont(9);
    for (const auto& [label, value] : facts) pages.Wrapped(ToQString((label + ": ").append(value)));
}

// The rule set's page: its facts, then each letter's lower limits.
void WriteRuleReport(ReportPages& pages, const RuleReport& report) {
    pages.NewPage();
    pages.SetFont(11, true);
    pages.Line(QStringLiteral("KURAL SETI"));
    pages.SetFont(9);
    for (const auto& [label, value] : RuleFacts(report)) {
        pages.Wrapped(ToQString(label), 0.33, ToQString(value));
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

// A column of the student list: its header, its width and how a student shows in it.
struct StudentColumn {
    QString header;
    Qt::Alignment align;
    std::function<QString(const StudentRow& student)> text;
    bool isName = false;
    qreal width = 0;
};

// A column for each of the course's components: a mark right-aligned, a code as it is.
// The header is the component's name alone, to keep the columns narrow; the first page
// gives the weights.
void AddComponentColumns(std::vector<StudentColumn>& columns, const ExportTables& tables) {
    for (std::size_t i = 0; i < tables.components.size(); ++i) {
        columns.push_back(
            {ToQString(tables.components[i].name), Qt::AlignRight, [i](const StudentRow& s) {
                 if (i >= s.components.size()) return QString();
                 const std::optional<double> mark = ComponentMark(s.components[i]);
                 return ToQString(mark ? ShortestText(*mark) : s.components[i]);
             }});
    }
}

// Position, number (when known), name (when known), the components (for a course),
// score, letter and status (when a student has one); each column as wide as its
// widest text, a name no wider than a part of the page.
std::vector<StudentColumn> StudentColumns(ReportPages& pages, const ExportTables& tables) {
    std::vector<StudentColumn> columns{
        {QStringLiteral("SIRA"), Qt::AlignRight,
         [](const StudentRow& s) { return QString::number(s.position); }}};
    if (tables.hasNumbers) {
        columns.push_back({QStringLiteral("NUMARA"), Qt::AlignLeft,
                           [](const StudentRow& s) { return ToQString(s.number); }});
    }
    if (tables.hasNames) {
        columns.push_back({QStringLiteral("AD SOYAD"), Qt::AlignLeft,
                           [](const StudentRow& s) { return ToQString(s.name); }, true});
    }
    AddComponentColumns(columns, tables);
    columns.push_back({QStringLiteral("NOT"), Qt::AlignRight, [](const StudentRow& s) {
                           return s.absent ? QString() : ToQString(ShortestText(s.score));
                       }});
    columns.push_back({QStringLiteral("HARF"), Qt::AlignLeft,
                       [](const StudentRow& s) { return ToQString(s.letter); }});
    if (HasStatusColumn(tables)) {
        columns.push_back({QStringLiteral("DURUM"), Qt::AlignLeft,
                           [](const StudentRow& s) { return ToQString(StudentStatusText(s)); }});
    }
    const qreal widestName = 0.4 * pages.Width();
    for (StudentColumn& column : columns) {
        pages.SetFont(9, true);
        column.width = pages.Metrics().horizontalAdvance(column.header);
        pages.SetFont(9);
        for (const StudentRow& s : tables.students) {
            column.width =
                std::max(column.width, pages.Metrics().horizontalAdvance(column.text(s)));
        }
        if (column.isName) column.width = std::min(column.width, widestName);
    }
    return columns;
}

qreal GroupWidth(const std::vector<StudentColumn>& columns, qreal gap) {
    qreal width = 0;
    for (const StudentColumn& column : columns) width += column.width + gap;
    return width;
}

// Narrows the name column, down to its header's width, so that a group with many
// columns still fits across the page; a name is cut short with "..." where it is wider.
void FitNamesToPage(ReportPages& pages, std::vector<StudentColumn>& columns, qreal gap) {
    const qreal excess = GroupWidth(columns, gap) - pages.Width();
    if (excess <= 0) return;
    pages.SetFont(9, true);
    for (StudentColumn& column : columns) {
        if (!column.isName) continue;
        column.width =
            std::max(column.width - excess, pages.Metrics().horizontalAdvance(column.header));
    }
    pages.SetFont(9);
}

// The students of a page in groups of columns side by side, each group as many rows
// long as the page holds: the groups that hold students under their headers.
class StudentGroups {
public:
    StudentGroups(ReportPages& pages, const ExportTables& tables)
        : columns_(StudentColumns(pages, tables)) {
        pages.SetFont(9);
        gap_ = pages.Metrics().horizontalAdvance(QStringLiteral("M"));
        FitNamesToPage(pages, columns_, gap_);
        const qreal groupWidth = GroupWidth(columns_, gap_);
        // The room between groups: the gap after the last column and two more.
        const auto fit = static_cast<int>(pages.Width() / (groupWidth + 2 * gap_));
        groups_ = std::clamp(fit, 1, MostStudentGroups);
        groupStep_ = pages.Width() / groups_;
    }

    int PerPage() const { return groups_; }

    void Header(ReportPages& pages, std::size_t groups) const {
        pages.SetFont(9, true);
        pages.Cells(
            GroupCells(groups, [](std::size_t, const StudentColumn& c) { return c.header; }));
        pages.SetFont(9);
    }

    // One line: the students of the row in each group, left to right.
    void Row(ReportPages& pages, const std::vector<const StudentRow*>& students) const {
        pages.Cells(GroupCells(students.size(), [&](std::size_t group, const StudentColumn& c) {
            return c.text(*students[group]);
        }));
    }

private:
    // The cells of the groups side by side; textOf(group, column) gives each text.
    template <typename TextOf>
    std::vector<Cell> GroupCells(std::size_t groups, TextOf textOf) const {
        std::vector<Cell> cells;
        for (std::size_t group = 0; group < groups; ++group) {
            qreal left = static_cast<qreal>(group) * groupStep_;
            for (const StudentColumn& column : columns_) {
                cells.push_back({.left = left,
                                 .width = column.width,
                                 .text = textOf(group, column),
                                 .align = column.align,
                                 .elide = column.isName});
                left += column.width + gap_;
            }
        }
        return cells;
    }

    std::vector<StudentColumn> columns_;
    qreal gap_ = 0;
    qreal groupStep_ = 0;
    int groups_ = 1;
};

// The students flow down the first group of a page, then the next; a page shows only
// the groups it fills, each under its header.
void WriteStudents(ReportPages& pages, const ExportTables& tables) {
    const StudentGroups groups(pages, tables);
    const auto& students = tables.students;
    std::size_t next = 0;
    while (next < students.size()) {
        pages.NewPage();
        pages.SetFont(11, true);
        pages.Line(QStringLiteral("OGRENCILER"));
        if (next == 0) {
            pages.SetFont(8);
            pages.Line(ToQString(ResultFileScoresNote) + QStringLiteral("."));
        }
        pages.SetFont(9);
        const auto rows =
            static_cast<std::size_t>(pages.RemainingHeight() / pages.LineHeight()) - 1;
        const std::size_t onPage =
            std::min(students.size() - next, rows * static_cast<std::size_t>(groups.PerPage()));
        const std::size_t used = (onPage + rows - 1) / rows;
        const std::size_t rowsUsed = std::min(rows, onPage);
        groups.Header(pages, used);
        for (std::size_t row = 0; row < rowsUsed; ++row) {
            std::vector<const StudentRow*> line;
            for (std::size_t i = row; i < onPage; i += rows) line.push_back(&students[next + i]);
            groups.Row(pages, line);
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
        writer.setTitle(tables.title.empty() ? QStringLiteral("DELKAMO HARF NOTU RAPORU")
                                             : ToQString(tables.title));
        writer.setCreator(QStringLiteral("delkamo"));
        ReportPages pages(writer);
        WriteHeading(pages, tables, madeAt);
        WriteFigures(pages, tables);
        if (tables.HasEightBands()) WriteCharts(pages, tables);
        WriteBandTable(pages, tables);
        WriteCourseFacts(pages, tables);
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
