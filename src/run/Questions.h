#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// How a run asks its teacher: a modal input dialog with its top left corner at the
// given screen place in twips; returns the entered text on confirm and the empty
// text on cancel.
class Questions {
public:
    virtual ~Questions() = default;

    virtual std::string InputDialog(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, int leftTwips, int topTwips) = 0;
};

}  // namespace delkamo
