#pragma once

namespace delkamo {

// Installs Qt's own Turkish texts (qtbase_tr from Qt's translations folder, Debian's
// qt6-translations-l10n) for the standard texts of Qt's widgets and dialogs, such as
// a text field's context menu or a file dialog. Once per process; without the
// translations Qt keeps its English texts. Needs a QCoreApplication.
void InstallTurkishTranslations();

}  // namespace delkamo
