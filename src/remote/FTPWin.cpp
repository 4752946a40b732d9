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

const QString kReady = QStringLiteral("Ready for Transmission: ");

// Passwords the keyring could not take, kept for this run only, by settings file.
QHash<QString, QString>& sessionPasswords()
{
    static QHash<QString, QString> kept;
    return kept;
}

DragCanvas* mainCanvas()
{
    Window1* main = Window1::existing();
    return main ? main->Pad1 : nullptr;
}

QLineEdit* field(QGroupBox* group, const QString& name, const QRect& at, const QFont& font)
{
    auto* f = new QLineEdit(group);
    f->setObjectName(name);
    f->setFont(font);
    dialogs::placeIn(group, f, at);
    return f;
}

QLabel* rightLabel(QGroupBox* group, const QString& name, const QString& text, const QRect& at, const QFont& font)
{
    QLabel* l = dialogs::label(group, name, text, QRect(), font);
    dialogs::placeIn(group, l, at);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setFont(font);
    return c;
}

} // namespace

FTPWin::FTPWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("FTPWin"));
    SetTitle(QStringLiteral("FTP Report Upload"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    const QFont system = kit::formFont(QStringLiteral("System"), 0);
    const QFont text = kit::formFont(QStringLiteral("System"), 11);
    const QFont bold = kit::formFont(QStringLiteral("System"), 11, true);

    ServerDetails = new QGroupBox(QStringLiteral("Server Details"), form());
    ServerDetails->setObjectName(QStringLiteral("ServerDetails"));
    ServerDetails->setFont(kit::formFont(QStringLiteral("System"), 0, true));
    ServerDetails->setGeometry(12, 12, 284, 230);
    StaticText1 = rightLabel(ServerDetails, QStringLiteral("StaticText1"), QStringLiteral("FTP Server:"),
        QRect(48, 41, 75, 20), bold);
    txtServer = field(ServerDetails, QStringLiteral("txtServer"), QRect(131, 41, 151, 21), text);
    txtUsername = field(ServerDetails, QStringLiteral("txtUsername"), QRect(131, 69, 151, 21), text);
    txtPassword = field(ServerDetails, QStringLiteral("txtPassword"), QRect(131, 98, 151, 21), text);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtDir = field(ServerDetails, QStringLiteral("txtDir"), QRect(131, 127, 151, 21), text);
    StaticText2 = rightLabel(ServerDetails, QStringLiteral("StaticText2"), QStringLiteral("Username:"),
        QRect(63, 69, 60, 20), bold);
    StaticText3 = rightLabel(ServerDetails, QStringLiteral("StaticText3"), QStringLiteral("Password:"),
        QRect(63, 98, 60, 20), bold);
    StaticText5 = rightLabel(ServerDetails, QStringLiteral("StaticText5"), QStringLiteral("Server Directory:"),
        QRect(16, 127, 107, 18), bold);
    CheckBox1 = checkBox(ServerDetails, QStringLiteral("CheckBox1"), QStringLiteral("Save Settings"),
        kit::formFont(QStringLiteral("System"), 12));
    dialogs::placeIn(ServerDetails, CheckBox1, QRect(38, 183, 99, 19));
    CheckBox2 = checkBox(ServerDetails, QStringLiteral("CheckBox2"), QStringLiteral("Save Password"),
        kit::formFont(QStringLiteral("System"), 12));
    dialogs::placeIn(ServerDetails, CheckBox2, QRect(38, 209, 95, 20));
    CheckBox3 = checkBox(ServerDetails, QStringLiteral("CheckBox3"), QStringLiteral("Include Progress Chart"),
        kit::formFont(QStringLiteral("System"), 10));
    dialogs::placeIn(ServerDetails, CheckBox3, QRect(153, 196, 125, 20));
    GroupBox1 = new QGroupBox(ServerDetails);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    dialogs::placeIn(ServerDetails, GroupBox1, QRect(145, 181, 137, 45));
    GroupBox1->lower();
    txtFname = field(ServerDetails, QStringLiteral("txtFname"), QRect(131, 156, 151, 21), text);
    StaticText4 = rightLabel(ServerDetails, QStringLiteral("StaticText4"), QStringLiteral("Report Name:"),
        QRect(16, 157, 107, 18), bold);

    StartBtn = dialogs::button(form(), QStringLiteral("StartBtn"), QStringLiteral("Start"), QRect(236, 259, 60, 20), system);
    ProgressBar1 = new QProgressBar(form());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(69, 259, 155, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Status = dialogs::label(form(), QStringLiteral("Status"), kReady + QStringLiteral("report.html"),
        QRect(13, 286, 274, 18), text);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FTPS = new net::FTPSocket(this);
    FTPS->setObjectName(QStringLiteral("FTPS"));
    CancelBtn = dialogs::button(form(), QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), QRect(236, 291, 60, 20), system);
    CancelBtn->hide();

    setTabOrder(txtServer, txtUsername);
    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, txtDir);
    setTabOrder(txtDir, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, txtFname);
    setTabOrder(txtFname, StartBtn);
    setTabOrder(StartBtn, CancelBtn);

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) CheckBox2->setChecked(false);
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !CheckBox1->isChecked()) CheckBox1->setChecked(true);
    });
    connect(txtFname, &QLineEdit::textChanged, this, [this](const QString& name) { Status->setText(kReady + name); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtn_Action(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Close(); });

    connect(FTPS, &net::FTPSocket::LoggedIn, this, [this] { FTPS_LoggedIn(); });
    connect(FTPS, &net::FTPSocket::ChangedDirectory, this, [this] { FTPS_ChangedDirectory(); });
    connect(FTPS, &net::FTPSocket::FileComplete, this, [this] { FTPS_FileComplete(); });
    connect(FTPS, &net::FTPSocket::ProgressChange, this,
        [this](const QString&, const QString& detail) { FTPS_ProgressChange(detail); });
    connect(FTPS, &net::FTPSocket::TransferProgress, this,
        [this](qint64 done, qint64 total) { FTPS_TransferProgress(done, total); });
    connect(FTPS, &net::FTPSocket::LoginFailed, this,
        [this] { failed(QStringLiteral("Login Failed: Please make sure your username and password are correct.")); });
    connect(FTPS, &net::FTPSocket::ProtocolError, this, [this](const net::FTPResponse& r) { FTPS_ProtocolError(r); });
    connect(FTPS, &net::FTPSocket::TimedOut, this, [this] { failed(QStringLiteral("Connection Response Timed Out")); });
    connect(FTPS, &net::FTPSocket::TCPError, this, [this](int code) { FTPS_TCPError(code); });
    connect(FTPS, &net::FTPSocket::AbortSuccess, this, [this] { FTPS_AbortSuccess(); });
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
    CancelBtn->show();
    StartBtn->move(StartBtn->x(), 317);
    for (QCheckBox* box : { CheckBox1, CheckBox2 }) {
        dialogs::placeIn(ServerDetails, box, QRect(25, box == CheckBox1 ? 183 : 209, 110, box->height()));
    }
    dialogs::resizeForm(*this, kFormWidth, 350);
    if (kit::ldpi() > 0) {
        const int left2 = StaticText2->x();
        const int width2 = StaticText2->width();
        StaticText1->setGeometry(left2 - 25, StaticText1->y(), width2 + 25, StaticText1->height());
        for (QLabel* l : { StaticText2, StaticText3 }) l->setGeometry(l->x() - 20, l->y(), l->width() + 20, l->height());
        QFont arial = StaticText5->font();
        arial.setFamily(kit::Graphics::familyFor(QStringLiteral("Arial")));
        StaticText5->setFont(arial);
        StaticText5->move(StaticText5->x(), StaticText5->y() + 2);
        for (QCheckBox* box : { CheckBox1, CheckBox2, CheckBox3 }) {
            QFont f = box->font();
            f.setFamily(kit::Graphics::familyFor(QStringLiteral("Arial")));
            if (box == CheckBox3) f.setPixelSize(10);
            box->setFont(f);
        }
        Status->setFont(kit::formFont(QStringLiteral("Arial"), 12));
    }
    // A label whose text is wider than its place in this font grows to the left, its right edge
    // staying with the fields.
    for (QLabel* l : { StaticText1, StaticText2, StaticText3, StaticText4, StaticText5 }) {
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2;
        if (need > l->width()) l->setGeometry(l->geometry().right() + 1 - need, l->y(), need, l->height());
    }
    readSettings();
    QString name = QStringLiteral("report.html");
    if (DragCanvas* pad = mainCanvas(); pad && pad->mSavedPics && !pad->mSavedPics->empty())
        name = (QString(pad->mSavedPics->front()->Text).remove(u' ') + QStringLiteral(".html")).toLower();
    txtFname->setText(name);
    Status->setText(kReady + txtFname->text());
}

