// The date picker as its openers and a person use it: the form, the arrows and Today, accepting
// with OK, Return or a double click on the grid, Cancel and the clear keys, for an edit field with
// a check box and for a list date cell of the main window.
#include "calendar/CalWin.h"
#include "app/AppFixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

namespace {

// The centre of the grid cell at (column, row).
QPoint cell(int column, int row)
{
    return QPoint(5 + 17 * column + 8, 20 + 14 * row + 7);
}

class CalWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
        kit::seams().ticks = [this] { return tick; };
        App::instance().ldpi = 0;
        target = new QLineEdit();
        target->setText(QStringLiteral("old"));
        doneBox = new QCheckBox();
    }
    void TearDown() override
    {
        qmtest::closeAllWindows();
        delete target;
        delete doneBox;
        App::instance().ldpi = 0;
    }

    // The picker as the properties dialog opens it: title, target, check box, starting date.
    CalWin& open(const QDate& start, bool withBox = true)
    {
        CalWin& c = CalWin::instance();
        c.SetTitle(QStringLiteral("Set Completion Date"));
        c.Target = target;
        if (withBox) c.TargetCheckBox = doneBox;
        if (start.isValid())
            c.MiniCalendar1->SetCurrentDate(kit::Date::make(start.year(), start.month(), start.day()));
        qmtest::processEvents();
        return c;
    }
    static QDate shown(CalWin& c) { return c.MiniCalendar1->CurrentDate()->toQDate(); }
    static void expectTexts(CalWin& c, const char* month, const char* year, const char* longDate)
    {
        EXPECT_EQ(c.MonthField->text(), QLatin1String(month));
        EXPECT_EQ(c.YearField->text(), QLatin1String(year));
        EXPECT_EQ(c.LongDateST->text(), QLatin1String(longDate));
    }
    void clickAt(CalWin& c, const QPoint& p, qint64 at)
    {
        tick = at;
        QTest::mouseClick(c.MiniCalendar1, Qt::LeftButton, {}, p);
        qmtest::processEvents();
    }
    static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    static bool isOpen() { return CalWin::existing() != nullptr; }

    qint64 tick = 1000;
    QLineEdit* target = nullptr;
    QCheckBox* doneBox = nullptr;
};

TEST_F(CalWinTest, OpensOnTodayWithTheFormsControls)
{
    CalWin& c = CalWin::instance();
    qmtest::processEvents();
    EXPECT_EQ(c.Title(), QStringLiteral("MiniCalendar"));
    EXPECT_EQ(QSize(c.Width(), c.Height()), QSize(200, 235));
    EXPECT_TRUE(c.isModal());
    EXPECT_EQ(shown(c), QDate(2024, 3, 13));
    expectTexts(c, "March", "2024", "Wednesday, March 13, 2024");
    EXPECT_EQ(c.MiniCalendar1->geometry(), QRect(35, 73, 130, 113));
    EXPECT_EQ(c.TodayButton->geometry(), QRect(3, 204, 60, 22));
    EXPECT_EQ(c.CancelButton->geometry(), QRect(96, 208, 54, 22));
    EXPECT_EQ(c.OKButton->geometry(), QRect(157, 204, 40, 22));
    EXPECT_EQ(c.LongDateST->geometry(), QRect(20, 191, 160, 16));
    EXPECT_TRUE(c.CancelButton->isVisible());
    EXPECT_TRUE(c.OKButton->isDefault());
    EXPECT_TRUE(c.MonthField->isReadOnly());
    EXPECT_TRUE(c.YearField->isReadOnly());
    // The longest long dates are shown whole.
    c.MiniCalendar1->SetCurrentDate(kit::Date::make(2023, 9, 27));
    EXPECT_EQ(c.LongDateST->text(), QStringLiteral("Wednesday, September 27, 2023"));
    EXPECT_LE(QFontMetrics(c.LongDateST->font()).horizontalAdvance(c.LongDateST->text()), 160);
    c.SetTitle(QStringLiteral("Set Due Date"));
    qmtest::grab(&c);
}

