// The month grid on its own: the layout of a month, clicks on days and beside them, and the day,
// month and year steps on the shared date object.
#include "calendar/MiniCalendar.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

namespace {

class MiniCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
        grid = std::make_unique<MiniCalendar>();
        grid->onDateChanged = [this] { ++dateChanges; };
        grid->onCalendarMouseDown = [this](int x, int y) { downs.push_back(QPoint(x, y)); };
        grid->onMouseUp = [this](int x, int y) { ups.push_back(QPoint(x, y)); };
        grid->Open();
        grid->show();
        dateChanges = 0;
    }

    // Shows the month of the date and paints it (the grid is rebuilt at every paint).
    void showDate(const QDate& d)
    {
        grid->SetCurrentDate(kit::Date::make(d.year(), d.month(), d.day(), 9, 30));
        shown = qmtest::grab(grid.get());
        dateChanges = 0;
    }
    QDate current() const { return grid->CurrentDate()->toQDate(); }

    std::unique_ptr<MiniCalendar> grid;
    QImage shown;
    int dateChanges = 0;
    std::vector<QPoint> downs;
    std::vector<QPoint> ups;
};

TEST_F(MiniCalendarTest, OpeningTakesTodayAndRaisesDateChangedBeforeOpen)
{
    MiniCalendar fresh;
    QStringList order;
    fresh.onDateChanged = [&] { order << QStringLiteral("DateChanged"); };
    fresh.onOpen = [&] { order << QStringLiteral("Open"); };
    fresh.resize(200, 200);
    fresh.Open();
    EXPECT_EQ(order, QStringList({ QStringLiteral("DateChanged"), QStringLiteral("Open") }));
    EXPECT_EQ(fresh.size(), QSize(130, 113));
    EXPECT_EQ(fresh.CurrentDate()->toQDateTime(), QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
}

// Each month: where its 1st and its last day sit, and the rows it leaves empty.
TEST_F(MiniCalendarTest, MonthLaysOutInSundayFirstWeekRows)
{
    struct Case {
        QDate month;
        int days;
        QPoint first; // (column, row)
        QPoint last;
        int emptyRowsFrom; // 6: every row used
    };
    const Case cases[] = {
        // February of 28 days beginning on a Sunday: exactly four rows.
        { QDate(2015, 2, 10), 28, { 0, 0 }, { 6, 3 }, 4 },
        // Leap February beginning on a Thursday.
        { QDate(2024, 2, 29), 29, { 4, 0 }, { 4, 4 }, 5 },
        // 2000 is a leap year, 2100 is not.
        { QDate(2000, 2, 1), 29, { 2, 0 }, { 2, 4 }, 5 },
        { QDate(2100, 2, 1), 28, { 1, 0 }, { 0, 4 }, 5 },
        // 31 days beginning on a Saturday: the 30th and 31st in row 5.
        { QDate(2025, 3, 31), 31, { 6, 0 }, { 1, 5 }, 6 },
        // 30 days beginning on a Saturday.
        { QDate(2018, 9, 1), 30, { 6, 0 }, { 0, 5 }, 6 },
        // December and January lay out as any month, whatever week of the year their days fall in.
        { QDate(2024, 12, 31), 31, { 0, 0 }, { 2, 4 }, 5 },
        { QDate(2027, 1, 1), 31, { 5, 0 }, { 0, 5 }, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        showDate(c.month);
        EXPECT_EQ(grid->DayAt(c.first.y(), c.first.x()), 1);
        EXPECT_EQ(grid->DayAt(c.last.y(), c.last.x()), c.days);
        // Read row by row, the cells hold 1 to the last day without a gap, and zeros around them.
        int expected = 1;
        int seen = 0;
        for (int r = 0; r < 6; ++r) {
            for (int col = 0; col < 7; ++col) {
                const int day = grid->DayAt(r, col);
                if (day == 0) continue;
                EXPECT_EQ(day, expected++) << "row " << r << " column " << col;
                ++seen;
                EXPECT_LT(r, c.emptyRowsFrom);
            }
        }
        EXPECT_EQ(seen, c.days);
    }
}

TEST_F(MiniCalendarTest, CurrentDayIsMarkedByTheLightBlueBlock)
{
    const QColor block(196, 224, 251);
    // 13 March 2024: Wednesday (column 3) of row 2; 1 March: Friday (column 5) of row 0.
    showDate(QDate(2024, 3, 13));
    EXPECT_EQ(QColor(shown.pixel(5 + 17 * 3 + 1, 20 + 14 * 2 + 1)), block);
    EXPECT_EQ(QColor(shown.pixel(5 + 17 * 3 + 16, 20 + 14 * 2 + 13)), block);
    EXPECT_NE(QColor(shown.pixel(5 + 17 * 5 + 1, 20 + 1)), block);
    showDate(QDate(2024, 3, 1));
    EXPECT_EQ(QColor(shown.pixel(5 + 17 * 5 + 1, 20 + 1)), block);
    EXPECT_NE(QColor(shown.pixel(5 + 17 * 3 + 1, 20 + 14 * 2 + 1)), block);
}

// October 2024 begins on a Tuesday (row 0, column 2) and ends in row 4.
TEST_F(MiniCalendarTest, ClickChoosesTheDayUnderItOrOnlyReportsThePress)
{
    struct Case {
        QPoint at;
        bool taken;
        int day; // the day afterwards (15: unchanged)
    };
    const Case cases[] = {
        { { 4, 50 }, false, 15 }, // left of the click area
        { { 50, 16 }, false, 15 }, // above it
        { { 140, 50 }, false, 15 }, // right of it
        { { 50, 102 }, false, 15 }, // below it
        { { 50, 18 }, true, 1 }, // the lines above row 0 belong to it
        { { 5, 20 }, true, 15 }, // Sunday of row 0: empty
        { { 108, 34 }, true, 12 }, // Saturday of row 1
        { { 75, 101 }, true, 15 }, // row 5: empty in this month
        { { 130, 50 }, true, 15 }, // right of the seventh column
        { { 139, 89 }, true, 15 }, { { 21, 89 }, true, 27 }, // Sunday of row 4, on its last pixel column
        { { 22, 89 }, true, 28 }, // Monday of row 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.at.x()).arg(c.at.y()).toStdString());
        showDate(QDate(2024, 10, 15));
        downs.clear();
        ups.clear();
        QTest::mouseClick(grid.get(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(current(), QDate(2024, 10, c.day));
        EXPECT_EQ(dateChanges, c.day != 15 ? 1 : 0);
        EXPECT_EQ(downs, c.taken ? std::vector<QPoint> { c.at } : std::vector<QPoint> {});
        // Only a press the grid took brings its release to the owner.
        EXPECT_EQ(ups.size(), c.taken ? 1u : 0u);
    }
    // The chosen day is drawn marked.
    showDate(QDate(2024, 10, 15));
    QTest::mouseClick(grid.get(), Qt::LeftButton, {}, QPoint(108, 34));
    const QImage after = qmtest::grab(grid.get(), QStringLiteral("12th"));
    EXPECT_EQ(QColor(after.pixel(5 + 17 * 6 + 1, 20 + 14 + 1)), QColor(196, 224, 251));
}

TEST_F(MiniCalendarTest, StepsClampIntoFebruaryAndOffThe31st)
{
    using Step = void (MiniCalendar::*)();
    struct Case {
        QDate from;
        Step step;
        QDate to;
    };
    const Step monthUp = &MiniCalendar::MonthIncrease;
    const Step monthDown = &MiniCalendar::MonthDecrease;
    const Case cases[] = {
        { QDate(2024, 1, 29), monthUp, QDate(2024, 2, 28) }, // a leap year too
        { QDate(2024, 1, 31), monthUp, QDate(2024, 2, 28) },
        { QDate(2023, 1, 30), monthUp, QDate(2023, 2, 28) },
        { QDate(2024, 3, 29), monthDown, QDate(2024, 2, 28) },
        { QDate(2023, 3, 31), monthDown, QDate(2023, 2, 28) },
        { QDate(2024, 5, 31), monthUp, QDate(2024, 6, 30) },
        { QDate(2024, 7, 31), monthUp, QDate(2024, 8, 30) }, // a 31st becomes the 30th anyway
        { QDate(2024, 12, 31), monthUp, QDate(2025, 1, 30) },
        { QDate(2025, 1, 15), monthDown, QDate(2024, 12, 15) },
        { QDate(2024, 2, 28), monthUp, QDate(2024, 3, 28) },
        { QDate(2024, 2, 29), &MiniCalendar::DayIncrease, QDate(2024, 3, 1) },
        { QDate(2024, 12, 31), &MiniCalendar::DayIncrease, QDate(2025, 1, 1) },
        { QDate(2024, 3, 1), &MiniCalendar::DayDecrease, QDate(2024, 2, 29) },
        { QDate(2025, 1, 1), &MiniCalendar::DayDecrease, QDate(2024, 12, 31) },
        { QDate(2024, 2, 29), &MiniCalendar::YearIncrease, QDate(2025, 3, 1) },
        { QDate(2024, 2, 29), &MiniCalendar::YearDecrease, QDate(2023, 3, 1) },
        { QDate(2023, 6, 10), &MiniCalendar::YearIncrease, QDate(2024, 6, 10) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        showDate(c.from);
        (grid.get()->*c.step)();
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(dateChanges, 1);
        EXPECT_EQ(grid->CurrentDate()->Hour(), 9); // the time of day stays
    }
}

TEST_F(MiniCalendarTest, KeepsAndChangesTheVeryDateObjectItWasGiven)
{
    const kit::DatePtr mine = kit::Date::make(2024, 1, 31);
    grid->SetCurrentDate(mine);
    EXPECT_EQ(dateChanges, 1);
    EXPECT_EQ(grid->CurrentDate(), mine);
    grid->MonthIncrease();
    EXPECT_EQ(mine->toQDate(), QDate(2024, 2, 28));
    EXPECT_EQ(grid->MonthStr(), QStringLiteral("February"));
    // The first of the month is a copy.
    EXPECT_EQ(grid->FirstOfMonth()->toQDate(), QDate(2024, 2, 1));
    EXPECT_EQ(mine->Day(), 28);
    // Today replaces the object.
    grid->Today();
    EXPECT_EQ(current(), QDate(2024, 3, 13));
    EXPECT_EQ(mine->toQDate(), QDate(2024, 2, 28));
}

TEST_F(MiniCalendarTest, MonthNames)
{
    showDate(QDate(2024, 1, 5));
    EXPECT_EQ(grid->MonthStr(), QStringLiteral("January"));
    showDate(QDate(2024, 12, 5));
    EXPECT_EQ(grid->MonthStr(), QStringLiteral("December"));
}

} // namespace
