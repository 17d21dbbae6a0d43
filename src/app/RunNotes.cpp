/*
 * Builds the note counting the marks below the exclusion threshold that were left out of the mean
 * and standard deviation.
 */
#include "app/RunNotes.h"

namespace delkamo {

std::string LeftOutNote(const GradingState& state, const std::string& excludeBelowText) {
    return "ORTALAMA VE STANDART SAPMA HESABINA " + excludeBelowText + " ALTINDAKI " +
           std::to_string(state.leftOut) + " NOT KATILMADI";
}

}  // namespace delkamo
