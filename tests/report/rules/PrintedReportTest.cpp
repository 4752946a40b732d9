// The text report on paper: pages, their headers and numbers, banding per page, rows that overflow
// a page, the row's columns and marks, and the header.
#include "report/rules/PrintedReport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using report::ReportRow;
using report::ReportRows;

const QColor kBlack(0, 0, 0);
const QColor kGrey(0xD3, 0xD3, 0xD3);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xED, 0xD8, 0x2A);

// A page of fixed measures that records what is drawn on which page: every character is 6 points
// wide (7 in bold), lines are 14 points apart, the printable area is 600 x 780.
class RecordedPages : public report::PageSink {
public:
    struct Text {
        QString text;
        double x, y;
        bool bold;
        QColor colour;
    };
    struct Fill {
        QRect r;
        QColor colour; // white: cleared
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<Fill> fills;
        QStringList pictures; // "name@x,y"
    };
    std::vector<Page> pages;

    QSizeF pageSize() const override { return QSizeF(600, 780); }
    double textWidth(const QString& t, bool bold) const override { return t.size() * (bold ? 7.0 : 6.0); }
    int lineHeight(bool) const override { return 14; }
    void text(const QString& t, double x, double y, bool bold, const QColor& colour) override
    {
        page().texts.push_back({ t, x, y, bold, colour });
    }
    void fillRect(const QRect& r, const QColor& colour) override { page().fills.push_back({ r, colour }); }
    void clearRect(const QRect& r) override { page().fills.push_back({ r, Qt::white }); }
    void picture(const QString& name, int x, int y) override
    {
        page().pictures << QStringLiteral("%1@%2,%3").arg(name).arg(x).arg(y);
    }
    void nextPage() override { pending_ = true; }

