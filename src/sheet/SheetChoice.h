#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace delkamo {

// A sheet of a workbook in the order of its tabs; a hidden sheet shows no tab.
struct SheetName {
    std::string name;
    bool visible = true;
};

// The index of the sheet chosen: the one named choice, in the Turkish sense of case;
// else the visible sheet of that number from 1; the first visible one when choice is
// empty. Throws Failure naming shownName and the sheets there are.
std::size_t ChooseSheet(const std::vector<SheetName>& sheets, const std::string& choice,
                        const std::string& shownName);

}  // namespace delkamo
