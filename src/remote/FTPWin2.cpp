/*
 * Opens a project from, or saves it to, an FTP server through a temporary project copy. A title
 * starting with "Open" selects mode 2, which downloads the copy and opens it. Any other title
 * selects mode 1, which saves the project and uploads the copy. Login, change of folder and
 * transfer follow one another through the socket's signals, and FileComplete updates the canvas's
 * file name and modified mark. modifiedBeforeCopy_ holds the mark from before a mode 1 save so
 * that a failed or abandoned upload puts it back. directoryok tells a 550 reply about the folder
 * from one about the file.
 */
#include "remote/FTPWin2.h"

#include "app/Window1.h"
#include "dialogs/DialogParts.h"
#include "kit/Controls.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "net/rules/FTPSocket.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/rules/ProjectIO.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Returns the main window only when it has a canvas, so callers can use Pad1 without testing it
// again.
Window1* mainWindow()
{
    Window1* main = Window1::existing();
    return main && main->Pad1 ? main : nullptr;
}

// Shown for a 550 reply that arrives after the server accepted the folder.
QString cannotFind(const QString& name)
{
    return QStringLiteral("Cannot find file  ") + name
        + QStringLiteral("\n1) Make sure you are using the correct server location."
                         "\n2) Make sure the remote file exists, and its name is correct."
                         "\n3) Your server might be case sensitive, try the same file name with all lowercase "
                         "letters.");
}

} // namespace

FTPWin2::FTPWin2()
    : RemoteForm(QStringLiteral("FTPWin2"), QStringLiteral("Open/Save Remote"), QStringLiteral("File Name:"), 10)
{
    // One menu serves four fields; the tag of the field that opened it is kept in caller for
    // ContextualMenu1_Action.
    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);
    const std::pair<QLineEdit*, const char*> tagged[] = {
        { txtServer, "server" }, { txtUsername, "user" }, { txtDir, "dir" }, { txtFname, "fname" }
    };
    for (const auto& [f, tag] : tagged) {
        f->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(f, &QWidget::customContextMenuRequested, this, [this, tag = QString::fromLatin1(tag)] {
            caller = tag;
            // An empty item means nothing was chosen, and nothing happens.
            const QString item = kit::popUp(ContextualMenu1);
            if (!item.isEmpty()) ContextualMenu1_Action(item);
        });
    }
    // The password is never copied out of its field.
    txtPassword->setContextMenuPolicy(Qt::NoContextMenu);

    connectFailures();
    // Login leads straight to the change of folder unless Stop was pressed.
    connect(FTPS, &net::FTPSocket::LoggedIn, this, [this] {
        if (!stopping_) FTPS->ChangeDirectory(txtDir->text());
    });
    connect(FTPS, &net::FTPSocket::ChangedDirectory, this, [this] { FTPS_ChangedDirectory(); });
    connect(FTPS, &net::FTPSocket::FileComplete, this, [this] { FTPS_FileComplete(); });
    connect(FTPS, &net::FTPSocket::ProgressChange, this,
        [this](const QString&, const QString& detail) { FTPS_ProgressChange(detail); });
    connect(FTPS, &net::FTPSocket::ProtocolError, this, [this](const net::FTPResponse& r) { FTPS_ProtocolError(r); });
}

FTPWin2::~FTPWin2() = default;

FTPWin2& FTPWin2::show(const QString& title)
{
    FTPWin2& w = kit::implicitInstance<FTPWin2>();
    w.SetTitle(title);
    dialogs::answerWhenScripted(w);
    return w;
}

QString FTPWin2::settingsPath()
{
    return QDir(kit::folders::SettingsFolder()).filePath(QStringLiteral("rf.cfd"));
}

QString FTPWin2::ProposedName(const QString& fileName, const QString& caption)
{
    // For example, an empty file name with the caption "My Plan" gives "My Plan.qmx" and then
    // "myplan.qmx", and "Proj A.QMX" gives "proja.qmx".
    const QString name = fileName.isEmpty() ? caption + QStringLiteral(".qmx") : fileName;
    return QString(name).remove(u' ').toLower();
}

