#include "export/SaveExportFile.h"

#include "export/rules/ExportFiles.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"

#include <QFileInfo>
#include <QStringList>

namespace exportfile {

bool WriteExportBytes(
    const QString& fileType, const QString& defaultName, const QString& extension, const kit::FileBody& body)
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.defaultName = defaultName;
    request.fileTypes = QStringList { fileType };
    QString path = kit::fileDialog(request);
    if (path.isEmpty()) return false;
    const QString chosen = QFileInfo(path).fileName();
    // The dialog adds the extension itself (and asks before replacing a file of that name); a name
    // that still has no dot gets it here, before anything is written.
    if (!chosen.contains(QLatin1Char('.'))) path += extension;

    QString reason;
    if (!kit::writeFileAtomically(path, body, &reason)) {
        kit::alert(WriteFailureMessage(QFileInfo(path).fileName(), reason));
        return false;
    }
    return true;
}

} // namespace exportfile
