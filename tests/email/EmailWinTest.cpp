// The e-mail settings dialog as a person uses it: opened by the envelope button and Ctrl+M, the
// login rows shown and hidden, Continue and Cancel, the settings kept in "email.cfd" between
// openings with the password in the keyring (never in the file), and the Cut, Copy, Paste menu.
#include "app/AppFixture.h"
#include "email/EmailFixture.h"

#include "commands/PendingWindows.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "email/rules/EmailSettingsFile.h"
#include "kit/rules/Files.h"
#include "net/SecretStore.h"
#include "support/PrivateKeyring.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Drives the e-mail settings dialog as a user would, using an application fixture and an
// EmailPlace that is entered on SetUp and left on TearDown. EmailPlace gives each test the
// settings file's bytes, the alerts the dialog showed, and menus answered with a chosen item, so
// no test needs a person at the screen. Each test gets the dialog from EmailWin::instance(), works
// its widgets, and then checks App's SMTP fields, the file, the keyring, and whether the compose
// window opened. The helpers fill the login rows, click buttons, and detect and close a compose
// window so it cannot leak into the next check.
class EmailWinTest : public AppTest {
protected:
    // The application fixture is set up before the e-mail place is entered, and TearDown undoes
    // the two in reverse order.
    void SetUp() override
    {
        AppTest::SetUp();
        place.enter();
    }
    void TearDown() override
    {
        place.leave();
        // Pending windows are cleared after leaving the place and before the application goes, so
        // the next test starts with none.
        commands::resetPendingWindows();
        AppTest::TearDown();
    }

    static QByteArray file() { return qmtest::EmailPlace::settingsFile(); }
    static void putFile(const QByteArray& bytes) { qmtest::EmailPlace::putSettings(bytes); }
    // Sets the fields with setText rather than key events and always ticks the login box; a caller
    // that wants the login off unticks CheckBox1 afterwards, which leaves the hidden user and
    // password filled.
    static void login(EmailWin& w, const QString& server, const QString& user, const QString& password)
    {
        w.sname->setText(server);
        w.CheckBox1->setChecked(true);
        w.EditField1->setText(user);
        w.EditField2->setText(password);
    }
    // Whether Continue opened the compose window; closes it.
    static bool composeOpened()
    {
        // existing() gives null when no compose window is open. Closing the one found keeps it
        // from being counted again by a later call.
        EmailViewWin* v = EmailViewWin::existing();
        if (v) v->Close();
        return v != nullptr;
    }
    // Clicks at (5, 5) inside the button with no modifiers, the same way for Continue and Cancel.
    static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }

    qmtest::EmailPlace place;
    // A reference into the place, so clearing it clears what the place has collected.
    QStringList& alerts = place.alerts;
};

