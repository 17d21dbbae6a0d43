/*
 * Reads one sheet of an .xlsx archive into a Sheet through a chain of XML handlers. ReadXlsxSheet
 * finds the main workbook part through the root relationships and lists its sheets with
 * WorkbookHandler. ChooseSheet picks one of them, and the workbook's relationships resolve it to a
 * part. The styles and shared strings are read first, because SheetHandler looks up both while it
 * feeds rows and cells into a SheetBuilder. Relationship targets are resolved as names inside the
 * archive only.
 */
#include "sheet/XlsxReader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "Failure.h"
#include "format/NumberText.h"
#include "sheet/SheetBuilder.h"
#include "sheet/SheetChoice.h"
#include "sheet/Workbook.h"
#include "sheet/XmlReader.h"

namespace delkamo {

namespace {

// The cap given to archive.Read for each part read whole: relationships, the workbook and the
// styles.
constexpr std::size_t LargestPart = 64u * 1024 * 1024;
// The total of shared-string bytes kept; a string past it stays in the table as not kept, so a
// cell that uses it is refused.
constexpr std::size_t LargestSharedStrings = 32u * 1024 * 1024;
constexpr const char* MainWorkbook = "xl/workbook.xml";

// The folder of a part, with its slash: "xl/" for "xl/workbook.xml".
std::string FolderOf(const std::string& part) {
    // A name with no slash, such as the empty name of the archive root, has the empty folder.
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a relationship's target names, from the folder of the part it belongs to;
// "." and ".." are resolved in the names alone, never on a disk.
std::string PartName(const std::string& folder, const std::string& target) {
    // A target that starts with '/' is taken from the archive root; any other is appended to the
    // folder of the part that holds the relationship.
    const std::string joined =
        !target.empty() && target.front() == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The loop runs once more at start == size to take the last segment. Empty segments and "."
    // are dropped, and ".." removes the segment before it, or nothing at the root. So
    // "xl/worksheets/" with "../styles.xml" gives "xl/styles.xml", and "/../a.xml" gives "a.xml".
    while (start <= joined.size()) {
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string name;
    // Joined with single slashes and no leading slash, in the same form as MainWorkbook.
    for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
    return name;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The relationships of a part: id to target part, and type to target part.
struct Relationships {
    std::map<std::string, std::string> byId;
    std::vector<std::pair<std::string, std::string>> byType;

    // Matches on the end of the type URI, so any prefix before "/styles" or "/officeDocument" is
    // accepted; the first match in document order wins.
    std::optional<std::string> OfType(std::string_view typeEnd) const {
        for (const auto& [type, part] : byType) {
            if (EndsWith(type, typeEnd)) return part;
        }
        return std::nullopt;
    }
};

class RelationshipsHandler : public XmlHandler {
public:
    RelationshipsHandler(Relationships& found, std::string folder)
        : found_(found), folder_(std::move(folder)) {}
    void Start(std::string_view name, const char** attributes) override {
        if (name != "Relationship") return;
        const char* id = XmlAttribute(attributes, "Id");
        const char* target = XmlAttribute(attributes, "Target");
        const char* type = XmlAttribute(attributes, "Type");
        const char* mode = XmlAttribute(attributes, "TargetMode");
        // Relationships with no target, and external ones, are skipped. One without an Id is still
        // listed by type, and a later duplicate Id overwrites an earlier one.
        if (!target || (mode && std::string_view(mode) == "External")) return;
        const std::string part = PartName(folder_, target);
        if (id) found_.byId[id] = part;
        if (type) found_.byType.emplace_back(type, part);
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}

private:
    Relationships& found_;
    std::string folder_;
};

// The relationships of part, from "<folder>/_rels/<name>.rels"; none when missing.
Relationships ReadRelationships(ZipArchive& archive, const std::string& part) {
    const std::string folder = FolderOf(part);
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels", and for the empty part it
    // gives "_rels/.rels".
    const std::string rels = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    Relationships found;
    if (!archive.Has(rels)) return found;
    RelationshipsHandler handler(found, part.empty() ? std::string() : folder);
    ParseXml(handler, archive.Read(rels, LargestPart), archive.ShownName(), rels);
    return found;
}

std::string MainPart(ZipArchive& archive) {
    const Relationships root = ReadRelationships(archive, "");
    // When the root has no relationship of that type, MainWorkbook is assumed.
    return root.OfType("/officeDocument").value_or(MainWorkbook);
}

struct SheetEntry {
    std::string name;
    std::string relationship;
    bool visible = true;
};

class WorkbookHandler : public XmlHandler {
public:
    explicit WorkbookHandler(std::vector<SheetEntry>& sheets) : sheets_(sheets) {}
    void Start(std::string_view name, const char** attributes) override {
        if (name != "sheet") return;
        const char* sheetName = XmlAttribute(attributes, "name");
        const char* id = XmlAttribute(attributes, "id");
        const char* state = XmlAttribute(attributes, "state");
        // A missing state, or "visible", marks the sheet as shown; any other state passes it to
        // ChooseSheet as not visible. A missing name or id becomes an empty string.
        sheets_.push_back({.name = sheetName ? sheetName : "",
                           .relationship = id ? id : "",
                           .visible = (state == nullptr) || std::string_view(state) == "visible"});
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}

private:
    std::vector<SheetEntry>& sheets_;
};

// The number formats of the cell styles, by the style's index: whether a number is
// a date, and the width a format of zeros only pads a whole number to.
struct CellStyle {
    bool date = false;
    std::size_t zeroPadding = 0;
};

// A built-in format id with no numFmt entry of its own is taken as a date when it falls in one of
// these ranges.
bool IsDateFormatId(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code shows a date or time when it has a date or time letter outside its
// quoted texts, its bracketed colours and conditions, and its escaped characters.
bool IsDateFormatCode(std::string_view code) {
    // For example, "[Red]0.00" is no date because the 'd' of Red lies inside brackets, and 0
    // "days" is none because its letters are quoted, while "dd/mm/yyyy" is a date.
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '[') bracket = true;
        if (c == ']') bracket = false;
        if (bracket) continue;
        // A backslash, underscore or asterisk takes the next character as a literal or a fill
        // character, so that character is skipped unread.
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) return true;
    }
    return false;
}

class StylesHandler : public XmlHandler {
public:
    explicit StylesHandler(std::vector<CellStyle>& styles) : styles_(styles) {}
    void Start(std::string_view name, const char** attributes) override {
        if (name == "numFmt") {
            const char* id = XmlAttribute(attributes, "numFmtId");
            const char* code = XmlAttribute(attributes, "formatCode");
            // Custom codes are collected by id. StyleOf looks them up as each xf is met, so a code
            // counts only if its numFmt element comes before cellXfs in the part.
            if (id && code) formats_[std::atoi(id)] = code;
        } else if (name == "cellXfs") {
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            const char* id = XmlAttribute(attributes, "numFmtId");
            styles_.push_back(StyleOf(id ? std::atoi(id) : 0));
        }
    }
    void End(std::string_view name) override {
        if (name == "cellXfs") inCellFormats_ = false;
    }
    void Text(std::string_view) override {}

private:
    CellStyle StyleOf(int id) const {
        const auto format = formats_.find(id);
        // An id with no custom code falls back to the built-in date ranges and never pads.
        if (format == formats_.end()) return {.date = IsDateFormatId(id), .zeroPadding = 0};
        const std::string& code = format->second;
        // A code of two or more zeros and nothing else, such as "00000", pads whole numbers to its
        // length, here 5; a lone "0" does not pad.
        const bool zeros = code.size() >= 2 && code.find_first_not_of('0') == std::string::npos;
        return {.date = IsDateFormatCode(code), .zeroPadding = zeros ? code.size() : 0};
    }

    std::vector<CellStyle>& styles_;
    std::map<int, std::string> formats_;
    bool inCellFormats_ = false;
};

// The shared strings, each kept whole up to LongestCell; a longer one, or one past
// LargestSharedStrings in all, is kept as missing and refused where a cell uses it.
struct SharedStrings {
    std::vector<std::string> texts;
    std::vector<bool> kept;
};

class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(SharedStrings& strings) : strings_(strings) {}
    void Start(std::string_view name, const char**) override {
        // Each si starts a new item. The t elements of all its rich-text runs are joined, while
        // phonetic rPh runs and text outside t elements are left out.
        if (name == "si") {
            text_.clear();
            tooLong_ = false;
            inItem_ = true;
        } else if (name == "rPh") {
            inPhonetic_ = true;
        } else if (name == "t" && inItem_ && !inPhonetic_) {
            inText_ = true;
        }
    }
    void End(std::string_view name) override {
        if (name == "t") inText_ = false;
        if (name == "rPh") inPhonetic_ = false;
        if (name != "si") return;
        inItem_ = false;
        // One entry is pushed for every si, kept or not, so the indexes stay aligned. A string
        // that would take the total past the cap adds nothing to the total, so later, shorter
        // strings may still be kept.
        const bool keep = !tooLong_ && total_ + text_.size() <= LargestSharedStrings;
        total_ += keep ? text_.size() : 0;
        strings_.texts.push_back(keep ? std::move(text_) : std::string());
        strings_.kept.push_back(keep);
        // Resets text_ after the move, which leaves it in an unspecified state.
        text_ = std::string();
    }
    void Text(std::string_view text) override {
        if (!inText_ || tooLong_) return;
        // Once an item passes LongestCell, its text is dropped and the rest of the item is
        // ignored, so the item ends up not kept.
        if (text_.size() + text.size() > LongestCell) {
            tooLong_ = true;
            text_.clear();
            return;
        }
        text_.append(text);
    }

private:
    SharedStrings& strings_;
    std::string text_;
    std::size_t total_ = 0;
    bool inItem_ = false;
    bool inText_ = false;
    bool inPhonetic_ = false;
    bool tooLong_ = false;
};

// "C5": the column from 0 and the row from 1; nothing for another text.
std::optional<std::pair<std::size_t, std::size_t>> CellPlace(std::string_view reference) {
    std::size_t column = 0;
    std::size_t i = 0;
    // At most three capital letters are read, so "C5" gives column 2 and row 5, and "AA10" gives
    // 27 - 1 = 26. Lowercase letters, a fourth letter, a missing or zero row, or trailing text
    // give nothing.
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3; ++i) {
        column = column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
    }
    std::size_t row = 0;
    const auto [end, error] =
        std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
    if (i == 0 || error != std::errc{} || end != reference.data() + reference.size() || row == 0) {
        return std::nullopt;
    }
    return std::pair{column - 1, row};
}

std::optional<double> NumberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse; an infinity or NaN is refused by isfinite, and a value out of
    // range by the error.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The kinds of cell a sheet's "t" attribute names; any other is read as a number.
enum class CellType { Number, Shared, Inline, Boolean, Text, Date };

CellType CellTypeOf(const char* type) {
    // A missing t attribute means a number, and "str" and "e" both keep their value as plain text.
    if (!type) return CellType::Number;
    const std::string_view name(type);
    if (name == "s") return CellType::Shared;
    if (name == "inlineStr") return CellType::Inline;
    if (name == "b") return CellType::Boolean;
    if (name == "str" || name == "e") return CellType::Text;
    if (name == "d") return CellType::Date;
    return CellType::Number;
}

class SheetHandler : public XmlHandler {
public:
    SheetHandler(SheetBuilder& builder, const SharedStrings& strings,
                 const std::vector<CellStyle>& styles, const std::string& sheetName)
        : builder_(builder), strings_(strings), styles_(styles), sheetName_(sheetName) {}

