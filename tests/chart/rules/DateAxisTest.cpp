// The chart's date axis: which marks each span gets, and where.
#include "chart/rules/ProgressChart.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QDate>

namespace chart {
// Google Test finds these PrintTo overloads by argument-dependent lookup, so they sit in namespace
// chart beside the types. A failed comparison then prints a text as its quoted string with its
// point, and a line as its two end points.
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

// Twelve three-letter month names followed by one empty entry. Every call to DateAxisMarks and
// xaxisprn in this file passes this list as its month names.
const QStringList kMonths = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
    "DEC", "" };

// Turns a calendar day into the start value that both axis functions take, namely kit::Date's
// total seconds for that day.
double startOf(int y, int m, int d)
{
    return kit::Date(y, m, d).TotalSeconds();
}

// Keeps only the texts whose y equals the given row, in their original order. The screen tests
// read day numbers and dates at 415 and month or year labels at 430.
std::vector<chart::AxisText> textsAt(const chart::AxisMarks& marks, int baseline)
{
    std::vector<chart::AxisText> out;
    for (const auto& t : marks.texts)
        if (t.y == baseline) out.push_back(t);
    return out;
}

// Filters by the starting y only. Ticks (which run from 405 up to 400) and spans (which lie along
// 420) are told apart by that y alone.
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
    // Months are drawn as spans along row 420, or as single-letter initials on the number row, or
    // not at all.
    enum Months { MonthSpans, Initials, NoMonths };
    enum Years { YearSpans, EveryFifthYear, NoYears };
    struct Case {
        int days;
        Days numbers, ticks;
        Months months;
        Years years;
    };
    // The rows come in pairs (44/45, 189/190, 366/367, 1829/1830, 7319/7320). Each pair sets the
    // last span of one density beside the first span of the next, so both sides of every threshold
    // are checked.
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
            // The loop counts days inclusively from the first day to first + days, so a span of n
            // days holds n + 1 days. For example, 10 days gives 11 for AllDays. For 45 days from 1
            // January the span ends on 15 February, which gives 4 FirstsAndFifteenths: Jan 1, Jan
            // 15, Feb 1 and Feb 15.
            for (QDate d = first; d <= first.addDays(c.days); d = d.addDays(1))
                n += kind == AllDays || (kind == FirstsAndFifteenths && (d.day() == 1 || d.day() == 15))
                    || (kind == Firsts && d.day() == 1);
            return kind == NoDays ? 0 : n;
        };
        int months = 0;
        // Counts the month starts reached by stepping one month at a time while the date stays
        // within the span. For 44 days the span ends on 14 February, so 1 January and 1 February
        // give 2.
        for (QDate d = first; d <= first.addDays(c.days); d = d.addMonths(1)) ++months;
        // Gives the number of calendar years touched, because every span starts in 2001. For 367
        // days the span ends on 3 January 2002, which gives 2.
        const int years = first.addDays(c.days).year() - 2000;

        const auto marks = chart::DateAxisMarks(startOf(2001, 1, 1), c.days, 665, kMonths);
        int numbers = 0, initials = 0;
        // A text counts as a number when toInt parses it. It counts as a month initial when it is
        // exactly one letter. Both tallies add a bool to an int.
        for (const auto& t : textsAt(marks, 415)) {
            bool digits = false;
            t.text.toInt(&digits);
            numbers += digits;
            initials += t.text.size() == 1 && t.text[0].isLetter();
            // Only in the FirstsAndFifteenths band must each number be "1" or "15". In the AllDays
            // band any day number may appear.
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
            // This is the ceiling of years / 5. For 7320 days the span runs from 1 January 2001 to
            // 16 January 2021, so years is 21 and (21 + 4) / 5 gives 5 year labels.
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
    // A zero-day span yields one date and no lines. On a 665-wide axis the date sits at 292;
    // widening the axis to 670 moves it to 295.
    EXPECT_EQ(none.texts, (std::vector<chart::AxisText> { { "Mar 1, 2009", 292, 415 } }));
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(chart::DateAxisMarks(startOf(2009, 3, 1), 0, 670, kMonths).texts.at(0).x, 295);

    const auto one = chart::DateAxisMarks(startOf(2009, 3, 31), 1, 665, kMonths);
    // With one day the axis writes both ends in the mm/dd/yy form rather than the abbreviated form
    // used for a single date.
    EXPECT_EQ(one.texts, (std::vector<chart::AxisText> { { "03/31/09", 155, 415 }, { "04/01/09", 490, 415 } }));

    const auto nine = chart::DateAxisMarks(startOf(2009, 3, 1), 9, 665, kMonths);
    ASSERT_EQ(nine.texts.size(), 10u);
    // Nine days give ten dates. The first date starts at the axis's left end, 25, and the last
    // date starts at 625.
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
    // Twenty days give 21 ticks, one at each day boundary including both ends. Each tick runs from
    // 405 up to 400.
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(ticks[static_cast<size_t>(i)], (chart::AxisLine { 25 + 32 * i, 405, 25 + 32 * i, 400 }));
    const auto days = textsAt(marks, 415);
    // Day numbers sit left of their tick so that they are centred on it. One digit sits 3 pixels
    // left: "1" at 22 for the tick at 25, and "9" at 278 for the tick at 281. Two digits sit 6
    // pixels left: "10" at 307 for the tick at 313.
    EXPECT_EQ(find(days, 22), "1");
    EXPECT_EQ(find(days, 278), "9");
    EXPECT_EQ(find(days, 307), "10");
    EXPECT_EQ(find(days, 659), "21");
    // A single month fills the whole span row from 25 to 660, and its label carries a two-digit
    // year.
    EXPECT_EQ(linesAt(marks, 420), (std::vector<chart::AxisLine> { { 25, 420, 660, 420 } }));
    EXPECT_EQ(textsAt(marks, 430), (std::vector<chart::AxisText> { { "MAR/09", 328, 430 } }));

    // A day position of exactly one half goes up (256 days step 2.5 pixels: 1 April at 27.5),
    // while the month beginning there is taken down.
    const auto half = chart::DateAxisMarks(startOf(2009, 3, 31), 256, 665, kMonths);
    EXPECT_EQ(linesAt(half, 405).at(0), (chart::AxisLine { 28, 405, 28, 400 }));
    EXPECT_EQ(linesAt(half, 420).at(0), (chart::AxisLine { 25, 420, 22, 420 }));
    // April's span begins at 27 while its tick is at 28. This is the same 27.5 rounded the other
    // way.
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
    // Each case starts from a QDate converted through kit::Date, and the axis is always 665 wide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto marks = chart::DateAxisMarks(
            kit::Date::fromQDate(c.start)->TotalSeconds(), c.days, 665, kMonths);
        EXPECT_EQ(textsAt(marks, 430), c.labels);
        const auto spans = linesAt(marks, 420);
        ASSERT_FALSE(spans.empty());
        // Whatever the labels do at the ends, the spans begin at the axis's left end and close at
        // its right end.
        EXPECT_EQ(spans.front().x1, 25);
        EXPECT_EQ(spans.back().x2, 660);
    }
}

} // namespace

