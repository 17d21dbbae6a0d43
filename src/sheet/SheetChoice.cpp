/*
 * Picks a workbook sheet from the user's choice. A name match in Turkish upper case wins;
 * otherwise a number, or no choice, counts visible sheets from 1. A choice that matches nothing
 * throws a Failure listing every sheet name.
 */
#include "sheet/SheetChoice.h"

#include <algorithm>
#include <charconv>

#include "Failure.h"
#include "input/ShownText.h"
#include "input/TurkishCase.h"

namespace delkamo {

namespace {

std::string SheetList(const std::vector<SheetName>& sheets) {
    std::string list;
    for (const SheetName& sheet : sheets) {
        list += (list.empty() ? "\"" : ", \"") + Printable(sheet.name) + "\"";
    }
    return list.empty() ? "HIC SAYFA YOK" : "SAYFALAR: " + list;
}

}  // namespace

std::size_t ChooseSheet(const std::vector<SheetName>& sheets, const std::string& choice,
                        const std::string& shownName) {
    // Names are tried first, so a sheet named "2" wins over the second visible sheet.
    for (std::size_t i = 0; !choice.empty() && i < sheets.size(); ++i) {
        if (TurkishUpper(sheets[i].name) == TurkishUpper(choice)) return i;
    }
    std::size_t number = 1;
    // A number too large to parse counts as no number, so it is reported as a missing name. "0"
    // parses but matches no visible sheet.
    const bool numbered = !choice.empty() && std::all_of(choice.begin(), choice.end(), [](char c) {
        return c >= '0' && c <= '9';
    }) && std::from_chars(choice.data(), choice.data() + choice.size(), number).ec == std::errc{};
    if (choice.empty() || numbered) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            if (sheets[i].visible && ++seen == number) return i;
        }
    }
    if (choice.empty()) {
        throw Failure("CALISMA KITABINDA GORUNEN SAYFA YOK: " + shownName + " (" +
                      SheetList(sheets) + ")");
    }
    throw Failure("CALISMA KITABINDA " + std::string(numbered ? "" : "\"") + Printable(choice) +
                  (numbered ? ". SAYFA YOK: " : "\" ADLI SAYFA YOK: ") + shownName + " (" +
                  SheetList(sheets) + ")");
}

}  // namespace delkamo
