// The scrolling calendar on its own, as an owner uses it: its range and cells, their geometry,
// the scroll bar it fits and that reports changes as differences, the mouse (clicks, double
// clicks, drags), keys, drops and what it paints.
#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/rules/Graphics.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {

using qmtest::TextLog;

// The one drawing of a text, or null.
const kit::TextDraw* drawn(const TextLog& log, const QString& text)
{
    for (const kit::TextDraw& d : log.draws)
        if (d.text == text) return &d;
    return nullptr;
}

class ScrollingCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
        kit::seams().ticks = [this] { return tick; };
        host = std::make_unique<QWidget>();
        host->resize(720, 460);
        cal = new FSScrollingCalendar(host.get());
        cal->setGeometry(9, 10, 680, 440);
        bar = new CustomScrollBar(host.get());
        bar->setGeometry(691, 10, 16, 440);
        cal->onOpen = [this] {
            cal->SetScrollbar(bar);
            cal->SetCalendarHeight(440);
        };
        cal->onChange = [this] { ++changes; };
        cal->onDayDoubleClick = [this] { ++doubleClicks; };
        bar->onValueChanged = [this](int delta) {
            deltas.push_back(delta);
            cal->ScrollV(delta);
        };
        cal->Open();
        changes = 0;
        host->show();
        qmtest::processEvents();
    }
    void TearDown() override { host.reset(); }

    static kit::DatePtr day(int y, int m, int d) { return kit::Date::make(y, m, d, 9, 30); }
    void year(int y) { cal->ResetCalendar(day(y, 1, 1), day(y, 12, 31)); }

    // A point inside a cell, in the calendar's coordinates.
    QPoint in(int index, int dx = 20, int dy = 30) const
    {
        const DateObject* c = cal->GetDate(index);
        return QPoint(c->Left() + dx, c->Top() + cal->YOffset() + dy);
    }
    void press(const QPoint& at) { QTest::mousePress(cal, Qt::LeftButton, {}, at); }
    void release(const QPoint& at) { QTest::mouseRelease(cal, Qt::LeftButton, {}, at); }
    void click(const QPoint& at)
    {
        press(at);
        release(at);
    }
    void dragTo(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, cal->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(cal, &move);
    }
    qint64 doubleClickTicks() const
    {
        return QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000;
    }
    QImage shot()
    {
        cal->Redraw();
        return cal->grab().toImage();
    }

    std::unique_ptr<QWidget> host;
    FSScrollingCalendar* cal = nullptr;
    CustomScrollBar* bar = nullptr;
    qint64 tick = 1000;
    int changes = 0;
    int doubleClicks = 0;
    std::vector<int> deltas;
};

TEST_F(ScrollingCalendarTest, RangesGiveOneCellPerDayInItsMonthBlock)
{
    struct Case {
        kit::DatePtr start, end;
        int days, months;
    };
    const Case cases[] = {
        { day(2024, 5, 7), day(2024, 5, 7), 1, 1 },
        { day(2024, 1, 1), day(2024, 12, 31), 366, 12 },
        { day(2023, 1, 1), day(2023, 12, 31), 365, 12 },
        // Both ends included, across a leap year: 47 + 366 + 41 days, 2 + 12 + 2 blocks.
        { day(2023, 11, 15), day(2025, 2, 10), 454, 16 },
        // An end before the start gives no cells.
        { day(2024, 5, 7), day(2024, 5, 1), 0, 1 },
        { day(2025, 1, 1), day(2024, 12, 31), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start->SQLDate().toStdString() + " to " + c.end->SQLDate().toStdString());
        cal->ResetCalendar(c.start, c.end);
        ASSERT_EQ(cal->DateCount(), c.days);
        EXPECT_EQ(cal->ScrollMax(), std::max(0, c.months) * 440 - 440);
        for (int i = 0; i < c.days; ++i) {
            const DateObject* cell = cal->GetDate(i);
            ASSERT_EQ(cell->Index(), i);
            EXPECT_EQ(cell->GetDate()->DayNumber(), c.start->DayNumber() + i);
            if (i > 0) {
                EXPECT_GE(cell->MonthsSinceStart(), cal->GetDate(i - 1)->MonthsSinceStart());
            }
        }
        if (c.days > 0) {
            EXPECT_EQ(cal->GetDate(c.days - 1)->MonthsSinceStart(), c.months - 1);
        }
        EXPECT_EQ(cal->GetDate(-1), nullptr);
        EXPECT_EQ(cal->GetDate(c.days), nullptr);
    }
    // 29 February of a leap year, found by index and by the very date.
    year(2024);
    EXPECT_EQ(cal->GetDate(59)->GetDate()->toQDate(), QDate(2024, 2, 29));
    EXPECT_EQ(cal->GetDate(*cal->GetDate(59)->GetDate()), cal->GetDate(59));
    EXPECT_EQ(cal->GetDate(*day(2030, 1, 1)), nullptr);
    EXPECT_EQ(FSScrollingCalendar::DaysInYear(1900), 365);
    EXPECT_EQ(FSScrollingCalendar::DaysInYear(2000), 366);
    EXPECT_EQ(FSScrollingCalendar::DayToString(8), "");
    EXPECT_EQ(FSScrollingCalendar::MonthToString(0), "");
}

