/*
 * Uploads a report page, and optionally its chart picture, to an FTP server. Start writes
 * "report.html" (and "repchart.png" when the chart box is ticked) into the report temp folder and
 * logs in. Each socket signal then starts the next step: login, change of folder, upload of the
 * page, upload of the chart, disconnect. While stopping_ is set, the step handlers do nothing.
 * file2sent tells the page's completion from the chart's, and ResetFTP puts the window back to
 * idle.
 */
#include "remote/FTPWin.h"

#include "app/Window1.h"
#include "chart/rules/ChartFile.h"
#include "dialogs/DialogParts.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "net/SecretStore.h"
#include "net/rules/FTPSocket.h"
#include "net/rules/RemoteSettingsFile.h"
#include "util/rules/Module1.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// Null when there is no main window, so every caller tests the canvas before using it.
DragCanvas* mainCanvas()
{
    Window1* main = Window1::existing();
    return main ? main->Pad1 : nullptr;
}

} // namespace

FTPWin::FTPWin()
    : RemoteForm(QStringLiteral("FTPWin"), QStringLiteral("FTP Report Upload"), QStringLiteral("Report Name:"), 12)
{
    Status->setText(ReadyText() + QStringLiteral("report.html"));
    connectFailures();
    connect(FTPS, &net::FTPSocket::LoggedIn, this, [this] { FTPS_LoggedIn(); });
    connect(FTPS, &net::FTPSocket::ChangedDirectory, this, [this] { FTPS_ChangedDirectory(); });
    connect(FTPS, &net::FTPSocket::FileComplete, this, [this] { FTPS_FileComplete(); });
    connect(FTPS, &net::FTPSocket::ProgressChange, this,
        [this](const QString&, const QString& detail) { FTPS_ProgressChange(detail); });
    connect(FTPS, &net::FTPSocket::ProtocolError, this, [this](const net::FTPResponse& r) { FTPS_ProtocolError(r); });
}

FTPWin::~FTPWin() = default;

FTPWin& FTPWin::instance()
{
    FTPWin& w = kit::implicitInstance<FTPWin>();
    w.SetTitle(QStringLiteral("FTP Report Upload"));
    dialogs::answerWhenScripted(w);
    return w;
}

QString FTPWin::settingsPath()
{
    return QDir(kit::folders::SettingsFolder()).filePath(QStringLiteral("qm.cfd"));
}

QString FTPWin::ChartName(const QString& reportName)
{
    return Module1::GetFileBaseName(reportName) + QStringLiteral(".png");
}

void FTPWin::Event_Open()
{
    layOut();
    readSettings();
    QString name = QStringLiteral("report.html");
    // The proposed name is the first saved node's caption with its spaces removed, then
    // lowercased. For example, "My Plan" becomes "MyPlan.html" and then "myplan.html"; with no
    // saved node it stays "report.html".
    if (DragCanvas* pad = mainCanvas(); pad && pad->mSavedPics && !pad->mSavedPics->empty())
        name = (QString(pad->mSavedPics->front()->Text).remove(u' ') + QStringLiteral(".html")).toLower();
    txtFname->setText(name);
    Status->setText(ReadyText() + txtFname->text());
}

void FTPWin::StartBtn_Action()
{
    // The same button starts a transfer and, while one runs, stops it.
    if (transmitting_) stop();
    else StartFTP();
}

void FTPWin::StartFTP()
{
    if (!fieldsUsable(QStringLiteral("report name"))) return;
    showRunning();
    // Cleared so that the first FileComplete of this run is taken as the page's.
    file2sent = false;

    repname = txtFname->text();
    const QString folder = exportfile::ReportTempFolder();
    file1 = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("report.html"));
    // An empty temp folder gives an empty path, which ends the start with an alert.
    if (file1.isEmpty()) {
        kit::alert(QStringLiteral("Can't access report.html file"));
        ResetFTP(false);
        return;
    }
    DragCanvas* pad = mainCanvas();
    // GenHTML can run long enough for the window to be closed; self tells whether it still exists
    // before ResetFTP or the login touch it.
    QPointer<FTPWin> self(this);
    if (CheckBox3->isChecked()) {
        plotname = ChartName(repname);
        // The page's own writer says why it could not be written.
        if (pad && !pad->GenHTML(true, false, true, plotname)) {
            if (self) ResetFTP(false);
            return;
        }
        if (!SavePlot()) {
            kit::alert(QStringLiteral("Can't access repchart.png file"));
            if (self) ResetFTP(false);
            return;
        }
        // Set only after the chart was written; a non-empty file2 is what makes FileComplete send
        // a second file.
        file2 = QDir(folder).filePath(QStringLiteral("repchart.png"));
    } else {
        file2.clear();
        // A page an earlier upload linked to its chart goes without the link this time.
        if (pad && !pad->GenHTML(true, false, false, QString())) {
            if (self) ResetFTP(false);
            return;
        }
    }
    if (!self) return;
    FTPS->setTimeout(17);
    FTPS->Login(txtServer->text(), txtUsername->text(), txtPassword->text());
}

bool FTPWin::SavePlot()
{
    DragCanvas* pad = mainCanvas();
    return pad && !chart::WriteChartFile(chart::ChartFileOf(*pad)).isEmpty();
}

void FTPWin::ResetFTP(bool success)
{
    ProgressBar1->hide();
    ServerDetails->setEnabled(true);
    StartBtn->setText(QStringLiteral("Start"));
    StartBtn->setDefault(true);
    file2sent = false;
    transmitting_ = false;
    stopping_ = false;
    Status->setText(success ? QStringLiteral("Transmission Succesful for ") + txtFname->text() + QStringLiteral(" !")
                            : ReadyText() + txtFname->text());
}

void FTPWin::FTPS_LoggedIn()
{
    // Each step starts the next only while not stopping, so after Stop the chain ends at the step
    // it reached.
    if (!stopping_) FTPS->ChangeDirectory(txtDir->text());
}

void FTPWin::FTPS_ChangedDirectory()
{
    // The local "report.html" goes up under the name typed in the report field.
    if (!stopping_) FTPS->UploadFile(file1, txtFname->text(), false, true);
}

void FTPWin::FTPS_FileComplete()
{
    if (stopping_) return;
    // The first completion is the page's. If a chart was made, it goes up next under plotname, and
    // file2sent keeps the chart's own completion from sending it again. Without a chart, the first
    // completion ends the run.
    if (!file2.isEmpty() && !file2sent) {
        file2sent = true;
        FTPS->UploadFile(file2, plotname, false, true);
        return;
    }
    FTPS->Disconnect();
    ResetFTP(true);
}

void FTPWin::FTPS_ProgressChange(const QString& detail)
{
    if (stopping_) return;
    // The socket names the local files; the status shows the names used on the server instead.
    if (detail == QStringLiteral("Transferring \"report.html\"")) Status->setText(QStringLiteral("Transferring ") + repname);
    else if (detail == QStringLiteral("Transferring \"repchart.png\"")) Status->setText(QStringLiteral("Transferring ") + plotname);
    else Status->setText(detail);
}

void FTPWin::FTPS_ProtocolError(const net::FTPResponse& reply)
{
    // A 550 reply is shown as an invalid server folder; any other reply shows the server's own
    // text.
    failed(reply.Code == 550 ? QStringLiteral("Invalid server directory: ") + txtDir->text() : reply.Text);
}
