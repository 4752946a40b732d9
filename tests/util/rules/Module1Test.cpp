#include "util/rules/Module1.h"
#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// The system's short date as a QDate pattern.
void useShortDate(const QString& format)
{
    kit::seams().shortDate = [format](const QDate& d) { return d.toString(format); };
}

// Built when used: a date made during static initialisation may run before the date arithmetic's
// own constants are set.
kit::Date march5th2007()
{
    return kit::Date(2007, 3, 5);
}

} // namespace

TEST(Module1, AngleAroundACentreRunsClockwiseFromUp)
{
    struct Case {
        int px, py, expected;
    } cases[] = {
        { 100, 50, 360 }, { 150, 100, 90 }, { 100, 150, 180 }, { 50, 100, 270 }, { 100, 100, 360 },
        { 203, 0, 45 }, // 45.85 degrees truncates
        { 99, 0, 360 }, // -0.57 truncates to 0, which is up
        { 97, 0, 359 }, // -1.72 truncates to -1
        { 0, 101, 270 }, // just below the left: -90.57 truncates to -90
        { 101, 200, 179 } // just right of straight down: 179.43
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Module1::GetCangle(c.px, c.py, 100, 100), c.expected) << c.px << "," << c.py;
    }
}

TEST(Module1, DatePatternShortTextAndMaskFollowTheSystemFormat)
{
    struct Case {
        const char* probeFormat; // how the system writes a date
        const char* pattern;
        const char* shortText; // of 5 March 2007
        const char* mask;
    } cases[] = {
        { "M/d/yy", "mm/dd/yyyy", "03/05/07", "##/##/####" },
        { "MM/dd/yyyy", "mm/dd/yyyy", "03/05/07", "##/##/####" },
        { "dd.MM.yyyy", "dd.mm.yyyy", "05.03.07", "##/##/####" },
        { "yyyy-MM-dd", "yyyy-mm-dd", "07-03-05", "####/##/##" },
        { "dd-MMM-yy", "dd-MMM-yyyy", "05-03-07", "##/AAA/####" },
        { "d MMM yyyy", "ddMMMMMyyyy", "0503MM07", "##AAAAA####" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probeFormat);
        useShortDate(QString::fromLatin1(c.probeFormat));
        EXPECT_EQ(Module1::GetDateFormat(), QLatin1String(c.pattern));
        EXPECT_EQ(Module1::GetDateShort(march5th2007()), QLatin1String(c.shortText));
        EXPECT_EQ(Module1::GetDateMask(Module1::GetDateFormat()), QLatin1String(c.mask));
    }

    // A four-letter month part: only the first "MMM" becomes the month.
    kit::seams().shortDate = [](const QDate& d) {
        return d.toString(QStringLiteral("dd-")) + QStringLiteral("Febr") + d.toString(QStringLiteral("-yy"));
    };
    EXPECT_EQ(Module1::GetDateFormat(), QLatin1String("dd-MMMM-yyyy"));
    EXPECT_EQ(Module1::GetDateShort(march5th2007()), QLatin1String("05-03M-07"));
}

TEST(Module1, DateFormatIsReadAgainAtEveryCall)
{
    // The default test locale is the US one.
    EXPECT_EQ(Module1::GetDateShort(march5th2007()), QLatin1String("03/05/07"));
    EXPECT_EQ(Module1::GetDate(march5th2007()), QLatin1String("3/5/07"));
    useShortDate(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Module1::GetDateShort(march5th2007()), QLatin1String("05.03.07"));
    EXPECT_EQ(Module1::GetDate(march5th2007()), QLatin1String("05.03.2007"));
    // Years before 2000 and after 2099 keep only the last two characters of the year.
    EXPECT_EQ(Module1::GetDateShort(kit::Date(1999, 12, 31)), QLatin1String("31.12.99"));
    EXPECT_EQ(Module1::GetDateShort(kit::Date(2105, 1, 9)), QLatin1String("09.01.05"));
}

TEST(Module1, ShortDatesFollowATimeLocaleChangedBetweenTwoDates)
{
    struct Expected {
        const char *pattern, *shortText, *systemText, *extended;
    };
    const Expected us { "mm/dd/yyyy", "03/05/07", "3/5/07", "03/05/2007" };
    const Expected german { "dd.mm.yyyy", "05.03.07", "05.03.07", "05.03.2007" };
    const auto check = [](const Expected& e) {
        EXPECT_EQ(Module1::GetDateFormat(), QLatin1String(e.pattern));
        EXPECT_EQ(Module1::GetDateShort(march5th2007()), QLatin1String(e.shortText));
        EXPECT_EQ(Module1::GetDate(march5th2007()), QLatin1String(e.systemText));
        EXPECT_EQ(Module1::ExtendYear2(QString::fromLatin1(e.shortText)), QLatin1String(e.extended));
    };
    const qmtest::TimeLocale outer("en_US.UTF-8");
    check(us);
    {
        SCOPED_TRACE("German inside");
        const qmtest::TimeLocale inner("de_DE.UTF-8");
        check(german);
    }
    // The inner locale's end puts the outer one's seams back without resetting them.
    SCOPED_TRACE("back to the US");
    check(us);
}

