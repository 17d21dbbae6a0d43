/*
 * Makes the bytes of an .xlsx workbook by letting libxlsxwriter write the file into a temporary
 * folder of its own and reading that file back. XlsxBytes opens the workbook there and adds one
 * set of formats that every sheet shares. It writes each sheet, closes the workbook to write the
 * file, then reads the file. The folder object is destroyed at return and takes the file with it.
 */
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Failure.h"
#include "sheet/WorkbookFiles.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// A folder of its own for libxlsxwriter's files, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code error;
        // mkdtemp replaces the six X's of the pattern in place and creates the folder, so path_
        // takes the pattern only after it has been rewritten to the real name.
        std::string pattern = (fs::temp_directory_path(error) / "delkamo-xlsx-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) Fail("GECICI KLASOR ACILAMADI");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        // Errors during removal are ignored so that the destructor never throws.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Not copyable, since two copies would both remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }

    // Every failure in making the workbook, in WriteSheet and XlsxBytes as well, throws this one
    // message with the reason in brackets.
    [[noreturn]] static void Fail(const std::string& reason) {
        throw Failure("XLSX CALISMA KITABI OLUSTURULAMADI (" + reason + ")");
    }

private:
    fs::path path_;
};

struct Formats {
    lxw_format* header;
    lxw_format* text;
    lxw_format* decimals[4];
};

Formats AddFormats(lxw_workbook* workbook) {
    Formats formats{};
    formats.header = workbook_add_format(workbook);
    format_set_bold(formats.header);
    formats.text = workbook_add_format(workbook);
    format_set_num_format(formats.text, "@");
    // Index i holds a format with i decimal places; WriteSheet clamps a cell's decimals into 0 to
    // 3 to pick one.
    const char* codes[4] = {"0", "0.0", "0.00", "0.000"};
    for (int i = 0; i < 4; ++i) {
        formats.decimals[i] = workbook_add_format(workbook);
        format_set_num_format(formats.decimals[i], codes[i]);
    }
    return formats;
}

void WriteSheet(lxw_workbook* workbook, const Formats& formats, const WorkbookSheet& sheet) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (!worksheet) TemporaryFolder::Fail("SAYFA EKLENEMEDI");
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const WorkbookCell& cell = sheet.rows[r][c];
            const auto column = static_cast<lxw_col_t>(c);
            if (cell.kind == WorkbookCell::Kind::Text) {
                // A bold text cell takes the bold header format in place of the "@" text format.
                worksheet_write_string(worksheet, row, column, cell.text.c_str(),
                                       cell.bold ? formats.header : formats.text);
            } else if (cell.kind == WorkbookCell::Kind::Number) {
                worksheet_write_number(worksheet, row, column, cell.number,
                                       formats.decimals[std::clamp(cell.decimals, 0, 3)]);
            }
        }
    }
    const std::vector<double> widths = sheet.ColumnWidths();
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(worksheet, column, column, widths[c], nullptr);
    }
    // Freezes the first row only, with no columns.
    worksheet_freeze_panes(worksheet, 1, 0);
}

}  // namespace

std::string XlsxBytes(const std::vector<WorkbookSheet>& sheets) {
    const TemporaryFolder folder;
    const std::string path = (folder.Path() / "book.xlsx").string();
    // A separate variable, because options keeps a pointer into it for as long as the workbook is
    // open.
    std::string temporary = folder.Path().string();
    lxw_workbook_options options{
        .constant_memory = LXW_FALSE, .tmpdir = temporary.data(), .use_zip64 = LXW_FALSE};
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook) TemporaryFolder::Fail("KITAP ACILAMADI");
    try {
        const Formats formats = AddFormats(workbook);
        for (const WorkbookSheet& sheet : sheets) WriteSheet(workbook, formats, sheet);
    } catch (...) {
        lxw_workbook_free(workbook);
        throw;
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        TemporaryFolder::Fail("LIBXLSXWRITER HATASI " + std::to_string(static_cast<int>(error)));
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Reading to the end sets eof along with fail, so only a stream that stopped short of the end,
    // or never opened, counts as a failure.
    if (!file.good() && !file.eof()) TemporaryFolder::Fail("GECICI DOSYA OKUNAMADI");
    return bytes;
}

}  // namespace delkamo
