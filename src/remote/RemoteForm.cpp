/*
 * Builds and runs the server form that the FTP windows share. The constructor creates every
 * control and wires the check boxes, the file name field, Start and Cancel. readSettings moves the
 * saved server details into the fields, and Event_Close writes them back through writeSettings. A
 * password is kept in the keyring, or else in a table held in memory and keyed by the settings
 * file's path. stop and failed share stopBoxUp_ and failureDuringStop_, so a failure that arrives
 * while the Stop box is up is shown after that box closes, in place of the abort.
 */
#include "remote/RemoteForm.h"

#include "dialogs/DialogParts.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "net/SecretStore.h"
#include "net/rules/CurlMulti.h"
#include "net/rules/FTPSocket.h"
#include "net/rules/RemoteSettingsFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <utility>

namespace {

// Passwords the keyring could not take, kept for this run only, by settings file.
QHash<QString, QString>& sessionPasswords()
{
    // The function-local static is built on first use and lasts until the program ends, so a
    // password kept here outlives any one window.
    static QHash<QString, QString> kept;
    return kept;
}

// The group box is the field's Qt parent and owns it; dialogs::placeIn sets where it sits inside
// the group.
QLineEdit* field(QGroupBox* group, const QString& name, const QRect& at, const QFont& font)
{
    auto* f = new QLineEdit(group);
    f->setObjectName(name);
    f->setFont(font);
    dialogs::placeIn(group, f, at);
    return f;
}

// The label is made with an empty rectangle and then placed by placeIn, the same way as the
// fields, so labels and fields line up by the same rule.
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

// One shared string is returned by reference; the file name field's handler puts it in front of
// the name on the status line.
const QString& RemoteForm::ReadyText()
{
    static const QString text = QStringLiteral("Ready for Transmission: ");
    return text;
}

QString RemoteForm::ConnectionErrorText()
{
    return QStringLiteral("Connection error: please check your Internet connection \nand also make sure your "
                          "servername, username and password are correct.");
}

// Every control is a Qt child of the form or of ServerDetails, so all of them go with the window;
// this is why the destructor can be defaulted. Only the Save Settings and Save Password boxes take
// `boxPixels`; the chart box is always 10.
RemoteForm::RemoteForm(const QString& objectName, const QString& title, const QString& fileLabel, int boxPixels)
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(objectName);
    SetTitle(title);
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
        kit::formFont(QStringLiteral("System"), boxPixels));
    dialogs::placeIn(ServerDetails, CheckBox1, QRect(38, 183, 99, 19));
    CheckBox2 = checkBox(ServerDetails, QStringLiteral("CheckBox2"), QStringLiteral("Save Password"),
        kit::formFont(QStringLiteral("System"), boxPixels));
    dialogs::placeIn(ServerDetails, CheckBox2, QRect(38, 209, 95, 20));
    CheckBox3 = checkBox(ServerDetails, QStringLiteral("CheckBox3"), QStringLiteral("Include Progress Chart"),
        kit::formFont(QStringLiteral("System"), 10));
    dialogs::placeIn(ServerDetails, CheckBox3, QRect(153, 196, 125, 20));
    GroupBox1 = new QGroupBox(ServerDetails);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    dialogs::placeIn(ServerDetails, GroupBox1, QRect(145, 181, 137, 45));
    // GroupBox1 is made after CheckBox3, so it would be drawn over it; lowering it puts it behind
    // the box as a frame.
    GroupBox1->lower();
    txtFname = field(ServerDetails, QStringLiteral("txtFname"), QRect(131, 156, 151, 21), text);
    StaticText4 = rightLabel(ServerDetails, QStringLiteral("StaticText4"), fileLabel, QRect(16, 157, 107, 18), bold);

    StartBtn = dialogs::button(form(), QStringLiteral("StartBtn"), QStringLiteral("Start"), QRect(236, 259, 60, 20), system);
    ProgressBar1 = new QProgressBar(form());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(69, 259, 155, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Status = dialogs::label(form(), QStringLiteral("Status"), QString(), QRect(13, 286, 274, 18), text);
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

    // "Save Password" is never on while "Save Settings" is off.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) CheckBox2->setChecked(false);
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !CheckBox1->isChecked()) CheckBox1->setChecked(true);
    });
    // Every edit rewrites the status line; for example, typing "plan.qmx" shows "Ready for
    // Transmission: plan.qmx".
    connect(txtFname, &QLineEdit::textChanged, this, [this](const QString& name) { Status->setText(ReadyText() + name); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtn_Action(); });
    // Cancel only closes the window. Event_Close then cuts the socket's signals, disconnects it
    // and writes the settings.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Close(); });
}

