#pragma once

#include "display/Windows.h"
#include "run/Questions.h"

namespace delkamo {

// Everything a run with windows asks of the windowing toolkit: the four windows and
// the dialogs.
class Toolkit : public Windows, public Questions {};

}  // namespace delkamo
