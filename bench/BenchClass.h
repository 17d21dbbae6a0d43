#pragma once

#include <vector>

#include "run/RunGrading.h"

namespace delkamo::bench {

// 999 scores, the most a score file holds, between 0 and 100 in steps of one half and
// bell-shaped around 50 like an exam's; the same on every run.
std::vector<double> ScoresOf999();

// The run's state once start-up has read those scores from their score file, as the
// program reads them, and made its proposal.
const GradingState& ClassOf999();

}  // namespace delkamo::bench
