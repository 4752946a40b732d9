// Replacing the project shown by one read from a file: chosen in the open dialog or among the
// examples (OpenProject), picked in the project navigator (openPickedProject), handed over at
// launch (OpenDirect), or just downloaded (OpenRProject). All of them let go of the project shown,
// read the file, bind its tree and show its top level (DragCanvas::LetGoOfProject and the steps
// after it), and turn the read's outcome into a message.
// The reader returns a new tree; only a usable one is bound to the canvas.
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/DrawingSuspended.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/rules/ProjectFormat.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using namespace projectfile;

enum class From { Dialog, Picked, Launch, Download };

QString chooseProjectFile(bool examples)
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Open;
    request.fileTypes = QStringList { projectFileType() };
    if (examples) {
        request.title = QStringLiteral("Select an Example");
        const QString folder = examplesFolder();
        request.folder = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    }
    return kit::fileDialog(request);
}

void open(DragCanvas& c, From from, bool examples, QString file)
{
    // A launch draws as it goes; the other opens draw nothing of the level until the new project is
    // shown, on whichever path they end.
    const bool quiet = from != From::Launch;
    std::optional<DrawingSuspended> quietly;
    if (quiet) quietly.emplace(c, DrawingSuspended::Level);

    // A launch document may arrive while a project is shown: it too leaves the focus zone and lets
    // go of the old tree, so that no member of the old zone stays in the new one.
    if (c.FocusOn) {
        c.NavHome();
        c.FocusOn = false;
    }
    c.readerr = false;
    c.readerrnum = 0;

    if (from == From::Dialog) {
        DrawingSuspended choosing(c, DrawingSuspended::ChoosingFile);
        file = chooseProjectFile(examples);
        c.Refresh();
    }
    if (file.isEmpty()) return;
    const QFileInfo info(file);

    // The clipboard-area nodes travel on to the opened project, except at a launch.
    c.LetGoOfProject(quiet);
    c.PFilenameCSV.clear();
    c.OpenProjectFile(info.absoluteFilePath());

    if (c.readerr && c.readerrnum == kReadDamaged) {
        // Nothing of the file is shown, and it does not become the project's file; no node of it
        // joined the focus zone, so starting afresh has nothing of it to take down. A fresh project
        // is shown.
        if (c.onProjectReplaced) c.onProjectReplaced();
        c.Reset();
        c.PFileName.clear();
        c.PFilenameLong.clear();
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Read Error"));
        box.SetCode(from == From::Download ? 48 : 12);
        return;
    }

    if (c.readerrnum == kReadPartly) {
        // Only part of the file could be read: saving it over the file would lose the rest, so the
        // project has no file yet, and it has changes that no file holds.
        c.PFileName.clear();
        c.PFilenameLong.clear();
        c.ProjectEdited(DragCanvas::Edit::Mark);
    } else {
        c.PFileName = info.fileName();
        c.PFilenameLong = info.absoluteFilePath();
        if (from != From::Launch) c.projmod = false;
    }

    c.BindProject(c.mSavedPics, quiet, QPoint(c.Width() - c.oldw, c.Height() - c.oldh));
    quietly.reset();
    c.ShowBoundProject();

    if (c.readerr && c.readerrnum == kReadNewer) {
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Warning"));
        if (from == From::Launch) {
            box.SetCode(13);
        } else {
            box.mstring = c.mstring;
            box.SetCode(18);
        }
    }
    if (from == From::Download) c.FTPproject = true;
}

} // namespace

void DragCanvas::OpenProjectFile(const QString& file)
{
    // A fresh top level: whoever still holds the old one keeps it whole.
    mSavedPics = newLevel();
    if (file.isEmpty()) return;
    ReadResult read = readProjectFile(file, Width(), Height());
    mSavedPics = std::move(read.top);
    readerr = read.error;
    readerrnum = read.outcome;
    if (read.headerRead) {
        oldw = read.oldw;
        oldh = read.oldh;
    }
    if (!read.versionText.isEmpty()) mstring = read.versionText;
    if (read.outcome == kReadDamaged) return;
    for (const DragPicPtr& node : read.focusZone)
        addToFocusZone(*this, node);
    if (read.outcome == kReadPartly) {
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Read Error"));
        box.SetCode(19);
    }
}

QString DragCanvas::Cx(const QString& text)
{
    return projectfile::shift(text);
}

QString DragCanvas::Dx(const QString& text)
{
    return projectfile::unshift(text);
}

void DragCanvas::OpenProject(bool examples)
{
    open(*this, From::Dialog, examples, QString());
}

void projectfile::openPickedProject(DragCanvas& canvas, const QString& file)
{
    open(canvas, From::Picked, false, file);
}

void DragCanvas::OpenDirect(const QString& file)
{
    open(*this, From::Launch, false, file);
}

void DragCanvas::OpenRProject(const QString& file)
{
    open(*this, From::Download, false, file);
}