void FTPWin2::Event_Open()
{
    layOut();
    CheckBox3->hide();
    GroupBox1->hide();
    readSettings();
    QString name;
    if (Window1* main = mainWindow()) {
        const DragCanvas& pad = *main->Pad1;
        const QString caption = pad.mSavedPics && !pad.mSavedPics->empty() ? pad.mSavedPics->front()->Text : QString();
        name = ProposedName(pad.PFileName, caption);
    }
    txtFname->setText(name);
    Status->setText(QStringLiteral("Ready for Transmission"));
}

void FTPWin2::Event_Close()
{
    // Closing during a transfer puts back the modified mark taken before the save, since the
    // upload did not finish.
    if (transmitting_) restoreModified();
    RemoteForm::Event_Close();
}

void FTPWin2::StartBtn_Action()
{
    // The mode is taken from the title at every press, comparing its first four letters without
    // case. directoryok is cleared so that a 550 before the folder is accepted reads as a folder
    // fault.
    mode = Title().left(4).compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    directoryok = false;
    const QString caption = StartBtn->text();
    // After a successful run the caption is "Close"; any caption other than "Start" or "Close"
    // means a transfer is running and is stopped.
    if (caption == QLatin1String("Start")) StartFTP();
    else if (caption == QLatin1String("Close")) Close();
    else stop();
}

void FTPWin2::StartFTP()
{
    if (!fieldsUsable(QStringLiteral("file name"))) return;
    Window1* main = mainWindow();
    QPointer<FTPWin2> self(this);
    // A modified project is not replaced by a download without asking, as Open asks.
    if (mode == 2 && main && !main->AskToSaveChanges()) return;
    // AskToSaveChanges can let the window be closed, so nothing is touched if it is gone.
    if (!self) return;
    showRunning();
    QString name = txtFname->text();
    // ".qmx" is added when missing, so "plan" becomes "plan.qmx" in the field too, while
    // "PLAN.QMX" is kept as it is.
    if (name.right(4).compare(QLatin1String(".qmx"), Qt::CaseInsensitive) != 0) {
        name += QStringLiteral(".qmx");
        txtFname->setText(name);
    }
    repname = name;
    // Cleared so that a download never restores a mark left from an earlier save.
    modifiedBeforeCopy_.reset();
    if (mode == 1 && main) {
        DragCanvas& pad = *main->Pad1;
        // The mark is kept before saving so that restoreModified can put it back if the upload
        // fails or is stopped. SaveErr is cleared first so that only this save's fault is read.
        modifiedBeforeCopy_ = pad.projmod;
        pad.SaveErr = false;
        pad.SaveProject(4);
        if (!self) return;
        if (pad.SaveErr) {
            MsgWin::instance().SetCode(47);
            ResetFTP(false);
            return;
        }
    }
    // In both modes file1 is the temporary copy: the source of an upload or the target of a
    // download.
    file1 = projectfile::temporaryProjectCopy();
    if (file1.isEmpty()) {
        kit::alert(QStringLiteral("Can't access temp project file"));
        if (self) ResetFTP(false);
        return;
    }
    FTPS->setTimeout(17);
    FTPS->Login(txtServer->text(), txtUsername->text(), txtPassword->text());
}

void FTPWin2::FTPS_ChangedDirectory()
{
    if (stopping_) return;
    // From here on a 550 reply is about the file, not the folder.
    directoryok = true;
    if (mode == 1) FTPS->UploadFile(file1, txtFname->text(), false, true);
    else FTPS->DownloadFile(txtFname->text(), file1, false, true);
}

