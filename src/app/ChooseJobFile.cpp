#include "app/ChooseJobFile.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <memory>

#include "Failure.h"

namespace delkamo {

namespace {

const QString LastFolderKey = QStringLiteral("lastFolder");

// The program's settings, where they are a regular file or none is there yet; none
// when something else stands at their place (a FIFO would hold the run for ever).
std::unique_ptr<QSettings> OpenSettings() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/delkamo/delkamo.conf");
    struct stat status {};
    const bool usable = stat(QFile::encodeName(path).constData(), &status) != 0
                            ? errno == ENOENT
                            : S_ISREG(status.st_mode);
    if (!usable) return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace

std::filesystem::path ChooseJobFile() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    const QString lastFolder =
        settings ? settings->value(LastFolderKey, QDir::homePath()).toString() : QDir::homePath();
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("GOREV DOSYASINI SECIN"), lastFolder,
                                     QStringLiteral("GOREV DOSYALARI (*.TSK *.tsk)"));
    if (chosen.isEmpty()) throw EndedByUser{};
    const QFileInfo file(chosen);
    if (settings) settings->setValue(LastFolderKey, file.absolutePath());
    return {QFile::encodeName(file.absoluteFilePath()).toStdString()};
}

}  // namespace delkamo