RemoteForm::~RemoteForm() = default;

// Each failure signal goes through failed, so a failure that comes while the Stop box is up waits
// for that box. AbortSuccess follows the FTPS->Abort that stop calls; it disconnects and resets
// without showing a box.
void RemoteForm::connectFailures()
{
    connect(FTPS, &net::FTPSocket::TransferProgress, this, [this](qint64 done, qint64 total) {
        if (stopping_) return;
        // Nothing to show of a file of unknown or no size.
        ProgressBar1->setValue(total > 0 ? static_cast<int>(std::min<qint64>(100, done * 100 / total)) : 0);
    });
    connect(FTPS, &net::FTPSocket::LoginFailed, this,
        [this] { failed(QStringLiteral("Login Failed: Please make sure your username and password are correct.")); });
    connect(FTPS, &net::FTPSocket::TimedOut, this, [this] { failed(QStringLiteral("Connection Response Timed Out")); });
    connect(FTPS, &net::FTPSocket::TCPError, this,
        [this](int code) { failed(code == 102 || code == 103 ? ConnectionErrorText() : net::CodeWithReason(code)); });
    connect(FTPS, &net::FTPSocket::AbortSuccess, this, [this] {
        FTPS->Disconnect();
        ResetFTP(false);
    });
}

void RemoteForm::layOut()
{
    // Cancel shows from the start; both buttons go below the status line, so that none covers the
    // end of a long status text.
    CancelBtn->show();
    StartBtn->move(StartBtn->x(), 317);
    // Cancel's x is taken from Start after Start has moved. With Start at 236 and Cancel 60 wide,
    // Cancel goes to 168.
    CancelBtn->move(StartBtn->x() - CancelBtn->width() - 8, 317);
    for (QCheckBox* box : { CheckBox1, CheckBox2 }) {
        // Both boxes move to x 25 and become 110 wide. Each keeps its own row (183 or 209) and its
        // height.
        dialogs::placeIn(ServerDetails, box, QRect(25, box == CheckBox1 ? 183 : 209, 110, box->height()));
    }
    dialogs::resizeForm(*this, kFormWidth, 350);
    if (kit::ldpi() > 0) {
        const int left2 = StaticText2->x();
        const int width2 = StaticText2->width();
        // The labels grow to the left and keep their right edges. If StaticText2 stands at 63 and
        // is 60 wide, StaticText1 becomes 38 to 123, the same right edge that 48 + 75 gave it.
        StaticText1->setGeometry(left2 - 25, StaticText1->y(), width2 + 25, StaticText1->height());
        for (QLabel* l : { StaticText2, StaticText3 }) l->setGeometry(l->x() - 20, l->y(), l->width() + 20, l->height());
        QFont arial = StaticText5->font();
        arial.setFamily(kit::Graphics::familyFor(QStringLiteral("Arial")));
        StaticText5->setFont(arial);
        StaticText5->move(StaticText5->x(), StaticText5->y() + 2);
        for (QCheckBox* box : { CheckBox1, CheckBox2, CheckBox3 }) {
            QFont f = box->font();
            f.setFamily(kit::Graphics::familyFor(QStringLiteral("Arial")));
            // Only the family changes for the settings boxes, which keep their boxPixels size; the
            // chart box is held at 10 pixels.
            if (box == CheckBox3) f.setPixelSize(10);
            box->setFont(f);
        }
        Status->setFont(kit::formFont(QStringLiteral("Arial"), 12));
    }
    // The chart's box keeps inside its frame: in a wider font than the form was made for, its text
    // takes a smaller size.
    dialogs::fitToRight(CheckBox3, CheckBox3->text(), dialogs::checkBoxIndent(), GroupBox1->geometry().right() - 3);
    // A label whose text is wider than its place in this font grows to the left, its right edge
    // staying with the fields.
    for (QLabel* l : { StaticText1, StaticText2, StaticText3, StaticText4, StaticText5 })
        dialogs::fitLeftOf(l, l->geometry().right() + 1, 0);
}

void RemoteForm::readSettings()
{
    const QString path = settingsFile();
    // With no settings file the fields keep what they hold and the keyring is not asked.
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
        // With no password in the file, the keyring is asked first and the per-run table second.
        // value() gives an empty string when the path is missing, and an empty password leaves
        // Save Password off.
        const net::SecretRead kept = net::readSecret(path);
        password = kept.status == net::SecretStatus::Ok ? kept.secret : sessionPasswords().value(path);
    }
    txtPassword->setText(password);
    // A settings file only exists while Save Settings was on, so finding one turns the box back
    // on.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(!password.isEmpty());
}