TEST(Module1, ShortDateYearIsTheLastTwoCharactersOfAnyYear)
{
    useShortDate(QStringLiteral("dd.MM.yyyy"));
    struct Case {
        int year;
        const char* shortText; // of 9 January
    } cases[] = {
        { 2007, "09.01.07" }, { 2000, "09.01.00" }, { 10007, "09.01.07" },
        { 7, "09.01.7" }, { -5, "09.01.-5" }, { -12, "09.01.12" }, { -2100, "09.01.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Module1::GetDateShort(kit::Date(c.year, 1, 9)), QLatin1String(c.shortText));
    }
}

TEST(Module1, ExtendYearTakesTheLastTwoCharactersAsTheYear)
{
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("12/31/07")), QLatin1String("12/31/2007"));
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("12/--/07")), QString());
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("--")), QString());
    // A four-digit year still loses only its last two characters.
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("12/31/2007")), QLatin1String("12/31/202007"));
    // Texts shorter than the year, and years that spell no number.
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("7")), QLatin1String("2007"));
    EXPECT_EQ(Module1::ExtendYear(QString()), QLatin1String("2000"));
    EXPECT_EQ(Module1::ExtendYear(QStringLiteral("12/31/x7")), QLatin1String("12/31/2000"));
}

TEST(Module1, ExtendYear2PutsTheCenturyWhereTheShortDateHasItsYear)
{
    struct Case {
        const char* probeFormat;
        const char* typed;
        const char* expected;
    } cases[] = {
        { "dd/MM/yyyy", "05/03/07", "05/03/2007" },
        { "dd/MM/yyyy", "05/03/2007", "05/03/2007" }, // a four-digit year is left alone
        { "dd/MM/yyyy", "--/--/2007", "--/--/2007" }, // ... even with a missing part
        { "dd/MM/yyyy", "--/--/--", "" },
        { "dd/MM/yyyy", "05/03/123", "05/03/20123" }, // two digits are the year, the rest follows
        { "dd/MM/yyyy", "5/3", "5/32000" }, // too short: only what exists
        { "yyyy-MM-dd", "07-03-05", "2007-03-05" },
        { "yyyy-MM-dd", "ab", "2000" },
        { "M/d/yy", "03/05/07", "03/05/2007" },
        // The short date writes a month name as two digits: the year follows those, not the name.
        { "dd-MMM-yy", "05-03-07", "05-03-2007" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.probeFormat) + " " + c.typed);
        useShortDate(QString::fromLatin1(c.probeFormat));
        EXPECT_EQ(Module1::ExtendYear2(QString::fromLatin1(c.typed)), QLatin1String(c.expected));
    }

    // A pattern without a year returns the text as typed.
    kit::seams().shortDate = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.")); };
    EXPECT_EQ(Module1::ExtendYear2(QStringLiteral("05.03.07")), QLatin1String("05.03.07"));
}

TEST(Module1, NumberNameAndTagHelpers)
{
    EXPECT_EQ(Module1::FormatN(7), QLatin1String("    7"));
    EXPECT_EQ(Module1::FormatN(0), QLatin1String("    0"));
    EXPECT_EQ(Module1::FormatN(-3), QLatin1String("    -3"));
    EXPECT_EQ(Module1::FormatN(-150), QLatin1String("    -150"));
    EXPECT_EQ(Module1::FormatN(10), QLatin1String("  10"));
    EXPECT_EQ(Module1::FormatN(99), QLatin1String("  99"));
    EXPECT_EQ(Module1::FormatN(100), QLatin1String("100"));

    EXPECT_EQ(Module1::GetFileBaseName(QStringLiteral("report.html")), QLatin1String("report"));
    EXPECT_EQ(Module1::GetFileBaseName(QStringLiteral("a.b.c")), QLatin1String("a.b"));
    EXPECT_EQ(Module1::GetFileBaseName(QStringLiteral("README")), QString());
    EXPECT_EQ(Module1::GetFileBaseName(QStringLiteral(".profile")), QString());
    EXPECT_EQ(Module1::GetFileBaseName(QStringLiteral("/home/ann/plans.v2/README")),
        QLatin1String("/home/ann/plans"));

    EXPECT_EQ(Module1::RemoveTag(QStringLiteral("1.2 Write report")), QLatin1String("Write report"));
    EXPECT_EQ(Module1::RemoveTag(QStringLiteral("3   Plan   ")), QLatin1String("Plan"));
    EXPECT_EQ(Module1::RemoveTag(QStringLiteral("1.2 ")), QString());
    // Without a blank there is no marker to remove: the word stays.
    EXPECT_EQ(Module1::RemoveTag(QStringLiteral("Milestones")), QLatin1String("Milestones"));
    EXPECT_EQ(Module1::RemoveTag(QString()), QString());
}
