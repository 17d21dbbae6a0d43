#pragma once

class QWidget;

namespace delkamo {

// Asks the teacher in a modal message box whether to end the run without a result
// file; true on yes. No is the default and the answer to Escape; the keys E and H
// (without Alt, as in a message box) answer yes and no.
// Object names: the box "EndRunQuestion", its buttons "yes" and "no".
bool ConfirmEndOfRun(QWidget* parent);

}  // namespace delkamo