void FTPWin2::FTPS_FileComplete()
{
    // After Stop nothing that arrived is taken: a download is never opened.
    if (stopping_) return;
    Window1* main = mainWindow();
    const QString name = txtFname->text();
    if (main) {
        DragCanvas& pad = *main->Pad1;
        if (mode == 1) {
            // After an upload the canvas takes the server name only when it had no file name of
            // its own, and the project counts as saved.
            if (pad.PFileName.isEmpty()) {
                pad.PFileName = name;
                pad.UpdateWindowTitle();
            }
            pad.projmod = false;
        } else {
            // The project left goes as it goes for Open: its recipients written, the focus zone left,
            // the map shown.
            main->ModeCheck();
            main->BeforeAnotherProject();
            pad.OpenRProject(file1);
            // A damaged read ends the run without success; the canvas has already been restarted
            // by the reader.
            if (pad.readerr && pad.readerrnum == projectfile::kReadDamaged) {
                // The reader said why (an empty or damaged file) and started afresh; no success.
                FTPS->Disconnect();
                ResetFTP(false);
                return;
            }
            // A file read only in part keeps its unsaved mark: nothing on disk holds what was read.
            if (pad.readerrnum != projectfile::kReadPartly) {
                pad.PFileName = name;
                pad.projmod = false;
            }
            pad.UpdateWindowTitle();
            // The backup is updated only when CheckBackUp says one is wanted.
            if (main->CheckBackUp()) main->UpdateBackUp();
        }
    }
    // On success the kept mark is dropped, not restored.
    modifiedBeforeCopy_.reset();
    FTPS->Disconnect();
    ResetFTP(true);
    // Set after ResetFTP, which sets "Start", so the next press closes the window.
    StartBtn->setText(QStringLiteral("Close"));
}

void FTPWin2::FTPS_ProgressChange(const QString& detail)
{
    if (stopping_) return;
    // The temporary copy's name means nothing to the user: the name on the server does.
    if (detail == QStringLiteral("Transferring \"project.qmx\"")) Status->setText(QStringLiteral("Transferring ") + repname);
    else Status->setText(detail);
}

void FTPWin2::FTPS_ProtocolError(const net::FTPResponse& reply)
{
    // A 550 before the folder was accepted names the folder; after it, the file, with hints.
    if (reply.Code != 550) failed(reply.Text);
    else if (directoryok) failed(cannotFind(txtFname->text()));
    else failed(QStringLiteral("Invalid server directory: ") + txtDir->text());
}

void FTPWin2::restoreModified()
{
    // With no kept mark (a download, or one already put back) nothing changes; the reset makes a
    // second call do nothing.
    if (!modifiedBeforeCopy_) return;
    if (Window1* main = mainWindow()) main->Pad1->projmod = *modifiedBeforeCopy_;
    modifiedBeforeCopy_.reset();
}

void FTPWin2::ResetFTP(bool success)
{
    // Only a failure restores the mark; on success it stays as FileComplete set it.
    if (!success) restoreModified();
    ProgressBar1->hide();
    ServerDetails->setEnabled(true);
    StartBtn->setText(QStringLiteral("Start"));
    StartBtn->setDefault(true);
    transmitting_ = false;
    stopping_ = false;
    Status->setText(success ? QStringLiteral("Transmission Succesful for ") + txtFname->text() + QStringLiteral(" !")
                            : ReadyText() + txtFname->text());
}

void FTPWin2::ContextualMenu1_Action(const QString& item)
{
    QLineEdit* target = nullptr;
    // caller is matched without case against the tags set in the constructor; an unknown tag does
    // nothing.
    if (caller.compare(QLatin1String("server"), Qt::CaseInsensitive) == 0) target = txtServer;
    else if (caller.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0) target = txtUsername;
    else if (caller.compare(QLatin1String("fname"), Qt::CaseInsensitive) == 0) target = txtFname;
    else if (caller.compare(QLatin1String("dir"), Qt::CaseInsensitive) == 0) target = txtDir;
    if (!target) return;
    if (item.compare(QLatin1String("Cut"), Qt::CaseInsensitive) == 0) target->cut();
    else if (item.compare(QLatin1String("Copy"), Qt::CaseInsensitive) == 0) target->copy();
    else if (item.compare(QLatin1String("Paste"), Qt::CaseInsensitive) == 0) target->paste();
}
