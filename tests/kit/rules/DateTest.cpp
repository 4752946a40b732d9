/*
 * Exercises kit::Date, which counts seconds from local midnight on 1 January 1904 and reads back
 * calendar fields. Its setters roll out-of-range fields into neighbouring months and years. The
 * current time and the short-date text can be replaced through kit::seams(), and texts follow the
 * time locale that qmtest::TimeLocale sets from LANG, LC_TIME and LC_ALL. Dates are shared through
 * DatePtr, so every holder sees each write, while clone gives an independent copy. Format
 * conversion turns locale date formats into all-digit ones, and numericText is checked against the
 * C locale.
 */
#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <vector>

using kit::Date;

TEST(Date, CountsSecondsFrom1904LocalMidnight)
{
    // Day two of the epoch is one day of 86400 seconds later.
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
    EXPECT_EQ(Date(1904, 1, 2).TotalSeconds(), 86400);
    // Every whole day is a multiple of 86400, whatever the daylight-saving rules say.
    const Date d(2007, 3, 25);
    EXPECT_EQ(static_cast<long long>(d.TotalSeconds()) % 86400, 0);
    EXPECT_EQ(Date(2007, 3, 26).TotalSeconds() - d.TotalSeconds(), 86400);
    // 3 h 25 min 7 s is 12307 seconds past midnight, and the fields read back from that total
    // match.
    const Date back(d.TotalSeconds() + 3 * 3600 + 25 * 60 + 7);
    EXPECT_EQ(back.Year(), 2007);
    EXPECT_EQ(back.Month(), 3);
    EXPECT_EQ(back.Day(), 25);
    EXPECT_EQ(back.Hour(), 3);
    EXPECT_EQ(back.Minute(), 25);
    EXPECT_EQ(back.Second(), 7);
    // Dates before the epoch keep their fields.
    EXPECT_EQ(Date(1903, 12, 31).Year(), 1903);
    EXPECT_EQ(Date(1903, 12, 31).Day(), 31);
}