void FTPWin::readSettings()
{
    const QString path = settingsPath();
    if (!QFileInfo::exists(path)) {
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
        return;
    }
    QByteArray bytes;
    kit::readFileBytes(path, bytes);
    net::RemoteSettings s = net::ReadRemoteSettings(bytes);
    txtServer->setText(s.server);
    txtUsername->setText(s.user);
    txtDir->setText(s.folder);
    QString password = s.password;
    if (!password.isEmpty()) {
        // A password found in the file leaves it at once: for the keyring, or for this run only.
        if (net::writeSecret(path, password) != net::SecretStatus::Ok) sessionPasswords()[path] = password;
        s.password.clear();
        if (const auto clean = net::WriteRemoteSettings(s, *QRandomGenerator::global()))
            kit::writeFileAtomically(path, *clean);
    } else {
        const net::SecretRead kept = net::readSecret(path);
        password = kept.status == net::SecretStatus::Ok ? kept.secret : sessionPasswords().value(path);
    }
    txtPassword->setText(password);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(!password.isEmpty());
}

void FTPWin::writeSettings()
{
    const QString path = settingsPath();
    if (!CheckBox1->isChecked()) {
        QFile::remove(path);
        net::removeSecret(path);
        sessionPasswords().remove(path);
        return;
    }
    // The file never holds the password: its frame stays, empty.
    const net::RemoteSettings s { txtServer->text(), txtUsername->text(), QString(), txtDir->text() };
    const auto bytes = net::WriteRemoteSettings(s, *QRandomGenerator::global());
    QString why;
    if (!bytes) {
        kit::alert(QStringLiteral("The server or user name is too long to be saved; the settings saved before are kept."));
    } else if (!QDir().mkpath(kit::folders::SettingsFolder()) || !kit::writeFileAtomically(path, *bytes, &why)) {
        kit::alert(exportfile::WriteFailureMessage(QStringLiteral("qm.cfd"), why));
    } else {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString password = txtPassword->text();
    if (!CheckBox2->isChecked() || password.isEmpty()) {
        net::removeSecret(path);
        sessionPasswords().remove(path);
        return;
    }
    if (net::writeSecret(path, password) == net::SecretStatus::Ok) {
        sessionPasswords().remove(path);
        return;
    }
    sessionPasswords()[path] = password;
    kit::alert(QStringLiteral("No keyring is running, so the password was not saved. It is kept until Quillmere "
                              "quits."));
}

void FTPWin::Event_Close()
{
    // A transfer under way ends with the window, and nothing it would still say reaches it.
    QObject::disconnect(FTPS, nullptr, this, nullptr);
    FTPS->Disconnect();
    writeSettings();
}

bool FTPWin::Event_KeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && transmitting_) {
        stop();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !transmitting_) {
        StartFTP();
        return true;
    }
    return false;
}