TEST_F(ScrollingCalendarTest, CellsSitInWeekdayColumnsAndWeekRowsAtTwoWidths)
{
    year(2024);
    cal->Redraw();
    qmtest::processEvents();
    struct Case {
        QDate date;
        int left, top;
    };
    // 680 pixels, blocks of 440: cells 97 x 65, rows from 50 below the block's top.
    const Case at680[] = {
        { QDate(2024, 1, 1), 97, 50 }, // a Monday
        { QDate(2024, 3, 1), 485, 930 }, // a Friday, block 2
        { QDate(2024, 3, 31), 0, 1255 }, // a 31-day month from a Friday reaches row 5
        { QDate(2024, 6, 1), 582, 2250 }, // June begins on a Saturday: its 1st ends row 0
        { QDate(2024, 6, 2), 0, 2315 }, // and its 2nd opens row 1
    };
    for (const Case& c : at680) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const DateObject* cell = cal->GetDate(c.date.dayOfYear() - 1);
        EXPECT_EQ(cell->Left(), c.left);
        EXPECT_EQ(cell->Top(), c.top);
        EXPECT_EQ(cell->Width(), 97);
        EXPECT_EQ(cell->Height(), 65);
    }
    // 690 pixels: the fraction is dropped after the multiplication, so columns can be a pixel apart.
    cal->resize(690, 440);
    cal->Redraw();
    qmtest::processEvents();
    const int lefts[] = { 0, 98, 197, 295, 394, 492, 591 };
    for (int i = 0; i < 7; ++i) {
        // 7 to 13 January 2024 run Sunday to Saturday.
        const DateObject* cell = cal->GetDate(6 + i);
        EXPECT_EQ(cell->Left(), lefts[i]) << "weekday " << i + 1;
        EXPECT_EQ(cell->Width(), 98);
    }
}

TEST_F(ScrollingCalendarTest, BarFollowsTheContentAndReportsMovesAsDifferences)
{
    year(2024);
    cal->Redraw();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 4840);
    EXPECT_EQ(bar->pageStep(), 440);
    EXPECT_EQ(bar->singleStep(), 60);

    // Set by program: silent, and the next move counts from there.
    bar->SetValue(100);
    bar->SetValue(100);
    EXPECT_TRUE(deltas.empty());
    EXPECT_EQ(cal->YOffset(), 0);
    bar->setValue(160);
    EXPECT_EQ(deltas, std::vector<int> { -60 });
    EXPECT_EQ(cal->YOffset(), -60);
    // A page down by the user shows exactly the next month's block.
    bar->SetValue(0);
    cal->ScrollV(-cal->YOffset());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(cal->YOffset(), -440);
    EXPECT_EQ(cal->ScrollPosition(), 440);
    const DateObject* first = cal->GetDate(31); // 1 February
    EXPECT_EQ(first->Top() + cal->YOffset(), 50);

    // A shorter range clamps the bar, which the owner hears of like a move.
    bar->setValue(4840);
    deltas.clear();
    cal->ResetCalendar(day(2024, 1, 1), day(2024, 3, 31));
    cal->Redraw();
    EXPECT_EQ(bar->maximum(), 880);
    EXPECT_EQ(deltas, std::vector<int> { 3960 });
    EXPECT_EQ(cal->YOffset(), -880);
    // Content shorter than the calendar leaves the bar at 0.
    cal->ResetCalendar(day(2024, 1, 1), day(2024, 1, 31));
    cal->Redraw();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(cal->YOffset(), 0);
}

TEST_F(ScrollingCalendarTest, ClicksSelectDaysAndQuickSecondClicksAreDoubleClicks)
{
    year(2024);
    click(in(10));
    EXPECT_EQ(cal->SelectedDate(), 10);
    EXPECT_EQ(changes, 1);
    // Within the desktop's interval the second click is a double click; a third quick one too.
    tick += doubleClickTicks();
    click(in(10));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(changes, 1);
    tick += 1;
    click(in(10));
    EXPECT_EQ(doubleClicks, 2);
    // A slower click selects the day anew.
    tick += doubleClickTicks() + 1;
    click(in(10));
    EXPECT_EQ(doubleClicks, 2);
    EXPECT_EQ(changes, 2);

    // Pressed on one day and released on the next: nothing.
    press(in(12));
    release(in(13));
    EXPECT_EQ(cal->SelectedDate(), 10);
    EXPECT_EQ(changes, 2);
    // A shared edge belongs to the earlier day.
    const DateObject* friday = cal->GetDate(11);
    click(QPoint(friday->Right(), friday->Top() + 20));
    EXPECT_EQ(cal->SelectedDate(), 11);
    // A click on a month's title clears the selection on release.
    const int before = changes;
    click(QPoint(300, 10));
    EXPECT_EQ(cal->SelectedDate(), -1);
    EXPECT_EQ(changes, before + 1);
    // An owner that takes the press over keeps it from selecting.
    int asked = -1;
    cal->onDateClick = [&](int index) {
        asked = index;
        return true;
    };
    click(in(20));
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(cal->SelectedDate(), -1);
    EXPECT_EQ(changes, before + 1);
}