TEST_F(CalWinTest, LargeFontsWidenTheLongDateAndLowerTodayAndOk)
{
    App::instance().ldpi = 1;
    CalWin& c = CalWin::instance();
    qmtest::processEvents();
    EXPECT_EQ(c.Height(), 235);
    EXPECT_EQ(c.LongDateST->geometry(), QRect(6, 191, 192, 16));
    EXPECT_EQ(c.LongDateST->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(c.TodayButton->geometry(), QRect(3, 208, 60, 22));
    EXPECT_EQ(c.OKButton->geometry(), QRect(157, 208, 40, 22));
    qmtest::grab(&c);
}

TEST_F(CalWinTest, ArrowsStepMonthAndYearAcrossYearEnds)
{
    CalWin& c = open(QDate(2024, 12, 31));
    press(c.MonthIncrease);
    EXPECT_EQ(shown(c), QDate(2025, 1, 30));
    expectTexts(c, "January", "2025", "Thursday, January 30, 2025");
    press(c.MonthDecrease);
    press(c.MonthDecrease);
    EXPECT_EQ(shown(c), QDate(2024, 11, 30));
    expectTexts(c, "November", "2024", "Saturday, November 30, 2024");

    c.MiniCalendar1->SetCurrentDate(kit::Date::make(2024, 2, 29));
    press(c.YearIncrease);
    EXPECT_EQ(shown(c), QDate(2025, 3, 1));
    expectTexts(c, "March", "2025", "Saturday, March 1, 2025");
    press(c.YearDecrease);
    EXPECT_EQ(shown(c), QDate(2024, 3, 1));
    // Browsing writes nothing.
    EXPECT_EQ(target->text(), QStringLiteral("old"));
    EXPECT_FALSE(doneBox->isChecked());
    EXPECT_TRUE(isOpen());
    qmtest::grab(&c);
}

TEST_F(CalWinTest, TodayShowsTodayAndAcceptsNothing)
{
    CalWin& c = open(QDate(2019, 7, 4));
    expectTexts(c, "July", "2019", "Thursday, July 4, 2019");
    press(c.TodayButton);
    EXPECT_EQ(shown(c), QDate(2024, 3, 13));
    expectTexts(c, "March", "2024", "Wednesday, March 13, 2024");
    EXPECT_EQ(target->text(), QStringLiteral("old"));
    EXPECT_FALSE(doneBox->isChecked());
    EXPECT_TRUE(isOpen());
}

TEST_F(CalWinTest, OkOrReturnWritesTheSystemShortDateAndTicksTheBox)
{
    for (bool byReturn : { false, true }) {
        SCOPED_TRACE(byReturn ? "Return" : "OK");
        target->setText(QStringLiteral("old"));
        doneBox->setChecked(false);
        CalWin& c = open(QDate(2024, 3, 13));
        clickAt(c, cell(4, 3), 1000); // Thursday 21 March
        if (byReturn)
            QTest::keyClick(c.MonthField, Qt::Key_Return);
        else
            press(c.OKButton);
        qmtest::processEvents();
        EXPECT_EQ(target->text(), QStringLiteral("3/21/24"));
        EXPECT_TRUE(doneBox->isChecked());
        EXPECT_FALSE(isOpen());
    }
    // Without a check box only the field is written.
    CalWin& c = open(QDate(2031, 1, 2), false);
    press(c.OKButton);
    EXPECT_EQ(target->text(), QStringLiteral("1/2/31"));
    EXPECT_FALSE(isOpen());
}

TEST_F(CalWinTest, TwoReleasesOnTheGridWithinNineteenTicksAccept)
{
    struct Case {
        qint64 gap;
        bool accepted;
    };
    for (const Case& k : { Case { 19, true }, Case { 20, false } }) {
        SCOPED_TRACE(k.gap);
        target->setText(QStringLiteral("old"));
        CalWin& c = open(QDate(2024, 3, 13));
        clickAt(c, cell(1, 2), 1000); // the 11th
        // The second click on another day: that day is the one accepted.
        clickAt(c, cell(2, 2), 1000 + k.gap);
        ASSERT_EQ(isOpen(), !k.accepted);
        EXPECT_EQ(target->text(), k.accepted ? QStringLiteral("3/12/24") : QStringLiteral("old"));
        if (k.accepted) continue;
        // The second release starts the next double click; one on an empty cell accepts the day chosen.
        EXPECT_EQ(c.ClickLast, 1000 + k.gap);
        clickAt(c, cell(0, 0), 1000 + k.gap + 19);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(target->text(), QStringLiteral("3/12/24"));
    }
}

TEST_F(CalWinTest, ClicksOutsideTheGridsAreaNeitherStartNorEndADoubleClick)
{
    CalWin& c = open(QDate(2024, 3, 13));
    clickAt(c, cell(1, 2), 1000);
    clickAt(c, QPoint(2, 50), 1005); // in the backdrop's margin
    clickAt(c, cell(1, 2), 1030);
    ASSERT_TRUE(isOpen());
    clickAt(c, QPoint(50, 105), 1040);
    clickAt(c, cell(1, 2), 1045);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(target->text(), QStringLiteral("3/11/24"));
}

TEST_F(CalWinTest, ScriptedAnswerRunsAfterTheOpenerHasSetThePickerUp)
{
    // Openers' tests answer the picker like any modal window; the answer sees what the opener set.
    qmtest::whenModal([](QWidget* w) {
        auto* c = qobject_cast<CalWin*>(w);
        ASSERT_NE(c, nullptr);
        c->OKButton->click();
    });
    open(QDate(2024, 2, 29));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(target->text(), QStringLiteral("2/29/24"));
    EXPECT_TRUE(doneBox->isChecked());
}

TEST_F(CalWinTest, FirstReleaseSoonAfterStartUpIsASingleClick)
{
    // The tick count starts near 0 with the program: a lone first click must not accept.
    CalWin& c = open(QDate(2024, 3, 13));
    clickAt(c, cell(1, 2), 5);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(target->text(), QStringLiteral("old"));
    clickAt(c, cell(1, 2), 12);
    EXPECT_FALSE(isOpen());
}

TEST_F(CalWinTest, CancelAndTheCloseBoxWriteNothing)
{
    for (bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        CalWin& c = open(QDate(2024, 5, 1));
        clickAt(c, cell(4, 3), 1000);
        press(c.MonthIncrease);
        if (closeBox)
            c.close();
        else
            press(c.CancelButton);
        qmtest::processEvents();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(target->text(), QStringLiteral("old"));
        EXPECT_FALSE(doneBox->isChecked());
    }
}

TEST_F(CalWinTest, BackspaceInMonthOrYearFieldEmptiesTheTargetAndCloses)
{
    for (bool inYear : { false, true }) {
        SCOPED_TRACE(inYear ? "year field" : "month field");
        target->setText(QStringLiteral("5/1/24"));
        doneBox->setChecked(true);
        CalWin& c = open(QDate(2024, 5, 1));
        QLineEdit* f = inYear ? c.YearField : c.MonthField;
        // Delete outside list mode and ordinary keys do nothing.
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClick(f, Qt::Key_A);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(target->text(), QStringLiteral("5/1/24"));
        EXPECT_EQ(f->text(), inYear ? QStringLiteral("2024") : QStringLiteral("May"));
        QTest::keyClick(f, Qt::Key_Backspace);
        qmtest::processEvents();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(target->text(), QString());
        // Clearing leaves the done box alone.
        EXPECT_TRUE(doneBox->isChecked());
    }
}

// --- A list date cell of the main window --------------------------------------------------------

// A list that edits a cell's date through the picker, with its answers scripted: each hand-over
// takes the next answer (true: refused). What it was handed (text and date) and how often the
// picker told it that it closed outlive the picker.
struct ScriptedList {
    std::deque<bool> refusals;
    QStringList handed;
    QList<QDate> handedDates;
    QList<kit::DatePtr> handedPtrs;
    int closings = 0;

    void wire(CalWin& c)
    {
        c.onListDate = [this, &c](const QString& text, const kit::DatePtr& date) {
            handed << text;
            handedDates << (date ? date->toQDate() : QDate());
            handedPtrs << date;
            // The list gets a copy: the picker's grid moving on leaves it alone.
            if (date) {
                EXPECT_NE(date, c.MiniCalendar1->CurrentDate());
            }
            if (refusals.empty()) return false;
            const bool refused = refusals.front();
            refusals.pop_front();
            return refused;
        };
        c.onListClosed = [this] { ++closings; };
    }
};

class CalWinListTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        kit::seams().ticks = [this] { return tick; };
        w = &mainWindow();
        // What the list's cell click leaves for its opener.
        w->LBDateMode = true;
        w->LBrow = 3;
        w->LBcolumn = 2;
        w->LBCellText = QStringLiteral("03/05/24");
    }

    // The picker as a list's opener sets it up, over the hidden scratch field.
    CalWin& open(std::deque<bool> refusals = {})
    {
        list = ScriptedList {};
        list.refusals = std::move(refusals);
        CalWin& c = CalWin::instance();
        c.SetTitle(QStringLiteral("Set Due Date"));
        c.Target = w->LBEfield;
        c.MiniCalendar1->SetCurrentDate(kit::Date::make(2024, 3, 5));
        list.wire(c);
        qmtest::processEvents();
        return c;
    }
    void clickAt(CalWin& c, const QPoint& p, qint64 at)
    {
        tick = at;
        QTest::mouseClick(c.MiniCalendar1, Qt::LeftButton, {}, p);
        qmtest::processEvents();
    }
    static void press(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        qmtest::processEvents();
    }
    static bool isOpen() { return CalWin::existing() != nullptr; }

    Window1* w = nullptr;
    qint64 tick = 1000;
    ScriptedList list;
};