    // Must be called before parsing, because End and Text use reader_ to stop or to refuse.
    void SetReader(XmlReader& reader) { reader_ = &reader; }
    bool StoppedEarly() const { return stoppedEarly_; }

    void Start(std::string_view name, const char** attributes) override {
        if (name == "row") {
            const char* r = XmlAttribute(attributes, "r");
            std::size_t number = 0;
            // A missing or unreadable r leaves number at 0. A row that does not move past the last
            // one gets the next number, so rows r="1" and r="5", then one with no r, are numbered
            // 1, 5 and 6.
            if (r) std::from_chars(r, r + std::char_traits<char>::length(r), number);
            rowNumber_ = number > rowNumber_ ? number : rowNumber_ + 1;
            column_ = 0;
            nextColumn_ = 0;
        } else if (name == "c") {
            const auto [r, style, type] = XmlAttributes<3>(attributes, {"r", "s", "t"});
            const auto place = r ? CellPlace(r) : std::nullopt;
            // A cell without a readable r takes the column after the previous cell of its row.
            column_ = place ? place->first : nextColumn_;
            nextColumn_ = column_ + 1;
            type_ = CellTypeOf(type);
            // A style that atoi cannot read becomes 0; NumberCell reads an index beyond the styles
            // list as the default style.
            style_ = style ? static_cast<std::size_t>(std::atoi(style)) : 0;
            value_.clear();
            inline_.clear();
            formula_ = false;
        } else if (name == "v") {
            inValue_ = true;
        } else if (name == "f") {
            formula_ = true;
        } else if (name == "is") {
            inInline_ = true;
        } else if (name == "rPh") {
            inPhonetic_ = true;
        } else if (name == "t" && inInline_ && !inPhonetic_) {
            inText_ = true;
        } else if (name == "mergeCell") {
            AddMerge(XmlAttribute(attributes, "ref"));
        }
    }

