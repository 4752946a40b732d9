/*
 * Drives the message box through its single shared instance: instance() makes or returns the box,
 * SetCode fills text, title and buttons from a message code and sizes the box to the text, and
 * Close or a button lets the box go so that the next instance() is a fresh one. showmodal runs the
 * box modally and returns the number of the button that ended it, or 0 when it was closed without
 * one; whenModal callbacks answer it from inside that modal run. A follow-up given with the code
 * runs on the second button, and a false result keeps the question open. Keys and focus, the
 * Target closed by the first button, and fitting on the screen are checked as well.
 */
#include "messages/MsgWin.h"

#include "app/Window1.h"
#include "messages/MessageCatalogue.h"
#include "model/DragCanvas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

// The buttons a person sees, left to right, as "caption left width".
QString shownButtons(const MsgWin& box)
{
    // Only buttons visible within the form count; sorting by x gives the on-screen order,
    // whichever member holds which caption.
    QList<QPushButton*> shown;
    for (QPushButton* b : { box.PushButton1, box.PushButton2, box.PushButton3 })
        if (b->isVisibleTo(box.form())) shown << b;
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList parts;
    for (QPushButton* b : shown)
        parts << QStringLiteral("%1 %2 %3").arg(b->text()).arg(b->x()).arg(b->width());
    return parts.join(QStringLiteral(" | "));
}

// A key as a person types it: to whatever holds the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    // Fails when no widget has the focus, since a key with no receiver would prove nothing.
    ASSERT_NE(target, nullptr) << "nothing holds the keyboard";
    QTest::keyClick(target, key, modifiers);
    qmtest::processEvents();
}

void click(QWidget* box, const char* button)
{
    // The button is looked up among the box's children by the name given.
    QTest::mouseClick(qmtest::child(box, QString::fromLatin1(button)), Qt::LeftButton);
}

// A box shown for `code`, with the window system's activation delivered.
MsgWin& showCode(int code, const QString& mstring = QString(), MsgWin::FollowUp yes = {})
{
    // instance() returns the open box if there is one, so this adds to whatever state it holds;
    // mstring is set before SetCode, which puts it into the text.
    MsgWin& box = MsgWin::instance();
    box.mstring = mstring;
    box.SetCode(code, std::move(yes));
    qmtest::processEvents();
    return box;
}

// Closes the box and lets it go, so that the next use makes a fresh one.
void dismiss()
{
    // existing() returns the box without making one, so dismiss() does nothing when none is open.
    if (MsgWin* box = MsgWin::existing()) box->Close();
    qmtest::processEvents();
}

// A plain dialog a message can be tied to.
kit::Window* openDialog()
{
    // The dialog deletes itself when closed, so a QPointer to it turns null once the box closes
    // it.
    auto* dialog = new kit::Window(kit::Window::MovableModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    dialog->setFormSize(300, 200);
    dialog->open();
    return dialog;
}

} // namespace

TEST(MsgWin, FreshBoxShowsOneOkButton)
{
    MsgWin& box = MsgWin::instance();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.Title(), QStringLiteral("Message"));
    // A fresh box is 287 by 112, with the minimum and maximum size equal and no close button in
    // its title bar.
    EXPECT_EQ(box.Width(), 287);
    EXPECT_EQ(box.Height(), 112);
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the user cannot resize the box";
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.Focus, 1);
    EXPECT_EQ(box.CurrentCode, 0);
    EXPECT_TRUE(box.mstring.isEmpty());
    EXPECT_TRUE(box.Target.isNull());
    // Only OK shows, at x 209 and 60 wide, and no button is a default or auto-default, so Return
    // acts only through the button holding the focus.
    EXPECT_EQ(shownButtons(box), QStringLiteral("OK 209 60"));
    EXPECT_EQ(box.PushButton1->y(), 64);
    EXPECT_EQ(box.PushButton3->width(), 60);
    EXPECT_EQ(box.GroupBox1->geometry(), QRect(15, 8, 257, 89));
    EXPECT_EQ(box.Mbox->geometry(), QRect(27, 23, 232, 51));
    EXPECT_TRUE(box.GroupBox1->title().isEmpty());
    for (QPushButton* b : { box.PushButton1, box.PushButton2, box.PushButton3 }) {
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
    }
    const QImage look = qmtest::grab(&box);
    // Samples the background colour at a corner of the grabbed image.
    EXPECT_EQ(look.pixelColor(5, 5), QColor(0xD8, 0xE9, 0xEC));
}

