// The mind-map commands: the report rows written as a map, and a map read into a new project that
// replaces the one shown only once it was read.
#include "exchange/Exchange.h"

#include "exchange/rules/FreeMindMap.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Date.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUrl>

namespace exchange {

namespace {

const QString kMapType = QStringLiteral("FreeMind Map");

// The local wall-clock time read as if it were UTC, to the whole second: the time stamps of a map
// count the local clock's milliseconds since 1970.
std::int64_t localClockMs()
{
    const QDateTime now = kit::now();
    const QTime t = now.time();
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()), QTimeZone::utc()).toMSecsSinceEpoch();
}

} // namespace

void exportMindMap(DragCanvas& canvas)
{
    canvas.FillReportS();
    GenFMData(canvas);
}

void GenFMData(DragCanvas& canvas)
{
    const std::int64_t startMs = localClockMs();
    const qint64 startMicro = kit::microseconds();
    const QStringList lines = FreeMindMapLines(MapExportInput {
        canvas.RepLine,
        static_cast<int>(canvas.mSavedPics->size()),
        startMs,
        [startMicro] { return (kit::microseconds() - startMicro + 500) / 1000; },
        [] { return QRandomGenerator::global()->bounded(kMaxMapId + 1u); },
    });
    if (lines.isEmpty()) return;

    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.defaultName = exportfile::FileNameFromCaption(MapProjectCaption(canvas.RepLine)) + QStringLiteral(".mm");
    request.fileTypes = QStringList { kMapType };
    QString path = kit::fileDialog(request);
    if (path.isEmpty()) return;
    // The name is final before anything is written: the program that opens maps gets the file
    // under the name it keeps.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QStringLiteral(".mm");

    QString reason;
    if (!kit::writeFileAtomically(path, exchange::MapFileBytes(lines), &reason)) {
        kit::alert(exportfile::WriteFailureMessage(QFileInfo(path).fileName(), reason));
        return;
    }
    // The desktop answers once its opener has run: a map nothing opens is said then.
    kit::openUrl(QUrl::fromLocalFile(path), [](bool taken) {
        if (!taken)
            kit::alert(QStringLiteral("Project exported, but the Freemind application could not be opened."));
    });
}

void importMindMap(DragCanvas& canvas)
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Open;
    request.fileTypes = QStringList { kMapType };
    const QString file = kit::fileDialog(request);
    if (!file.isEmpty()) OpenFMProjectFile(canvas, file);
}

void OpenFMProjectFile(DragCanvas& canvas, const QString& file)
{
    canvas.readerr = false;
    canvas.readerrnum = 0;
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    QByteArray bytes;
    QString reason;
    if (!kit::readFileBytes(file, bytes, &reason)) {
        canvas.readerr = true;
        canvas.readerrnum = 1;
        kit::alert(exportfile::ReadFailureMessage(info.fileName(), reason));
        return;
    }
    const MapRead read = ReadFreeMindMap(bytes, kit::Date().TotalSeconds());
    bytes = QByteArray();
    if (read.refused != MapRead::Accepted) {
        // The project shown stays as it was.
        canvas.readerr = true;
        if (read.refused == MapRead::NoNode) {
            canvas.readerrnum = 2;
            kit::alert(QStringLiteral("The map \"") + info.fileName()
                + QStringLiteral("\" holds no node to import. The project was not changed."));
        } else {
            kit::alert(QStringLiteral("The file \"") + info.fileName()
                + QStringLiteral("\" is not a mind map: ") + read.problem
                + QStringLiteral(" (at byte %1). The project was not changed.").arg(read.problemOffset));
        }
        return;
    }
    // A map holds no figures of its goals, only done marks: each goal is worked out from its tasks,
    // as the task store's import does, before the project is shown.
    UpdateTreeOutlook(read.top);
    showImportedProject(canvas, read.top, info.fileName());
}

void showImportedProject(DragCanvas& canvas, const LevelPtr& top, const QString& fileName)
{
    // Not a project file: a plain save asks where to write it. Set before the tree is shown: the
    // title drawn at the end names it.
    canvas.PFileName.clear();
    canvas.PFilenameLong.clear();
    canvas.PFilenameCSV = fileName;
    canvas.FTPproject = false;
    canvas.projmod = false;
    // The old project goes as the open command lets it go; the clipboard-area nodes stay.
    canvas.ReplaceProject(top);
}

} // namespace exchange
