// The goal/task properties dialog, opened from the main window's Edit Task button, Ctrl+E and a
// contextual click on a node, and filled in with real clicks and keys.
#include "calendar/CalWin.h"
#include "commands/PendingWindows.h"
#include "dialogs/DateEntry.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Elink.h"
#include "dialogs/Window2.h"
#include "help/HelpWin.h"
#include "messages/MessageCatalogue.h"
#include "nodeops/FernlockSpace.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

// Today in the fixture is Wednesday 13 March 2024, 14:00; the system writes US short dates.
const QString kPattern = QStringLiteral("mm/dd/yyyy");
// The text every date field shows for the fixture's today in the US pattern; cases compare against
// it wherever a dialog rule fills in today rather than a date the node held.
const QString kToday = QStringLiteral("03/13/2024");

// Each test opens Window2 through open(), acts on its controls with clicks and keys, then leaves
// it through OK or Cancel. Window2::existing() returning nullptr is how the tests tell that the
// dialog has gone.
class PropertiesDialog : public DialogTest {
public:
    enum Opener { EditButton, CtrlE, ContextualClick };

    void TearDown() override
    {
        // TheFormsLayoutInEachMode turns Tutorial on in one case and resets it at the end of its
        // loop. An ASSERT failing before that reset returns from the test early, so resetting here
        // keeps the tutorial placement out of later tests.
        App::instance().Tutorial = false;
        DialogTest::TearDown();
    }

    // Opens the dialog on the node the way a person does; the dialog stays up.
    Window2* open(const DragPicPtr& node, Opener how = EditButton)
    {
        // Each opener selects the node the way a person would. The Edit Task button and Ctrl+E
        // need a prior left click on the node, while the right click both selects it and opens the
        // dialog.
        switch (how) {
        case EditButton:
            clickNode(node);
            click(w->Button15);
            break;
        case CtrlE:
            clickNode(node);
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_E, QString(QChar(5)), Qt::ControlModifier);
            break;
        case ContextualClick:
            clickNode(node, Qt::RightButton);
            break;
        }
        // Lets the click's queued work run, so the dialog exists before existing() is read.
        qmtest::processEvents();
        Window2* d = Window2::existing();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void. Callers ASSERT on the returned pointer themselves.
        EXPECT_NE(d, nullptr);
        if (d) {
            // Checks that the opener selected this node, not some earlier one, since the dialog
            // fills itself from the selection.
            EXPECT_EQ(pad->Highlit, node);
        }
        return d;
    }

    // A task with its fields, dates given as days from today (at 9:30, as a file may hold them).
    DragPicPtr task(const QString& caption, std::optional<int> due, std::optional<int> start,
        std::optional<int> finish = {}, int percent = 0, bool done = false)
    {
        // An empty optional means no date, giving nullptr. Otherwise the offset counts days from
        // the fixture's today, so 7 is a week ahead and -3 three days back.
        const auto day = [](std::optional<int> offset) {
            return offset ? date(QDate(2024, 3, 13).addDays(*offset)) : nullptr;
        };
        // The lambda captures by reference. This holds because addTask runs it before returning,
        // while the parameters are still alive.
        return addTask(caption, true, [&](DragPic& n) {
            n.dateD = day(due);
            n.dateS = day(start);
            n.dateF = day(finish);
            n.PDone = percent;
            n.Done = done;
        });
    }

    // What the date, percent and done controls show.
    struct Look {
        // The first four are the texts of the due, start, finish and percent fields, in that
        // order. Case tables list the values in the same order as look() fills them.
        QString due, start, finish, percent;
        int slider, bar;
        bool box;
        // The defaulted == compares member by member, so one EXPECT_EQ covers all seven controls.
        // PrintTo below makes a mismatch readable.
        bool operator==(const Look&) const = default;
    };
    static Look look(Window2* d)
    {
        // Reads the controls in the same order as Look's members, because the braces initialise
        // them by position.
        return { d->EditField1->text(), d->EditField3->text(), d->EditField4->text(), d->EditField5->text(),
            d->Slider1->value(), d->ProgressBar1->value(), d->CheckBox1->isChecked() };
    }

    // Answers the next modal message box with its first ("Cancel") or second ("Yes") button.
    static void answer51(bool yes)
    {
        // Registers a handler for the next modal window, so it must be set up before the action
        // that raises the box. The handler fails the test if that window is not a MsgWin showing
        // code 51.
        qmtest::whenModal([yes](QWidget* window) {
            auto* box = qobject_cast<MsgWin*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->CurrentCode, 51);
            click(yes ? box->PushButton2 : box->PushButton1);
        });
    }

    // Formats with MM/dd/yyyy, the two-digit-padded US order that matches kPattern. For example,
    // day(-3) gives the field text for three days before today, as the dialog shows it.
    static QString day(int offset)
    {
        return QDate(2024, 3, 13).addDays(offset).toString(QStringLiteral("MM/dd/yyyy"));
    }
};

// Lives in the same anonymous namespace as Look, so gtest finds it by argument-dependent lookup
// when it prints a failed comparison.
void PrintTo(const PropertiesDialog::Look& l, std::ostream* os)
{
    *os << "{" << l.due.toStdString() << ", " << l.start.toStdString() << ", " << l.finish.toStdString()
        << ", \"" << l.percent.toStdString() << "\", slider " << l.slider << ", bar " << l.bar
        << (l.box ? ", done" : ", open") << "}";
}

} // namespace

