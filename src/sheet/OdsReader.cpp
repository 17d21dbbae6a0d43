/*
 * Reads one chosen sheet of an .ods workbook into a Sheet. RefuseEncrypted checks the manifest
 * first. For a numeric choice, content.xml is parsed once with a names-only ContentHandler so
 * ChooseSheet can turn the number into a table index; then a second pass feeds the target table's
 * rows into a SheetBuilder. ContentHandler is driven by XmlReader callbacks and calls back into
 * the reader to stop at the end of the target table, when the builder is full, or to refuse an
 * overlong cell. Finish drops title rows only when parsing was not cut short.
 */
#include "sheet/OdsReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "Failure.h"
#include "format/NumberText.h"
#include "input/TurkishCase.h"
#include "sheet/SheetBuilder.h"
#include "sheet/SheetChoice.h"
#include "sheet/Workbook.h"
#include "sheet/XmlReader.h"

namespace delkamo {

namespace {

constexpr const char* Content = "content.xml";
constexpr const char* Manifest = "META-INF/manifest.xml";
// Cap for reading small parts such as the manifest: 1 MiB.
constexpr std::size_t LargestSmallPart = 1024 * 1024;
// Repeats beyond these are counted no further: no sheet has more rows or columns.
constexpr std::size_t MostRepeats = 1u << 24;

// Reads a repeat count. Missing, unparsable or zero text gives 1, and anything larger is capped,
// so "3" gives 3, "0" gives 1 and "100000000" gives 16777216.
std::size_t Count(const char* text) {
    if (!text) return 1;
    std::size_t count = 1;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), count);
    return error == std::errc{} && count > 0 ? std::min(count, MostRepeats) : 1;
}

// The value of the attribute of that local name in the calcext namespace, where
// LibreOffice keeps what its cell truly holds (an error, for instance).
const char* CalcextAttribute(const char** attributes, std::string_view localName) {
    // Attributes come as name/value pairs ending in null. A name matches when it contains
    // "calcext" and ends with the local name, whatever its prefix.
    for (const char** a = attributes; a && *a; a += 2) {
        const std::string_view name(a[0]);
        if (name.find("calcext") != std::string_view::npos && name.ends_with(localName))
            return a[1];
    }
    return nullptr;
}

