/*
 * Loads Qt's Turkish translation and installs it on the application, once per process.
 */
#include "qt/TurkishTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace delkamo {

void InstallTurkishTranslations() {
    static QTranslator translator;
    // As a static local, this runs on the first call only; a failed load skips installing, and Qt
    // keeps its English texts.
    static const bool installed =
        translator.load(QStringLiteral("qtbase_tr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&translator);
    Q_UNUSED(installed);
}

}  // namespace delkamo
