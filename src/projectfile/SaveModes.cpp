// Saving the project: to its own file, under a chosen name, as a template, or as the temporary copy
// for remote saving. Every save writes a temporary file beside the target and renames it over the
// old one only when the whole file was written; a save that fails says so and leaves the old file,
// the file names and the modified flag as they were.
#include "kit/rules/Files.h"
#include "kit/Questions.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/rules/ProjectFormat.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace projectfile;

QString projectCaption(const DragCanvas& canvas)
{
    return canvas.mSavedPics->empty() ? QString() : canvas.mSavedPics->front()->Text;
}

// The save dialog; an empty result when the user cancelled. A name typed without ".qmx" gets it.
QString chooseSaveFile(const QString& fileType, const QString& defaultName)
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.defaultName = defaultName;
    request.fileTypes = QStringList { fileType };
    const QString chosen = kit::fileDialog(request);
    if (chosen.isEmpty()) return QString();
    return QFileInfo(withExtension(chosen)).absoluteFilePath();
}

void reportFailure(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("The project could not be saved as \"") + QFileInfo(path).fileName()
        + QStringLiteral("\"");
    if (!reason.isEmpty()) text += QStringLiteral(": ") + reason;
    text += QStringLiteral(". The file on disk was not changed.");
    kit::alert(text);
}

} // namespace

void DragCanvas::SaveProject(int mode)
{
    SaveErr = false;
    SortCluster();
    SaveProjectFile(mode);
}

void DragCanvas::SaveProjectFile(int mode)
{
    // A template opened as a project, a project without a file and a project from a remote server
    // are saved under a name the user chooses.
    if (mode == 1
        && PFileName.right(13).compare(QLatin1StringView(kTemplateSuffix), Qt::CaseInsensitive) == 0)
        mode = 2;
    if (mode == 1 && PFilenameLong.isEmpty()) mode = 2;
    if (mode == 1 && FTPproject) mode = 2;

    QString target;
    bool bindsName = false;
    if (mode == 1 && !PFileName.isEmpty()) {
        target = PFilenameLong;
    } else if (mode == 3) {
        target = chooseSaveFile(templateFileType(), projectCaption(*this) + QStringLiteral("_Template.qmx"));
    } else if (mode == 4) {
        target = temporaryProjectCopy();
        if (target.isEmpty()) {
            SaveErr = true;
            reportFailure(
                QStringLiteral("project.qmx"), QStringLiteral("no private temporary folder could be made"));
            return;
        }
    } else {
        target = chooseSaveFile(projectFileType(), projectCaption(*this) + QStringLiteral(".qmx"));
        bindsName = true;
    }
    if (target.isEmpty()) {
        SaveErr = true;
        return;
    }

    kit::TextOutputStream out(target);
    if (!out.open()) {
        SaveErr = true;
        reportFailure(target, out.errorString());
        return;
    }
    // The clipboard area's nodes are stored as the top level's last loose nodes. While the focus
    // zone is shown they are parked in the clipboard list and belong to no level: they are written
    // from there and stay parked.
    const LevelPtr shown = mPics;
    size_t parked = 0;
    if (FocusOn) {
        for (auto it = mClipBoard.rbegin(); it != mClipBoard.rend(); ++it)
            mSavedPics->push_back(*it);
        parked = mClipBoard.size();
    } else {
        CBpicsExtract();
        mPics = mSavedPics;
        CBpicsAdd();
    }

    // The file goes out a block at a time as it is made.
    const auto toFile = [&out](QByteArrayView block) {
        out.WriteBytes(QByteArray::fromRawData(block.data(), block.size()));
    };
    if (mode == 3) {
        mLinkDetected = false;
        mSkipLinks = false;
        // The first link node decides for all of them.
        writeTemplate(
            *mSavedPics, Width(), Height(),
            [this](const DragPic&) {
                if (!mLinkDetected) {
                    mLinkDetected = true;
                    mSkipLinks = !kit::askYesNo(QStringLiteral("Make Template - Hyperlink Objects"),
                        QStringLiteral("Hyperlinks detected. Do you want to include the hyperlinks?")
                            + QString(12, QLatin1Char(' ')));
                }
                return !mSkipLinks;
            },
            toFile);
    } else {
        writeProject(*mSavedPics, Width(), Height(), toFile);
    }

    if (FocusOn) {
        mSavedPics->resize(mSavedPics->size() - parked);
    } else {
        CBpicsExtract();
        mPics = shown;
        CBpicsAdd();
    }

    if (!out.commit()) {
        SaveErr = true;
        reportFailure(target, out.errorString());
        return;
    }
    // The temporary copy is the user's project: nobody else may read it.
    if (mode == 4) QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    if (bindsName) {
        const QFileInfo info(target);
        PFileName = info.fileName();
        PFilenameLong = info.absoluteFilePath();
    }
    if (mode == 3) {
        // The template is a separate file: the project itself is no more saved than before.
        MsgWin& box = MsgWin::instance();
        box.mstring = QFileInfo(target).fileName();
        box.SetCode(45);
    } else {
        projmod = false;
    }
    UpdateWindowTitle();
    ProjNavRefresh(target);
}