TEST(MsgWin, SizesItselfToTheText)
{
    struct Case {
        int code;
        QString mstring;
        int groupHeight;
        int windowHeight;
        QString buttons;
    };
    const QString path19 = QStringLiteral("/home/ann/plan.txt1");
    const Case cases[] = {
        { 15, {}, 45, 68, QStringLiteral("OK 209 60") }, // no such message: empty text, 0 lines
        { 4, {}, 75, 98, QStringLiteral("OK 209 60") },
        { 29, path19, 105, 128, QStringLiteral("OK 209 60") }, // 100 characters and one extra line
        { 6, {}, 75, 98, QStringLiteral("Cancel 130 60 | Yes 209 48") },
        { 51, {}, 75, 98, QStringLiteral("Cancel 130 60 | Yes 209 48") },
        { 44, {}, 150, 173, QStringLiteral("Cancel 130 60 | Yes 209 48") },
        { 21, {}, 105, 128, QStringLiteral("Cancel 130 60 | OK 209 48") },
        { 20, {}, 75, 98, QStringLiteral("Yes 150 48 | No 209 60") },
        { 16, {}, 75, 98, QStringLiteral("Yes 50 48 | No 105 48 | Cancel 205 60") },
        { 11, {}, 405, 428, QStringLiteral("OK 209 60") }, // 946 characters, 24 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MsgWin& box = showCode(c.code, c.mstring);
        EXPECT_EQ(box.CurrentCode, c.code);
        EXPECT_EQ(box.GroupBox1->height(), c.groupHeight);
        EXPECT_EQ(box.Mbox->height(), c.groupHeight - 38);
        EXPECT_EQ(box.Height(), c.windowHeight);
        EXPECT_EQ(box.Width(), 287);
        EXPECT_EQ(box.PushButton1->y(), c.groupHeight - 22);
        EXPECT_EQ(box.PushButton2->y(), c.groupHeight - 22) << "hidden buttons move too";
        EXPECT_EQ(box.PushButton3->y(), c.groupHeight - 22);
        EXPECT_EQ(shownButtons(box), c.buttons);
        dismiss();
    }
}