// The whole text must parse as a finite double: "1.5" gives 1.5, while "1.5x", "inf" or missing
// text give no value.
std::optional<double> NumberOf(const char* text) {
    if (!text) return std::nullopt;
    double value = 0;
    const std::size_t length = std::strlen(text);
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc{} || end != text + length || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the tables of content.xml: their names and, for the table that isTarget
// picks, its rows into the builder.
class ContentHandler : public XmlHandler {
public:
    using Target = std::function<bool(const SheetName& table)>;

    // builder may be null; such a handler then only collects table names and visibility.
    ContentHandler(SheetBuilder* builder, Target isTarget, std::size_t rowLimit)
        : builder_(builder), isTarget_(std::move(isTarget)), rowLimit_(rowLimit) {}

    // Must be called before parsing, because the handlers call Stop and Refuse through reader_.
    void SetReader(XmlReader& reader) { reader_ = &reader; }
    const std::vector<SheetName>& Tables() const { return tables_; }
    bool Found() const { return found_; }
    bool StoppedEarly() const { return stoppedEarly_; }
    const std::string& TargetName() const { return targetName_; }

    // Styles are tracked in document order: a table-properties element with display="false" marks
    // the enclosing style as hidden. Elements other than style, table-properties and table are
    // handled only inside the target table at top nesting level.
    void Start(std::string_view name, const char** attributes) override {
        if (name == "style") {
            const char* styleName = XmlAttribute(attributes, "name");
            style_ = styleName ? styleName : "";
        } else if (name == "table-properties") {
            const char* display = XmlAttribute(attributes, "display");
            if (display && std::string_view(display) == "false") hiddenStyles_.insert(style_);
        } else if (name == "table") {
            StartTable(attributes);
        } else if (!inTarget_ || depth_ > 1) {
            return;
        } else if (name == "table-row") {
            rowRepeat_ = Count(XmlAttribute(attributes, "number-rows-repeated"));
            column_ = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            StartCell(name == "covered-table-cell", attributes);
        } else if (name == "annotation") {
            ++inAnnotation_;
        } else if (inCell_ && (inAnnotation_ == 0)) {
            TextElement(name, attributes);
        }
    }

    void End(std::string_view name) override {
        if (name == "table") {
            EndTable();
        } else if (!inTarget_ || depth_ > 1) {
            return;
        } else if (name == "annotation") {
            --inAnnotation_;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            EndCell();
        } else if (name == "table-row") {
            // EndRow returns false once the builder holds rowLimit rows. Parsing then stops, and
            // the early stop is recorded so Finish keeps any leading title rows.
            if (!builder_->EndRow(rowNumber_, rowRepeat_)) {
                stoppedEarly_ = true;
                reader_->Stop();
            }
            // The next row's number skips past the repeats, so a row at 5 repeated 3 times is
            // followed by row 8.
            rowNumber_ = std::min(rowNumber_ + rowRepeat_, MostRepeats);
        }
    }

    void Text(std::string_view text) override {
        // Only character data inside a paragraph of a real cell is kept; annotation text is
        // skipped.
        if (inTarget_ && inCell_ && inParagraph_ && (inAnnotation_ == 0)) Append(text);
    }

private:
    // depth_ counts table nesting, and only top-level tables are listed or read. The first listed
    // table that isTarget accepts becomes the target, and the builder is rebuilt to carry its
    // name.
    void StartTable(const char** attributes) {
        ++depth_;
        if (depth_ > 1) return;
        const char* tableName = XmlAttribute(attributes, "name");
        const char* styleName = XmlAttribute(attributes, "style-name");
        tables_.push_back({.name = tableName ? tableName : "",
                           .visible = styleName == nullptr || !hiddenStyles_.contains(styleName)});
        if (!found_ && builder_ && isTarget_(tables_.back())) {
            found_ = true;
            inTarget_ = true;
            targetName_ = tables_.back().name;
            *builder_ = SheetBuilder(targetName_, rowLimit_);
        }
    }

    // Once the target table ends, nothing later is needed, so parsing stops.
    void EndTable() {
        if (depth_ == 1 && inTarget_) {
            inTarget_ = false;
            reader_->Stop();
        }
        --depth_;
    }

    // A covered cell, hidden under a merge, collects no text but still moves the column on by its
    // repeat count. A calcext error type overrides the office value type.
    void StartCell(bool covered, const char** attributes) {
        inCell_ = !covered;
        cellRepeat_ = Count(XmlAttribute(attributes, "number-columns-repeated"));
        if (covered) return;
        text_.clear();
        paragraphs_ = 0;
        const char* type = XmlAttribute(attributes, "value-type");
        const char* calcextType = CalcextAttribute(attributes, "value-type");
        type_ =
            calcextType && std::string_view(calcextType) == "error" ? "error" : (type ? type : "");
        value_ = NumberOf(XmlAttribute(attributes, "value"));
        const char* stringValue = XmlAttribute(attributes, "string-value");
        stringValue_ = stringValue ? std::optional<std::string>(stringValue) : std::nullopt;
        formula_ = XmlAttribute(attributes, "formula") != nullptr;
        // A span of more than one column is recorded, so Finish can tell title rows apart.
        if (Count(XmlAttribute(attributes, "number-columns-spanned")) > 1) {
            builder_->AddMergedCell(rowNumber_, column_);
        }
    }

    void TextElement(std::string_view name, const char** attributes) {
        if (name == "p") {
            // Each paragraph after the first starts a new line in the cell text.
            if (paragraphs_++ > 0) Append("\n");
            inParagraph_ = true;
        } else if (name == "s") {
            // text:s stands for c spaces, capped here at 256.
            Append(
                std::string(std::min<std::size_t>(Count(XmlAttribute(attributes, "c")), 256), ' '));
        } else if (name == "tab") {
            Append("\t");
        } else if (name == "line-break") {
            Append("\n");
        }
    }

    void Append(std::string_view text) {
        // Text that would pass LongestCell is refused with the cell's position and is not
        // appended.
        if (text_.size() + text.size() > LongestCell) {
            reader_->Refuse("CALISMA KITABINDA COK UZUN HUCRE (" +
                                std::to_string(LongestCell / 1024) + " KB'TAN FAZLA)",
                            CellInSheet(targetName_, rowNumber_, column_));
            return;
        }
        text_.append(text);
    }

    void EndCell() {
        if (inCell_) {
            CellNote note;
            // A string cell with a string-value attribute takes that value in place of its
            // paragraphs.
            std::string text = stringValue_ && type_ == "string" ? *stringValue_ : text_;
            // A numeric cell yields its stored value as ShortestText. When that differs from the
            // displayed text, for example a percentage shown as "50%" with value 0.5, the
            // displayed text is kept in the note.
            if ((type_ == "float" || type_ == "percentage" || type_ == "currency") && value_) {
                text = ShortestText(*value_);
                if (text != text_) {
                    note.shown = text_;
                    note.hasShown = true;
                }
            } else if (type_ == "date" || type_ == "time") {
                note.date = true;
            }
            // A formula with no value type and no text has no saved result.
            if (formula_ && type_.empty() && text.empty()) note.noCachedValue = true;
            const bool noted = note.date || note.noCachedValue || note.hasShown;
            // A repeated cell is written once per column, stopping at WidestRow.
            for (std::size_t i = 0; i < cellRepeat_ && column_ + i < WidestRow; ++i) {
                builder_->AddCell(column_ + i, text, noted ? &note : nullptr);
            }
        }
        inCell_ = false;
        inParagraph_ = false;
        column_ = std::min(column_ + cellRepeat_, MostRepeats);
    }

    SheetBuilder* builder_;
    Target isTarget_;
    std::size_t rowLimit_;
    XmlReader* reader_ = nullptr;
    std::vector<SheetName> tables_;
    std::set<std::string> hiddenStyles_;
    std::string style_;
    std::string targetName_;
    int depth_ = 0;
    bool found_ = false;
    bool inTarget_ = false;
    bool stoppedEarly_ = false;
    // The 1-based sheet row number of the current row, counting repeated rows.
    std::size_t rowNumber_ = 1;
    std::size_t rowRepeat_ = 1;
    std::size_t column_ = 0;
    std::size_t cellRepeat_ = 1;
    bool inCell_ = false;
    bool inParagraph_ = false;
    // A counter, so that nested annotations all end before text is kept again.
    int inAnnotation_ = 0;
    std::size_t paragraphs_ = 0;
    std::string text_;
    std::string type_;
    std::optional<double> value_;
    std::optional<std::string> stringValue_;
    bool formula_ = false;
};

// Parses content.xml with the handler until the handler stops.
void ParseContent(ZipArchive& archive, ContentHandler& handler) {
    XmlReader reader(handler, archive.ShownName(), Content);
    handler.SetReader(reader);
    ParseEntry(archive, Content, reader);
}

// The manifest lists encryption-data for encrypted entries, so its presence refuses the workbook.
void RefuseEncrypted(ZipArchive& archive) {
    if (!archive.Has(Manifest)) return;
    if (archive.Read(Manifest, LargestSmallPart).find("encryption-data") != std::string::npos) {
        throw Failure("CALISMA KITABI SIFRELI, SIFRESIZ KAYDEDIP YENIDEN DENEYIN: " +
                      archive.ShownName());
    }
}

}  // namespace