void FTPWin::StartBtn_Action()
{
    if (transmitting_) stop();
    else StartFTP();
}

void FTPWin::StartFTP()
{
    for (const QLineEdit* f : { txtServer, txtUsername, txtPassword, txtDir, txtFname }) {
        if (!net::SafeForCommand(f->text())) {
            kit::alert(QStringLiteral("The server, user name, password, server directory and report name may not "
                                      "hold a line break."));
            return;
        }
    }
    transmitting_ = true;
    stopping_ = false;
    file2sent = false;
    StartBtn->setText(QStringLiteral("Stop"));
    StartBtn->setDefault(false);
    QPalette pal = Status->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    Status->setPalette(pal);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ServerDetails->setEnabled(false);

    repname = txtFname->text();
    const QString folder = exportfile::ReportTempFolder();
    file1 = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("report.html"));
    if (file1.isEmpty()) {
        kit::alert(QStringLiteral("Can't access report.html file"));
        ResetFTP(false);
        return;
    }
    DragCanvas* pad = mainCanvas();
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
    const QString folder = exportfile::ReportTempFolder();
    if (folder.isEmpty()) return false;
    const QString path = QDir(folder).filePath(QStringLiteral("repchart.png"));
    // Never a chart of another project or an earlier run: the old file goes first.
    QFile::remove(path);
    if (QFileInfo::exists(path)) return false;
    DragCanvas* pad = mainCanvas();
    if (!pad) return false;
    const QImage picture = chart::ChartFileOf(*pad);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    return !picture.isNull() && picture.save(&out, "PNG") && kit::writeFileAtomically(path, png);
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
                            : kReady + txtFname->text());
}

