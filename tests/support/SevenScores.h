#pragma once

#include <string>
#include <vector>

namespace delkamo::testing {

// The class that many tests run on. Mean 74 and standard deviation 12 put the proposed
// limits at 62 and 86 and the six bands between them 4 points wide, so that the proposal
// gives every band but CB one score.
inline const std::vector<double> SevenScores = {57, 63, 69, 70, 80, 85, 94};

// Their score file: one score a line, but 69 and 70 share a line, separated by a comma,
// as a score file may have them; then the end marker.
inline const std::string SevenScoresFile = "57\r\n63\r\n69,70\r\n80\r\n85\r\n94\r\n999\r\n";

// The letters of the seven scores under the proposal, in the same order.
inline const std::vector<std::string> SevenScoresProposedLetters = {" F", "DD", "DC", "CC",
                                                                    "BB", "BA", "AA"};

}  // namespace delkamo::testing
