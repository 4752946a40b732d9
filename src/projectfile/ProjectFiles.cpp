#include "projectfile/ProjectFiles.h"

#include "kit/rules/Files.h"

namespace projectfile {

QString projectFileType()
{
    return QStringLiteral("Quillmere-Project");
}

QString templateFileType()
{
    // Not a registered type: the name carries its own pattern, so that the dialog still lists the
    // project files beside which the template goes.
    return QStringLiteral("Quillmere-Template (*.qmx)");
}

QString temporaryProjectCopy()
{
    const QString folder = kit::folders::privateTempFolder();
    if (folder.isEmpty()) return QString();
    return folder + QStringLiteral("/project.qmx");
}

QString examplesFolder()
{
    return kit::folders::resourcesFolder() + QStringLiteral("/Examples");
}

QString withExtension(const QString& path)
{
    if (path.endsWith(QLatin1StringView(kExtension), Qt::CaseInsensitive)) return path;
    return path + QLatin1StringView(kExtension);
}

} // namespace projectfile