    void End(std::string_view name) override {
        if (name == "v") inValue_ = false;
        if (name == "is") inInline_ = false;
        if (name == "t") inText_ = false;
        if (name == "rPh") inPhonetic_ = false;
        if (name == "c") EndCell();
        // When EndRow returns false, parsing ends early; the flag goes, negated, to Finish.
        if (name == "row" && !builder_.EndRow(rowNumber_)) {
            stoppedEarly_ = true;
            reader_->Stop();
        }
    }

    void Text(std::string_view text) override {
        // Only text inside v, or inside t of an inline string outside phonetic runs, is gathered;
        // anything else between the tags is ignored.
        std::string* into = inValue_ ? &value_ : (inText_ ? &inline_ : nullptr);
        if (!into) return;
        // A cell longer than LongestCell is refused with its place in the sheet, and the piece is
        // not appended.
        if (into->size() + text.size() > LongestCell) {
            reader_->Refuse("CALISMA KITABINDA COK UZUN HUCRE (" +
                                std::to_string(LongestCell / 1024) + " KB'TAN FAZLA)",
                            CellInSheet(sheetName_, rowNumber_, column_));
            return;
        }
        into->append(text);
    }

private:
    void EndCell() {
        CellNote note;
        std::string text;
        switch (type_) {
            case CellType::Shared:
                // A refused shared string adds no cell at all.
                if (!SharedText(text)) return;
                break;
            case CellType::Inline:
                text = inline_;
                break;
            case CellType::Boolean:
                // Any value other than "1" reads as FALSE.
                text = value_ == "1" ? "TRUE" : "FALSE";
                break;
            case CellType::Text:
                text = value_;
                break;
            case CellType::Date:
                text = value_;
                note.date = true;
                break;
            case CellType::Number:
                // A number cell with no value, such as a formula with no cached result, adds an
                // empty text.
                if (!value_.empty()) text = NumberCell(note);
                break;
        }
        // Inline strings keep their text in is rather than v, so an empty v says nothing about
        // them.
        if (formula_ && value_.empty() && type_ != CellType::Inline) note.noCachedValue = true;
        // The note is passed only when it carries something; otherwise null is passed.
        const bool noted = note.date || note.noCachedValue || note.hasShown;
        builder_.AddCell(column_, std::move(text), noted ? &note : nullptr);
    }