bool IsOds(ZipArchive& archive) {
    if (!archive.Has("mimetype") || !archive.Has(Content)) return false;
    const std::string type = archive.Read("mimetype", 256);
    // Prefix match, so any mimetype that begins with the spreadsheet type, such as a template's,
    // also passes.
    return type.starts_with("application/vnd.oasis.opendocument.spreadsheet");
}

Sheet ReadOdsSheet(ZipArchive& archive, const std::string& sheetChoice, std::size_t rowLimit) {
    RefuseEncrypted(archive);
    const bool numbered =
        !sheetChoice.empty() && std::all_of(sheetChoice.begin(), sheetChoice.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
    ContentHandler::Target isTarget;
    if (numbered) {
        // A number names a sheet only when no sheet has it as its name: read the names first.
        ContentHandler names(nullptr, nullptr, 0);
        ParseContent(archive, names);
        const std::size_t chosen = ChooseSheet(names.Tables(), sheetChoice, archive.ShownName());
        // Counts top-level tables in the same order names.Tables() listed them, hidden ones
        // included, so the nth call matches index chosen.
        isTarget = [chosen, seen = std::size_t{0}](const SheetName&) mutable {
            return seen++ == chosen;
        };
    } else if (sheetChoice.empty()) {
        // With no choice, the first visible table is read.
        isTarget = [](const SheetName& table) { return table.visible; };
    } else {
        isTarget = [upper = TurkishUpper(sheetChoice)](const SheetName& table) {
            return TurkishUpper(table.name) == upper;
        };
    }
    SheetBuilder builder("", rowLimit);
    ContentHandler handler(&builder, isTarget, rowLimit);
    ParseContent(archive, handler);
    if (!handler.Found()) {
        // When no table matched, the tables listed during the pass let ChooseSheet throw its
        // message naming the sheets there are.
        ChooseSheet(handler.Tables(), sheetChoice, archive.ShownName());  // throws
        throw Failure("CALISMA KITABINDA SAYFA YOK: " + archive.ShownName());
    }
    // Title rows are removed only when the pass ran to the end of the table rather than stopping
    // at the row limit.
    return builder.Finish(!handler.StoppedEarly());
}

}  // namespace delkamo