TEST_F(PropertiesDialog, OpensFilledFromTheNodeForEveryOpener)
{
    // The expected notes are compared character for character with StaticText8, spacing included.
    const QString subTasksNote = QStringLiteral("Date and Done properties determined by Sub-tasks!");
    const QString centreNote = QStringLiteral("  Date and Done Properties  determined  by  Tasks!");
    struct Case {
        const char* what;
        Opener how;
        std::function<DragPicPtr()> node;
        Look shown;
        bool leaf;
        QString note;
    };
    // In the 90 % case the slider and field show 90 but the bar shows 85. The 50 % case without
    // dates expects today in the start field. The done case expects today as its finish.
    const Case cases[] = {
        { "a task with due and start dates, from the Edit Task button", EditButton,
            [&] { return task(QStringLiteral("Dig beds"), 7, -3); },
            { day(7), day(-3), kPattern, "0", 0, 0, false }, true, {} },
        { "a task at 0 % without dates keeps every field as filled", CtrlE,
            [&] { return task(QStringLiteral("Plan"), {}, {}); },
            { kPattern, kPattern, kPattern, "0", 0, 0, false }, true, {} },
        { "a task at 50 % without dates gets today as its start", CtrlE,
            [&] { return task(QStringLiteral("Sow"), {}, {}, {}, 50); },
            { kPattern, kToday, kPattern, "50", 50, 50, false }, true, {} },
        { "a task at 90 % with a finish date but no start", ContextualClick,
            [&] { return task(QStringLiteral("Water"), {}, {}, -2, 90); },
            { kPattern, day(-2), kPattern, "90", 90, 85, false }, true, {} },
        { "a done task without a finish date gets today", EditButton,
            [&] { return task(QStringLiteral("Fence"), {}, -5, {}, 100, true); },
            { kPattern, day(-5), kToday, "100", 100, 100, true }, true, {} },
        { "a task with sub-tasks", CtrlE,
            [&] {
                // Giving the task a child, linked both ways through ParentNode and mPics, turns it
                // into a non-leaf. The expected Look then keeps its own dates, but its date
                // controls are disabled.
                const DragPicPtr n = task(QStringLiteral("Shed"), 4, -1, {}, 30);
                auto twin = std::make_shared<DragPic>();
                twin->ParentNode = n;
                n->mPics->push_back(twin);
                return n;
            },
            { day(4), day(-1), kPattern, "30", 30, 30, false }, false, subTasksNote },
        { "the project node, the centre of the top level", ContextualClick,
            [&] { return pad->mPics->front(); }, { kPattern, kPattern, kPattern, "0", 0, 0, false }, false,
            centreNote },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh node is built for each case after SCOPED_TRACE. That way a failure inside the
        // factory is still labelled with its case.
        const DragPicPtr node = k.node();
        node->Notes = QStringLiteral("Ask Tom\nabout the soil");
        // A copy taken before opening, so the values the fill rules put into the fields can be
        // checked as never reaching the node once Cancel is pressed.
        const DragPic before = *node;
        Window2* d = open(node, k.how);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Title(), "Change Properties");
        EXPECT_EQ(d->EditField2->text(), node->Text);
        EXPECT_EQ(d->EF6->toPlainText(), "Ask Tom\nabout the soil");
        // For the 50 % task, the start shows today although the node has none. The comparison
        // proves the rule ran at opening.
        EXPECT_EQ(look(d), k.shown);
        EXPECT_EQ(d->MarkedDone(), d->CheckBox1->isChecked());
        // Filling rules changed fields, yet Modified stays false. That is why Cancel below closes
        // without asking question 51.
        EXPECT_FALSE(d->Modified()) << "what the rules did while filling is not the user's";
        EXPECT_EQ(QApplication::focusWidget(), d->EditField2);
        // The date fields, their picker buttons, the slider, Done box, Clear button and two labels
        // are enabled exactly for leaf nodes.
        for (QWidget* c : std::initializer_list<QWidget*> { d->EditField1, d->EditField3, d->EditField4,
                 d->EditField5, d->BevelButton1, d->BevelButton2, d->BevelButton3, d->Slider1, d->CheckBox1,
                 d->ClearButton, d->StaticText2, d->StaticText7 })
            EXPECT_EQ(c->isEnabled(), k.leaf) << c->objectName().toStdString();
        // Name, notes, bar and the two closing buttons stay enabled for every node, including the
        // project node.
        for (QWidget* c : std::initializer_list<QWidget*> {
                 d->EditField2, d->EF6, d->ProgressBar1, d->OKButton, d->CancelButton })
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        // Leaves show Separator1. Non-leaves show GroupBox1 and StaticText8 instead, with the note
        // text checked just below.
        EXPECT_EQ(d->Separator1->isVisible(), k.leaf);
        EXPECT_EQ(d->GroupBox1->isVisible(), !k.leaf);
        EXPECT_EQ(d->StaticText8->isVisible(), !k.leaf);
        if (!k.leaf) {
            EXPECT_EQ(d->StaticText8->text(), k.note);
        }
        // Screenshots are taken only for the two non-leaf cases, once for each opener that reaches
        // them.
        if (k.how == CtrlE && !k.leaf) qmtest::grab(d, QStringLiteral("subtasks"));
        if (k.how == ContextualClick && !k.leaf) qmtest::grab(d, QStringLiteral("centre"));

        // Nothing was changed by the user: Cancel closes at once, and the node is untouched.
        click(d->CancelButton);
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr);
        // The node's percent, start, finish and Done are compared with the copy. This shows that
        // today's start or finish, as filled at opening, never reached the node.
        EXPECT_EQ(node->PDone, before.PDone);
        EXPECT_EQ(node->dateS, before.dateS);
        EXPECT_EQ(node->dateF, before.dateF);
        EXPECT_EQ(node->Done, before.Done);
        // Either condition counts as the keyboard having returned after the dialog closed.
        EXPECT_TRUE(w->isActiveWindow() || w->hasFocus()) << "the main window has the keyboard again";
    }
}

TEST_F(PropertiesDialog, TheFormsLayoutInEachMode)
{
    // One node is reused across all layout cases. Only the dialog's mode changes between them.
    const DragPicPtr node = task(QStringLiteral("Paint the kitchen walls"), 5, 0);
    struct Case {
        const char* what;
        std::function<void()> mode;
        int width;
        int dateField, dateFrame;
        QString mask;
    };
    // Each date frame is a few pixels wider than its field: 61 against 65, 79 against 84, 71
    // against 75. A month name takes three letter slots (AAA) in the mask instead of two digits.
    const Case cases[] = {
        { "normal", [] {}, 600, 61, 65, "##/##/####" },
        { "large fonts", [] { App::instance().ldpi = 1; }, 630, 79, 84, "##/##/####" },
        { "tutorial", [] { App::instance().Tutorial = true; }, 600, 61, 65, "##/##/####" },
        { "a month name in the short date",
            [] {
                // With this override, the system short date reads as day, English three-letter
                // month and four-digit year, joined by hyphens. This case is last in the table, so
                // the override affects no earlier case in the loop.
                kit::seams().shortDate = [](const QDate& d) {
                    return QLocale(QLocale::English, QLocale::UnitedStates)
                        .toString(d, QStringLiteral("dd-MMM-yyyy"));
                };
            },
            600, 71, 75, "##/AAA/####" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The mode is set before the dialog opens, because the widths and mask tested below are
        // expected to follow it at opening.
        k.mode();
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Width(), k.width);
        EXPECT_EQ(d->Height(), 325);
        EXPECT_EQ(d->OKButton->geometry(), QRect(216, 290, 60, 22));
        EXPECT_EQ(d->CancelButton->geometry(), QRect(143, 290, 60, 22));
        EXPECT_TRUE(d->CancelButton->isVisible());
        EXPECT_EQ(d->ClearButton->y(), 290);
        // The notes box and its frame grow with the dialog's width. At 630, EF6 is 630 - 290 = 340
        // wide, and Rectangle7's right edge sits at 285 + 330 = 615, fifteen pixels in from the
        // edge.
        EXPECT_EQ(d->EF6->geometry(), QRect(290, 23, k.width - 290, 302));
        EXPECT_EQ(d->Rectangle7->geometry(), QRect(285, 22, k.width - 300, 304));
        EXPECT_EQ(d->EditField5->geometry(), QRect(191, 216, 26, 16));
        EXPECT_EQ(d->StaticText7->x(), 221);
        EXPECT_TRUE(d->OKButton->isDefault());
        // All three date fields share width, mask and a maxLength of 30, whatever the mode.
        for (dialogs::MaskedDateEdit* f : { d->EditField1, d->EditField3, d->EditField4 }) {
            EXPECT_EQ(f->width(), k.dateField);
            EXPECT_EQ(f->mask(), k.mask);
            EXPECT_EQ(f->maxLength(), 30);
        }
        EXPECT_EQ(d->Rectangle2->width(), k.dateFrame);
        EXPECT_EQ(d->EditField2->maxLength(), 45);
        EXPECT_EQ(d->EditField5->maxLength(), 3);
        // Only the tutorial mode places the dialog at a fixed offset from w, 10 across and 80
        // down.
        if (App::instance().Tutorial) {
            EXPECT_EQ(d->Left(), w->Left() + 10);
            EXPECT_EQ(d->Top(), w->Top() + 80);
        }
        // The screenshot name is the case text with spaces turned into underscores, for example
        // large_fonts.
        qmtest::grab(d, QString::fromLatin1(k.what).replace(QLatin1Char(' '), QLatin1Char('_')));
        click(d->CancelButton);
        qmtest::processEvents();
        // Both modes are reset after every case, so each case starts from normal. Tutorial is
        // reset again in TearDown.
        App::instance().ldpi = 0;
        App::instance().Tutorial = false;
    }
}