    // The shared string the cell's value numbers, into text; false once the cell is
    // refused.
    bool SharedText(std::string& text) {
        std::size_t index = 0;
        const auto [end, error] =
            std::from_chars(value_.data(), value_.data() + value_.size(), index);
        // The index must parse, lie inside the table and name a kept string, so an over-long or
        // over-cap string is refused here, at the first cell that uses it.
        if (error != std::errc{} || index >= strings_.texts.size() || !strings_.kept[index]) {
            reader_->Refuse("CALISMA KITABINDA OKUNAMAYAN YA DA COK UZUN METIN",
                            CellInSheet(sheetName_, rowNumber_, column_));
            return false;
        }
        text = strings_.texts[index];
        return true;
    }

    std::string NumberCell(CellNote& note) const {
        const std::optional<double> value = NumberOf(value_);
        // Text that is not a finite number is passed on unchanged, with no note.
        if (!value) return value_;
        const CellStyle style = style_ < styles_.size() ? styles_[style_] : CellStyle{};
        note.date = style.date;
        std::string text = ShortestText(*value);
        // Only whole, non-negative numbers whose text is shorter than the padding get a shown
        // text. With "00000", a value whose text is "42" gets "00042" in note.shown, while the
        // text stays "42".
        if (style.zeroPadding > 0 && *value >= 0 && std::trunc(*value) == *value &&
            text.size() < style.zeroPadding) {
            note.shown = std::string(style.zeroPadding - text.size(), '0') + text;
            note.hasShown = true;
        }
        return text;
    }