TEST_F(CalWinListTest, OkHandsTheTwoDigitTextToTheListAndStaysOpenWhenRefused)
{
    CalWin& c = open({ true, false });
    clickAt(c, cell(4, 3), 1000); // the 21st
    press(c.OKButton);
    EXPECT_EQ(list.handed, QStringList { QStringLiteral("03/21/24") });
    EXPECT_EQ(list.handedDates, QList<QDate> { QDate(2024, 3, 21) });
    EXPECT_EQ(w->LBEfield->text(), QStringLiteral("3/21/24"));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(list.closings, 0);
    EXPECT_EQ(c.MiniCalendar1->CurrentDate()->toQDate(), QDate(2024, 3, 21));
    // A second OK tries again; the list takes it and the picker leaves list mode as it closes.
    press(c.OKButton);
    EXPECT_EQ(list.handed.size(), 2);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(list.closings, 1);
}

TEST_F(CalWinListTest, RefusedDoubleClickKeepsTheEarlierClickTime)
{
    CalWin& c = open({ true });
    clickAt(c, cell(4, 3), 1000);
    clickAt(c, cell(4, 3), 1010);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(c.ClickLast, 1000);
    // Still within 20 ticks of the click that started it.
    clickAt(c, cell(5, 3), 1019);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(list.handed, QStringList({ QStringLiteral("03/21/24"), QStringLiteral("03/22/24") }));
}