TEST_F(EmailWinTest, EnvelopeButtonAndCtrlMOpenTheDialog)
{
    // Cleared first so the envelope button opens a fresh dialog and not one still pending.
    commands::resetPendingWindows();
    Window1& w = mainWindow();
    QTest::mouseClick(w.Button5, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(EmailWin::existing(), nullptr);
    EXPECT_EQ(EmailWin::existing()->Title(), QStringLiteral("Email Report"));
    EXPECT_TRUE(EmailWin::existing()->isVisible());
    EmailWin::existing()->Close();
    // The Close is carried out by the event loop, so existing() reports null only after events are
    // processed.
    qmtest::processEvents();
    ASSERT_EQ(EmailWin::existing(), nullptr);
    mainWindow();
    // Ctrl+M is sent to the main window with a carriage-return character as its text, and the
    // second opening must work the same as the button did.
    QTest::sendKeyEvent(QTest::Click, &w, Qt::Key_M, QString(QChar(13)), Qt::ControlModifier);
    ASSERT_NE(EmailWin::existing(), nullptr);
    EXPECT_TRUE(EmailWin::existing()->isVisible());
}

TEST_F(EmailWinTest, LoginRowsGrowTheDialogAndKeepWhatWasTyped)
{
    EmailWin& w = EmailWin::instance();
    // With the login off the dialog is 333 by 225, and Continue sits at (229, 183) as the default
    // button.
    EXPECT_EQ(w.form()->size(), QSize(333, 225));
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.PushButton1->geometry(), QRect(229, 183, 89, 22));
    EXPECT_TRUE(w.PushButton1->isDefault());
    const struct {
        bool on;
        int height, buttonsTop;
    } steps[] = { { true, 290, 250 }, { false, 225, 183 }, { true, 290, 250 } };
    for (const auto& s : steps) {
        QTest::mouseClick(w.CheckBox1, Qt::LeftButton, {}, QPoint(8, 10));
        ASSERT_EQ(w.CheckBox1->isChecked(), s.on);
        // Typing happens only the first time the rows show, so the third step and the final checks
        // prove the text lived through hiding and showing again.
        if (s.on && w.EditField1->text().isEmpty()) {
            QTest::keyClicks(w.EditField1, "joe");
            QTest::keyClicks(w.EditField2, "pw");
        }
        EXPECT_EQ(w.form()->height(), s.height);
        EXPECT_EQ(w.PushButton1->y(), s.buttonsTop);
        EXPECT_EQ(w.PushButton2->y(), s.buttonsTop);
        EXPECT_EQ(w.PushButton1->x(), 229);
        EXPECT_EQ(w.EditField1->isVisible(), s.on);
        EXPECT_EQ(w.StaticText3->isVisible(), s.on);
        EXPECT_TRUE(w.PushButton2->isVisible());
        qmtest::grab(&w, s.on ? QStringLiteral("tall") : QStringLiteral("short"));
    }
    EXPECT_EQ(w.EditField1->text(), QStringLiteral("joe"));
    EXPECT_EQ(w.EditField2->text(), QStringLiteral("pw"));
}

