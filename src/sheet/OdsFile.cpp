/*
 * Builds an OpenDocument spreadsheet package in memory from WorkbookSheet values and returns its
 * bytes. Content renders each sheet as a table whose first row is a header row, with typed cells
 * that use the number, bold and column-width styles that Styles declares. Settings adds per-sheet
 * view settings, and Manifest lists the parts. OdsBytes zips the mimetype, content, settings and
 * manifest parts into a growable memory source and then reads the finished archive back through
 * SourceBytes. Any libzip failure is thrown as a Failure through Fail, with a short reason code.
 */
#include <zip.h>

#include <memory>

#include "Failure.h"
#include "format/NumberText.h"
#include "sheet/WorkbookFiles.h"

namespace delkamo {

namespace {

constexpr std::string_view MimeType = "application/vnd.oasis.opendocument.spreadsheet";

constexpr std::string_view Namespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""
    " office:version=\"1.2\"";

// Each error carries the same message, with only the reason code in brackets changing.
[[noreturn]] void Fail(const std::string& reason) {
    throw Failure("ODS CALISMA KITABI OLUSTURULAMADI (" + reason + ")");
}

// Escapes the characters that would break element text or a double-quoted attribute value; all
// other bytes, UTF-8 included, pass through unchanged, so "A&B" becomes "A&amp;B".
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// A paragraph of text, its line ends as line breaks and its tabs as tabs.
std::string Paragraph(std::string_view text) {
    std::string paragraph = "<text:p>";
    std::size_t start = 0;
    // The loop runs up to i == size so that the text after the last break is flushed. Each \n, \t
    // or \r flushes the text before it, but a \r adds nothing, so "a\r\nb" becomes "a", one line
    // break, then "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\t' && text[i] != '\r') continue;
        paragraph += Escaped(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\n') paragraph += "<text:line-break/>";
        if (i < text.size() && text[i] == '\t') paragraph += "<text:tab/>";
        start = i + 1;
    }
    return paragraph + "</text:p>";
}

std::string Styles(const std::vector<WorkbookSheet>& sheets) {
    std::string styles = "<office:automatic-styles>";
    // Declares number styles N0 to N3, each with that many fixed decimals, and cell styles ce0 to
    // ce3 that point at them. Cell names its style "ce" + decimals, so numeric cells need 0 to 3
    // decimals for their style to exist.
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const std::string d = std::to_string(decimals);
        styles.append(R"(<number:number-style style:name="N)")
            .append(d)
            .append(R"("><number:number number:decimal-places=")")
            .append(d)
            .append(R"(" number:min-decimal-places=")")
            .append(d)
            .append(R"(" number:min-integer-digits="1"/></number:number-style>)");
        styles.append(R"(<style:style style:name="ce)")
            .append(d)
            .append(R"(" style:family="table-cell" style:data-style-name="N)")
            .append(d)
            .append(R"("/>)");
    }
    styles +=
        "<style:style style:name=\"head\" style:family=\"table-cell\"><style:text-properties "
        "fo:font-weight=\"bold\"/></style:style>";
    // Column styles are named co<sheet>_<column>, and Content refers to those same names. Both
    // take their count from ColumnWidths, so they match; a width of 10 characters becomes 10 * 0.2
    // = 2, written with two decimals in cm.
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::vector<double> widths = sheets[s].ColumnWidths();
        for (std::size_t c = 0; c < widths.size(); ++c) {
            // A character of the default font is about 0.2 cm wide.
            styles += "<style:style style:name=\"co" + std::to_string(s) + "_" + std::to_string(c) +
                      "\" style:family=\"table-column\"><style:table-column-properties "
                      "style:column-width=\"" +
                      DecimalText(widths[c] * 0.2, 2) + "cm\"/></style:style>";
        }
    }
    return styles + "</office:automatic-styles>";
}

std::string Cell(const WorkbookCell& cell) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Text:
            // Bold text cells take the bold "head" style, while other text cells have no style.
            return std::string("<table:table-cell") +
                   (cell.bold ? " table:style-name=\"head\"" : "") +
                   " office:value-type=\"string\">" + Paragraph(cell.text) + "</table:table-cell>";
        case WorkbookCell::Kind::Number:
            // office:value keeps the number's ShortestText so its full value survives, while the
            // shown paragraph is DecimalText at the cell's decimal places.
            return "<table:table-cell table:style-name=\"ce" + std::to_string(cell.decimals) +
                   R"(" office:value-type="float" office:value=")" + ShortestText(cell.number) +
                   "\">" + Paragraph(DecimalText(cell.number, cell.decimals)) +
                   "</table:table-cell>";
        // An empty cell falls through to the bare empty cell element below.
        case WorkbookCell::Kind::Empty:
            break;
    }
    return "<table:table-cell/>";
}

