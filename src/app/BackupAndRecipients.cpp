// The backup folder beside the program (made when missing, never written into) and the project's
// recipient list, kept in "<project file without its extension>_email.lst" beside the project file.
#include "app/Window1.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <QDir>
#include <QFileInfo>

bool Window1::CheckBackUp()
{
    const QString folder = kit::folders::applicationFolder();
    if (folder.isEmpty()) return false;
    const QString path = folder + QStringLiteral("/Backup");
    const QFileInfo info(path);
    // A plain file of that name stays: no folder can be made in its place.
    if (!info.exists()) QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

void Window1::UpdateBackUp() { }

void Window1::UpdateEmailList()
{
    // A project that has no file of its own (a new one, or one whose file could not be read) has no
    // list file; the path left from an earlier project is not its own.
    if (!SaveList || !Pad1 || Pad1->PFilenameLong.isEmpty() || Pad1->PFileName.isEmpty()) return;
    const QString& project = Pad1->PFilenameLong;
    const QString path
        = project.left(std::max<qsizetype>(0, project.size() - 4)) + QStringLiteral("_email.lst");
    if (!QFileInfo(path).absoluteDir().exists()) return;

    kit::TextOutputStream out(path);
    if (out.open()) {
        for (const QString& name : EmailNameList)
            out.WriteLine(name);
        if (out.commit()) return;
    }
    kit::alert(QStringLiteral("The recipient list could not be saved as \"") + QFileInfo(path).fileName()
        + QStringLiteral("\": ") + out.errorString());
}
