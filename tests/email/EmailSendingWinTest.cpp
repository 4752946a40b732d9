// The sending window as a person meets it: its form, its height fitted to an error text, and its
// button, which cancels an exchange under way or closes both windows once there is a result. And
// SEND stopping at an address problem before anything is shown or sent.
#include "email/EmailSendingWin.h"
#include "email/EmailFixture.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "report/ReportFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture for the sending window: each test starts with a project named Website holding one task,
// Design, inside the email place that collects alerts.
class EmailSendingWinTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so that project() and top() exist before they are named and
        // given a task.
        ReportTest::SetUp();
        place.enter();
        project()->Text = QStringLiteral("Website");
        task(top(), QStringLiteral("Design"));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse of SetUp's order: the place is left before the base
        // teardown.
        place.leave();
        ReportTest::TearDown();
    }
    // The compose window as the settings dialog's Continue opens it.
    EmailViewWin& compose()
    {
        EmailWin& settings = EmailWin::instance();
        // Continue needs a server name, so one is set before the click that opens the compose
        // window.
        settings.sname->setText(QStringLiteral("smtp.example.com"));
        QTest::mouseClick(settings.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
        EmailViewWin* w = EmailViewWin::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    qmtest::EmailPlace place;
    // A reference into the place, so clearing it here clears the alerts the place collects.
    QStringList& alerts = place.alerts;
};

TEST_F(EmailSendingWinTest, OpensConnectingWithItsCancelButton)
{
    EmailSendingWin& w = EmailSendingWin::instance();
    EXPECT_EQ(w.Title(), QStringLiteral("Sending Email ..."));
    // This is the form's size before any AdjustSize; the status text is 54 high, so it overlaps
    // the progress bar and the button.
    EXPECT_EQ(w.form()->size(), QSize(400, 85));
    EXPECT_EQ(w.StaticText1->text(), QStringLiteral("Connecting ..."));
    EXPECT_EQ(w.StaticText1->geometry(), QRect(94, 14, 286, 54));
    EXPECT_EQ(w.ProgressBar1->geometry(), QRect(100, 46, 200, 12));
    EXPECT_TRUE(w.ProgressBar1->isVisible());
    EXPECT_EQ(w.PushButton1->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w.PushButton1->geometry(), QRect(318, 46, 69, 22));
    // The button is neither default nor auto-default, so it never takes the window's default role.
    EXPECT_FALSE(w.PushButton1->isDefault());
    EXPECT_FALSE(w.PushButton1->autoDefault());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    qmtest::grab(&w, QStringLiteral("connecting"));
}

TEST_F(EmailSendingWinTest, AdjustSizeFitsTheHeightToTheText)
{
    // Each line of status text adds 15 to all three heights. The window stays 39 below the
    // button's top and the text's height 8 more than that top; for example, 76 - 37 = 39 and 45 -
    // 37 = 8. Forty x's fit on one line, so 41 take two lines (91 becomes 106), 160 take four
    // lines and 196 take five.
    const struct {
        int length;
        int window;
        int button;
        int text;
    } cases[] = {
        { 0, 76, 37, 45 },
        { 1, 91, 52, 60 },
        { 40, 91, 52, 60 },
        { 41, 106, 67, 75 },
        { 160, 136, 97, 105 },
        { 196, 151, 112, 120 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EmailSendingWin& w = EmailSendingWin::instance();
        // The text is a run of x's of the case's length; length 0 gives an empty text, which still
        // yields a 45-high text.
        w.StaticText1->setText(QString(c.length, u'x'));
        w.AdjustSize();
        EXPECT_EQ(w.form()->height(), c.window);
        EXPECT_EQ(w.form()->width(), 400);
        EXPECT_EQ(w.PushButton1->y(), c.button);
        EXPECT_EQ(w.StaticText1->size(), QSize(336, c.text));
        EXPECT_EQ(w.ProgressBar1->geometry(), QRect(100, 46, 200, 12));
        // Again: the height stays, the text widens once more.
        w.AdjustSize();
        EXPECT_EQ(w.form()->height(), c.window);
        EXPECT_EQ(w.PushButton1->y(), c.button);
        EXPECT_EQ(w.StaticText1->size(), QSize(386, c.text));
        // The window is closed so that the next case begins with a newly opened one.
        w.Close();
    }
}

// A refusal of 69,000 characters fills the screen's height and no more, and one of 16,000 without a
// place to break (the longest reply line libcurl takes) is cut to the text's width: the text shows
// as much as fits, cut with "…", and the button stays on the screen, also for a window placed low
// on it.
TEST_F(EmailSendingWinTest, AdjustSizeKeepsTheWindowOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    // The screen seam is fixed at 1024x768, so the limits checked below do not depend on the
    // machine running the test.
    kit::seams().availableGeometry = [screen] { return screen; };
    QString refusal = QStringLiteral("SERVER ERROR #  554:    554-");
    // The reply chunks are appended until the text reaches at least 69,000 characters, so it ends
    // on a whole chunk.
    while (refusal.size() < 69000)
        refusal += QStringLiteral("5.7.1 refused because the server says so\r\n554-");
    const QString unbroken
        = QStringLiteral("SERVER ERROR #  554:    554-") + QString(16000, QLatin1Char('x'));
    // There are three cases: the long refusal near the top, the same refusal with the window
    // placed 500 down, and the unbroken run.
    for (const auto& [text, top] :
        { std::pair { refusal, 0 }, std::pair { refusal, 500 }, std::pair { unbroken, 0 } }) {
        SCOPED_TRACE(top);
        SCOPED_TRACE(text.size());
        EmailSendingWin& w = EmailSendingWin::instance();
        w.move(100, top);
        w.StaticText1->move(10, w.StaticText1->y());
        w.StaticText1->setText(text);
        w.AdjustSize();
        EXPECT_LE(w.frameGeometry().height(), screen.height());
        EXPECT_TRUE(screen.contains(w.frameGeometry())) << "the window left the screen";
        EXPECT_LE(w.PushButton1->geometry().bottom(), w.form()->height());
        EXPECT_EQ(w.StaticText1->width(), 336);
        const QString shown = w.StaticText1->text();
        // The shown text without its last character, the ellipsis, must be a prefix of the full
        // text, so only the end is cut.
        EXPECT_TRUE(text.startsWith(shown.chopped(1)));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        // Together with the next check, the cut text's height at its width must fall between the
        // text's height minus 60 and its height.
        EXPECT_LE(w.StaticText1->heightForWidth(w.StaticText1->width()), w.StaticText1->height())
            << "the cut text runs past the status text's foot";
        EXPECT_GT(w.StaticText1->heightForWidth(w.StaticText1->width()), w.StaticText1->height() - 60)
            << "cut far shorter than the room";
        // The first shown line must be no wider than three text widths.
        EXPECT_LE(w.StaticText1->fontMetrics().horizontalAdvance(shown.section(QLatin1Char('\n'), 0, 0)),
            w.StaticText1->width() * 3)
            << "a run without a place to break is laid out whole";
        // Only the first case with the long refusal is grabbed as a picture.
        if (top == 0 && text.size() > 20000) qmtest::grab(&w, QStringLiteral("long-refusal"));
        w.Close();
    }
}

TEST_F(EmailSendingWinTest, ButtonCancelsUnderWayOrClosesBothAfterAResult)
{
    const struct {
        const char* what;
        bool done;
        bool error;
        bool composeStays;
        QStringList alerts;
    } cases[] = {
        { "under way", false, false, true, { "Message Aborted." } },
        { "sent", true, false, false, {} },
        { "refused or failed", false, true, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        EmailViewWin& compose = this->compose();
        // The flags are set directly on the compose window to pick the state the button meets;
        // with neither flag set, the exchange counts as under way.
        compose.EmailDone = c.done;
        compose.EmailError = c.error;
        EmailSendingWin& w = EmailSendingWin::instance();
        click(w.PushButton1);
        EXPECT_EQ(alerts, c.alerts);
        // In every case the sending window is gone after the click.
        EXPECT_EQ(EmailSendingWin::existing(), nullptr);
        EXPECT_EQ(EmailViewWin::existing() != nullptr, c.composeStays);
        // The compose window that stays is closed so the next case's compose() opens a new one.
        if (EmailViewWin* stays = EmailViewWin::existing()) stays->Close();
    }
}

TEST_F(EmailSendingWinTest, SendStopsAtAnAddressProblemWithNothingShown)
{
    const struct {
        const char* what;
        QString from;
        QString to;
        QString alert;
    } cases[] = {
        { "no sender", "", "a@x.org", "Please enter a \"From:\" email address." },
        { "two commas", "me@x.org", "a@x.org, b@x.org, c@x.org",
            "Please enter valid \"To:\" email addresses.\n\"b@x.org, c@x.org\"doesn't appear to be a valid "
            "email address." },
        { "blank lines only", "me@x.org", " \n \n", "Please enter a \"To:\" email address." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        EmailViewWin& w = compose();
        w.EditField1->setText(c.from);
        w.EditField2->setPlainText(c.to);
        w.CheckBox1->setChecked(true);
        click(w.PushButton1);
        // Each case yields exactly one alert.
        EXPECT_EQ(alerts, QStringList { c.alert });
        EXPECT_EQ(EmailSendingWin::existing(), nullptr);
        EXPECT_EQ(w.EditField1->text(), c.from);
        EXPECT_EQ(w.EditField2->toPlainText(), c.to);
        // No Tmp entry appears in the place's folder, so nothing was written out for sending.
        EXPECT_FALSE(QFileInfo::exists(place.folder.filePath(QStringLiteral("Tmp"))));
        // Unchecked so that closing does not keep this case's recipients for the next case.
        w.CheckBox2->setChecked(false);
        w.Close();
    }
}

} // namespace