TEST(Date, SettersNormaliseOutOfRangeFields)
{
    // A start date, one change to it, and the expected year, month and day.
    struct Case {
        int y, m, d;
        void (*change)(Date&);
        // For example, 31 January 2007 plus a month is 31 February, which spills 3 days past
        // February's 28 into 3 March; in leap year 2008 it spills 2, giving 2 March. Day 10 − 40 =
        // −30 of May counts back from day 0 (30 April) to 31 March.
        int ey, em, ed;
    } cases[] = {
        {2007, 1, 31, [](Date& x) { x.SetMonth(x.Month() + 1); }, 2007, 3, 3},
        {2008, 1, 31, [](Date& x) { x.SetMonth(x.Month() + 1); }, 2008, 3, 2},
        {2007, 12, 15, [](Date& x) { x.SetMonth(13); }, 2008, 1, 15},
        {2007, 1, 15, [](Date& x) { x.SetMonth(0); }, 2006, 12, 15},
        {2007, 1, 15, [](Date& x) { x.SetMonth(x.Month() - 2); }, 2006, 11, 15},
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
    // The numbering runs from 1 for Sunday to 7 for Saturday: 13 December 2026 is a Sunday, so 19
    // December is 7.
    EXPECT_EQ(Date(1904, 1, 1).DayOfWeek(), 6); // a Friday
    EXPECT_EQ(Date(2026, 12, 13).DayOfWeek(), 1); // a Sunday
    EXPECT_EQ(Date(2026, 12, 19).DayOfWeek(), 7);
    EXPECT_EQ(Date(1900, 1, 1).DayOfWeek(), 2); // a Monday, before the epoch
    // 2008 is a leap year, so its last day is day 366.
    EXPECT_EQ(Date(2008, 12, 31).DayOfYear(), 366);
}

TEST(Date, NowAndShortTextComeThroughTheSeams)
{
    kit::seams().now = [] { return QDateTime(QDate(2007, 3, 5), QTime(14, 30)); };
    kit::seams().shortDate = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    // Both the time and the short text come from the seams. SQLDate still writes year-month-day.
    const auto n = Date::now();
    EXPECT_EQ(n->Day(), 5);
    EXPECT_EQ(n->Hour(), 14);
    EXPECT_EQ(n->ShortDate(), QStringLiteral("05.03.2007"));
    EXPECT_EQ(n->SQLDate(), QStringLiteral("2007-03-05"));
}

TEST(Date, SharedObjectsSeeEveryWrite)
{
    kit::DatePtr a = Date::make(2007, 3, 5);
    // `b` shares the object, so it sees a's write; the clone holds its own copy and misses the
    // later one.
    kit::DatePtr b = a;
    a->SetDay(9);
    EXPECT_EQ(b->Day(), 9);
    kit::DatePtr c = a->clone();
    a->SetDay(1);
    EXPECT_EQ(c->Day(), 9);
}

// Dates are made in rooms that freed dates give back: while thousands are freed and made around
// them, a date held by two holders stays one object with its value, and no new date takes its room.
TEST(Date, ASharedDateKeepsItsRoomWhileOthersAreFreedAndMade)
{
    std::vector<kit::DatePtr> first;
    // A date is shared with `second` when i % 3 == 0, so second[k] is first[k*3].
    std::vector<kit::DatePtr> second; // every third date of `first`, shared
    for (int i = 0; i < 3000; ++i) {
        first.push_back(Date::make(static_cast<double>(i)));
        if (i % 3 == 0) second.push_back(first.back());
    }
    for (int i = 0; i < 3000; ++i) {
        // Freeing the other two thirds, 2000 dates, leaves rooms for the 4000 made next.
        if (i % 3 != 0) first[static_cast<size_t>(i)].reset();
    }
    std::vector<kit::DatePtr> made;
    for (int i = 0; i < 4000; ++i)
        made.push_back(i % 2 ? Date::make(-1.0) : Date::make(2030, 1, 1)->clone());
    for (size_t k = 0; k < second.size(); ++k)
        second[k]->SetTotalSeconds(1e6 + static_cast<double>(k));
    for (size_t k = 0; k < second.size(); ++k) {
        ASSERT_EQ(first[k * 3].get(), second[k].get());
        EXPECT_EQ(first[k * 3]->TotalSeconds(), 1e6 + static_cast<double>(k));
    }
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->TotalSeconds(), i % 2 ? -1.0 : Date(2030, 1, 1).TotalSeconds());
}

TEST(Date, ShortFormatsAreDigitsInTheFormatsOrder)
{
    struct Case {
        const char* format;
        const char* digits;
    } cases[] = {
        { "M/d/yy", "M/d/yy" },
        { "dd.MM.yyyy", "dd.MM.yyyy" },
        { "d MMM yyyy", "d/MM/yyyy" }, // a spelled month, blanks between: digits and "/"
        { "dd-MMMM-yy", "dd-MM-yy" },
        { "dddd, d. MMMM yyyy", "d.MM.yyyy" }, // the weekday name goes
        { "d.MM.yy 'г'.", "d.MM.yy" }, // a word after the date goes
        { "yy. M. d.", "yy.M.d" }, // blanks after the separator go
        { "d\u200F/M\u200F/yyyy", "d/M/yyyy" }, // writing-direction marks go
        { "dd/MM yyyy", "dd/MM/yyyy" }, // one separator throughout
        { "'le' d MMM yyyy", "d/MM/yyyy" },
        { "MMM yyyy", "" }, // no day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each locale format must reduce to its digits-only form, or to "" when it has no day.
        EXPECT_EQ(Date::numericDateFormat(QString::fromUtf8(c.format)), QString::fromUtf8(c.digits));
    }
    // The C locale's own short format spells the month; it writes as the C library does.
    EXPECT_EQ(Date::numericShortFormat(QLocale::c()), QStringLiteral("MM/dd/yy"));
    EXPECT_EQ(Date::numericShortFormat(QLocale(QStringLiteral("ja_JP"))), QStringLiteral("yyyy/MM/dd"));
}

