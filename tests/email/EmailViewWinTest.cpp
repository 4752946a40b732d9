// The compose window as a person meets it after the settings dialog: the sender from the settings
// file, the project's recipients, the subject, the preview in either mode and its scroll bar, the
// field menu, and what closing keeps (the sender, and the recipients when asked).
#include "email/EmailViewWin.h"
#include "email/EmailFixture.h"
#include "email/EmailWin.h"
#include "email/rules/EmailSettingsFile.h"
#include "email/rules/EmailText.h"
#include "net/SecretStore.h"
#include "pictures/rules/Palette.h"
#include "report/ReportFixture.h"
#include "report/rules/TextReport.h"
#include "support/rules/Trees.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

QByteArray Field(const QByteArray& bytes)
{
    return static_cast<char>(bytes.size()) + bytes;
}

// The plain-text body of report lines: each line followed by a line end, in UTF-8.
QByteArray Body(const QStringList& lines)
{
    QByteArray body;
    for (const QString& line : lines)
        body += line.toUtf8() + '\n';
    return body;
}

class EmailViewWinTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        place.enter();
        project()->Text = QStringLiteral("My Big Project");
        task(top(), QStringLiteral("Book flights"));
        task(top(), QStringLiteral("Pay"));
    }
    void TearDown() override
    {
        place.leave();
        ReportTest::TearDown();
    }

    static QByteArray settingsFile() { return qmtest::EmailPlace::settingsFile(); }
    static void putSettings(const QByteArray& bytes) { qmtest::EmailPlace::putSettings(bytes); }
    // The compose window as the settings dialog's Continue opens it.
    EmailViewWin& compose(bool plainText = false)
    {
        EmailWin& settings = EmailWin::instance();
        settings.sname->setText(QStringLiteral("smtp.example.com"));
        (plainText ? settings.RadioButton2 : settings.RadioButton1)->setChecked(true);
        QTest::mouseClick(settings.PushButton1, Qt::LeftButton, {}, QPoint(5, 5));
        EmailViewWin* w = EmailViewWin::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Tasks added until the report counts `rows` rows.
    void reportOf(int rows)
    {
        for (int i = 0; pad()->RepLineTotal < rows; ++i) {
            task(top(), QStringLiteral("Task %1").arg(i));
            pad()->FillReportS();
        }
        ASSERT_EQ(pad()->RepLineTotal, rows);
    }

    qmtest::EmailPlace place;
    QTemporaryDir& folder = place.folder;
    QStringList& alerts = place.alerts;
};

TEST_F(EmailViewWinTest, OpensWithSenderRecipientsAndSubject)
{
    putSettings(
        Field("old.example.com") + Field("me@example.com") + Field("Me") + '\0' + Field("") + Field(""));
    main->EmailNameList = QStringList { "ann@example.com", "bob@example.com" };
    EmailViewWin& w = compose();
    EXPECT_EQ(w.Title(), QStringLiteral("Email Report"));
    EXPECT_EQ(w.EditField1->text(), QStringLiteral("me@example.com"));
    EXPECT_EQ(w.EditField5->text(), QStringLiteral("Me"));
    EXPECT_EQ(w.EditField2->toPlainText(), QStringLiteral("ann@example.com\nbob@example.com"));
    EXPECT_EQ(w.EditField3->text(), QStringLiteral("My Big Project Report"));
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_TRUE(w.CheckBox2->isChecked());
    EXPECT_TRUE(w.CancelButton->isVisible());
    EXPECT_EQ(w.PushButton1->geometry(), QRect(600, 19, 70, 22));
    EXPECT_FALSE(w.PushButton1->isDefault());
    EXPECT_EQ(w.TEXTFull(), Body(pad()->GenTXTemail()));
    EXPECT_TRUE(w.TEXTFull().contains("Book flights"));
    EXPECT_EQ(w.plotBuffer.Width(), 680);
    qmtest::grab(&w, QStringLiteral("html"));
}