    // The texts of a page at a baseline, left to right as drawn.
    QStringList at(std::size_t page, double y) const
    {
        QStringList out;
        for (const Text& t : pages.at(page).texts)
            if (t.y == y) out << t.text;
        return out;
    }
    const Text* find(std::size_t page, const QString& text) const
    {
        for (const Text& t : pages.at(page).texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    // The tops of the grey bands of rows (below the column titles' band).
    std::vector<int> bandTops(std::size_t page) const
    {
        std::vector<int> out;
        for (const Fill& f : pages.at(page).fills)
            if (f.colour == kGrey && f.r.top() > 115) out.push_back(f.r.top());
        return out;
    }
    // The page number at the foot of a page; empty when it has none.
    QString number(std::size_t page) const
    {
        const QStringList t = at(page, 780 - 15);
        return t.isEmpty() ? QString() : t.join(QLatin1Char('|'));
    }

private:
    Page& page()
    {
        // A page is begun by the first drawing after a page end, as on a printer.
        if (pages.empty() || pending_) pages.emplace_back();
        pending_ = false;
        return pages.back();
    }
    bool pending_ = false;
};

const QStringList kSquares = { "", "\u25A0", "\u25A0\u25A0", "\u25A0\u25A0\u25A0", "\u25A0\u25A0\u25A0\u25A0",
    "\u25A0\u25A0\u25A0\u25A0\u25A0" };

ReportRow row(const QString& caption, const QString& note = QString(), int level = 0)
{
    ReportRow r;
    r.level = level;
    r.name
        = (level == 0 ? QStringLiteral("  ") : QStringLiteral("\u25CF   ")) + QStringLiteral("1 ") + caption;
    r.caption = caption;
    r.due = QStringLiteral("03/11/24");
    r.start = QStringLiteral("03/01/24");
    r.percent = QStringLiteral("   50");
    r.finish = QStringLiteral("03/20/24");
    r.note = note;
    return r;
}

ReportRows rowsOf(int n, const QString& note = QString())
{
    ReportRows rows { row(QStringLiteral("Launch")) };
    for (int i = 1; i <= n; ++i)
        rows << row(QStringLiteral("Task %1").arg(i), note);
    return rows;
}

int print(RecordedPages& pages, const ReportRows& rows, bool notes = false, std::vector<int> codes = {})
{
    codes.resize(static_cast<std::size_t>(rows.size()), 0);
    return report::PrintReport(pages, rows, codes, notes, kSquares);
}

TEST(PrintedReport, PagesForTheNumberOfRows)
{
    struct Case {
        int rows;
        std::size_t pages;
        QStringList numbers;
        double lastRowBaseline;
    };
    const Case cases[] = {
        { 0, 0, {}, 0 },
        // Thirty one-line rows fill page 1 down to position 36; no second, blank, sheet.
        { 30, 1, { "1" }, 730 },
        // The thirty-first goes to the top of page 2, under its own header.
        { 31, 2, { "1", "2" }, 150 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        RecordedPages pages;
        EXPECT_EQ(print(pages, rowsOf(c.rows)), static_cast<int>(c.numbers.size()));
        ASSERT_EQ(pages.pages.size(), c.pages);
        if (c.pages == 0) continue;
        for (std::size_t p = 0; p < c.pages; ++p) {
            EXPECT_EQ(pages.number(p), c.numbers[static_cast<qsizetype>(p)]);
            EXPECT_EQ(pages.at(p, 30), QStringList { "Project Name: Launch" });
            // The number starts at the middle of the page.
            EXPECT_EQ(pages.find(p, c.numbers[static_cast<qsizetype>(p)])->x, 300);
        }
        const QString last = QStringLiteral("  1 Task %1").arg(c.rows);
        ASSERT_NE(pages.find(c.pages - 1, last), nullptr);
        EXPECT_EQ(pages.find(c.pages - 1, last)->y, c.lastRowBaseline);
    }
}

TEST(PrintedReport, ShadingRestartsOnEachPage)
{
    RecordedPages pages;
    print(pages, rowsOf(33));
    ASSERT_EQ(pages.pages.size(), 2u);
    // Every second row of a page, from the page's second row on: positions 8, 10, ... 36.
    std::vector<int> page1;
    for (int p = 8; p <= 36; p += 2)
        page1.push_back(20 * p - 5);
    EXPECT_EQ(pages.bandTops(0), page1);
    // Rows 31 to 33 on page 2: the first unshaded again.
    EXPECT_EQ(pages.bandTops(1), std::vector<int> { 20 * 8 - 5 });
}

TEST(PrintedReport, ARowWhoseNoteOverflowsMovesWholeToTheNextPage)
{
    // Nine rows with one-line notes count 27 lines; the tenth's three-line note does not fit.
    ReportRows rows = rowsOf(9, QStringLiteral("Call Ann"));
    rows << row(QStringLiteral("Tenth"), QStringLiteral("one\rtwo\rthree"));
    rows << row(QStringLiteral("Eleventh"));
    RecordedPages pages;
    print(pages, rows, true);
    ASSERT_EQ(pages.pages.size(), 2u);

    // Drawn on page 1 at position 25, then erased from its band's top down over its note.
    const auto& fills = pages.pages[0].fills;
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().colour, QColor(Qt::white));
    EXPECT_EQ(fills.back().r, QRect(5, 495, 670, 80));
    EXPECT_EQ(pages.number(0), "1");

    // Page 2: the header at once, the row with its note from position 7, then the next row.
    EXPECT_EQ(pages.at(1, 30), QStringList { "Project Name: Launch" });
    EXPECT_EQ(pages.find(1, "  1 Tenth")->y, 150);
    EXPECT_EQ(pages.at(1, 150).mid(1, 2), (QStringList { "03/11/24", "03/01/24" }));
    EXPECT_EQ(pages.find(1, "* Note: one")->y, 170);
    // A three-line note takes its position and two more.
    EXPECT_EQ(pages.find(1, "  1 Eleventh")->y, 20 * 11 + 10);
    EXPECT_EQ(pages.number(1), "2");
}

TEST(PrintedReport, ARowTooLongForAFreshPageStaysWholeOnIt)
{
    // A note of forty lines overflows any page: moved once, then printed with its dates, and
    // the following row starts the page after.
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    ReportRows rows = rowsOf(1);
    rows << row(QStringLiteral("Long"), lines.join(QChar(13)));
    rows << row(QStringLiteral("After"));
    RecordedPages pages;
    print(pages, rows, true);
    ASSERT_EQ(pages.pages.size(), 3u);
    // Drawn on page 1 first, then erased.
    EXPECT_EQ(pages.find(0, "  1 Long")->y, 170);
    EXPECT_EQ(pages.pages[0].fills.back().colour, QColor(Qt::white));
    EXPECT_EQ(pages.pages[0].fills.back().r.top(), 155);
    EXPECT_EQ(pages.find(1, "  1 Long")->y, 150);
    EXPECT_EQ(pages.at(1, 150),
        (QStringList { "  1 Long", "03/11/24", "03/01/24", "   50%", "\u25A1\u25A1\u25A1\u25A1\u25A1",
            "\u25A0\u25A0", "03/20/24" }));
    EXPECT_NE(pages.find(1, "line 40"), nullptr) << "the text beyond the page is cut by the printer";
    EXPECT_EQ(pages.find(2, "  1 After")->y, 150);
    EXPECT_EQ(pages.number(2), "3");
}

TEST(PrintedReport, AWrappedCaptionTakesTwoPositions)
{
    // 15 + 7 x 34 = 253: a top-level caption of 30 characters (with its marker and ordinal) wraps.
    ReportRows rows = rowsOf(0);
    rows << row(QStringLiteral("A caption far too wide to stay on one line"));
    rows << row(QStringLiteral("Next"));
    RecordedPages pages;
    print(pages, rows);
    const QStringList first = pages.at(0, 150);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.front().startsWith("  1 A caption")) << first.front().toStdString();
    EXPECT_EQ(pages.find(0, first.front())->x, 23);
    // Its second line 14 points lower, standing the indent less 10 to the left.
    const QStringList second = pages.at(0, 164);
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(QStringLiteral("  1 A caption far too wide to stay on one line").endsWith(second.front()));
    EXPECT_EQ(pages.find(0, second.front())->x, 18);
    EXPECT_EQ(pages.find(0, "  1 Next")->y, 190);
}

TEST(PrintedReport, RowColumnsMarksAndColours)
{
    struct Case {
        const char* what;
        ReportRow row;
        int code;
        QString mark; // the status mark's picture
        QColor dueColour;
        bool dueBold;
        std::optional<QRect> bar;
        QStringList line; // the texts at the row's baseline
    };
    ReportRow none = row(QStringLiteral("No progress"));
    none.percent = QStringLiteral("    0");
    ReportRow undated = row(QStringLiteral("Undated"));
    undated.due = report::kNoDate;
    ReportRow sub = row(QStringLiteral("Sub"), QString(), 1);
    ReportRow full = row(QStringLiteral("Done"));
    full.percent = QStringLiteral("  100");
    const QString hollow = QStringLiteral("\u25A1\u25A1\u25A1\u25A1\u25A1");
    const std::vector<Case> cases = {
        { "no progress: hollow squares, no finish date", none, 0, {}, kBlack, false, {},
            { "  1 No progress", "03/11/24", "03/01/24", "    0%", hollow } },
        { "overdue: red bold due date", row("Late"), 1, "redmark@20,143", kRed, true, {},
            { "  1 Late", "03/11/24", "03/01/24", "   50%", hollow, kSquares[2], "03/20/24" } },
        { "yellow: bar behind the due date, due date bold black", row("Soon"), 2, "yellowmark@20,143", kBlack,
            true, QRect(257, 142, 56, 10), {} },
        { "yellow without a due date: bar behind the start date", undated, 2, "yellowmark@20,143", kBlack,
            true, QRect(343, 142, 56, 10), {} },
        { "done: green mark, plain due date", full, 5, "greenmark@20,143", kBlack, false, {},
            { "  1 Done", "03/11/24", "03/01/24", "  100%", hollow, kSquares[5], "03/20/24" } },
        { "a sub-task's mark stands further in", sub, 1, "redmark@28,143", kRed, true, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRows rows = rowsOf(0);
        rows << c.row;
        RecordedPages pages;
        print(pages, rows, false, { 0, c.code });
        ASSERT_EQ(pages.pages.size(), 1u);
        const auto& page = pages.pages[0];
        if (!c.mark.isEmpty()) {
            EXPECT_TRUE(page.pictures.contains(c.mark)) << page.pictures.join(' ').toStdString();
        }
        const auto* due = pages.find(0, c.row.due);
        ASSERT_NE(due, nullptr);
        EXPECT_EQ(due->x, 262);
        EXPECT_EQ(due->colour, c.dueColour);
        EXPECT_EQ(due->bold, c.dueBold);
        EXPECT_FALSE(pages.find(0, c.row.start)->bold);
        if (c.bar) {
            bool found = false;
            for (const auto& f : page.fills)
                found = found || (f.r == *c.bar && f.colour == kYellow);
            EXPECT_TRUE(found);
        }
        if (!c.line.isEmpty()) {
            EXPECT_EQ(pages.at(0, 150), c.line);
        }
    }

    // The marker decides the blank mark and where the caption starts.
    struct Marker {
        QString name;
        int level;
        QString picture;
        int captionX;
    };
    const Marker markers[] = {
        { "\u25BC1 Parent", 0, {}, 16 },
        { "\u25CF\u25BC1 Sub-parent", 1, {}, 19 },
        { "\u25CF   1 Sub", 1, "blankmark@28,143", 19 },
        { "  1 Top", 0, "blankmark@20,143", 23 },
    };
    for (const Marker& m : markers) {
        SCOPED_TRACE(m.name.toStdString());
        ReportRows rows = rowsOf(0);
        ReportRow r = row("x", QString(), m.level);
        r.name = m.name;
        rows << r;
        RecordedPages pages;
        print(pages, rows);
        const QStringList blank = pages.pages[0].pictures.filter("blankmark");
        EXPECT_EQ(blank, m.picture.isEmpty() ? QStringList() : QStringList { m.picture });
        EXPECT_EQ(pages.find(0, m.name)->x, m.captionX);
        EXPECT_TRUE(pages.find(0, m.name)->bold);
    }
}

TEST(PrintedReport, HeaderOnEveryPage)
{
    ReportRows rows = rowsOf(31);
    rows[0].percent = QStringLiteral("    0");
    rows[0].due = QStringLiteral("04/30/24");
    RecordedPages pages;
    print(pages, rows);
    ASSERT_EQ(pages.pages.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages.find(p, "Project Name: Launch")->bold);
        EXPECT_EQ(pages.at(p, 45), QStringList { "Due Date:    04/30/24" });
        EXPECT_EQ(pages.at(p, 60), QStringList { "Start Date:   03/01/24" });
        // No progress: hollow squares only, and the finish date all the same.
        EXPECT_EQ(pages.at(p, 75),
            (QStringList {
                QStringLiteral("Status:         ") + "    0%", "\u25A1\u25A1\u25A1\u25A1\u25A1" }));
        EXPECT_EQ(pages.find(p, "\u25A1\u25A1\u25A1\u25A1\u25A1")->x, 150);
        EXPECT_EQ(pages.at(p, 90), QStringList { "Finish Date: 03/20/24" });
        const auto* titles = pages.find(p, report::PrintedColumnTitles());
        ASSERT_NE(titles, nullptr);
        EXPECT_TRUE(titles->bold);
        EXPECT_EQ(titles->x, 60);
        EXPECT_EQ(titles->y, 130);
    }
    EXPECT_EQ(report::PrintedColumnTitles().size(), 117);
    EXPECT_TRUE(
        report::PrintedColumnTitles().endsWith(QStringLiteral("Status") + QString(15, ' ') + "Finish Date"));

    // Squares of a header with progress: green over the hollow ones, no red.
    rows[0].percent = QStringLiteral("   45");
    RecordedPages green;
    print(green, rows);
    const auto* filled = green.find(0, kSquares[2]);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->colour, kGreen);
    EXPECT_EQ(filled->x, 150);
}

} // namespace