    void AddMerge(const char* range) {
        if (!range) return;
        const std::string_view text(range);
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return;
        const auto first = CellPlace(text.substr(0, colon));
        const auto last = CellPlace(text.substr(colon + 1));
        // Only merges that span more than one column are passed on, by the row and column of their
        // top-left cell; a merge down a single column is ignored.
        if (first && last && last->first > first->first) {
            builder_.AddMergedCell(first->second, first->first);
        }
    }

    SheetBuilder& builder_;
    const SharedStrings& strings_;
    const std::vector<CellStyle>& styles_;
    const std::string& sheetName_;
    XmlReader* reader_ = nullptr;
    std::size_t rowNumber_ = 0;
    std::size_t column_ = 0;
    std::size_t nextColumn_ = 0;
    CellType type_ = CellType::Number;
    std::size_t style_ = 0;
    std::string value_;
    std::string inline_;
    bool formula_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    bool inText_ = false;
    bool inPhonetic_ = false;
    bool stoppedEarly_ = false;
};

}  // namespace

bool IsXlsx(const ZipArchive& archive) {
    // An archive that holds both parts counts as .xlsx even when its root relationships name
    // another main part.
    return archive.Has("[Content_Types].xml") && archive.Has(MainWorkbook);
}

Sheet ReadXlsxSheet(ZipArchive& archive, const std::string& sheetChoice, std::size_t rowLimit) {
    const std::string& shownName = archive.ShownName();
    const std::string main = MainPart(archive);
    std::vector<SheetEntry> sheets;
    WorkbookHandler workbookHandler(sheets);
    ParseXml(workbookHandler, archive.Read(main, LargestPart), shownName, main);
    std::vector<SheetName> names;
    for (const SheetEntry& entry : sheets) names.push_back({entry.name, entry.visible});
    // ChooseSheet's index is valid for sheets as well, because names is built in the same order.
    const SheetEntry& chosen = sheets[ChooseSheet(names, sheetChoice, shownName)];

    const Relationships relationships = ReadRelationships(archive, main);
    const auto part = relationships.byId.find(chosen.relationship);
    // The chosen sheet's relationship id must name a part that the archive holds.
    if (part == relationships.byId.end() || !archive.Has(part->second)) {
        throw Failure("CALISMA KITABINDA SAYFANIN PARCASI YOK: " + shownName + " (SAYFA \"" +
                      chosen.name + "\")");
    }
    // Without a styles part the list stays empty, and every number takes the default style.
    std::vector<CellStyle> styles;
    if (const auto stylesPart = relationships.OfType("/styles");
        stylesPart && archive.Has(*stylesPart)) {
        StylesHandler handler(styles);
        ParseXml(handler, archive.Read(*stylesPart, LargestPart), shownName, *stylesPart);
    }
    // Without a shared strings part the table stays empty, so any shared cell is refused by its
    // index.
    SharedStrings strings;
    if (const auto stringsPart = relationships.OfType("/sharedStrings");
        stringsPart && archive.Has(*stringsPart)) {
        SharedStringsHandler handler(strings);
        // Read through an XmlReader handed to ParseEntry rather than through Read with
        // LargestPart; the handler's own caps limit what is kept.
        XmlReader reader(handler, shownName, *stringsPart);
        ParseEntry(archive, *stringsPart, reader);
    }

    SheetBuilder builder(chosen.name, rowLimit);
    SheetHandler handler(builder, strings, styles, chosen.name);
    XmlReader reader(handler, shownName, part->second);
    handler.SetReader(reader);
    ParseEntry(archive, part->second, reader);
    return builder.Finish(!handler.StoppedEarly());
}

}  // namespace delkamo