TEST(MsgWin, AdviceFoldsUpOnAScreenShorterThanTheBox)
{
    struct Case {
        int available;
        QSize window;
        QSize mbox;
        QSize group;
        int topShift;
    };
    // The first case is exactly the fresh box's 112 height and keeps the 287 by 428 box; at 111
    // the box widens to 344, comes out 417 high and moves up 50.
    const Case cases[] = {
        { 112, { 287, 428 }, { 232, 367 }, { 257, 405 }, 0 }, // not smaller than the box: kept
        { 111, { 344, 417 }, { 278, 386 }, { 308, 405 }, -50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        kit::seams().availableGeometry = [&c] { return QRect(0, 0, 1280, c.available); };
        MsgWin& box = MsgWin::instance();
        qmtest::processEvents();
        // Top is read before SetCode so the shift that SetCode causes can be measured.
        const int top = box.Top();
        box.SetCode(11);
        EXPECT_EQ(QSize(box.Width(), box.Height()), c.window);
        EXPECT_EQ(box.Mbox->size(), c.mbox);
        EXPECT_EQ(box.GroupBox1->size(), c.group);
        EXPECT_EQ(box.Top() - top, c.topShift);
        // The OK button lands at the same place in both cases.
        EXPECT_EQ(box.PushButton1->geometry(), QRect(209, 383, 60, 22));
        dismiss();
    }
}

TEST(MsgWin, ASecondCodeReusesTheOpenBoxAsItStands)
{
    MsgWin& box = showCode(6);
    // SetCode on the open box reuses it: text and heights follow code 4, while the captions set
    // for code 6 stay on the buttons.
    box.SetCode(4);
    EXPECT_EQ(MsgWin::existing(), &box);
    EXPECT_EQ(box.Mbox->text(), messages::messageText(4, {}, {}).value());
    EXPECT_EQ(box.GroupBox1->height(), 75);
    EXPECT_EQ(box.Height(), 98);
    // "Cancel" still reads on the first button, so the buttons swap back.
    EXPECT_EQ(shownButtons(box), QStringLiteral("Yes 130 48 | Cancel 189 60"));
}

TEST(MsgWin, TextsAndTitles)
{
    struct Case {
        int code;
        QString mstring;
        QString title;
        QString text;
    };
    // Code 18 shows an empty version between its brackets, codes 45 and 29 put in mstring as it
    // is, and codes 34 and 44 bring titles of their own.
    const Case cases[] = {
        { 18, {}, QStringLiteral("Message"),
            QStringLiteral("Project File was generated by a newer Quillmere version (v ). Some information "
                           "might be lost.") },
        { 45, QStringLiteral("Plan.qmt"), QStringLiteral("Message"),
            QStringLiteral("Created Project Template file Plan.qmt") },
        { 29, QStringLiteral("<b>x</b>.txt"), QStringLiteral("Message"),
            QStringLiteral(
                "Cannot find file <b>x</b>.txt\nMake sure the file link has the correct file name and "
                "location.") },
        { 34, {}, QStringLiteral("Reminder"), messages::messageText(34, {}, {}).value() },
        { 44, {}, QStringLiteral("Make Template"), messages::messageText(44, {}, {}).value() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MsgWin& box = showCode(c.code, c.mstring);
        EXPECT_EQ(box.Mbox->text(), c.text);
        EXPECT_EQ(box.Title(), c.title);
        EXPECT_EQ(box.Mbox->textFormat(), Qt::PlainText) << "a path is shown as it is";
        dismiss();
    }

    // A caller's title stays, and nothing of it survives into the next box.
    MsgWin& warned = MsgWin::instance();
    // SetTitle before SetCode keeps the caller's title over the code's default; after dismiss the
    // new box starts again at "Message".
    warned.SetTitle(QStringLiteral("Warning"));
    warned.SetCode(23);
    EXPECT_EQ(warned.Title(), QStringLiteral("Warning"));
    dismiss();
    EXPECT_EQ(MsgWin::instance().Title(), QStringLiteral("Message"));
}

// A link's address read from a file may be of any length: the box shows of it what fits, each run
// cut to the box's width with "…", and stays on the screen with its own words whole.
TEST(MsgWin, AnInsertedValueIsCutToTheBox)
{
    const struct {
        const char* name;
        QString address;
    } rows[] = {
        { "a 1 MB name without a place to break", QStringLiteral("/") + QString(1 << 20, QLatin1Char('n')) },
        { "a 1 MB path of short folders", QStringLiteral("/tmp/a").repeated(1 << 18) },
    };
    const QRect screen = kit::availableGeometry();
    const QString advice
        = QStringLiteral("\nMake sure the file link has the correct file name and location.");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MsgWin& box = showCode(29, row.address);
        const QString shown = box.Mbox->text();
        // Only the start of the address is required to show; the cut ends in "…" and the advice
        // that follows stays whole.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Cannot find file ") + row.address.left(5)));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026) + advice));
        const QFontMetrics metrics(box.Mbox->font());
        // Wrapped at the field's width, with height to spare, the shown text must fit that width,
        // and the box's frame must fit the screen's height.
        EXPECT_LE(
            metrics.boundingRect(QRect(0, 0, box.Mbox->width(), 1 << 24), Qt::TextWordWrap, shown).width(),
            box.Mbox->width());
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        EXPECT_EQ(box.mstring, row.address) << "the caller's value is left as it was";
        dismiss();
    }
}

TEST(MsgWin, SaveNoticeStandsBelowTheMainWindowsCorner)
{
    Window1& main = Window1::instance();
    // The main window is moved so the notice's place can be checked against its corner: 10 to the
    // right and 90 below its top.
    main.move(130, 70);
    qmtest::processEvents();
    // The caller names the file.
    MsgWin& box = showCode(9, QStringLiteral("Plan"));
    EXPECT_EQ(box.Mbox->text(), QStringLiteral("Project file  Plan saved!"));
    EXPECT_EQ(box.GroupBox1->height(), 60) << "25 characters make one line";
    EXPECT_EQ(box.Left(), main.Left() + 10);
    EXPECT_EQ(box.Top(), main.Top() + 90);
}

TEST(MsgWin, ReturnAndEnterPushTheButtonHoldingTheFocus)
{
    // A dialog tied to the box shows which button ran: only the first one closes it.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Return and keypad Enter both press button 1, Cancel for code 6, which closes the box and its
    // Target.
    for (const Case& c :
        { Case { Qt::Key_Return, Qt::NoModifier }, Case { Qt::Key_Enter, Qt::KeypadModifier } }) {
        QPointer<kit::Window> dialog = openDialog();
        MsgWin& box = showCode(6);
        box.Target = dialog;
        // The keyboard must be inside the box, or the key would not reach it.
        ASSERT_TRUE(box.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &box);
        EXPECT_EQ(box.Focus, 1) << "no button takes the keyboard by itself";
        press(c.key, c.modifiers);
        EXPECT_EQ(MsgWin::existing(), nullptr);
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible()) << "Return answered Cancel";
    }
}