void RemoteForm::writeSettings()
{
    const QString path = settingsFile();
    // With Save Settings off, closing deletes all three places that hold this window's settings:
    // the file, the keyring entry and the per-run copy.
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
    // An empty result writes nothing, so the file already on disk stays. The password step below
    // still runs.
    if (!bytes) {
        kit::alert(QStringLiteral("The server or user name is too long to be saved; the settings saved before are kept."));
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !kit::writeFileAtomically(path, *bytes, &why)) {
        kit::alert(exportfile::WriteFailureMessage(QFileInfo(path).fileName(), why));
    } else {
        // The file is limited to owner read and write after every successful write.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString password = txtPassword->text();
    // With Save Password off, or with an empty field, both the keyring entry and the per-run copy
    // are removed.
    if (!CheckBox2->isChecked() || password.isEmpty()) {
        net::removeSecret(path);
        sessionPasswords().remove(path);
        return;
    }
    if (net::writeSecret(path, password) == net::SecretStatus::Ok) {
        // Once the keyring has the password, the per-run copy is dropped, so the two stores never
        // disagree.
        sessionPasswords().remove(path);
        return;
    }
    sessionPasswords()[path] = password;
    kit::alert(QStringLiteral("No keyring is running, so the password was not saved. It is kept until Quillmere "
                              "quits."));
}

// The five fields are checked in order. The first one that fails shows one alert, which names
// `what`, and returns false without checking the rest. The result is true only when the server
// name check gives no message as well.
bool RemoteForm::fieldsUsable(const QString& what)
{
    for (const QLineEdit* f : { txtServer, txtUsername, txtPassword, txtDir, txtFname }) {
        if (!net::SafeForCommand(f->text())) {
            kit::alert(QStringLiteral("The server, user name, password, server directory and %1 may not hold a line "
                                      "break.")
                           .arg(what));
            return false;
        }
    }
    const QString problem = net::ServerNameMessage(txtServer->text(), QStringLiteral("FTP"),
        QStringLiteral("The transfer uses port %1 of the server.").arg(FTPS->port()));
    if (!problem.isEmpty()) kit::alert(problem);
    return problem.isEmpty();
}

// stopping_ is cleared, so a new transfer's progress moves the bar again. The black text undoes
// any colour an earlier status set. ServerDetails is disabled, so the fields cannot change during
// a transfer.
void RemoteForm::showRunning()
{
    transmitting_ = true;
    stopping_ = false;
    StartBtn->setText(QStringLiteral("Stop"));
    StartBtn->setDefault(false);
    QPalette pal = Status->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    Status->setPalette(pal);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ServerDetails->setEnabled(false);
}

void RemoteForm::Event_Close()
{
    // A transfer under way ends with the window, and nothing it would still say reaches it.
    QObject::disconnect(FTPS, nullptr, this, nullptr);
    FTPS->Disconnect();
    // Settings are written on every close, including Cancel, so turning Save Settings off takes
    // effect here by deleting the file.
    writeSettings();
}

bool RemoteForm::Event_KeyDown(QKeyEvent* event)
{
    // Escape acts only during a transfer, and Return or Enter only outside one. Every other key or
    // state returns false and is left to the window.
    if (event->key() == Qt::Key_Escape && transmitting_) {
        stop();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !transmitting_) {
        StartBtn_Action();
        return true;
    }
    return false;
}

void RemoteForm::stop()
{
    // stopping_ is set before the modal alert, so progress that arrives while the box is up is
    // ignored.
    stopping_ = true;
    stopBoxUp_ = true;
    failureDuringStop_.reset();
    QPointer<RemoteForm> self(this);
    kit::alert(QStringLiteral("Transmission Aborted by the User"));
    // The alert can run events that close and delete the window. The QPointer catches that, and
    // nothing more is done.
    if (!self) return;
    stopBoxUp_ = false;
    // std::exchange reads the stored failure and clears it in one step, so the failure is shown
    // once and the abort is skipped: the transfer has already ended.
    if (const std::optional<QString> failure = std::exchange(failureDuringStop_, std::nullopt))
        failed(*failure);
    else
        FTPS->Abort(false);
}

void RemoteForm::failed(const QString& message)
{
    if (stopBoxUp_) {
        failureDuringStop_ = message;
        return;
    }
    // Behind the box, the form shows that the transfer failed, never a full bar.
    ProgressBar1->setValue(0);
    // The failed file name is read from txtFname at the moment of failure.
    Status->setText(QStringLiteral("Transmission Failed for ") + txtFname->text());
    QPointer<RemoteForm> self(this);
    kit::alert(message);
    // As in stop, the window may be gone once the alert closes, and then the socket and the
    // controls are left alone.
    if (!self) return;
    FTPS->Disconnect();
    ResetFTP(false);
}
