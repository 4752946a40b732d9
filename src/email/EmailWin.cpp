/*
 * Asks for the SMTP server, the e-mail format and an optional login before the compose window
 * opens. On opening it fills the fields from "email.cfd", and takes the password from the keyring
 * or this run's kept copy rather than from the file. "Continue >" checks the server name, copies
 * the choices onto the App, closes the dialog and then opens the compose window. Only a close that
 * follows Continue writes the settings back and stores or drops the password; Cancel writes
 * nothing.
 */
#include "email/EmailWin.h"

#include "app/App.h"
#include "dialogs/DialogParts.h"
#include "email/EmailViewWin.h"
#include "email/rules/EmailSending.h"
#include "email/rules/EmailSettingsFile.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "net/SecretStore.h"
#include "pictures/rules/Palette.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// The dialog is 333 wide: 225 tall without the login rows, 290 with them shown.
constexpr int kWidth = 333;
constexpr int kShortHeight = 225;
constexpr int kTallHeight = 290;

// Passwords the keyring could not take, for this run only, by settings file.
QHash<QString, QString>& sessionPasswords()
{
    // Lives for the whole run and is keyed by the settings file's path, so a later opening of the
    // dialog in the same run finds the password again.
    static QHash<QString, QString> kept;
    return kept;
}

// Keeps the password in the keyring; without one, for this run, saying so once.
void keepPassword(const QString& key, const QString& password)
{
    if (net::writeSecret(key, password) == net::SecretStatus::Ok) {
        // Once the keyring holds the password, the run's copy goes, so a stale one can never stand
        // in for it later.
        sessionPasswords().remove(key);
        return;
    }
    // Said when the run starts keeping a password, not again for each change of it.
    const bool told = sessionPasswords().contains(key);
    sessionPasswords()[key] = password;
    if (told) return;
    kit::alert(QStringLiteral("No keyring is running, so the e-mail password was not saved. It is kept until "
                              "Quillmere quits."));
}

QWidget* frame(QWidget* parent, const QRect& at)
{
    // A white shape with a silver edge stands behind each borderless field and serves as its
    // visible frame.
    auto* r = new dialogs::Shape(parent, palette::kWhite, palette::kSilver, 0);
    r->setGeometry(at);
    return r;
}

QLineEdit* field(QWidget* parent, const QString& name, const QRect& at, const QFont& font)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setFont(font);
    f->setFrame(false);
    // Each field takes at most 45 characters.
    f->setMaxLength(45);
    f->setGeometry(at);
    return f;
}

} // namespace