TEST(MsgWin, EscapeAndOtherKeysDoNothing)
{
    QPointer<kit::Window> dialog = openDialog();
    MsgWin& box = showCode(6);
    box.Target = dialog;
    // None of these keys answers the question, not even Y for Yes or Space.
    for (Qt::Key key : { Qt::Key_Escape, Qt::Key_A, Qt::Key_Space, Qt::Key_Y })
        press(key);
    EXPECT_EQ(MsgWin::existing(), &box);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(dialog && dialog->isVisible());
}

TEST(MsgWin, ReturnPushesAButtonThatTookTheKeyboard)
{
    // Code 21 hands its "OK" the keyboard itself.
    int answer = -1;
    // The callback runs once the next modal window is up, so keys can be sent from inside
    // showmodal's own loop.
    qmtest::whenModal([&](QWidget* w) {
        qmtest::processEvents();
        auto* ok = qobject_cast<MsgWin*>(w);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), ok->PushButton2);
        EXPECT_EQ(ok->Focus, 2);
        press(Qt::Key_Return);
    });
    // Return on the focused OK, button 2, ends showmodal with 2.
    answer = MsgWin::instance().showmodal(21);
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(answer, 2);

    // Tabbing onto "Yes" makes Return answer Yes.
    qmtest::whenModal([&](QWidget* w) {
        qmtest::processEvents();
        auto* discard = qobject_cast<MsgWin*>(w);
        ASSERT_NE(discard, nullptr);
        // Tab moves the focus from button 1 to button 2 and Focus follows it; keypad Enter then
        // answers 2.
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), discard->PushButton2);
        EXPECT_EQ(discard->Focus, 2);
        press(Qt::Key_Enter, Qt::KeypadModifier);
    });
    answer = MsgWin::instance().showmodal(51);
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(answer, 2);

    // In the three-button question, Return says "No": the follow-up of "Yes" does not run.
    bool saved = false;
    // Code 16 starts with the focus on button 1, so Return returns 1 and the follow-up never runs.
    qmtest::whenModal([](QWidget*) {
        qmtest::processEvents();
        press(Qt::Key_Return);
    });
    answer = MsgWin::instance().showmodal(16, [&saved] {
        saved = true;
        return true;
    });
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(saved) << "no save ran";
}

TEST(MsgWin, ShowModalReturnsTheButtonThatClosedTheBox)
{
    struct Case {
        int code;
        const char* button; // nullptr: the box is closed without a button
        int answer;
    };
    // Button numbers come back as they are, whatever caption each shows; 0 means the box was
    // closed directly.
    const Case cases[] = {
        { 51, "PushButton1", 1 },
        { 51, "PushButton2", 2 },
        { 51, nullptr, 0 },
        { 44, "PushButton2", 2 },
        { 44, "PushButton1", 1 },
        { 21, "PushButton2", 2 },
        { 21, "PushButton1", 1 },
        { 16, "PushButton3", 3 },
        { 16, "PushButton1", 1 },
        { 16, nullptr, 0 },
        { 20, "PushButton1", 1 },
        { 46, "PushButton2", 2 },
        { 4, "PushButton1", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << (c.button ? c.button : "closed"));
        QString title;
        qmtest::whenModal([&](QWidget* w) {
            title = w->windowTitle();
            // With no button named, Close ends the box, which showmodal reports as 0.
            if (c.button)
                click(w, c.button);
            else if (auto* box = qobject_cast<MsgWin*>(w))
                box->Close();
        });
        EXPECT_EQ(MsgWin::instance().showmodal(c.code), c.answer);
        EXPECT_EQ(MsgWin::existing(), nullptr);
        // Only code 44 carries a title of its own.
        EXPECT_EQ(title, c.code == 44 ? QStringLiteral("Make Template") : QStringLiteral("Message"));
        qmtest::processEvents();
    }
}