TEST_F(PropertiesDialog, DatesAreTypedThroughTheMaskAndEmptiedWhole)
{
    const DragPicPtr node = task(QStringLiteral("Order seeds"), 2, {});
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* typed;
        QString shown;
    };
    const Case cases[] = {
        { "03202024", "03/20/2024" }, // the separators go in by themselves
        { "03/21/2024", "03/21/2024" },
        { "0x3-22.2024", "03/22/2024" }, // letters refused, any separator taken for the system's
        { "04/01/20245", "04/01/2024" }, // nothing past the mask
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // The click puts the keyboard in the field. Backspace then empties it back to the pattern,
        // so each case types into an empty field.
        QTest::mouseClick(d->EditField1, Qt::LeftButton);
        QTest::keyClick(d->EditField1, Qt::Key_Backspace);
        EXPECT_EQ(d->EditField1->text(), kPattern) << "Backspace empties the whole field";
        // In the third case, the x is refused and both - and . are taken as the system's slash.
        // 0x3-22.2024 therefore ends as 03/22/2024.
        QTest::keyClicks(d->EditField1, QString::fromLatin1(k.typed));
        EXPECT_EQ(d->EditField1->text(), k.shown);
    }
    // Typing over a date: Delete empties it whole, not one character.
    QTest::keyClick(d->EditField1, Qt::Key_Left);
    // The cursor stands inside a complete date after the arrow key, and Delete still empties the
    // whole field.
    QTest::keyClick(d->EditField1, Qt::Key_Delete);
    EXPECT_EQ(d->EditField1->text(), kPattern);
    // Typing and emptying count as the user's edits. This is why question 51 is answered before
    // Cancel at the end.
    EXPECT_TRUE(d->Modified());

    // The reading takes the system's own short date too, and refuses what is no date.
    const QString pattern = kPattern;
    // The reader also takes unpadded parts and a two-digit year. 3/5/24 becomes the fifth of March
    // with the year read as 2024.
    EXPECT_EQ(dayOf(dialogs::parseDateField("3/5/24", pattern)), QDate(2024, 3, 5));
    EXPECT_EQ(dayOf(dialogs::parseDateField("12/31/1999", pattern)), QDate(1999, 12, 31));
    // Refused are the pattern itself in either case, an empty text, a day past the month's end,
    // month 13, a missing year and a three-digit year.
    for (const char* bad :
        { "mm/dd/yyyy", "MM/DD/YYYY", "", "02/30/2024", "13/01/2024", "03/13", "03/13/202" })
        EXPECT_EQ(dialogs::parseDateField(QString::fromLatin1(bad), pattern), nullptr) << bad;
    // The order of the parts follows the pattern passed in, so the same day parses from day-first
    // and year-first texts.
    EXPECT_EQ(dayOf(dialogs::parseDateField("13.03.2024", "dd.mm.yyyy")), QDate(2024, 3, 13));
    EXPECT_EQ(dayOf(dialogs::parseDateField("2024-03-13", "yyyy-mm-dd")), QDate(2024, 3, 13));

    // Modified is true, so Cancel asks question 51. Answering Yes lets the dialog close.
    answer51(true);
    click(d->CancelButton);
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
}