TEST_F(ScrollingCalendarTest, DragsFromTenPixelsWithinThePressedDay)
{
    year(2024);
    bar->setValue(440); // February at the top
    std::vector<std::tuple<int, int, int>> drags;
    cal->onDateDrag = [&](int index, int x, int y) { drags.emplace_back(index, x, y); };
    const QPoint from = in(40, 20, 20);
    press(from);
    dragTo(from + QPoint(9, 0));
    EXPECT_TRUE(drags.empty());
    dragTo(from + QPoint(6, 8));
    ASSERT_EQ(drags.size(), 1u);
    const DateObject* cell = cal->GetDate(40);
    const QPoint corner = cal->mapTo(cal->window(), QPoint(cell->Left(), cell->Top() - 440));
    EXPECT_EQ(drags[0], std::make_tuple(40, corner.x(), corner.y()));
    // Outside the pressed day the drag stops.
    dragTo(in(41));
    EXPECT_EQ(drags.size(), 1u);
    release(in(41));
    EXPECT_EQ(cal->SelectedDate(), -1) << "released on another day";
}

TEST_F(ScrollingCalendarTest, KeysGoToTheOwnerOnlyWithADaySelected)
{
    year(2024);
    auto key = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        e.ignore();
        QApplication::sendEvent(cal, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(key()) << "no day selected";
    cal->SetSelectedDate(5);
    EXPECT_FALSE(key()) << "no owner's handler";
    std::vector<std::pair<int, QString>> keys;
    cal->onDateKeyDown = [&](int index, const QString& k) {
        keys.emplace_back(index, k);
        return true;
    };
    EXPECT_TRUE(key());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], std::make_pair(5, QStringLiteral("a")));
}

TEST_F(ScrollingCalendarTest, DropsGoToTheDayUnderThemOrToTheCalendar)
{
    year(2024);
    cal->setAcceptDrops(true);
    int onDay = -1;
    int onCalendar = 0;
    bool dayTakes = false;
    cal->onDateDropObject = [&](const QMimeData*, int index) {
        onDay = index;
        return dayTakes;
    };
    cal->onDropObject = [&](const QMimeData*) { ++onCalendar; };
    QMimeData data;
    data.setText(QStringLiteral("x"));
    auto drop = [&](const QPoint& at) {
        // Delivered as the platform's drag does at its end (the application passes drops only
        // during a drag of its own).
        QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        static_cast<QObject*>(cal)->event(&e);
    };
    drop(in(3));
    EXPECT_EQ(onDay, 3);
    EXPECT_EQ(onCalendar, 1) << "the day did not take it";
    dayTakes = true;
    drop(in(4));
    EXPECT_EQ(onDay, 4);
    EXPECT_EQ(onCalendar, 1);
    onDay = -1;
    drop(QPoint(300, 10));
    EXPECT_EQ(onDay, -1);
    EXPECT_EQ(onCalendar, 2);
}