TEST_F(CalWinListTest, BackspaceOrDeleteClearsTheCellAndClosesWhateverTheListAnswers)
{
    for (Qt::Key key : { Qt::Key_Backspace, Qt::Key_Delete }) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
        w->LBEfield->setText(QStringLiteral("x"));
        CalWin& c = open({ true });
        QTest::keyClick(c.MonthField, key);
        EXPECT_EQ(list.handed, QStringList { QString() });
        EXPECT_EQ(list.handedDates, QList<QDate> { QDate() }) << "no date";
        qmtest::processEvents();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(list.closings, 1);
        EXPECT_EQ(w->LBEfield->text(), QString());
    }
}

TEST_F(CalWinListTest, TheListGetsThePickedDateWhateverItsCentury)
{
    for (const QDate picked : { QDate(1998, 5, 12), QDate(2024, 2, 29), QDate(2101, 1, 31) }) {
        SCOPED_TRACE(picked.toString(Qt::ISODate).toStdString());
        CalWin& c = open();
        c.MiniCalendar1->SetCurrentDate(kit::Date::make(picked.year(), picked.month(), picked.day()));
        press(c.OKButton);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(list.handedDates, QList<QDate> { picked });
        qmtest::processEvents();
        ASSERT_EQ(list.handedPtrs.size(), 1);
        ASSERT_TRUE(list.handedPtrs[0]);
        EXPECT_EQ(list.handedPtrs[0]->toQDate(), picked) << "it stays for the list after the picker closed";
    }
}