TEST_F(PropertiesDialog, SliderPercentAndDoneBoxMoveTogether)
{
    struct Case {
        const char* what;
        std::function<DragPicPtr()> node;
        std::function<void(Window2*)> act;
        Look after;
    };
    const Case cases[] = {
        { "slider to 90: the bar stops at 85", [&] { return task("t", {}, -1); },
            [](Window2* d) { d->Slider1->setValue(90); },
            { kPattern, day(-1), kPattern, "90", 90, 85, false } },
        { "slider to 99, then 100: the bar shows 100 and the task is done with today",
            [&] { return task("t", {}, -1); },
            [](Window2* d) {
                // The bar stays at 85 for any slider value short of 100. End then moves the slider
                // to its top, which completes the task.
                d->Slider1->setValue(99);
                EXPECT_EQ(d->ProgressBar1->value(), 85);
                QTest::keyClick(d->Slider1, Qt::Key_End);
            },
            { kPattern, day(-1), kToday, "100", 100, 100, true } },
        { "slider from 0 to 10 with empty dates: the start is today", [&] { return task("t", {}, {}); },
            [](Window2* d) { d->Slider1->setValue(10); },
            { kPattern, kToday, kPattern, "10", 10, 10, false } },
        { "slider to 10 with a finish but no start: the start takes the finish",
            [&] { return task("t", {}, {}, -4); }, [](Window2* d) { d->Slider1->setValue(10); },
            { kPattern, day(-4), kPattern, "10", 10, 10, false } },
        { "a start after today is pulled back to today by any move", [&] { return task("t", {}, 3); },
            [](Window2* d) {
                // Two moves are made so the slider ends at 0 while its rule has still run. The
                // start, three days ahead, is pulled back to today.
                d->Slider1->setValue(5);
                d->Slider1->setValue(0);
            },
            { kPattern, kToday, kPattern, "0", 0, 0, false } },
        { "slider to 100 with a finish before the start: the start takes the finish",
            [&] { return task("t", {}, -2, -6); }, [](Window2* d) { d->Slider1->setValue(100); },
            { kPattern, day(-6), day(-6), "100", 100, 100, true } },
        { "slider to 100 with the stored finish emptied in the field: it stays empty",
            [&] { return task("t", {}, -2, -1, 100, true); },
            [](Window2* d) {
                // The finish is emptied first, so reaching 100 here leaves the finish empty.
                // Ticking Done, by contrast, fills today.
                QTest::mouseClick(d->EditField4, Qt::LeftButton);
                QTest::keyClick(d->EditField4, Qt::Key_Backspace);
                d->Slider1->setValue(100);
            },
            { kPattern, day(-2), kPattern, "100", 100, 100, true } },
        { "one step below 100 on a done task: 70 %", [&] { return task("t", {}, -2, -1, 100, true); },
            [](Window2* d) {
                // Focus goes to the slider first. One step down from a done task then lands on 70,
                // not 99, and unticks Done.
                d->Slider1->setFocus();
                QTest::keyClick(d->Slider1, Qt::Key_Left);
            },
            { kPattern, day(-2), kPattern, "70", 70, 70, false } },
        { "ticking Done: 100 % and today's finish", [&] { return task("t", {}, -2, {}, 40); },
            [](Window2* d) { click(d->CheckBox1); }, { kPattern, day(-2), kToday, "100", 100, 100, true } },
        { "unticking Done: 70 % and no finish", [&] { return task("t", {}, -2, -1, 100, true); },
            [](Window2* d) { click(d->CheckBox1); }, { kPattern, day(-2), kPattern, "70", 70, 70, false } },
        { "Backspace in the finish field of a done task: 70 %",
            [&] { return task("t", 3, -2, -1, 100, true); },
            [](Window2* d) {
                // Emptying a done task's finish undoes it at 70 %, just as unticking Done does.
                // The due and start are kept.
                QTest::mouseClick(d->EditField4, Qt::LeftButton);
                QTest::keyClick(d->EditField4, Qt::Key_Backspace);
            },
            { day(3), day(-2), kPattern, "70", 70, 70, false } },
        { "Backspace in the start field of a done task: 0 %", [&] { return task("t", 3, -2, -1, 100, true); },
            [](Window2* d) {
                // Emptying the start sends the task back to 0 % and clears the finish too. The due
                // date stays.
                QTest::mouseClick(d->EditField3, Qt::LeftButton);
                QTest::keyClick(d->EditField3, Qt::Key_Backspace);
            },
            { day(3), kPattern, kPattern, "0", 0, 0, false } },
        { "Backspace in the due field empties only it", [&] { return task("t", 3, -2, {}, 40); },
            [](Window2* d) {
                QTest::mouseClick(d->EditField1, Qt::LeftButton);
                QTest::keyClick(d->EditField1, Qt::Key_Backspace);
            },
            { kPattern, day(-2), kPattern, "40", 40, 40, false } },
        { "Clear All on a done task", [&] { return task("t", 3, -2, -1, 100, true); },
            [](Window2* d) { click(d->ClearButton); }, { kPattern, kPattern, kPattern, "0", 0, 0, false } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DragPicPtr node = k.node();
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        // Each action runs on a freshly opened dialog, so no case sees another's edits.
        k.act(d);
        EXPECT_EQ(look(d), k.after);
        EXPECT_EQ(d->MarkedDone(), d->CheckBox1->isChecked());
        // Every action, including Clear All, counts as the user's edit. Cancel therefore asks
        // question 51, answered Yes below.
        EXPECT_TRUE(d->Modified());
        EXPECT_EQ(d->EditField2->text(), "t");
        answer51(true);
        click(d->CancelButton);
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr);
    }
}

TEST_F(PropertiesDialog, ThePercentFieldEndsShowingTheSlider)
{
    // The cases run in sequence on one dialog. Each typing replaces the previous one, and the last
    // case leaves Done ticked.
    const DragPicPtr node = task(QStringLiteral("Prune"), {}, -1);
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* typed;
        QString shown;
        bool done;
    };
    const Case cases[] = {
        { "45", "45", false },
        { "", "0", false },
        { "07", "7", false },
        { "abc", "0", false },
        { "12x", "12", false },
        { "150", "100", true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // Leading zeros and trailing letters are dropped: 07 shows 7, 12x shows 12. An empty field
        // or abc shows 0, and 150 is capped at 100, which ticks Done.
        retype(d->EditField5, QString::fromLatin1(k.typed));
        EXPECT_EQ(d->EditField5->text(), k.shown);
        EXPECT_EQ(QString::number(d->Slider1->value()), k.shown);
        EXPECT_EQ(d->CheckBox1->isChecked(), k.done);
        // After the field is rewritten to match the slider, the cursor is expected at its end.
        EXPECT_EQ(d->EditField5->cursorPosition(), d->EditField5->text().size());
    }
    answer51(true);
    click(d->CancelButton);
    qmtest::processEvents();
}