TEST_F(EmailViewWinTest, RecipientsFromTheListFileWhenTheProjectHasNone)
{
    pad()->PFilenameLong = QDir(folder.path()).filePath(QStringLiteral("plan.qmp"));
    const QString listFile = QDir(folder.path()).filePath(QStringLiteral("plan_email.lst"));
    const struct {
        const char* what;
        QStringList names;
        QByteArray file;
        QString to;
    } cases[] = {
        { "three lines, CRLF", {}, "a@x.org\r\nb@x.org\r\nc@x.org\r\n", "a@x.org\nb@x.org\nc@x.org" },
        { "CR and blank lines", {}, "a@x.org\r\r\rb@x.org", "a@x.org\nb@x.org" },
        { "empty file", {}, "", "" },
        { "the project's list wins", { "z@x.org" }, "a@x.org\n", "z@x.org" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main->EmailNameList = c.names;
        ASSERT_TRUE(kit::writeFileAtomically(listFile, c.file));
        EmailViewWin& w = compose();
        EXPECT_EQ(w.EditField2->toPlainText(), c.to);
        w.CheckBox2->setChecked(false);
        w.Close();
    }
}

TEST_F(EmailViewWinTest, ScrollBarFromSixteenRows)
{
    const struct {
        int rows;
        int width;
        bool bar;
        int maximum;
    } cases[] = { { 15, 700, false, 0 }, { 16, 716, true, 0 }, { 17, 716, true, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        reportOf(c.rows);
        EmailViewWin& w = compose();
        EXPECT_EQ(w.form()->width(), c.width);
        EXPECT_EQ(w.ScrollBar1->isVisible(), c.bar);
        // The picture is what the preview area shows, however long the report.
        EXPECT_EQ(w.rBuffer.image().size(), QSize(670, w.Canvas1->height()));
        EXPECT_EQ(w.Rectangle4->width(), c.bar ? 25 : 9);
        // The project and fifteen tasks fill the preview area to its bottom: the bar shows, with
        // nothing to scroll; a task more needs two steps to come into view.
        if (c.bar) {
            EXPECT_EQ(w.ScrollBar1->maximum(), c.maximum);
        }
        if (c.maximum > 0) {
            w.ScrollBar1->setValue(1);
            EXPECT_EQ(w.rtop, 5 - 16);
            w.ScrollBar1->setValue(c.maximum);
            EXPECT_EQ(w.rtop, 5 - 16 * c.maximum);
            w.ScrollBar1->setValue(0);
            EXPECT_EQ(w.rtop, 5);
        }
        w.Close();
    }
}

TEST_F(EmailViewWinTest, PlainTextPreviewInCourier)
{
    qmtest::TextLog log;
    EmailViewWin& w = compose(true);
    const QStringList lines = pad()->GenTXTemail();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(w.TXTLine(), lines);
    EXPECT_EQ(w.TEXTFull(), Body(lines));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        bool found = false;
        for (const kit::TextDraw& d : log.of(lines[i])) {
            if (d.x == 15 && d.y == 15 * i + 10 && d.font == QStringLiteral("Courier") && d.size == 12)
                found = true;
        }
        EXPECT_TRUE(found) << lines[i].toStdString();
    }
    EXPECT_FALSE(log.has(QStringLiteral("Project Name: My Big Project")));
    qmtest::grab(&w, QStringLiteral("text"));
}

TEST_F(EmailViewWinTest, HtmlPreviewShowsTheGraphicReport)
{
    qmtest::TextLog log;
    EmailViewWin& w = compose();
    EXPECT_TRUE(log.has(QStringLiteral("Project Name: My Big Project")));
    // The grey title bar across the picture below the header.
    EXPECT_EQ(w.rBuffer.image().pixelColor(300, 120), palette::kLightGrey);
    // The body is the canvas's HTML e-mail text.
    ASSERT_TRUE(pad()->GenHTML(false, true, false, QString()));
    EXPECT_EQ(w.HtmlText(), pad()->GEmailText.toUtf8());
    EXPECT_TRUE(w.HtmlText().contains("My Big Project"));
    // The canvas shows the picture 5 pixels in.
    const QImage shown = w.Canvas1->grab().toImage();
    EXPECT_EQ(shown.pixelColor(305, 5 + 120), palette::kLightGrey);
}

// The lowest row of an image holding anything but white; -1 when it is all white.
int LowestInk(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return y;
    return -1;
}

// At each scroll position, the last rows' included, the preview area shows what one picture of the
// whole preview shows there, drawn as the report stood at opening: later edits and a rebuild of
// the canvas's rows change neither the preview nor what is sent. The range ends where the last row
// comes into view, in both modes, however many lines the report's line count gives: wrapped
// captions take room it leaves out, and wrapped notes, which it counts, are not in the preview.
TEST_F(EmailViewWinTest, PreviewShowsTheWholeReportAsItStoodAtOpening)
{
    for (int i = 0; i < 40; ++i) {
        const QString caption = QStringLiteral("Task %1").arg(i);
        const DragPicPtr n = task(top(),
            i % 4 == 0 ? caption : caption + QStringLiteral(" with a caption that wraps past the due date"));
        n->PDone = i * 7 % 101;
        if (i % 3 == 0) n->dateD = on(3, 1 + i % 28);
        if (i % 4 == 0) n->dateS = on(2, 1 + i % 28);
    }
    const DragPicPtr parent
        = task(top(), QStringLiteral("A parent with a caption long enough to wrap past the due date"));
    qmtest::subLevel(parent, { qmtest::node(QStringLiteral("Child")) });
    (*top())[5]->Notes = QStringLiteral("first line\rsecond\rthird\rfourth");
    (*top())[9]->Notes = QStringLiteral("A note long enough to wrap. ").repeated(12);
    task(top(),
        QStringLiteral("The last task, with a caption long enough to run past the two lines of a wrapped "
                       "caption onto a third and a fourth below them"));

    for (const bool plainText : { false, true }) {
        SCOPED_TRACE(plainText ? "plain text" : "HTML");
        EmailViewWin& w = compose(plainText);
        // The whole preview in one picture, taller than the report can be.
        kit::Picture whole(670, 3 * 20 * pad()->RepLineTotal + 500);
        kit::Graphics& g = whole.graphics();
        const QStringList lines = w.TXTLine();
        ASSERT_EQ(lines, pad()->GenTXTemail());
        if (plainText) {
            g.TextSize = 12;
            g.TextFont = QStringLiteral("Courier");
            for (int i = 0; i < lines.size(); ++i)
                g.DrawString(lines[i], 15, 15 * i + 10);
        } else {
            report::TextReport().FillrBuffer(g, *pad(), report::ReportFocusFilter {}, false);
        }
        const int lowest = LowestInk(whole.image());
        ASSERT_LT(lowest, whole.Height() - 100);
        const QByteArray body = w.TEXTFull();
        const QByteArray html = w.HtmlText();
        ASSERT_EQ(body, Body(lines));
        ASSERT_TRUE(pad()->GenHTML(false, true, false, QString()));
        ASSERT_EQ(html, pad()->GEmailText.toUtf8());

        (*top())[1]->Text = QStringLiteral("Renamed after opening");
        task(top(), QStringLiteral("Added after opening"));
        pad()->FillReportS();

        const int last = w.ScrollBar1->maximum();
        ASSERT_GT(last, 18);
        for (const int value : { 0, 1, 17, last - 1, last }) {
            w.ScrollBar1->setValue(value);
            ASSERT_EQ(w.rtop, 5 - 16 * value);
            const QImage shown = w.Canvas1->grab().toImage();
            // The picture's columns, from its top edge or the canvas's, away from the frame's corners.
            int differ = 0;
            for (int y = std::max(0, w.rtop); y < shown.height(); ++y)
                for (int x = 5; x < 675; ++x) {
                    const bool corner = (y < 10 || y >= shown.height() - 10) && (x < 10 || x >= 670);
                    differ += !corner && shown.pixel(x, y) != whole.image().pixel(x - 5, y - w.rtop);
                }
            EXPECT_EQ(differ, 0) << "scroll value " << value;
        }
        // At the end of the range the preview's lowest line is in view, with less than a step's
        // room (and the room a line's ascent takes in the measures) left below it.
        const int below = w.Canvas1->height() - 1 - (w.rtop + lowest);
        EXPECT_GE(below, 0) << "the last row is out of reach";
        EXPECT_LT(below, 2 * 16) << "the range runs on past the last row";
        EXPECT_EQ(w.TEXTFull(), body);
        EXPECT_EQ(w.HtmlText(), html);
        w.Close();
    }
}

TEST_F(EmailViewWinTest, ClosingRewritesOnlyTheSender)
{
    email::EmailSettings s;
    s.server = QStringLiteral("smtp.example.com");
    s.needsAuthentication = true;
    s.user = QStringLiteral("joe");
    QRandomGenerator random(7);
    const QByteArray before = email::WriteEmailSettings(
        s, Field("x") + Field("a-longer-old-address@example.com") + Field("Old"), random);
    putSettings(before);
    EmailViewWin& w = compose();
    const QByteArray opened = settingsFile();
    w.EditField1->setText(QStringLiteral("me@example.com"));
    w.EditField5->setText(QStringLiteral("Me"));
    QTest::mouseClick(w.CancelButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(EmailViewWin::existing(), nullptr);
    const QByteArray after = settingsFile();
    const qsizetype serverEnd = 1 + opened.at(0);
    const qsizetype loginBefore = serverEnd + 1 + 32 + 1 + 3;
    const qsizetype loginAfter = serverEnd + 1 + 14 + 1 + 2;
    EXPECT_EQ(after.left(serverEnd), opened.left(serverEnd));
    EXPECT_EQ(after.mid(loginAfter), opened.mid(loginBefore));
    const email::EmailSettings back = email::ReadEmailSettings(after);
    EXPECT_EQ(back.senderAddress, QStringLiteral("me@example.com"));
    EXPECT_EQ(back.senderName, QStringLiteral("Me"));
    EXPECT_EQ(back.user, QStringLiteral("joe"));
    EmailViewWin& again = compose();
    EXPECT_EQ(again.EditField1->text(), QStringLiteral("me@example.com"));
}

TEST_F(EmailViewWinTest, RecipientsKeptOnRequestAndWrittenWithTheProject)
{
    pad()->PFilenameLong = QDir(folder.path()).filePath(QStringLiteral("plan.qmp"));
    pad()->PFileName = QStringLiteral("plan.qmp");
    const QString listFile = QDir(folder.path()).filePath(QStringLiteral("plan_email.lst"));
    const struct {
        const char* what;
        bool save;
        bool type;
        bool fileMissing; // the settings file gone before closing
        QStringList stored;
        bool saveList;
    } cases[] = {
        { "saved", true, true, false, { "a@x.org", "b@x.org" }, true },
        { "not asked", false, true, false, {}, false },
        { "untouched", true, false, false, {}, false },
        { "settings file gone", true, true, true, { "a@x.org", "b@x.org" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main->EmailNameList.clear();
        main->SaveList = false;
        alerts.clear();
        EmailViewWin& w = compose();
        ASSERT_EQ(w.EditField2->toPlainText(), QString());
        w.CheckBox2->setChecked(c.save);
        if (c.type) {
            w.EditField2->setFocus();
            QTest::keyClicks(w.EditField2, "  a@x.org ");
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(w.EditField2, Qt::Key_Return);
            QTest::keyClicks(w.EditField2, "b@x.org  ");
            QTest::keyClick(w.EditField2, Qt::Key_Return);
        }
        if (c.fileMissing) QFile::remove(EmailWin::settingsPath());
        w.close();
        qmtest::processEvents();
        EXPECT_EQ(EmailViewWin::existing(), nullptr);
        EXPECT_EQ(main->EmailNameList, c.stored);
        EXPECT_EQ(main->SaveList, c.saveList);
        EXPECT_EQ(
            alerts, c.fileMissing ? QStringList { "Cannot write to configuration file" } : QStringList());
    }
    main->UpdateEmailList();
    QByteArray list;
    ASSERT_TRUE(kit::readFileBytes(listFile, list));
    EXPECT_EQ(email::RecipientFileLines(list), (QStringList { "a@x.org", "b@x.org" }));
}

// Select text in the Subject, then Cut from the Notes' menu: the Notes lose their selection.
TEST_F(EmailViewWinTest, MenuActsOnTheFieldPressedLast)
{
    EmailViewWin& w = compose();
    QString& choice = place.choice;
    QStringList& shown = place.menu;
    place.answerMenus();
    choice = QStringLiteral("Cut");
    w.EditField4->setPlainText(QStringLiteral("note"));
    w.EditField4->selectAll();
    w.EditField3->setFocus();
    w.EditField3->selectAll();
    QTest::mouseClick(w.EditField4->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown, (QStringList { "Cut", "Copy", "Paste" }));
    EXPECT_EQ(w.Target, w.EditField4);
    EXPECT_EQ(w.EditField4->toPlainText(), QString());
    EXPECT_EQ(w.EditField3->text(), QStringLiteral("My Big Project Report"));
    // Paste into the To field marks the recipients changed; a plain click opens no menu.
    shown.clear();
    QTest::mouseClick(w.EditField1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.Target, w.EditField1);
    EXPECT_EQ(shown, QStringList());
    w.ListChange = false;
    choice = QStringLiteral("Paste");
    QTest::mouseClick(w.EditField2->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.EditField2->toPlainText(), QStringLiteral("note"));
    EXPECT_TRUE(w.ListChange);
}

// Return in a field never sends; SEND is the default button only while it has the keyboard focus,
// and Return then presses it.
TEST_F(EmailViewWinTest, ReturnSendsOnlyFromTheSendButton)
{
    EmailViewWin& w = compose();
    w.EditField1->clear();
    w.activateWindow();
    qmtest::processEvents();
    ASSERT_TRUE(w.isActiveWindow());
    w.EditField3->setFocus();
    QTest::keyClick(w.EditField3, Qt::Key_Return);
    EXPECT_EQ(alerts, QStringList()) << "Return in the subject sent";
    QTest::keyClick(w.EditField3, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.PushButton1);
    EXPECT_TRUE(w.PushButton1->isDefault());
    QTest::keyClick(w.PushButton1, Qt::Key_Tab);
    EXPECT_FALSE(w.PushButton1->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(alerts, QStringList()) << "Return sent after SEND lost the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w.PushButton1);
    QTest::keyClick(w.PushButton1, Qt::Key_Return);
    // SEND ran: its field check speaks first.
    EXPECT_EQ(alerts, QStringList { "Please enter a \"From:\" email address." });
    w.CheckBox2->setChecked(false);
}

} // namespace
