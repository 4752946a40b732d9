/*
 * Tests kit::Date as a count of seconds from local midnight on 1 January 1904, read back into
 * calendar fields. Setters take out-of-range values and carry the excess into the next larger
 * field instead of clamping. Weekdays run from 1 for Sunday to 7 for Saturday, and dates before
 * 1904 still resolve. The clock and the short-date text come from kit::seams(), and DatePtr copies
 * share one object until clone().
 */
#include "kit/Date.h"
#include "kit/Seams.h"

#include "support/RulesSupport.h"

#include <gtest/gtest.h>

using kit::Date;

TEST(Date, CountsSecondsFrom1904LocalMidnight)
{
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
    EXPECT_EQ(Date(1904, 1, 2).TotalSeconds(), 86400);
    // Every whole day is a multiple of 86400, whatever the daylight-saving rules say.
    const Date d(2007, 3, 25);
    // Whole days must fall on the 86400 grid even across a daylight-saving change, so 2007-03-26
    // minus 2007-03-25 is exactly one day.
    EXPECT_EQ(static_cast<long long>(d.TotalSeconds()) % 86400, 0);
    EXPECT_EQ(Date(2007, 3, 26).TotalSeconds() - d.TotalSeconds(), 86400);
    const Date back(d.TotalSeconds() + 3 * 3600 + 25 * 60 + 7);
    EXPECT_EQ(back.Year(), 2007);
    EXPECT_EQ(back.Month(), 3);
    EXPECT_EQ(back.Day(), 25);
    EXPECT_EQ(back.Hour(), 3);
    EXPECT_EQ(back.Minute(), 25);
    EXPECT_EQ(back.Second(), 7);
    EXPECT_EQ(Date(1903, 12, 31).Year(), 1903);
    EXPECT_EQ(Date(1903, 12, 31).Day(), 31);
}

TEST(Date, SettersNormaliseOutOfRangeFields)
{
    struct Case {
        int y, m, d;
        void (*change)(Date&);
        // Jan 31 plus one month is Feb 31, which rolls on into March: 28 days in 2007 give Mar 3,
        // and 29 in 2008 give Mar 2. May 10 minus 40 days lands on Mar 31.
        int ey, em, ed;
    } cases[] = {
        {2007, 1, 31, [](Date& x) { x.SetMonth(x.Month() + 1); }, 2007, 3, 3},
        {2008, 1, 31, [](Date& x) { x.SetMonth(x.Month() + 1); }, 2008, 3, 2},
        {2007, 12, 15, [](Date& x) { x.SetMonth(13); }, 2008, 1, 15},
        {2007, 1, 15, [](Date& x) { x.SetMonth(0); }, 2006, 12, 15},
        {2007, 3, 1, [](Date& x) { x.SetDay(0); }, 2007, 2, 28},
        {2007, 12, 31, [](Date& x) { x.SetDay(32); }, 2008, 1, 1},
        {2008, 2, 29, [](Date& x) { x.SetYear(2009); }, 2009, 3, 1},
        {2007, 5, 10, [](Date& x) { x.SetDay(x.Day() - 40); }, 2007, 3, 31},
        {2007, 5, 10, [](Date& x) { x.SetHour(48); }, 2007, 5, 12},
    };
    for (const Case& c : cases) {
        Date d(c.y, c.m, c.d);
        c.change(d);
        EXPECT_EQ(d.Year(), c.ey) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.Month(), c.em) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.Day(), c.ed) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(Date, WeekdayAndDayOfYear)
{
    EXPECT_EQ(Date(1904, 1, 1).DayOfWeek(), 6); // a Friday
    EXPECT_EQ(Date(2026, 12, 13).DayOfWeek(), 1); // a Sunday
    EXPECT_EQ(Date(2026, 12, 19).DayOfWeek(), 7);
    EXPECT_EQ(Date(1900, 1, 1).DayOfWeek(), 2); // a Monday, before the epoch
    EXPECT_EQ(Date(2008, 12, 31).DayOfYear(), 366);
}

TEST(Date, NowAndShortTextComeThroughTheSeams)
{
    kit::seams().now = [] { return QDateTime(QDate(2007, 3, 5), QTime(14, 30)); };
    kit::seams().shortDate = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    // now() reads the replaced clock and ShortDate() the replaced formatter, while SQLDate() stays
    // year-month-day.
    const auto n = Date::now();
    EXPECT_EQ(n->Day(), 5);
    EXPECT_EQ(n->Hour(), 14);
    EXPECT_EQ(n->ShortDate(), QStringLiteral("05.03.2007"));
    EXPECT_EQ(n->SQLDate(), QStringLiteral("2007-03-05"));
}

TEST(Date, SharedObjectsSeeEveryWrite)
{
    kit::DatePtr a = Date::make(2007, 3, 5);
    kit::DatePtr b = a;
    a->SetDay(9);
    EXPECT_EQ(b->Day(), 9);
    // clone() copies the state at day 9, so the later write through a does not reach c.
    kit::DatePtr c = a->clone();
    a->SetDay(1);
    EXPECT_EQ(c->Day(), 9);
}