TEST_F(PropertiesDialog, OkAppliesTheFieldsWithTheEditRuleAndRollsUp)
{
    const DragPicPtr project = pad->mPics->front();
    struct Case {
        const char* what;
        QString due, start; // typed; empty: Backspace leaves the pattern
        QString percent;
        QString word;
    };
    const Case cases[] = {
        { "start today and due nine days later at 10 %", day(9), kToday, "10", "blue" },
        { "the same below the elapsed share", day(9), kToday, "9", "yellow" },
        { "due yesterday", day(-1), {}, "50", "red" },
        { "due today", kToday, {}, "90", "yellow" },
        { "start today without due, nothing done", {}, kToday, "0", "yellow" },
        { "start today without due, under way", {}, kToday, "20", "blue" },
        { "start tomorrow without due", {}, day(1), "0", "grey" },
        { "start after the due date, both ahead", day(5), day(10), "0", "yellow" },
        { "no dates", {}, {}, "0", "grey" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case starts from the same node: due in 20 days, started 20 days ago, 0 %. The node
        // is removed at the end of the case, so it cannot sway the next case's word.
        const DragPicPtr node = task(QStringLiteral("Lay paving"), 20, -20, {}, 0);
        // Copies of the picture and the project's word are kept before OK, to show what the apply
        // changed.
        const QImage pictureBefore = node->image.image();
        const QString projectWordBefore = project->status;
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        // The node starts with no notes, so the typed text becomes the whole of them.
        retype(d->EditField2, QStringLiteral("Lay the paving"));
        d->EF6->setFocus();
        QTest::keyClicks(d->EF6, QStringLiteral("Grey slabs"));
        for (auto [field, text] :
            { std::pair { d->EditField1, k.due }, std::pair { d->EditField3, k.start } }) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        }
        // Emptying the start field set the task back to 0 %.
        retype(d->EditField5, k.percent);
        // Cleared before OK, so the check further down shows that the apply itself set projmod.
        pad->projmod = false;
        click(d->OKButton);
        qmtest::processEvents();

        EXPECT_EQ(Window2::existing(), nullptr);
        EXPECT_EQ(node->Text, "Lay the paving");
        EXPECT_EQ(node->Notes, "Grey slabs");
        EXPECT_EQ(node->PDone, k.percent.toInt());
        EXPECT_FALSE(node->Done);
        EXPECT_EQ(node->status, k.word);
        // A node without a due date is compared as the pattern, which matches the case's empty
        // due.
        EXPECT_EQ(node->dateD ? node->dateD->toQDate().toString("MM/dd/yyyy") : kPattern,
            k.due.isEmpty() ? kPattern : k.due);
        // Only a typed start is compared. An empty start with a percent above 0 is left to the
        // dialog's rules.
        if (!k.start.isEmpty()) {
            EXPECT_EQ(node->dateS->toQDate().toString("MM/dd/yyyy"), k.start);
        }
        // Whatever time the stored dates held before, every date the apply writes is expected at
        // midnight.
        for (const kit::DatePtr& date : { node->dateD, node->dateS, node->dateF }) {
            if (date) {
                EXPECT_EQ(date->toQDateTime().time(), QTime(0, 0)) << "dates are stored at midnight";
            }
        }
        EXPECT_NE(node->image.image(), pictureBefore) << "the node is drawn for its new word";
        EXPECT_TRUE(pad->projmod);
        // The project node rolls up the ring.
        if (k.word == QLatin1String("red")) {
            EXPECT_EQ(project->status, "red");
        }
        // Compares addresses to take one screenshot, for the first case only.
        if (&k == &cases[0]) qmtest::grab(w, QStringLiteral("map"));
        // The node is made the highlit one before DelPic2 is called on it, ending each case's use
        // of the node.
        pad->Highlit = node;
        pad->DelPic2();
        qmtest::processEvents();
    }
}

TEST_F(PropertiesDialog, TheRollUpCarriesTheEditToTheProjectNode)
{
    const DragPicPtr project = pad->mPics->front();
    // Two tasks feed the roll-up. Task a's due moves from 10 to 40 days ahead, past b's 30, and
    // its start from -5 to -8, before b's -2.
    const DragPicPtr a = task(QStringLiteral("Walls"), 10, -5, {}, 40);
    const DragPicPtr b = task(QStringLiteral("Roof"), 30, -2, {}, 10);
    Window2* d = open(a);
    ASSERT_NE(d, nullptr);
    retype(d->EditField1, day(40));
    retype(d->EditField3, day(-8));
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(dayOf(project->dateD), QDate(2024, 3, 13).addDays(40)) << "the latest due date";
    EXPECT_EQ(dayOf(project->dateS), QDate(2024, 3, 13).addDays(-8)) << "the earliest start";

    // A node with sub-tasks keeps its word whatever its dates; its caption and notes are stored.
    auto twin = std::make_shared<DragPic>();
    // The child link makes b a non-leaf, which is expected to keep its word through the apply.
    twin->ParentNode = b;
    b->mPics->push_back(twin);
    // The word is read after the child was added and before the dialog opens, so only the apply
    // could change it.
    const QString word = b->status;
    d = open(b);
    ASSERT_NE(d, nullptr);
    retype(d->EditField2, QStringLiteral("Roof and gutters"));
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(b->Text, "Roof and gutters");
    EXPECT_EQ(b->status, word);
}

TEST_F(PropertiesDialog, ARefusedApplyLeavesTheNodeAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(Window2*)> edit;
        int message; // 0: the invalid-date alert
    };
    const Case cases[] = {
        { "an invalid due date", [](Window2* d) { retype(d->EditField1, "02/30/2024"); }, 0 },
        { "a text that is no date in the finish field",
            [](Window2* d) { d->EditField4->setText(QStringLiteral("soon")); }, 0 },
        { "started tomorrow but under way",
            [](Window2* d) {
                // The percent is typed before the start. If the start were changed first and then
                // emptied by a rule, the percent would go back to 0.
                retype(d->EditField5, "40");
                retype(d->EditField3, day(1));
            },
            8 },
        { "finished before it started",
            [](Window2* d) {
                retype(d->EditField5, "60");
                retype(d->EditField3, day(-2));
                retype(d->EditField4, day(-5));
            },
            10 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DragPicPtr node = task(QStringLiteral("Tile"), 6, -3, {}, 20);
        node->Notes = QStringLiteral("blue tiles");
        const DragPic before = *node;
        // The due date is compared by its TotalSeconds value taken before opening. The start and
        // finish are compared with the copy.
        const double dueBefore = node->dateD->TotalSeconds();
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        retype(d->EditField2, QStringLiteral("Tile the floor"));
        // Ticking and unticking leaves the box as it was, but the rules leave the percent at 70.
        // The dialog therefore holds more edits than the name when OK is refused.
        click(d->CheckBox1);
        click(d->CheckBox1);
        k.edit(d);
        QStringList alerts;
        // Installed after the edits and just before OK, so only the apply's alerts are collected.
        kit::seams().alert = [&](const QString& text) { alerts << text; };
        click(d->OKButton);
        qmtest::processEvents();

        // ASSERT, because the checks and closing steps below need the dialog still open.
        ASSERT_EQ(Window2::existing(), d) << "the dialog stays open";
        if (k.message == 0) {
            // A date refusal raises one alert naming the pattern. takeMessage reports -1 rather
            // than a message code.
            EXPECT_EQ(alerts, QStringList { "Invalid Date Value!\nIt should be mm/dd/yyyy" });
            EXPECT_EQ(takeMessage().first, -1);
        } else {
            EXPECT_TRUE(alerts.isEmpty());
            // A rule refusal shows the catalogue's text for its code and gives the start field the
            // keyboard with its whole text selected, ready to be typed over.
            EXPECT_EQ(messageText(), messages::messageText(k.message, {}, {}).value());
            EXPECT_EQ(d->focusWidget(), d->EditField3) << "the start field has the dialog's keyboard";
            EXPECT_EQ(d->EditField3->selectedText(), d->EditField3->text());
            EXPECT_EQ(takeMessage().first, k.message);
        }
        EXPECT_EQ(node->Text, before.Text);
        EXPECT_EQ(node->Notes, before.Notes);
        EXPECT_EQ(node->PDone, before.PDone);
        EXPECT_EQ(node->Done, before.Done);
        EXPECT_EQ(node->status, before.status);
        EXPECT_EQ(node->dateD->TotalSeconds(), dueBefore);
        EXPECT_EQ(node->dateS, before.dateS);
        EXPECT_EQ(node->dateF, before.dateF);

        // The edits live only in the dialog, so leaving it still asks.
        answer51(false);
        // Answering Cancel to question 51 keeps the dialog, with the refused edits still in it.
        click(d->CancelButton);
        qmtest::processEvents();
        ASSERT_EQ(Window2::existing(), d);
        // The second attempt goes through the close box instead of Cancel, and Yes lets it close.
        answer51(true);
        d->close();
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr);
        // Text is checked again after the close, to show the refused name never reached the node.
        EXPECT_EQ(node->Text, before.Text);
    }
}