EmailWin::EmailWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("EmailWin"));
    SetTitle(QStringLiteral("Email Report"));
    // The dialog starts short; the login rows are hidden until CheckBox1 is ticked.
    dialogs::setUpDialog(*this, kWidth, kShortHeight);
    const QFont text = kit::formFont(QStringLiteral("System"), 12);
    const QFont bold = kit::formFont(QStringLiteral("System"), 12, true);

    StaticText1 = dialogs::label(
        form(), QStringLiteral("StaticText1"), QStringLiteral("SMTP server:"), QRect(20, 30, 100, 20), bold);
    GroupBox1 = new QGroupBox(QStringLiteral("Email Format"), form());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(text);
    GroupBox1->setGeometry(20, 70, 296, 71);
    RadioButton1 = new QRadioButton(QStringLiteral("HTML"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setFont(text);
    dialogs::placeIn(GroupBox1, RadioButton1, QRect(36, 85, 80, 20));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Plain Text"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setFont(text);
    dialogs::placeIn(GroupBox1, RadioButton2, QRect(36, 117, 80, 20));
    Rectangle2 = frame(form(), QRect(101, 29, 214, 26));
    sname = field(form(), QStringLiteral("sname"), QRect(102, 35, 210, 16), text);
    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);
    CheckBox1 = new QCheckBox(QStringLiteral("My server requires authentication"), form());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setFont(text);
    CheckBox1->setGeometry(36, 153, 226, 20);
    Rectangle1 = frame(form(), QRect(102, 179, 214, 26));
    EditField1 = field(form(), QStringLiteral("EditField1"), QRect(103, 185, 210, 16), text);
    PushButton1 = dialogs::button(form(), QStringLiteral("PushButton1"), QStringLiteral("Continue >"),
        QRect(239, 183, 69, 22), text, true);
    PushButton2 = dialogs::button(
        form(), QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(141, 183, 69, 22), text, true);
    Rectangle3 = frame(form(), QRect(102, 209, 214, 26));
    EditField2 = field(form(), QStringLiteral("EditField2"), QRect(103, 215, 210, 16), text);
    EditField2->setEchoMode(QLineEdit::Password);
    StaticText2 = dialogs::label(
        form(), QStringLiteral("StaticText2"), QStringLiteral("Username:"), QRect(20, 183, 100, 20), bold);
    StaticText3 = dialogs::label(
        form(), QStringLiteral("StaticText3"), QStringLiteral("Password:"), QRect(20, 213, 100, 20), bold);
    // Hidden here and shown again together by CheckBox1_Action, which also resizes the form and
    // moves the buttons.
    for (QWidget* w : { static_cast<QWidget*>(StaticText2), Rectangle1, static_cast<QWidget*>(EditField1),
             static_cast<QWidget*>(StaticText3), Rectangle3, static_cast<QWidget*>(EditField2) })
        w->hide();
    // Only these three fields are watched, so only they become the menu's Target.
    for (QLineEdit* f : { sname, EditField1, EditField2 })
        f->installEventFilter(this);

    setTabOrder(sname, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, CheckBox1);
    setTabOrder(CheckBox1, EditField1);
    setTabOrder(EditField1, EditField2);
    setTabOrder(EditField2, PushButton2);
    setTabOrder(PushButton2, PushButton1);

    // Toggling also fires when readSettings ticks the box, so a saved login opens the dialog
    // already tall.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { CheckBox1_Action(on); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Close(); });
}

EmailWin& EmailWin::instance()
{
    EmailWin& w = kit::implicitInstance<EmailWin>();
    dialogs::answerWhenScripted(w);
    return w;
}

QString EmailWin::settingsPath()
{
    return QDir(kit::folders::SettingsFolder()).filePath(QStringLiteral("email.cfd"));
}

void EmailWin::Event_Open()
{
    // Continue is widened to 89 pixels at x 229 and becomes the default button, so Return presses
    // it.
    PushButton1->setGeometry(229, PushButton1->y(), 89, PushButton1->height());
    PushButton1->setDefault(true);
    RadioButton1->move(RadioButton1->x(), RadioButton1->y() + 5);
    if (kit::ldpi() > 0) {
        StaticText1->setFont(kit::formFont(QStringLiteral("Arial"), 13, true));
        StaticText1->move(15, 34);
    }
    // A label wider in this font than the room left of its field moves left, clear of the frame.
    for (QLabel* l : { StaticText1, StaticText2, StaticText3 })
        dialogs::fitLeftOf(l, Rectangle2->x() - 2, 4);
    if (App::instance().Tutorial) {
        // Moved by the frame's corner, like the main window's.
        if (const kit::Window* main = kit::mainWindow()) move(main->x() + 10, main->y() + 80);
    }
    // Read after the layout is adjusted, so a saved login's toggle resizes the finished form.
    readSettings();
}

void EmailWin::readSettings()
{
    const QString path = settingsPath();
    // Without a file every field keeps its default: HTML format and no login.
    if (!QFileInfo::exists(path)) return;
    QByteArray bytes;
    kit::readFileBytes(path, bytes);
    email::EmailSettings s = email::ReadEmailSettings(bytes);
    sname->setText(s.server);
    // A file marked as needing no login leaves the box unticked, and any user or password in it
    // goes unused.
    if (!s.needsAuthentication) return;
    QString password = s.password;
    if (!password.isEmpty()) {
        // A password found in the file leaves it at once, and the file keeps an empty frame.
        keepPassword(path, password);
        s.password.clear();
        const QByteArray clean = email::WriteEmailSettings(s, bytes, *QRandomGenerator::global());
        kit::writeFileAtomically(path, clean);
    } else {
        const net::SecretRead kept = net::readSecret(path);
        // The keyring is asked first; failing that, the run's copy; with neither, the password
        // field stays empty.
        password = kept.status == net::SecretStatus::Ok ? kept.secret : sessionPasswords().value(path);
    }
    CheckBox1->setChecked(true);
    EditField1->setText(s.user);
    EditField2->setText(password);
}