TEST(MsgWin, AQuestionRaisedWhileAnotherWaitsLeavesTheFirstOnesAnswer)
{
    // "Yes" of the save question runs a follow-up that asks a question of its own, answered with
    // its third button: the first question still answers "Yes".
    int inner = -1;
    // The outer callback registers the inner one before its click, so it is in place when the
    // follow-up opens the second box inside the first one's modal run.
    qmtest::whenModal([&](QWidget* w) {
        qmtest::whenModal([](QWidget* box) { click(box, "PushButton3"); });
        click(w, "PushButton2");
    });
    const int outer = MsgWin::instance().showmodal(16, [&inner] {
        inner = MsgWin::instance().showmodal(16);
        return true;
    });
    // The inner answer 3 must not overwrite the outer 2: each showmodal keeps its own result.
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(MsgWin::existing(), nullptr);
    qmtest::processEvents();
}

TEST(MsgWin, AFollowUpThatFailedKeepsTheQuestionOpen)
{
    // As a save that wrote nothing: the question stays, so the user can answer again.
    for (int code : { 16, 20 }) {
        SCOPED_TRACE(code);
        int runs = 0;
        // The follow-up returns false, so button 2 runs it once and the box stays with the same
        // text; button 1 then closes it without running it again.
        MsgWin& box = showCode(code, {}, [&] {
            ++runs;
            return false;
        });
        click(&box, "PushButton2");
        qmtest::processEvents();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(MsgWin::existing(), &box) << "the user can answer again";
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.Mbox->text(), messages::messageText(code, {}, {}).value());
        click(&box, "PushButton1");
        EXPECT_EQ(MsgWin::existing(), nullptr);
        EXPECT_EQ(runs, 1);
        qmtest::processEvents();
    }
}

TEST(MsgWin, YesCarriesOutTheFollowUpTheCallerGave)
{
    struct Case {
        int code;
        const char* button;
        int runs;
        int pressed;
    };
    // For codes 5, 6, 7, 16 and 46 only button 2 runs the follow-up; the other buttons return
    // their number without running it.
    const Case cases[] = {
        { 5, "PushButton2", 1, 2 },
        { 5, "PushButton1", 0, 1 },
        { 6, "PushButton2", 1, 2 },
        { 6, "PushButton1", 0, 1 },
        { 7, "PushButton2", 1, 2 },
        { 7, "PushButton1", 0, 1 },
        { 16, "PushButton2", 1, 2 },
        { 16, "PushButton1", 0, 1 },
        { 16, "PushButton3", 0, 3 },
        { 46, "PushButton2", 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.button);
        int runs = 0;
        qmtest::whenModal([&](QWidget* w) { click(w, c.button); });
        const int pressed = MsgWin::instance().showmodal(c.code, [&] {
            ++runs;
            return true;
        });
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(MsgWin::existing(), nullptr);
        qmtest::processEvents();
    }

    // Without a follow-up, "Yes" only closes the box.
    click(&showCode(6), "PushButton2");
    EXPECT_EQ(MsgWin::existing(), nullptr);
}

TEST(MsgWin, AMessageRaisedByAFollowUpGetsABoxOfItsOwn)
{
    // The main window must exist, as the keyboard returns to it at the end.
    Window1::instance();
    // The follow-up announces the completed project, as the properties dialog does when it closes.
    MsgWin& question = showCode(5, {}, [] {
        MsgWin::instance().SetCode(4);
        MsgWin::instance().Target = nullptr;
        return true;
    });
    QPointer<MsgWin> asked = &question;
    click(&question, "PushButton2");
    qmtest::processEvents();

    EXPECT_TRUE(asked.isNull()) << "the question's box closed";
    MsgWin* notice = MsgWin::existing();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Mbox->text(), messages::messageText(4, {}, {}).value());
    EXPECT_EQ(shownButtons(*notice), QStringLiteral("OK 209 60"));
    EXPECT_EQ(QApplication::activeWindow(), notice) << "the keyboard answers the message still up";
    press(Qt::Key_Return);
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &Window1::instance());
}

TEST(MsgWin, NoMainWindowIsMadeForAMessage)
{
    // Any main window is closed first, and neither a question nor a save notice may make a new
    // one.
    if (Window1* main = Window1::existing()) main->Close();
    qmtest::processEvents();
    ASSERT_EQ(Window1::existing(), nullptr);
    qmtest::whenModal([](QWidget* w) { click(w, "PushButton2"); });
    EXPECT_EQ(MsgWin::instance().showmodal(51), 2);
    MsgWin& saved = showCode(9, QStringLiteral("Plan"));
    EXPECT_EQ(saved.Mbox->text(), QStringLiteral("Project file  Plan saved!"));
    dismiss();
    EXPECT_EQ(Window1::existing(), nullptr);
}