TEST_F(PropertiesDialog, AnUnderwayTaskStartsNoLaterThanToday)
{
    // The start typed before a stored start after today gives way to today.
    const DragPicPtr node = task(QStringLiteral("Grout"), 9, 4, {}, 30);
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // Opening at 30 % ran the slider's rule, which replaced the future start with today.
    EXPECT_EQ(d->EditField3->text(), kToday) << "the slider set at opening pulled it back";
    retype(d->EditField3, day(2));
    click(d->OKButton);
    qmtest::processEvents();
    // A start after today is refused for an under-way task with message 8, and the dialog stays
    // open for the next attempt.
    EXPECT_EQ(takeMessage().first, 8) << "a typed start after today is refused";
    retype(d->EditField3, day(-1));
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
    // The apply is expected to store today, not the typed day before.
    EXPECT_EQ(dayOf(node->dateS), QDate(2024, 3, 13)) << "the stored start was after today";
}

TEST_F(PropertiesDialog, CancelAsksBeforeDiscardingEdits)
{
    const DragPicPtr node = task(QStringLiteral("Mulch"), 3, -1, {}, 10);
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // Clear All and the typed word both count as edits, so Cancel must ask question 51.
    click(d->ClearButton);
    QTest::keyClicks(d->EditField2, QStringLiteral(" beds"));

    // "Cancel" in the question keeps the dialog with its fields.
    answer51(false);
    click(d->CancelButton);
    qmtest::processEvents();
    ASSERT_EQ(Window2::existing(), d);
    // The kept dialog still shows the due field emptied by Clear All.
    EXPECT_EQ(d->EditField1->text(), kPattern);

    // Closing the main window asks the dialog the same; kept, it keeps the main window open too.
    pad->projmod = false;
    answer51(false);
    w->close();
    qmtest::processEvents();
    ASSERT_EQ(Window2::existing(), d);
    // Keeping the dialog is expected to keep the window open as well, neither hidden nor closed.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isClosed());

    // "Yes" closes it through the close box too, and nothing reached the node.
    answer51(true);
    // Yes through the close box discards the edits just as Cancel would.
    d->close();
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
    EXPECT_EQ(node->Text, "Mulch");
    EXPECT_EQ(node->PDone, 10);
    // The due date is still three days ahead, as the task was made.
    EXPECT_EQ(dayOf(node->dateD), QDate(2024, 3, 16));
}

TEST_F(PropertiesDialog, CompletingAndReopeningTheProject)
{
    const DragPicPtr project = pad->mPics->front();
    const DragPicPtr node = task(QStringLiteral("Last job"), 2, -4, {}, 60);
    // Called once after adding the task and before the dialog opens.
    pad->UpdateUpLinks();

    // Ticking Done on the last open task completes the project: the dialog vanishes under the
    // congratulation, whose OK closes both.
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // A QPointer becomes null if the dialog is deleted. The box's OK may delete it, and a raw
    // pointer would then dangle.
    QPointer<Window2> dialog = d;
    click(d->CheckBox1);
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_TRUE(node->Done);
    EXPECT_EQ(node->PDone, 100);
    EXPECT_EQ(node->status, "green");
    EXPECT_EQ(dayOf(node->dateF), QDate(2024, 3, 13));
    EXPECT_TRUE(project->Done);
    MsgWin* box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CurrentCode, 4);
    ASSERT_FALSE(dialog.isNull());
    // While the congratulation is up, the dialog is hidden but still alive.
    EXPECT_FALSE(dialog->isVisible());
    click(box->PushButton1);
    qmtest::processEvents();
    // Either outcome counts as closed: deleted, or still alive but closed.
    EXPECT_TRUE(dialog.isNull() || dialog->isClosed());
    EXPECT_EQ(MsgWin::existing(), nullptr);

    // Leaving Done unticked in the completed project asks first; "Cancel" changes nothing.
    d = open(node);
    ASSERT_NE(d, nullptr);
    click(d->CheckBox1);
    // Unticking Done in the reopened dialog sets the percent to 70 at once, before OK.
    EXPECT_EQ(d->EditField5->text(), "70");
    click(d->OKButton);
    qmtest::processEvents();
    box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CurrentCode, 5);
    EXPECT_EQ(box->Title(), "Warning");
    // PushButton1 on the warning cancels the apply. The node and project stay done, and the dialog
    // stays open.
    click(box->PushButton1);
    qmtest::processEvents();
    ASSERT_EQ(Window2::existing(), d);
    EXPECT_TRUE(node->Done);
    EXPECT_TRUE(project->Done);

    // "Yes" applies and re-opens the project, then closes the dialog without another question.
    click(d->OKButton);
    qmtest::processEvents();
    box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->CurrentCode, 5);
    click(box->PushButton2);
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
    EXPECT_EQ(MsgWin::existing(), nullptr);
    EXPECT_FALSE(node->Done);
    EXPECT_EQ(node->PDone, 70);
    // Re-opening removes the finish date the completion had stored.
    EXPECT_EQ(node->dateF, nullptr);
    EXPECT_FALSE(project->Done);
}

TEST_F(PropertiesDialog, KeysCompleteTheDialogOnceAndF1OpensHelp)
{
    QStringList help;
    struct Case {
        const char* what;
        std::function<QWidget*(Window2*)> field;
        Qt::Key key;
    };
    const Case cases[] = {
        { "Return in the name", [](Window2* d) { return d->EditField2; }, Qt::Key_Return },
        { "Enter in the name", [](Window2* d) { return d->EditField2; }, Qt::Key_Enter },
        { "Return in the due date", [](Window2* d) { return d->EditField1; }, Qt::Key_Return },
        { "Return in the percent", [](Window2* d) { return d->EditField5; }, Qt::Key_Return },
        { "Return on the slider", [](Window2* d) { return d->Slider1; }, Qt::Key_Return },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DragPicPtr node = task(QStringLiteral("Hang door"), 5, -1);
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        // F1 in the name field is expected to open a help page. It is closed at once, so the keys
        // below reach the dialog.
        QTest::keyClick(d->EditField2, Qt::Key_F1);
        if (HelpWin* page = HelpWin::existing()) {
            help << page->Title();
            page->Close();
        }
        // The added s makes the applied name Hang doors. This proves the key applied the fields
        // and did not just close the dialog.
        QTest::keyClicks(d->EditField2, QStringLiteral("s"));
        QWidget* field = k.field(d);
        field->setFocus();
        pad->projmod = false;
        QTest::keyClick(field, k.key);
        qmtest::processEvents();
        // No MsgWin remains afterwards, so the key completed the dialog once without raising a
        // question.
        EXPECT_EQ(Window2::existing(), nullptr);
        EXPECT_EQ(node->Text, "Hang doors");
        EXPECT_EQ(MsgWin::existing(), nullptr);
    }
    // One help title for every case, since QStringList(n, text) holds n copies of the text.
    EXPECT_EQ(help, QStringList(std::size(cases), QStringLiteral("HELP - Quillmere")));

    // Return in the notes is a new line.
    const DragPicPtr node = task(QStringLiteral("Oil hinges"), 5, -1);
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // Focus is put in the notes, so Return there adds a line break and does not complete the
    // dialog.
    d->EF6->setFocus();
    QTest::keyClicks(d->EF6, QStringLiteral("a"));
    QTest::keyClick(d->EF6, Qt::Key_Return);
    QTest::keyClicks(d->EF6, QStringLiteral("b"));
    ASSERT_EQ(Window2::existing(), d);
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(node->Notes, "a\nb");
}