void EmailWin::CheckBox1_Action(bool on)
{
    for (QWidget* w : { static_cast<QWidget*>(StaticText2), Rectangle1, static_cast<QWidget*>(EditField1),
             static_cast<QWidget*>(StaticText3), Rectangle3, static_cast<QWidget*>(EditField2) })
        w->setVisible(on);
    // The form and the two buttons move together: buttons at y 250 when tall and 183 when short.
    dialogs::resizeForm(*this, kWidth, on ? kTallHeight : kShortHeight);
    for (QPushButton* b : { PushButton1, PushButton2 })
        b->move(b->x(), on ? 250 : 183);
}

void EmailWin::PushButton1_Action()
{
    // Read before Close, because the dialog's widgets are not used after it.
    const bool plain = RadioButton2->isChecked();
    if (sname->text().isEmpty()) {
        kit::alert(QStringLiteral("Please enter a SMTP email server name."));
        return;
    }
    // The address is made from the name alone, its port from the name: anything else typed with
    // it would make the address unreadable.
    if (const QString problem = email::ServerNameProblem(sname->text()); !problem.isEmpty()) {
        kit::alert(problem);
        return;
    }
    // Tells Event_Close to write the settings; Cancel leaves the flag unset, so nothing is saved.
    continueflag = true;
    App& app = App::instance();
    app.SMTPserver_name = sname->text();
    app.SMTPneedsat = CheckBox1->isChecked();
    // Without a login the App keeps no user or password from an earlier choice.
    app.SMTPuname = app.SMTPneedsat ? EditField1->text() : QString();
    app.SMTPpwd = app.SMTPneedsat ? EditField2->text() : QString();
    // The dialog closes before the compose window is made, and the format is set on the App before
    // EmailViewWin::instance, which opens that window.
    Close();
    app.emailtextmode = plain;
    EmailViewWin::instance();
}

void EmailWin::writeSettings()
{
    const QString path = settingsPath();
    const bool login = CheckBox1->isChecked();
    email::EmailSettings s;
    s.server = sname->text();
    s.needsAuthentication = login;
    // Without a login nothing of one is kept.
    if (login) s.user = EditField1->text();
    QByteArray old;
    if (QFileInfo::exists(path)) kit::readFileBytes(path, old);
    const QByteArray bytes = email::WriteEmailSettings(s, old, *QRandomGenerator::global());
    // The file is made readable and writable by its owner only, and only once the folder exists
    // and the write has succeeded; either failure is shown instead.
    if (QDir().mkpath(kit::folders::SettingsFolder()) && kit::writeFileAtomically(path, bytes))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    else
        kit::alert(QStringLiteral("Cannot write to configuration file"));
    // With a login and a password, the password is kept. Otherwise both the keyring entry and the
    // run's copy are removed, so no password outlives its login.
    if (login && !EditField2->text().isEmpty()) {
        keepPassword(path, EditField2->text());
    } else {
        net::removeSecret(path);
        sessionPasswords().remove(path);
    }
}

void EmailWin::Event_Close()
{
    if (continueflag) writeSettings();
}

void EmailWin::ContextualMenu1_Action(const QString& item)
{
    // Before any field has been pressed there is no Target, and the menu does nothing.
    if (Target) dialogs::editMenuAction(Target, item);
}

bool EmailWin::eventFilter(QObject* watched, QEvent* event)
{
    auto* f = qobject_cast<QLineEdit*>(watched);
    // Any press on one of the three fields makes it the Target; only a right press opens the menu,
    // and that press is consumed so the field does not act on it as well.
    if (event->type() == QEvent::MouseButtonPress && f
        && (f == sname || f == EditField1 || f == EditField2)) {
        Target = f;
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            if (QAction* chosen = kit::popupMenu(ContextualMenu1, press->globalPosition().toPoint()))
                ContextualMenu1_Action(chosen->text());
            return true;
        }
    }
    // The line edit's own context menu is suppressed, so only ContextualMenu1 ever appears.
    if (event->type() == QEvent::ContextMenu && f) return true;
    return kit::Window::eventFilter(watched, event);
}