TEST(Date, TheRealDateTextsFollowTheEnvironmentsTimeLocale)
{
    const Date may12th1998(1998, 5, 12);
    struct Case {
        const char *lang, *lcTime, *lcAll;
        const char* shortText;
        const char* longText;
    } cases[] = {
        { "", "", "", "05/12/98", "Tuesday, 12 May 1998" },
        { "C.UTF-8", "", "", "05/12/98", "Tuesday, 12 May 1998" },
        { "POSIX", "", "", "05/12/98", "Tuesday, 12 May 1998" },
        { "de_DE.UTF-8", "", "", "12.05.98", "Dienstag, 12. Mai 1998" },
        // LC_TIME over LANG, and LC_ALL over both.
        { "de_DE.UTF-8", "en_GB.UTF-8", "", "12/05/1998", "Tuesday, 12 May 1998" },
        { "de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "5/12/98", "Tuesday, May 12, 1998" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + "|" + c.lcTime + "|" + c.lcAll);
        // TimeLocale sets LANG, LC_TIME and LC_ALL for its scope. Per the cases, LC_ALL wins over
        // LC_TIME, which wins over LANG, and empty, C and POSIX settings all give "05/12/98".
        const qmtest::TimeLocale locale(c.lang, c.lcTime, c.lcAll);
        EXPECT_EQ(may12th1998.ShortDate(), QString::fromUtf8(c.shortText));
        EXPECT_EQ(may12th1998.LongDate(), QString::fromUtf8(c.longText));
    }

    // With the environment the program started in, the time locale is the system locale Qt reads.
    const qmtest::TimeLocale unchanged(qgetenv("LANG"), qgetenv("LC_TIME"), qgetenv("LC_ALL"));
    EXPECT_EQ(kit::timeLocale().name(), QLocale::system().name());
    EXPECT_EQ(may12th1998.ShortDate(),
        QLocale::c().toString(may12th1998.toQDate(), Date::numericShortFormat(QLocale::system())));
}

TEST(Date, TheRealDateTextsFollowATimeLocaleChangedBetweenTwoTexts)
{
    const Date may12th1998(1998, 5, 12);
    const auto check = [&](const char* shortText, const char* localeName) {
        EXPECT_EQ(may12th1998.ShortDate(), QLatin1String(shortText));
        EXPECT_EQ(kit::timeLocale().name(), QLatin1String(localeName));
    };
    // An outer British locale with a German one nested inside it.
    const qmtest::TimeLocale outer("en_GB.UTF-8");
    check("12/05/1998", "en_GB");
    {
        SCOPED_TRACE("German inside");
        const qmtest::TimeLocale inner("de_DE.UTF-8");
        check("12.05.98", "de_DE");
        EXPECT_EQ(may12th1998.LongDate(), QStringLiteral("Dienstag, 12. Mai 1998"));
    }
    // The inner locale's end puts the outer one's seams back without resetting them.
    SCOPED_TRACE("back to the British");
    // Leaving the inner scope brings the British texts back.
    check("12/05/1998", "en_GB");
    EXPECT_EQ(may12th1998.LongDate(), QStringLiteral("Tuesday, 12 May 1998"));
}

TEST(Date, NumericTextWritesWhatTheCLocaleWrites)
{
    // The formats include a doubled separator, a spelled month, a quoted word, a three-letter year
    // and an empty format. The days include five-digit and negative years and an invalid QDate;
    // each must come out exactly as the C locale writes it.
    const char* formats[] = { "MM/dd/yy", "M/d/yy", "d.MM.yyyy", "dd.MM.yy", "yyyy/MM/dd", "yyyy-M-d",
        "dd//MM yy", "d MMM yyyy", "'le' d/M/yy", "yyy.M.d", "" };
    const QDate days[] = { QDate(2007, 3, 5), QDate(1998, 12, 31), QDate(1000, 1, 1), QDate(9999, 10, 9),
        QDate(999, 7, 4), QDate(10000, 1, 1), QDate(-5, 2, 3), QDate(2024, 2, 29), QDate() };
    for (const char* format : formats) {
        for (const QDate& day : days) {
            SCOPED_TRACE(std::string(format) + " " + day.toString(Qt::ISODate).toStdString());
            const QString f = QString::fromLatin1(format);
            EXPECT_EQ(Date::numericText(day, f), QLocale::c().toString(day, f));
        }
    }
}