TEST_F(ScrollingCalendarTest, PaintsTitlesWeekdaysNumbersAndTheSelection)
{
    year(2024);
    cal->SetSelectedDate(9);
    TextLog log;
    const QImage img = shot();
    qmtest::keep(img);

    // January's title, white on a black strip, centred with its baseline 24 below the block's top.
    const kit::TextDraw* title = drawn(log, QStringLiteral("January 2024"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 24);
    EXPECT_EQ(title->colour, QColor(255, 255, 255));
    EXPECT_EQ(title->size, 24);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(0, 0, 0));
    // The weekday strip is grey with full names at this width.
    EXPECT_EQ(img.pixelColor(5, 40), QColor(100, 100, 100));
    ASSERT_NE(drawn(log, QStringLiteral("Wednesday")), nullptr);
    EXPECT_EQ(drawn(log, QStringLiteral("Wednesday"))->y, 44);
    // Day numbers 4 pixels in, baselines 16 below the cell's top.
    const DateObject* jan5 = cal->GetDate(4);
    const kit::TextDraw* five = drawn(log, QStringLiteral("5"));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->x, jan5->Left() + 4);
    EXPECT_EQ(five->y, jan5->Top() + 16);
    EXPECT_TRUE(five->bold);
    EXPECT_EQ(img.pixelColor(jan5->Left() + 40, jan5->Top() + 40), QColor(255, 255, 255));
    // Only the selected day has the 3-pixel frame.
    const DateObject* sel = cal->GetDate(9);
    for (int inset = 1; inset <= 3; ++inset)
        EXPECT_EQ(img.pixelColor(sel->Left() + inset, sel->Top() + 30), QColor(0, 0, 0)) << inset;
    EXPECT_EQ(img.pixelColor(jan5->Left() + 2, jan5->Top() + 30), QColor(255, 255, 255));
    cal->SetSelectedDate(-1);
    EXPECT_EQ(shot().pixelColor(sel->Left() + 2, sel->Top() + 30), QColor(255, 255, 255));

    // An owner's colours for one day, and the calendar's back when the flag is cleared.
    DateObject* day10 = cal->GetDate(9);
    day10->SetBgColor(QColor(255, 230, 150));
    EXPECT_TRUE(day10->HasBgColor());
    EXPECT_EQ(shot().pixelColor(sel->Left() + 40, sel->Top() + 40), QColor(255, 230, 150));
    day10->SetHasBgColor(false);
    EXPECT_EQ(shot().pixelColor(sel->Left() + 40, sel->Top() + 40), QColor(255, 255, 255));

    // After a rebuild the index selects the same place in the new range; the owner's marks are gone.
    cal->GetDate(40)->name << QStringLiteral("Alpha");
    cal->SetSelectedDate(40);
    cal->ResetCalendar(day(2023, 1, 1), day(2023, 12, 31));
    EXPECT_EQ(cal->SelectedDate(), 40);
    EXPECT_TRUE(cal->GetDate(40)->name.isEmpty());
    EXPECT_EQ(cal->GetDate(40)->GetDate()->toQDate(), QDate(2023, 2, 10));
}

TEST_F(ScrollingCalendarTest, NarrowColumnsShowThreeLetterWeekdays)
{
    year(2024);
    struct Case {
        int width;
        bool shortNames;
        bool forced;
    };
    const Case cases[] = { { 680, false, false }, { 680, true, true }, { 280, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        cal->resize(c.width, 440);
        cal->SetShortWeekDays(c.forced);
        TextLog log;
        shot();
        EXPECT_EQ(drawn(log, QStringLiteral("Wed")) != nullptr, c.shortNames);
        EXPECT_EQ(drawn(log, QStringLiteral("Wednesday")) != nullptr, !c.shortNames);
        EXPECT_EQ(drawn(log, QStringLiteral("Sat")) != nullptr, c.shortNames);
    }
}

TEST_F(ScrollingCalendarTest, OwnerHooksTakeTheirPiecesOver)
{
    year(2024);
    int cells = 0, titles = 0, strips = 0, names = 0, numbers = 0, backgrounds = 0;
    cal->onDateBackgroundPaint = [&](kit::Graphics& g, int) {
        ++cells;
        g.ForeColor = QColor(200, 0, 0);
        g.FillRect(10, 30, 20, 20);
        return true;
    };
    cal->onMonthTitlePaint = [&](kit::Graphics& g, int month, int year) {
        ++titles;
        EXPECT_EQ(year, 2024);
        g.ForeColor = QColor(0, 0, 200);
        g.FillRect(0, 0, 20, 20);
        return month == 1;
    };
    cal->onWeekDaysBackgroundPaint = [&](kit::Graphics&) { return ++strips, false; };
    cal->onWeekDayTextPaint = [&](kit::Graphics&, int, int, int w, int, int) {
        EXPECT_EQ(w, 97);
        return ++names, true;
    };
    cal->onDateTextPaint
        = [&](kit::Graphics&, int, int, int, int, int index) { return ++numbers, index == 0; };
    cal->onBackgroundPaint = [&](kit::Graphics&) { return ++backgrounds, false; };
    TextLog log;
    const QImage img = shot();
    // January's block alone shows: 31 days, one title, one strip, seven names.
    EXPECT_EQ(cells, 31);
    EXPECT_EQ(numbers, 31);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(names, 7);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(drawn(log, QStringLiteral("January 2024")), nullptr);
    EXPECT_EQ(drawn(log, QStringLiteral("Sunday")), nullptr);
    EXPECT_EQ(drawn(log, QStringLiteral("1")), nullptr) << "the owner drew the 1st's number";
    ASSERT_NE(drawn(log, QStringLiteral("2")), nullptr);
    const DateObject* jan1 = cal->GetDate(0);
    EXPECT_EQ(img.pixelColor(jan1->Left() + 15, jan1->Top() + 35), QColor(200, 0, 0));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(0, 0, 200));
}

} // namespace