TEST_F(EmailWinTest, ContinueNeedsAServerAndStoresTheSettings)
{
    const QString noServer = QStringLiteral("Please enter a SMTP email server name.");
    const QString port25
        = QStringLiteral("Email goes to port 25 of the server, encrypted with STARTTLS when the "
                         "server offers it.");
    const struct {
        const char* what;
        QString server;
        bool login;
        bool plain;
        bool goesOn;
        // Left empty for cases that go on, because only a rejection is expected to alert.
        QString alert = {}; // when it does not go on
    } cases[] = {
        { "empty server", QString(), true, false, false, noServer },
        { "blanks", QStringLiteral("   "), false, true, true },
        { "login off, hidden fields filled", QStringLiteral("smtp.example.com"), false, false, true },
        { "login on", QStringLiteral("smtp.example.com"), true, true, true },
        { "a port typed", QStringLiteral(" mail.example.org:587"), true, false, false,
            QStringLiteral("Please enter the SMTP server's name alone: \"mail.example.org\" in place of "
                           "\"mail.example.org:587\". ")
                + port25 },
        { "a port typed to the secure provider", QStringLiteral("SMTP.gmail.com:465"), false, false, false,
            QStringLiteral(
                "Please enter the SMTP server's name alone: \"SMTP.gmail.com\" in place of "
                "\"SMTP.gmail.com:465\". Email goes to port 465 of the server, encrypted from the first "
                "byte.") },
        { "an IPv6 address with a port", QStringLiteral("[2001:db8::1]:25"), false, false, false,
            QStringLiteral("Please enter the SMTP server's name alone: \"[2001:db8::1]\" in place of "
                           "\"[2001:db8::1]:25\". ")
                + port25 },
        { "an IPv6 address", QStringLiteral("2001:db8::1"), false, false, true },
        { "a scheme and a port", QStringLiteral("smtp://mail.example.org:587"), false, false, false,
            QStringLiteral("Please enter the SMTP server's name alone: \"mail.example.org\" in place of "
                           "\"smtp://mail.example.org:587\". ")
                + port25 },
        { "a user part, the login on", QStringLiteral("joe@mail.example.org:25"), true, false, false,
            QStringLiteral("Please enter the SMTP server's name alone: \"mail.example.org\" in place of "
                           "\"joe@mail.example.org:25\". ")
                + port25 },
        { "a blank before the port", QStringLiteral("mail.example.org :587"), false, false, false,
            QStringLiteral("Please enter the SMTP server's name alone: \"mail.example.org\" in place of "
                           "\"mail.example.org :587\". ")
                + port25 },
        { "no name at all", QStringLiteral("smtp://:587"), false, false, false,
            QStringLiteral("Please enter the SMTP server's name: \"smtp://:587\" is not a server's name. ")
                + port25 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App& app = App::instance();
        // A marker value, so a rejected Continue can be shown to leave App untouched.
        app.SMTPserver_name = QStringLiteral("before");
        alerts.clear();
        // Snapshot of the file before Continue; a rejection must leave it byte for byte the same.
        const QByteArray before = file();
        EmailWin& w = EmailWin::instance();
        // A password of characters the file's wrapping never writes (not in base64's alphabet), so
        // that only the password itself could show it there.
        login(w, c.server, QStringLiteral("joe"), QStringLiteral("p w!"));
        // Overrides the tick that login() set. In the login-off cases the user and password stay
        // typed but hidden, and they must not reach App or the file.
        w.CheckBox1->setChecked(c.login);
        // RadioButton2 selects plain text, and App's emailtextmode is expected to follow it.
        if (c.plain) w.RadioButton2->setChecked(true);
        press(w.PushButton1);
        if (!c.goesOn) {
            EXPECT_EQ(alerts, QStringList { c.alert });
            EXPECT_NE(EmailWin::existing(), nullptr);
            EXPECT_EQ(app.SMTPserver_name, QStringLiteral("before"));
            EXPECT_EQ(file(), before);
            EXPECT_FALSE(composeOpened());
            // A rejection keeps the dialog open, so it is closed here before the next case fetches
            // one.
            w.Close();
            continue;
        }
        EXPECT_EQ(EmailWin::existing(), nullptr);
        EXPECT_TRUE(composeOpened());
        // The server is stored exactly as typed; the blanks case stores "   " unchanged and still
        // goes on.
        EXPECT_EQ(app.SMTPserver_name, c.server);
        EXPECT_EQ(app.SMTPneedsat, c.login);
        // With the login off, App gets an empty user and password even though the hidden fields
        // held some.
        EXPECT_EQ(app.SMTPuname, c.login ? QStringLiteral("joe") : QString());
        EXPECT_EQ(app.SMTPpwd, c.login ? QStringLiteral("p w!") : QString());
        EXPECT_EQ(app.emailtextmode, c.plain);
        const QByteArray bytes = file();
        EXPECT_FALSE(bytes.contains("p w!"));
        // Leaves password at its empty default, because the file is expected to read back with no
        // password at all.
        email::EmailSettings expected;
        expected.server = c.server;
        expected.needsAuthentication = c.login;
        if (c.login) expected.user = QStringLiteral("joe");
        EXPECT_EQ(email::ReadEmailSettings(bytes), expected);
        // The written file must have neither the group-read nor the other-read bit set.
        EXPECT_EQ(
            QFile::permissions(EmailWin::settingsPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
    }
}

// Without a keyring the password serves this run only, said once; the file never holds it.
TEST_F(EmailWinTest, ReopeningShowsTheLoginAndHtml)
{
    {
        EmailWin& w = EmailWin::instance();
        login(w, QStringLiteral("smtp.example.com"), QStringLiteral("joe"), QStringLiteral("pw"));
        w.RadioButton2->setChecked(true);
        press(w.PushButton1);
    }
    // With no keyring present, the first save gives exactly one alert, and that alert names the
    // keyring.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.value(0).contains(QStringLiteral("keyring")));
    {
        EmailWin& w = EmailWin::instance();
        EXPECT_EQ(w.sname->text(), QStringLiteral("smtp.example.com"));
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_EQ(w.form()->height(), 290);
        EXPECT_EQ(w.PushButton1->y(), 250);
        EXPECT_EQ(w.EditField1->text(), QStringLiteral("joe"));
        EXPECT_EQ(w.EditField2->text(), QStringLiteral("pw"));
        // After reopening, RadioButton1 is selected although RadioButton2 was chosen before the
        // last Continue, so the format choice is not carried into the next opening.
        EXPECT_TRUE(w.RadioButton1->isChecked());
        press(w.PushButton1);
    }
    EXPECT_TRUE(composeOpened());
    // The second Continue adds no alert, so the no-keyring notice appears only once per run.
    EXPECT_EQ(alerts.size(), 1);
    // Cancel and the close box after edits leave the file and App alone.
    const QByteArray kept = file();
    // Way 0 presses Cancel and way 1 uses the window's close box; both follow edits to every
    // field.
    for (int way = 0; way < 2; ++way) {
        EmailWin& w = EmailWin::instance();
        login(w, QStringLiteral("other.example.com"), QStringLiteral("ann"), QStringLiteral("x"));
        if (way == 0)
            press(w.PushButton2);
        else
            w.close();
        // Processes events so the close finishes before the checks.
        qmtest::processEvents();
        EXPECT_EQ(EmailWin::existing(), nullptr);
        EXPECT_EQ(file(), kept);
        EXPECT_EQ(App::instance().SMTPserver_name, QStringLiteral("smtp.example.com"));
        EXPECT_FALSE(composeOpened());
    }
}

// With a keyring the password lives there; one found in an older file moves there at once, and
// Continue without a login takes it out.
TEST_F(EmailWinTest, ThePasswordGoesToTheKeyring)
{
    // The secret backend is reset before the private keyring exists, so secrets in this test go to
    // that keyring.
    net::resetSecretBackend();
    qmtest::PrivateKeyring keyring;
    const QString key = EmailWin::settingsPath();
    email::EmailSettings old;
    old.server = QStringLiteral("smtp.example.com");
    old.needsAuthentication = true;
    old.user = QStringLiteral("joe");
    old.password = QStringLiteral("old pw");
    // A fixed seed makes the written older file the same on every run.
    QRandomGenerator random(3);
    putFile(email::WriteEmailSettings(old, QByteArray(), random));
    {
        EmailWin& w = EmailWin::instance();
        // Only opening the dialog is enough for the move: the field shows the old password, the
        // reread file has none, and the keyring holds it under the settings path.
        EXPECT_EQ(w.EditField2->text(), QStringLiteral("old pw"));
        EXPECT_EQ(email::ReadEmailSettings(file()).password, QString());
        EXPECT_EQ(net::readSecret(key).secret, QStringLiteral("old pw"));
        w.EditField2->setText(QStringLiteral("new pw"));
        press(w.PushButton1);
    }
    // With a working keyring, saving gives no alert at all.
    EXPECT_EQ(alerts, QStringList());
    EXPECT_EQ(net::readSecret(key).secret, QStringLiteral("new pw"));
    EXPECT_EQ(email::ReadEmailSettings(file()).password, QString());
    {
        EmailWin& w = EmailWin::instance();
        EXPECT_EQ(w.EditField2->text(), QStringLiteral("new pw"));
        w.CheckBox1->setChecked(false);
        press(w.PushButton1);
    }
    // Continue with the login unticked removes the keyring entry, so a read reports NotFound and
    // the next opening shows an empty password.
    EXPECT_EQ(net::readSecret(key).status, net::SecretStatus::NotFound);
    EmailWin& w = EmailWin::instance();
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.EditField2->text(), QString());
}

// Continue is the default button from the start: Return in a field presses it. A button that
// takes the keyboard focus becomes the default, and stops being it when the focus leaves.
TEST_F(EmailWinTest, ReturnPressesContinueOrTheButtonWithTheFocus)
{
    {
        EmailWin& w = EmailWin::instance();
        QTest::keyClicks(w.sname, "smtp.example.com");
        QTest::keyClick(w.sname, Qt::Key_Return);
        EXPECT_EQ(EmailWin::existing(), nullptr);
        EXPECT_TRUE(composeOpened());
        EXPECT_EQ(App::instance().SMTPserver_name, QStringLiteral("smtp.example.com"));
    }
    EmailWin& w = EmailWin::instance();
    w.activateWindow();
    qmtest::processEvents();
    ASSERT_TRUE(w.isActiveWindow());
    // Focus goes to Continue and then to the server field; leaving Continue takes away its default
    // state, so Return in the field does nothing and the dialog stays open.
    w.PushButton1->setFocus();
    w.sname->setFocus();
    EXPECT_FALSE(w.PushButton1->isDefault()) << "Continue lost the focus";
    QTest::keyClick(w.sname, Qt::Key_Return);
    EXPECT_EQ(EmailWin::existing(), &w);
    w.PushButton2->setFocus();
    // Taking the focus makes Cancel the default, so Return on it closes the dialog without any
    // compose window.
    EXPECT_TRUE(w.PushButton2->isDefault());
    QTest::keyClick(w.PushButton2, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(EmailWin::existing(), nullptr);
    EXPECT_FALSE(composeOpened()) << "Return pressed Continue, not Cancel";
    EXPECT_EQ(alerts, QStringList());
}

// A session bus that stops answering holds the dialog only for the keyring wait: the password is
// then kept for this run, as with no keyring at all, and the dialog says so.
TEST_F(EmailWinTest, AKeyringThatStopsAnsweringKeepsThePasswordForThisRun)
{
    net::resetSecretBackend();
    qmtest::PrivateKeyring keyring;
    // Counts keyring waits that ran out; exactly one is expected for the whole save.
    qmtest::KeyringWaitsRunOut waits;
    // The bus is paused before the dialog opens, so the password save is what has to wait.
    keyring.pauseBus();
    {
        EmailWin& w = EmailWin::instance();
        login(w, QStringLiteral("smtp.example.com"), QStringLiteral("joe"), QStringLiteral("pw"));
        press(w.PushButton1);
        EXPECT_TRUE(composeOpened());
    }
    // On a timeout the dialog gives the same notice as with no keyring, and the next opening still
    // shows the password from memory.
    EXPECT_EQ(alerts,
        QStringList { "No keyring is running, so the e-mail password was not saved. It is kept until Quillmere "
                      "quits." });
    EmailWin& w = EmailWin::instance();
    EXPECT_EQ(w.EditField2->text(), QStringLiteral("pw"));
    EXPECT_EQ(waits.count(), 1);
    // The bus is resumed before the keyring fixture goes out of scope.
    keyring.resumeBus();
}

TEST_F(EmailWinTest, DamagedFilesOpenWithWhatCouldBeRead)
{
    // The shared start for the truncated cases. Only cases built on it are expected to show the
    // server.
    const QByteArray head = QByteArray("\x10smtp.example.com") + '\0' + '\0';
    const struct {
        const char* what;
        QByteArray file;
        QString server;
        bool login;
    } cases[] = {
        { "empty", QByteArray(), QString(), false },
        { "binary", QByteArray::fromHex("fffefdfc00"), QString(), false },
        { "ends after the sender", head, QStringLiteral("smtp.example.com"), false },
        { "flag 0 with a login", head + '\0' + "\x03joe\x02pw", QStringLiteral("smtp.example.com"), false },
        { "cut frame", head + '\1' + "\x03joe\xc8UVdO", QStringLiteral("smtp.example.com"), false },
    };
    // In every damaged case the login stays off, no user is shown, and the dialog keeps its short
    // 225-pixel height; the server appears only when the file got that far.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(c.file);
        EmailWin& w = EmailWin::instance();
        EXPECT_EQ(w.sname->text(), c.server);
        EXPECT_EQ(w.CheckBox1->isChecked(), c.login);
        EXPECT_EQ(w.EditField1->text(), QString());
        EXPECT_EQ(w.form()->height(), 225);
        // Closed so the next case's dialog reads the next file.
        w.Close();
    }
}

// The menu acts on the field pressed last, wherever the keyboard focus is.
TEST_F(EmailWinTest, MenuActsOnTheFieldPressedLast)
{
    EmailWin& w = EmailWin::instance();
    w.CheckBox1->setChecked(true);
    w.sname->setText(QStringLiteral("smtp.example.com"));
    w.EditField1->setText(QStringLiteral("joe"));
    QString& choice = place.choice;
    QStringList& shown = place.menu;
    // From here on, menus are answered with choice, and their items are recorded in shown.
    place.answerMenus();
    // The keyboard focus and a full selection are in the server field, while the right-click lands
    // on EditField1. Cut acts on EditField1, emptying it and putting "joe" on the clipboard.
    w.sname->setFocus();
    w.sname->selectAll();
    w.EditField1->selectAll();
    choice = QStringLiteral("Cut");
    QTest::mouseClick(w.EditField1, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown, (QStringList { "Cut", "Copy", "Paste" }));
    EXPECT_EQ(w.Target, w.EditField1);
    EXPECT_EQ(w.EditField1->text(), QString());
    EXPECT_EQ(w.sname->text(), QStringLiteral("smtp.example.com"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("joe"));

    // A plain click makes the field the target without the menu.
    shown.clear();
    // A left click only sets Target and shows no menu.
    QTest::mouseClick(w.sname, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.Target, w.sname);
    EXPECT_EQ(shown, QStringList());
    choice = QStringLiteral("Paste");
    w.sname->selectAll();
    // The right-click on the password field makes it the target even though the server field was
    // clicked last and has its text selected. Paste fills the password field with the clipboard's
    // "joe".
    QTest::mouseClick(w.EditField2, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.EditField2->text(), QStringLiteral("joe"));
    EXPECT_EQ(w.sname->text(), QStringLiteral("smtp.example.com"));
}

TEST_F(EmailWinTest, TutorialAndLargeFontPlaces)
{
    Window1& main = mainWindow();
    // Tutorial mode and ldpi are set before the dialog opens, so its position and fonts are laid
    // out with them.
    App::instance().Tutorial = true;
    kit::ldpi() = 1;
    EmailWin& w = EmailWin::instance();
    // In tutorial mode the dialog opens 10 right of and 80 below the main window's position.
    EXPECT_EQ(w.pos(), main.pos() + QPoint(10, 80));
    EXPECT_EQ(w.StaticText1->y(), 34);
    EXPECT_LE(w.StaticText1->x(), 15);
    EXPECT_EQ(w.StaticText1->font().pixelSize(), 13);
    EXPECT_EQ(w.StaticText2->font().pixelSize(), 12);
    // Every label ends left of the fields' frames, whatever the font.
    for (QLabel* l : { w.StaticText1, w.StaticText2, w.StaticText3 }) {
        // A label's x plus its text's advance width must not pass the left edge of Rectangle2.
        EXPECT_LE(l->x() + l->fontMetrics().horizontalAdvance(l->text()), w.Rectangle2->x())
            << l->text().toStdString();
    }
    // Both globals are put back so later tests get the default placement and fonts.
    App::instance().Tutorial = false;
    kit::ldpi() = 0;
}

} // namespace