TEST(MsgWin, FirstButtonClosesTheTargetToo)
{
    // With a target: both close.
    QPointer<kit::Window> dialog = openDialog();
    MsgWin& box = showCode(4);
    box.Target = dialog;
    // Button 1 closes the box and its Target; the dialog deletes itself on close, so the QPointer
    // turns null.
    click(&box, "PushButton1");
    qmtest::processEvents();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(MsgWin::existing(), nullptr);

    // Without one: only the box.
    dialog = openDialog();
    click(&showCode(4), "PushButton1");
    qmtest::processEvents();
    EXPECT_TRUE(dialog && dialog->isVisible());

    // A target that went away first is skipped.
    MsgWin& late = showCode(4);
    late.Target = dialog;
    // The target closes before the click, so Target is null by then and only the box closes.
    dialog->Close();
    qmtest::processEvents();
    click(&late, "PushButton1");
    EXPECT_EQ(MsgWin::existing(), nullptr);

    // The third button leaves the target alone.
    dialog = openDialog();
    MsgWin& three = showCode(16);
    three.Target = dialog;
    // Button 3 of code 16 closes only the box.
    click(&three, "PushButton3");
    qmtest::processEvents();
    EXPECT_TRUE(dialog && dialog->isVisible());
}

TEST(MsgWin, ClosingGivesTheMainWindowTheKeyboard)
{
    Window1& main = Window1::instance();
    // The file dialog seam returns an empty path, as a cancelled dialog does, so the save that Yes
    // starts ends without a file.
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
    for (const char* button : { "PushButton1", "PushButton2", "PushButton3" }) {
        SCOPED_TRACE(button);
        MsgWin& box = showCode(16);
        EXPECT_EQ(QApplication::activeWindow(), &box);
        click(&box, button);
        // "Yes" saves; the save dialog is cancelled, so answer "No" after it.
        if (MsgWin* still = MsgWin::existing()) click(still, "PushButton1");
        qmtest::processEvents();
        // Whichever button was pressed, the main window ends active and holds the focus.
        EXPECT_EQ(QApplication::activeWindow(), &main);
        EXPECT_TRUE(main.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &main);
    }
}

TEST(MsgWin, TheNextUseAfterClosingIsAFreshBox)
{
    MsgWin& used = MsgWin::instance();
    used.SetTitle(QStringLiteral("Read Error"));
    used.mstring = QStringLiteral("2.0");
    used.SetCode(16);
    // The used box gets a title, an inserted value, a code and a target; button 1 closes both, and
    // the next instance() must show none of that state.
    used.Target = openDialog();
    click(&used, "PushButton1");
    qmtest::processEvents();

    MsgWin& fresh = MsgWin::instance();
    EXPECT_EQ(fresh.Title(), QStringLiteral("Message"));
    EXPECT_EQ(fresh.CurrentCode, 0);
    EXPECT_TRUE(fresh.mstring.isEmpty());
    EXPECT_TRUE(fresh.Target.isNull());
    EXPECT_EQ(fresh.Focus, 1);
    EXPECT_TRUE(fresh.Mbox->text().isEmpty());
    EXPECT_EQ(shownButtons(fresh), QStringLiteral("OK 209 60"));
    EXPECT_EQ(fresh.Height(), 112);
}

TEST(MsgWin, LooksRight)
{
    for (int code : { 4, 6, 16, 11, 29, 9 }) {
        MsgWin& box = showCode(code, QStringLiteral("/home/ann/plan.txt1"));
        const QImage look = qmtest::grab(&box, QString::number(code));
        EXPECT_EQ(look.size(), QSize(box.Width(), box.Height()));
        // The text is drawn (dark pixels) inside its field.
        const QRect field = box.Mbox->geometry();
        int dark = 0;
        // Counts pixels darker than gray 100 in the field's first 14 rows; more than 20 means text
        // was drawn there.
        for (int y = field.top(); y < field.top() + 14; ++y)
            for (int x = field.left(); x < field.right(); ++x)
                if (qGray(look.pixel(x, y)) < 100) ++dark;
        EXPECT_GT(dark, 20) << "code " << code;
        dismiss();
    }
}
