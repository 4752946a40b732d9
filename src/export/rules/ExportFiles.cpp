#include "export/rules/ExportFiles.h"

#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace exportfile {

namespace {

// The reasons the system gives for a file that another program holds.
bool heldByAnotherProgram(const QString& reason)
{
    for (const int e : { EBUSY, ETXTBSY })
        if (reason == QString::fromLocal8Bit(std::strerror(e))) return true;
    return false;
}

QString sentence(const QString& reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
}

} // namespace

QString LockedFileMessage(const QString& fileName)
{
    return fileName + QStringLiteral(" seems to be locked by other application.\n")
        + QStringLiteral("Please release the file or choose a different file name.");
}

QString WriteFailureMessage(const QString& fileName, const QString& reason)
{
    if (heldByAnotherProgram(reason)) return LockedFileMessage(fileName);
    return QStringLiteral("The file could not be saved as \"") + fileName + QLatin1Char('"')
        + sentence(reason) + QStringLiteral(". The file on disk was not changed.");
}

QString ReadFailureMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("The file \"") + fileName + QStringLiteral("\" could not be read")
        + sentence(reason) + QLatin1Char('.');
}

QString FileNameFromCaption(const QString& caption)
{
    QString name = caption;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString ReportTempFolder()
{
    if (kit::folders::runningInstalled()) return kit::folders::privateTempFolder();
    const QString folder = kit::folders::applicationFolder() + QStringLiteral("/Tmp");
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) return QString();
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString ReportToday()
{
    return kit::seams().shortDate(kit::now().date());
}

} // namespace exportfile