void FTPWin::stop()
{
    // Marked before the box: a transfer that ends while it is up is not taken as a success.
    stopping_ = true;
    QPointer<FTPWin> self(this);
    kit::alert(QStringLiteral("Transmission Aborted by the User"));
    if (self) FTPS->Abort(false);
}

void FTPWin::failed(const QString& message)
{
    if (stopping_) return;
    QPointer<FTPWin> self(this);
    kit::alert(message);
    if (!self) return;
    FTPS->Disconnect();
    ResetFTP(false);
}

void FTPWin::FTPS_LoggedIn()
{
    if (!stopping_) FTPS->ChangeDirectory(txtDir->text());
}

void FTPWin::FTPS_ChangedDirectory()
{
    if (!stopping_) FTPS->UploadFile(file1, txtFname->text(), false, true);
}

void FTPWin::FTPS_FileComplete()
{
    if (stopping_) return;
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
    if (detail == QStringLiteral("Transferring \"report.html\"")) Status->setText(QStringLiteral("Transferring ") + repname);
    else if (detail == QStringLiteral("Transferring \"repchart.png\"")) Status->setText(QStringLiteral("Transferring ") + plotname);
    else Status->setText(detail);
}

void FTPWin::FTPS_TransferProgress(qint64 done, qint64 total)
{
    // Nothing to show of a file of unknown or no size.
    ProgressBar1->setValue(total > 0 ? static_cast<int>(std::min<qint64>(100, done * 100 / total)) : 0);
}

void FTPWin::FTPS_ProtocolError(const net::FTPResponse& reply)
{
    failed(reply.Code == 550 ? QStringLiteral("Invalid server directory: ") + txtDir->text() : reply.Text);
}

void FTPWin::FTPS_TCPError(int code)
{
    failed(code == 102 || code == 103
            ? QStringLiteral("Connection error: please check your Internet connection \nand also make sure your "
                             "servername, username and password are correct.")
            : QString::number(code));
}

void FTPWin::FTPS_AbortSuccess()
{
    FTPS->Disconnect();
    ResetFTP(false);
}
