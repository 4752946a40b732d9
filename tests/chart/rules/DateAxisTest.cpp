// The chart's date axis: which marks each span gets, and where.
#include "chart/rules/ProgressChart.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QDate>

namespace chart {
void PrintTo(const AxisText& t, std::ostream* os)
{
    *os << '"' << t.text.toStdString() << "\" at (" << t.x << ", " << t.y << ")";
}
void PrintTo(const AxisLine& l, std::ostream* os)
{
    *os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}
} // namespace chart

namespace {

const QStringList kMonths = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
    "DEC", "" };

double startOf(int y, int m, int d)
{
    return kit::Date(y, m, d).TotalSeconds();
}

std::vector<chart::AxisText> textsAt(const chart::AxisMarks& marks, int baseline)
{
    std::vector<chart::AxisText> out;
    for (const auto& t : marks.texts)
        if (t.y == baseline) out.push_back(t);
    return out;
}

std::vector<chart::AxisLine> linesAt(const chart::AxisMarks& marks, int y1)
{
    std::vector<chart::AxisLine> out;
    for (const auto& l : marks.lines)
        if (l.y1 == y1) out.push_back(l);
    return out;
}

QString find(const std::vector<chart::AxisText>& texts, int x)
{
    for (const auto& t : texts)
        if (t.x == x) return t.text;
    return QStringLiteral("<none>");
}

TEST(ChartDateAxis, MarksThinOutAsTheSpanGrows)
{
    // Every span starts on 1 January 2001; the counts of firsts and fifteenths come from the calendar.
    enum Days { AllDays, FirstsAndFifteenths, Firsts, NoDays };
    enum Months { MonthSpans, Initials, NoMonths };
    enum Years { YearSpans, EveryFifthYear, NoYears };
    struct Case {
        int days;
        Days numbers, ticks;
        Months months;
        Years years;
    };
    const std::vector<Case> cases = {
        { 10, AllDays, AllDays, MonthSpans, NoYears },
        { 44, AllDays, AllDays, MonthSpans, NoYears },
        { 45, FirstsAndFifteenths, AllDays, MonthSpans, NoYears },
        { 189, FirstsAndFifteenths, AllDays, MonthSpans, NoYears },
        { 190, NoDays, FirstsAndFifteenths, MonthSpans, NoYears },
        { 366, NoDays, FirstsAndFifteenths, MonthSpans, NoYears },
        { 367, NoDays, Firsts, Initials, YearSpans },
        { 1829, NoDays, Firsts, Initials, YearSpans },
        { 1830, NoDays, Firsts, NoMonths, YearSpans },
        { 7319, NoDays, Firsts, NoMonths, YearSpans },
        { 7320, NoDays, NoDays, NoMonths, EveryFifthYear },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const QDate first(2001, 1, 1);
        auto count = [&](Days kind) {
            int n = 0;
            for (QDate d = first; d <= first.addDays(c.days); d = d.addDays(1))
                n += kind == AllDays || (kind == FirstsAndFifteenths && (d.day() == 1 || d.day() == 15))
                    || (kind == Firsts && d.day() == 1);
            return kind == NoDays ? 0 : n;
        };
        int months = 0;
        for (QDate d = first; d <= first.addDays(c.days); d = d.addMonths(1)) ++months;
        const int years = first.addDays(c.days).year() - 2000;

        const auto marks = chart::DateAxisMarks(startOf(2001, 1, 1), c.days, 665, kMonths);
        int numbers = 0, initials = 0;
        for (const auto& t : textsAt(marks, 415)) {
            bool digits = false;
            t.text.toInt(&digits);
            numbers += digits;
            initials += t.text.size() == 1 && t.text[0].isLetter();
            if (digits && c.numbers == FirstsAndFifteenths) {
                EXPECT_TRUE(t.text == "1" || t.text == "15") << t.text.toStdString();
            }
        }
        EXPECT_EQ(numbers, count(c.numbers));
        EXPECT_EQ(static_cast<int>(linesAt(marks, 405).size()), count(c.ticks));
        const auto labels = textsAt(marks, 430);
        const auto spans = linesAt(marks, 420);
        int yearLabels = 0;
        for (const auto& t : labels) yearLabels += t.text.size() == 4 && t.text.startsWith("20");
        switch (c.months) {
        case MonthSpans:
            EXPECT_EQ(static_cast<int>(spans.size()), months);
            EXPECT_EQ(initials, 0);
            break;
        case Initials:
            EXPECT_GE(initials, months - 1); // the last month's initial may be left out near the end
            break;
        case NoMonths:
            EXPECT_EQ(initials, 0);
            break;
        }
        switch (c.years) {
        case NoYears:
            EXPECT_EQ(yearLabels, 0);
            break;
        case YearSpans:
            EXPECT_EQ(yearLabels, years);
            EXPECT_EQ(static_cast<int>(spans.size()), years);
            break;
        case EveryFifthYear:
            EXPECT_EQ(yearLabels, (years + 4) / 5);
            EXPECT_TRUE(spans.empty());
            break;
        }
    }
}