namespace printed {

// The printed chart's boxes: left end, right end and base line.
struct Box {
    // The pixel edges that xaxisprn draws between, and the y that its rows are offset from. Ticks
    // run from baseline + 5 to the baseline, day texts lie at baseline + 15, month spans at
    // baseline + 20, and month labels at baseline + 30.
    int left, right, baseline;
};
// Portrait and landscape have the same width, 495. Landscape is shifted 100 right and 50 down.
constexpr Box kPortrait { 60, 555, 375 };
constexpr Box kLandscape { 160, 655, 425 };

chart::AxisMarks marks(const Box& b, double start, int days)
{
    // Passes the box's edges and baseline straight through, with the same month names as the
    // screen axis.
    return chart::xaxisprn(start, days, b.left, b.right, b.baseline, kMonths);
}

// Collects the x of each text in order, so a row of dates can be compared as plain numbers.
std::vector<int> xs(const std::vector<chart::AxisText>& texts)
{
    std::vector<int> out;
    for (const auto& t : texts)
        out.push_back(t.x);
    return out;
}

TEST(PrintedDateAxis, ShortSpansPlaceTheirDatesFromTheBox)
{
    struct Case {
        const char* box;
        Box b;
        int days;
        std::vector<int> x; // the dates' left ends on the day row
    };
    // Because the two boxes differ only by a shift of 100, every landscape x is the portrait x
    // plus 100. For example, the single date sits at 267 in portrait and 367 in landscape. From
    // two days on, the first date starts at the box's left end.
    const Case cases[] = {
        { "portrait, no days: the one date", kPortrait, 0, { 267 } },
        { "landscape, no days", kLandscape, 0, { 367 } },
        { "portrait, one day", kPortrait, 1, { 190, 420 } },
        { "landscape, one day", kLandscape, 1, { 290, 520 } },
        { "portrait, two days", kPortrait, 2, { 60, 277, 515 } },
        { "landscape, two days", kLandscape, 2, { 160, 327, 615 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const auto m = marks(c.b, startOf(2008, 3, 15), c.days);
        EXPECT_EQ(xs(textsAt(m, c.b.baseline + 15)), c.x);
        EXPECT_EQ(m.texts.size(), c.x.size());
        EXPECT_TRUE(m.lines.empty());
    }
    // Nine days: the last position adds up to just below the right end.
    const auto nine = textsAt(marks(kPortrait, startOf(2008, 3, 15), 9), 390);
    ASSERT_EQ(nine.size(), 10u);
    EXPECT_EQ(nine.back().x, 514);
}

TEST(PrintedDateAxis, TenDaysTickEveryDayHalfwayGoingUp)
{
    const auto m = marks(kPortrait, startOf(2008, 3, 1), 10);
    std::vector<int> ticks;
    // Each tick on the portrait box runs from 380 down to the baseline, 375.
    for (const auto& l : linesAt(m, 380)) {
        EXPECT_EQ(l.y2, 375);
        ticks.push_back(l.x1);
    }
    // Ten days across 495 pixels step 49.5. Halves round up: 60 + 49.5 = 109.5 gives 110, then
    // 159, and 208.5 gives 209.
    EXPECT_EQ(ticks, (std::vector<int> { 60, 110, 159, 209, 258, 308, 357, 407, 456, 506, 555 }));
    // As on screen, one digit is written 3 pixels left of its tick (60 gives 57). Two digits are
    // written 6 pixels left ("10" at 500 for the tick at 506).
    EXPECT_EQ(find(textsAt(m, 390), 57), "1");
    EXPECT_EQ(find(textsAt(m, 390), 500), "10");
}

TEST(PrintedDateAxis, NinetyDaysOnPortrait)
{
    const auto m = marks(kPortrait, startOf(2008, 3, 15), 90);
    std::vector<std::pair<QString, int>> days;
    for (const auto& t : textsAt(m, 390))
        days.emplace_back(t.text, t.x);
    EXPECT_EQ(days,
        (std::vector<std::pair<QString, int>> {
            { "15", 57 }, { "1", 151 }, { "15", 228 }, { "1", 316 }, { "15", 393 }, { "1", 486 } }));
    EXPECT_EQ(linesAt(m, 380).size(), 91u) << "a tick under every day";
    // Each month span stops 5 pixels before the next month's start, for example 148 before 153.
    // The last span also ends 5 short of the right end, at 550.
    EXPECT_EQ(linesAt(m, 395),
        (std::vector<chart::AxisLine> {
            { 60, 395, 148, 395 }, { 153, 395, 313, 395 }, { 318, 395, 484, 395 }, { 489, 395, 550, 395 } }));
    EXPECT_EQ(textsAt(m, 405),
        (std::vector<chart::AxisText> {
            { "MAR/08", 89, 405 }, { "APR/08", 218, 405 }, { "MAY/08", 386, 405 }, { "JUN/08", 505, 405 } }));
    // The 1st of April lies at 153.5: its tick at 154, its month from 153.
    EXPECT_EQ(find(textsAt(m, 390), 151), "1");
    bool tick154 = false;
    for (const auto& l : linesAt(m, 380))
        tick154 = tick154 || l.x1 == 154;
    EXPECT_TRUE(tick154);
}

TEST(PrintedDateAxis, LastMonthNearTheRightEnd)
{
    // From 3 February 2009: April begins 57 days on, near the end of a 60-day span.
    struct Case {
        const char* name;
        Box b;
        int days;
        std::vector<chart::AxisText> labels;
    };
    const Case cases[] = {
        { "portrait: a last month within 30 pixels of the end has no label", kPortrait, 60,
            { { "FEB/09", 150, 405 }, { "MAR/09", 385, 405 } } },
        { "portrait: 40 pixels are room enough", kPortrait, 62,
            { { "FEB/09", 146, 405 }, { "MAR/09", 374, 405 }, { "APR/09", 518, 405 } } },
        { "landscape: a last month from x 630 shows its name at its start", kLandscape, 60,
            { { "FEB/09", 250, 455 }, { "MAR/09", 485, 455 }, { "APR", 630, 455 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Month labels are read from the row at baseline + 30: 405 in portrait and 455 in
        // landscape.
        EXPECT_EQ(textsAt(marks(c.b, startOf(2009, 2, 3), c.days), c.b.baseline + 30), c.labels);
    }
}

TEST(PrintedDateAxis, FourHundredDaysOnLandscape)
{
    const auto m = marks(kLandscape, startOf(2007, 12, 1), 400);
    // The year spans lie on baseline + 20. Between years there is a 5-pixel gap, as between
    // months. The last span is expected to run from 651 back to 650.
    EXPECT_EQ(linesAt(m, 445),
        (std::vector<chart::AxisLine> {
            { 160, 445, 193, 445 }, { 198, 445, 646, 445 }, { 651, 445, 650, 445 } }));
    EXPECT_EQ(textsAt(m, 455),
        (std::vector<chart::AxisText> { { "2007", 162, 455 }, { "2008", 407, 455 }, { "2009", 636, 455 } }));
    // Over 400 days the months appear as initials at baseline + 15, not as labelled spans.
    const auto initials = textsAt(m, 440);
    ASSERT_EQ(initials.size(), 13u) << "December 2007 to December 2008; none for January 2009 at 651";
    EXPECT_EQ(initials.front(), (chart::AxisText { "D", 177, 440 }));
    EXPECT_EQ(initials[1], (chart::AxisText { "J", 215, 440 }));
    EXPECT_EQ(initials.back(), (chart::AxisText { "D", 629, 440 }));
    std::vector<int> ticks;
    // One tick per month start from December 2007 to January 2009 gives 14. Each tick is read from
    // its starting y, baseline + 5.
    for (const auto& l : linesAt(m, 430))
        ticks.push_back(l.x1);
    ASSERT_EQ(ticks.size(), 14u);
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 4), (std::vector<int> { 160, 198, 237, 273 }));
    EXPECT_EQ(ticks.back(), 651);
    // Printed again: the same marks.
    const auto again = marks(kLandscape, startOf(2007, 12, 1), 400);
    EXPECT_EQ(again.texts, m.texts);
    EXPECT_EQ(again.lines, m.lines);
}

} // namespace printed