TEST_F(PropertiesDialog, TheFieldMenusCutCopyAndPaste)
{
    const DragPicPtr node = task(QStringLiteral("Weed paths"), {}, {});
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    QStringList items;
    // Separators are listed as a dash, so the expected list shows the menu's grouping.
    for (QAction* a : d->ContextualMenu2->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({ "Cut", "Copy", "-", "Paste" }));

    // The selection holds the first five characters, Weed plus its space, so only those are cut.
    d->EditField2->setSelection(0, 5);
    // choose is set up before the right click, since the click opens the menu that choose picks
    // from.
    choose(QStringLiteral("Cut"));
    QTest::mouseClick(d->EditField2, Qt::RightButton, {}, QPoint(100, 8));
    EXPECT_EQ(d->EditField2->text(), "paths") << "only the selection goes";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Weed ");
    // A cut in the name is expected not to mark the dialog modified. The paste into the notes
    // below does.
    EXPECT_FALSE(d->Modified());

    d->EF6->setFocus();
    choose(QStringLiteral("Paste"));
    QTest::mouseClick(d->EF6->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(d->EF6->toPlainText(), "Weed ");
    EXPECT_TRUE(d->Modified());
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(node->Text, "paths");
    EXPECT_EQ(node->Notes, "Weed ");
}

// Nothing copied yet in the session: a paste into the notes, by keys or the field's menu, leaves them be.
TEST_F(PropertiesDialog, APasteWithNothingCopiedLeavesTheNotesAsTheyAre)
{
    const DragPicPtr node
        = addTask(QStringLiteral("Weed paths"), true, [](DragPic& n) { n.Notes = "Ask Tom"; });
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // An empty QMimeData stands for nothing copied. QClipboard takes ownership of it.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    d->EF6->setFocus();
    d->EF6->moveCursor(QTextCursor::End);
    // Both the Ctrl+V key and the menu's Paste are tried, and the notes are expected unchanged
    // after both.
    QTest::keyClick(d->EF6, Qt::Key_V, Qt::ControlModifier);
    choose(QStringLiteral("Paste"));
    QTest::mouseClick(d->EF6->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(d->EF6->toPlainText(), "Ask Tom");
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(node->Notes, "Ask Tom");
    // Cleared so no later test starts with this clipboard content.
    QGuiApplication::clipboard()->clear();
}

TEST_F(PropertiesDialog, CtrlEOnALinkKeepsItALink)
{
    const DragPicPtr link = addTask(QStringLiteral("Supplier"), false, [](DragPic& n) {
        n.isLink = true;
        n.LinkPath = QStringLiteral("http://supplier.example.org");
        n.LinkType = 1;
    });
    // statuscode is recorded before editing, to show the link is still drawn as one after the
    // apply.
    const int code = link->statuscode;
    Window2* d = open(link, CtrlE);
    ASSERT_NE(d, nullptr);
    // Ctrl+E on a link opens the properties dialog, not Elink.
    EXPECT_EQ(Elink::existing(), nullptr);
    retype(d->EditField2, QStringLiteral("Supplier site"));
    retype(d->EditField1, day(-1));
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(link->Text, "Supplier site");
    // Even with a due date of yesterday, the link's word is expected to be grey, not red.
    EXPECT_EQ(link->status, "grey");
    EXPECT_EQ(link->statuscode, code) << "drawn as a link still";
    EXPECT_TRUE(link->isLink);
    EXPECT_EQ(link->LinkPath, "http://supplier.example.org");
}

TEST_F(PropertiesDialog, TheEditTravelsBetweenATaskAndItsFocusZoneCopy)
{
    const DragPicPtr project = pad->mPics->front();
    const DragPicPtr node = task(QStringLiteral("Sand floor"), 6, -2, {}, 20);
    clickNode(node);
    // With the node selected, the click on Canvas4 sets its Fernlock flag.
    click(w->Canvas4);
    ASSERT_TRUE(node->Fernlock);
    const DragPicPtr copy = pad->HS->mSpics.back();

    // Edited on the tree: the copy shows the edit once the dialog has closed.
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    retype(d->EditField2, QStringLiteral("Sand the floor"));
    retype(d->EditField5, QStringLiteral("35"));
    // The notes are set directly, not typed. The copy must still take them at OK.
    d->EF6->setPlainText(QStringLiteral("coarse grit first"));
    click(d->OKButton);
    qmtest::processEvents();
    // The copy carries the tree node's name, percent, notes and word once OK has closed the
    // dialog.
    EXPECT_EQ(copy->Text, "Sand the floor");
    EXPECT_EQ(copy->PDone, 35);
    EXPECT_EQ(copy->Notes, "coarse grit first");
    EXPECT_EQ(copy->status, node->status);

    // Edited in the zone: the tree node takes it at the close, and the tree rolls up from there.
    click(w->Canvas3);
    // FocusOn must be set before the copy is opened, so the edit starts from the zone.
    ASSERT_TRUE(pad->FocusOn);
    d = open(copy);
    ASSERT_NE(d, nullptr);
    // A due date of yesterday makes the copy red. The tree node, the project and the copy all take
    // red.
    retype(d->EditField1, day(-1));
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
    EXPECT_EQ(copy->status, "red");
    EXPECT_EQ(node->status, "red");
    EXPECT_EQ(dayOf(node->dateD), QDate(2024, 3, 12));
    EXPECT_EQ(project->status, "red");
    // After the dialog closes, the selection stays on the copy and does not move to the tree node.
    EXPECT_EQ(pad->Highlit, copy) << "the copy stays selected";
    qmtest::grab(w, QStringLiteral("zone"));
}

TEST_F(PropertiesDialog, AMonthNameIsTypedInLetters)
{
    kit::seams().shortDate = [](const QDate& d) {
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("dd-MMM-yyyy"));
    };
    const DragPicPtr node = task(QStringLiteral("Book skip"), 5, {});
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    // ds holds the system's date form as the dialog read it. The field then shows the due date,
    // five days ahead, in that form.
    EXPECT_EQ(d->ds, "dd-MMM-yyyy");
    EXPECT_EQ(d->EditField1->text(), "18-Mar-2024");
    QTest::mouseClick(d->EditField1, Qt::LeftButton);
    QTest::keyClick(d->EditField1, Qt::Key_Backspace);
    EXPECT_EQ(d->EditField1->text(), "dd-MMM-yyyy");
    // The 2 is taken and the a refused at a digit slot. The 7 completes the day and the separator
    // goes in by itself. p and r take letter slots, and every later digit is refused at the third
    // letter slot, leaving 27-pr.
    QTest::keyClicks(d->EditField1, QStringLiteral("2a7pr2024"));
    EXPECT_EQ(d->EditField1->text(), "27-pr") << "digits where the month's letters go are refused";
    // Backspace empties the whole field back to dd-MMM-yyyy, so the second typing starts fresh.
    // The letters are kept in lower case.
    QTest::keyClick(d->EditField1, Qt::Key_Backspace);
    QTest::keyClicks(d->EditField1, QStringLiteral("27apr2024"));
    EXPECT_EQ(d->EditField1->text(), "27-apr-2024");
    click(d->OKButton);
    qmtest::processEvents();
    // The month typed as letters is read back into the stored due date.
    EXPECT_EQ(dayOf(node->dateD), QDate(2024, 4, 27));
}

TEST_F(PropertiesDialog, APickedDateKeepsItsCentury)
{
    // A year in the previous century, a leap day and a year past 2100 check that the picked year
    // keeps all four digits.
    for (const QDate picked : { QDate(1998, 5, 12), QDate(2024, 2, 29), QDate(2101, 1, 31) }) {
        SCOPED_TRACE(picked.toString(Qt::ISODate).toStdString());
        const DragPicPtr node = task(QStringLiteral("Order"), {}, {});
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        // The handler is registered before the button that opens the picker is clicked.
        qmtest::whenModal([&](QWidget* window) {
            auto* picker = qobject_cast<CalWin*>(window);
            ASSERT_NE(picker, nullptr);
            picker->MiniCalendar1->SetCurrentDate(
                kit::Date::make(picked.year(), picked.month(), picked.day()));
            click(picker->OKButton);
        });
        click(d->BevelButton1);
        qmtest::processEvents();
        // The field shows the picked day with all four year digits in the US pattern.
        EXPECT_EQ(d->EditField1->text(), picked.toString(QStringLiteral("MM/dd/yyyy")));
        click(d->OKButton);
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr);
        EXPECT_EQ(dayOf(node->dateD), picked);
    }
}