TEST(ChartDateAxis, ShortSpansWriteDates)
{
    // No span: the abbreviated date at the middle of the caller's axis.
    const auto none = chart::DateAxisMarks(startOf(2009, 3, 1), 0, 665, kMonths);
    EXPECT_EQ(none.texts, (std::vector<chart::AxisText> { { "Mar 1, 2009", 292, 415 } }));
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(chart::DateAxisMarks(startOf(2009, 3, 1), 0, 670, kMonths).texts.at(0).x, 295);

    const auto one = chart::DateAxisMarks(startOf(2009, 3, 31), 1, 665, kMonths);
    EXPECT_EQ(one.texts, (std::vector<chart::AxisText> { { "03/31/09", 155, 415 }, { "04/01/09", 490, 415 } }));

    const auto nine = chart::DateAxisMarks(startOf(2009, 3, 1), 9, 665, kMonths);
    ASSERT_EQ(nine.texts.size(), 10u);
    EXPECT_EQ(nine.texts.front(), (chart::AxisText { "03/01/09", 25, 415 }));
    EXPECT_EQ(nine.texts[1], (chart::AxisText { "03/02/09", 93, 415 }));
    EXPECT_EQ(nine.texts.back(), (chart::AxisText { "03/10/09", 625, 415 }));
    EXPECT_TRUE(nine.lines.empty());
}

TEST(ChartDateAxis, DayNumbersTicksAndOneMonth)
{
    // Twenty days of March: a tick every 32 pixels, one month spanning the whole axis.
    const auto marks = chart::DateAxisMarks(startOf(2009, 3, 1), 20, 665, kMonths);
    const auto ticks = linesAt(marks, 405);
    ASSERT_EQ(ticks.size(), 21u);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(ticks[static_cast<size_t>(i)], (chart::AxisLine { 25 + 32 * i, 405, 25 + 32 * i, 400 }));
    const auto days = textsAt(marks, 415);
    EXPECT_EQ(find(days, 22), "1");
    EXPECT_EQ(find(days, 278), "9");
    EXPECT_EQ(find(days, 307), "10");
    EXPECT_EQ(find(days, 659), "21");
    EXPECT_EQ(linesAt(marks, 420), (std::vector<chart::AxisLine> { { 25, 420, 660, 420 } }));
    EXPECT_EQ(textsAt(marks, 430), (std::vector<chart::AxisText> { { "MAR/09", 328, 430 } }));

    // A day position of exactly one half goes up (256 days step 2.5 pixels: 1 April at 27.5),
    // while the month beginning there is taken down.
    const auto half = chart::DateAxisMarks(startOf(2009, 3, 31), 256, 665, kMonths);
    EXPECT_EQ(linesAt(half, 405).at(0), (chart::AxisLine { 28, 405, 28, 400 }));
    EXPECT_EQ(linesAt(half, 420).at(0), (chart::AxisLine { 25, 420, 22, 420 }));
    EXPECT_EQ(linesAt(half, 420).at(1).x1, 27);
}

TEST(ChartDateAxis, MonthLabelsAtTheEnds)
{
    struct Case {
        const char* name;
        QDate start;
        int days;
        std::vector<chart::AxisText> labels;
    };
    const std::vector<Case> cases = {
        { "across New Year the labels carry the year", { 2008, 12, 1 }, 60,
            { { "DEC/08", 173, 430 }, { "JAN/09", 493, 430 } } },
        { "a narrow first month moves left", { 2009, 3, 29 }, 100,
            { { "MAR/09", 4, 430 }, { "APR/09", 123, 430 }, { "MAY/09", 318, 430 }, { "JUN/09", 513, 430 },
                { "JUL/09", 628, 430 } } },
        { "a first month of 5 pixels or less has no label", { 2009, 3, 31 }, 150,
            { { "APR/09", 76, 430 }, { "MAY/09", 206, 430 }, { "JUN/09", 336, 430 }, { "JUL/09", 466, 430 },
                { "AUG/09", 590, 430 } } },
        { "a last month starting at 630 to 634 is labelled at 630", { 2009, 2, 26 }, 100,
            { { "FEB/09", 4, 430 }, { "MAR/09", 126, 430 }, { "APR/09", 321, 430 }, { "MAY/09", 516, 430 },
                { "JUN/09", 630, 430 } } },
        { "a last month starting at 635 or later shows its name alone", { 2009, 2, 25 }, 100,
            { { "FEB/09", 7, 430 }, { "MAR/09", 132, 430 }, { "APR/09", 327, 430 }, { "MAY/09", 522, 430 },
                { "JUN", 639, 430 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto marks = chart::DateAxisMarks(
            kit::Date::fromQDate(c.start)->TotalSeconds(), c.days, 665, kMonths);
        EXPECT_EQ(textsAt(marks, 430), c.labels);
        const auto spans = linesAt(marks, 420);
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.front().x1, 25);
        EXPECT_EQ(spans.back().x2, 660);
    }
}

} // namespace
