#include "app/ChooseJobFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "Failure.h"

namespace delkamo {

namespace {

const QString LastFolderKey = QStringLiteral("lastFolder");

}  // namespace

std::filesystem::path ChooseJobFile() {
    QCoreApplication::setOrganizationName(QStringLiteral("delkamo"));
    QCoreApplication::setApplicationName(QStringLiteral("delkamo"));
    QSettings settings;
    const QString lastFolder = settings.value(LastFolderKey, QDir::homePath()).toString();
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("GOREV DOSYASINI SECIN"), lastFolder,
                                     QStringLiteral("GOREV DOSYALARI (*.TSK *.tsk)"));
    if (chosen.isEmpty()) throw EndedByUser{};
    const QFileInfo file(chosen);
    settings.setValue(LastFolderKey, file.absolutePath());
    return std::filesystem::path(QFile::encodeName(file.absoluteFilePath()).toStdString());
}

}  // namespace delkamo