TEST_F(PropertiesDialog, TheCalButtonsOpenThePickerOnTheirField)
{
    struct Case {
        const char* what;
        // The number picks which of the three picker buttons the case clicks, each tied to one
        // date field.
        int button; // 1 due, 2 start, 3 finish
        QString title;
        QDate opensOn;
        QDate picked; // invalid: the picker is cancelled
        Look after;
    };
    // The task: due in 5 days, started 2 days ago, 30 % done.
    const Case cases[] = {
        { "a due date picked", 1, "Set Due Date", QDate(2024, 3, 18), QDate(2024, 3, 25),
            { "03/25/2024", day(-2), kPattern, "30", 30, 30, false } },
        { "the due date's picker cancelled", 1, "Set Due Date", QDate(2024, 3, 18), QDate(),
            { day(5), day(-2), kPattern, "30", 30, 30, false } },
        { "a start date picked", 2, "Set Start Date", QDate(2024, 3, 11), QDate(2024, 3, 4),
            { day(5), "03/04/2024", kPattern, "30", 30, 30, false } },
        { "a finish date picked on an empty finish field: done", 3, "Set Completion Date", QDate(2024, 3, 13),
            QDate(2024, 3, 12), { day(5), day(-2), "03/12/2024", "100", 100, 100, true } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DragPicPtr node = task(QStringLiteral("Glaze"), 5, -2, {}, 30);
        Window2* d = open(node);
        ASSERT_NE(d, nullptr);
        qmtest::whenModal([&](QWidget* window) {
            auto* picker = qobject_cast<CalWin*>(window);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->Title(), k.title);
            // The picker opens on its field's date. With the finish field empty, it opens on
            // today.
            EXPECT_EQ(picker->MiniCalendar1->CurrentDate()->toQDate(), k.opensOn);
            if (k.picked.isValid()) {
                picker->MiniCalendar1->SetCurrentDate(
                    kit::Date::make(k.picked.year(), k.picked.month(), k.picked.day()));
                click(picker->OKButton);
            } else {
                click(picker->CancelButton);
            }
        });
        // Clicking the button opens the picker modally, and the handler above answers it.
        click(k.button == 1 ? d->BevelButton1 : k.button == 2 ? d->BevelButton2 : d->BevelButton3);
        qmtest::processEvents();
        EXPECT_EQ(CalWin::existing(), nullptr);
        EXPECT_EQ(look(d), k.after);
        // Opening the picker marks the dialog modified, even when nothing is picked.
        EXPECT_TRUE(d->Modified()) << "also when the picker was cancelled";
        click(d->OKButton);
        qmtest::processEvents();
        EXPECT_EQ(Window2::existing(), nullptr) << "the picked date is taken";
        // A finish picked into an empty finish field completes the task, so only this case checks
        // Done and the stored finish.
        if (k.button == 3) {
            EXPECT_TRUE(node->Done);
            EXPECT_EQ(dayOf(node->dateF), k.picked);
        }
    }

    // Backspace in the picker empties the field: it holds no date, which OK takes.
    const DragPicPtr node = task(QStringLiteral("Seal"), 5, -2);
    Window2* d = open(node);
    ASSERT_NE(d, nullptr);
    qmtest::whenModal([](QWidget* window) {
        auto* picker = qobject_cast<CalWin*>(window);
        ASSERT_NE(picker, nullptr);
        // The handler presses only Backspace in the month field. Afterwards the due field is
        // expected to show the pattern.
        QTest::keyClick(picker->MonthField, Qt::Key_Backspace);
    });
    click(d->BevelButton1);
    qmtest::processEvents();
    EXPECT_EQ(d->EditField1->text(), kPattern);
    click(d->OKButton);
    qmtest::processEvents();
    EXPECT_EQ(Window2::existing(), nullptr);
    // OK takes the emptied field as no date, and the node ends with no due date.
    EXPECT_EQ(node->dateD, nullptr);
}