std::string Content(const std::vector<WorkbookSheet>& sheets) {
    std::string content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" +
                          std::string(Namespaces) + ">" + Styles(sheets) +
                          "<office:body><office:spreadsheet>";
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const WorkbookSheet& sheet = sheets[s];
        // The name sits inside an attribute, so it is escaped. Settings escapes it the same way,
        // so the view entry keys match the table names.
        content += "<table:table table:name=\"" + Escaped(sheet.name) + "\">";
        const std::size_t columns = sheet.ColumnWidths().size();
        for (std::size_t c = 0; c < columns; ++c) {
            content += "<table:table-column table:style-name=\"co" + std::to_string(s) + "_" +
                       std::to_string(c) + "\"/>";
        }
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            // Only the first row is wrapped in table-header-rows, which marks it as the sheet's
            // header row.
            if (r == 0) content += "<table:table-header-rows>";
            content += "<table:table-row>";
            for (const WorkbookCell& cell : sheet.rows[r]) content += Cell(cell);
            // A row with no cells still gets one empty cell, so the row element is never empty.
            if (sheet.rows[r].empty()) content += "<table:table-cell/>";
            content += "</table:table-row>";
            if (r == 0) content += "</table:table-header-rows>";
        }
        content += "</table:table>";
    }
    return content + "</office:spreadsheet></office:body></office:document-content>\n";
}

// Name, type and value are inserted as given, without escaping; every caller here passes fixed
// literals.
std::string ConfigItem(const char* name, const char* type, const char* value) {
    return std::string("<config:config-item config:name=\"") + name + "\" config:type=\"" + type +
           "\">" + value + "</config:config-item>";
}

// The view settings that freeze each sheet's first row.
std::string Settings(const std::vector<WorkbookSheet>& sheets) {
    std::string tables;
    for (const WorkbookSheet& sheet : sheets) {
        tables += "<config:config-item-map-entry config:name=\"" + Escaped(sheet.name) + "\">" +
                  ConfigItem("HorizontalSplitMode", "short", "0") +
                  ConfigItem("VerticalSplitMode", "short", "2") +
                  ConfigItem("HorizontalSplitPosition", "int", "0") +
                  ConfigItem("VerticalSplitPosition", "int", "1") +
                  ConfigItem("ActiveSplitRange", "short", "2") +
                  ConfigItem("PositionLeft", "int", "0") + ConfigItem("PositionRight", "int", "0") +
                  ConfigItem("PositionTop", "int", "0") + ConfigItem("PositionBottom", "int", "1") +
                  "</config:config-item-map-entry>";
    }
    // ActiveTable selects the sheet named OGRENCILER when the file opens, whatever names the
    // sheets passed in have.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-settings" +
           std::string(Namespaces) +
           "><office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
           "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>" +
           ConfigItem("ViewId", "string", "view1") +
           "<config:config-item-map-named config:name=\"Tables\">" + tables +
           "</config:config-item-map-named>" + ConfigItem("ActiveTable", "string", "OGRENCILER") +
           "</config:config-item-map-entry></config:config-item-map-indexed>"
           "</config:config-item-set></office:settings></office:document-settings>\n";
}

// Lists the package root with its media type, then content.xml and settings.xml; these must match
// the parts OdsBytes writes.
std::string Manifest() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
           "manifest:version=\"1.2\">"
           "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
           "manifest:media-type=\"" +
           std::string(MimeType) +
           "\"/>"
           "<manifest:file-entry manifest:full-path=\"content.xml\" "
           "manifest:media-type=\"text/xml\"/>"
           "<manifest:file-entry manifest:full-path=\"settings.xml\" "
           "manifest:media-type=\"text/xml\"/>"
           "</manifest:manifest>\n";
}

struct FreeSource {
    // Deleter for unique_ptr that drops one reference to a libzip source.
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The bytes an in-memory archive source holds once its archive is closed.
std::string SourceBytes(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The archive size must be known before reading. A single read must then return all of it, and
    // a short read fails.
    if (zip_source_stat(source, &stat) != 0 || ((stat.valid & ZIP_STAT_SIZE) == 0u)) Fail("BOYUT");
    std::string bytes(stat.size, '\0');
    if (zip_source_open(source) != 0) Fail("OKUMA");
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(bytes.size())) Fail("OKUMA");
    return bytes;
}

}  // namespace

std::string OdsBytes(const std::vector<WorkbookSheet>& sheets) {
    // OpenDocument readers expect mimetype to be the first entry of the package, so it comes first
    // here and entries are added in this order.
    const std::pair<const char*, std::string> parts[] = {
        {"mimetype", std::string(MimeType)},
        {"content.xml", Content(sheets)},
        {"settings.xml", Settings(sheets)},
        {"META-INF/manifest.xml", Manifest()},
    };
    zip_error_t error;
    zip_error_init(&error);
    // A zero-length, growable memory source that zip_close writes the finished archive into.
    const std::unique_ptr<zip_source_t, FreeSource> memory(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!memory) Fail("ZIP");
    // The extra reference keeps the memory source alive after zip_close, which drops the archive's
    // own reference. The unique_ptr drops the last reference only after SourceBytes has read the
    // bytes.
    zip_source_keep(memory.get());
    zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(memory.get());  // the reference the archive would have taken
        Fail("ZIP");
    }
    for (const auto& [name, bytes] : parts) {
        // With freep 0, libzip does not free these buffers and reads them when the archive is
        // closed, so the parts array must outlive zip_close, as it does. When zip_file_add fails,
        // the archive has not taken the part, so the part is freed here.
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = part ? zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (part) zip_source_free(part);
            zip_discard(archive);
            Fail("ZIP");
        }
        // mimetype is stored uncompressed, as OpenDocument packages require, while the XML parts
        // are deflated.
        const bool stored = std::string_view(name) == "mimetype";
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes every entry into the memory source. When it fails the archive is still
    // open, so it is discarded to free it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        Fail("ZIP");
    }
    return SourceBytes(memory.get());
}

}  // namespace delkamo