TEST_F(CalWinListTest, CancelLeavesListModeAndHandsNothing)
{
    CalWin& c = open();
    clickAt(c, cell(4, 3), 1000);
    press(c.CancelButton);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(list.closings, 1);
    EXPECT_TRUE(list.handed.isEmpty());
}

TEST_F(CalWinListTest, TheMainWindowsOwnListTakesTheDate)
{
    // A task of the tree view's list, its due date picked through the list's own opener.
    auto task = std::make_shared<DragPic>();
    task->Text = QStringLiteral("Roof");
    task->BelongToCluster = true;
    task->CentralNode = w->Pad1->mSavedPics->at(0);
    w->Pad1->mSavedPics->push_back(task);
    w->ModeSwitch(1);
    w->LBDateMode = true;
    w->LBrow = 0;
    w->LBcolumn = 2;
    w->LBSetDate();
    CalWin* c = CalWin::existing();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Target, w->LBEfield);
    c->MiniCalendar1->SetCurrentDate(kit::Date::make(2024, 12, 31));
    press(c->OKButton);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(w->LBCellText, QStringLiteral("12/31/24"));
    EXPECT_FALSE(w->LBDateMode);
    ASSERT_NE(task->dateD, nullptr);
    EXPECT_EQ(task->dateD->toQDate(), QDate(2024, 12, 31));
    ASSERT_NE(w->LBDateValue, nullptr);
    EXPECT_EQ(w->LBDateValue->toQDate(), QDate(2024, 12, 31))
        << "it stays for the list after the picker closed";
}

TEST_F(CalWinListTest, APickerOpenedForAFieldLeavesTheListAlone)
{
    // Also when a cell click left the list's date mode on: only the list's own opener puts the
    // picker in list mode.
    for (const bool dateMode : { false, true }) {
        SCOPED_TRACE(dateMode ? "date mode left on" : "no date mode");
        w->LBDateMode = dateMode;
        w->LBEfield->setText(QStringLiteral("x"));
        QLineEdit field;
        CalWin& c = CalWin::instance();
        c.Target = &field;
        press(c.OKButton);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(field.text(), QStringLiteral("3/13/24"));
        EXPECT_EQ(w->LBCellText, QStringLiteral("03/05/24"));
        EXPECT_EQ(w->LBEfield->text(), QStringLiteral("x"));

        CalWin& d = CalWin::instance();
        d.Target = &field;
        QTest::keyClick(d.MonthField, Qt::Key_Backspace);
        qmtest::processEvents();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(w->LBCellText, QStringLiteral("03/05/24"));
    }
}

} // namespace
