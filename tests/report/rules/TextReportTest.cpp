// The text report picture: header, column titles, rows on 20-pixel positions with banding, marks,
// status squares, notes, the focus filter and the scroll range.
#include "report/rules/TextReport.h"
#include "kit/rules/Picture.h"
#include "report/rules/ReportRows.h"
#include "support/rules/ModelTree.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using statustest::NodeFields;

NodeFields fields(int pct, std::optional<int> due = {}, std::optional<int> start = {}, std::optional<int> finish = {})
{
    NodeFields s;
    s.pct = pct;
    s.due = due;
    s.start = start;
    s.finish = finish;
    return s;
}

const QColor kBand(0xD3, 0xD3, 0xD3);
const QString kFive = QStringLiteral("\u25A0\u25A0\u25A0\u25A0\u25A0");
const QString kHollow = QStringLiteral("\u25A1\u25A1\u25A1\u25A1\u25A1");

class TextReportTest : public statustest::ModelTest {
protected:
    std::vector<kit::TextDraw> texts;
    std::optional<kit::Picture> picture;
    report::TextReport report;

    void SetUp() override
    {
        ModelTest::SetUp();
        project()->Text = QStringLiteral("Launch");
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& t) { texts.push_back(t); });
    }
    void TearDown() override
    {
        kit::Graphics::setTextRecorder(nullptr);
        ModelTest::TearDown();
    }

    report::TextReportLayout paint(report::ReportFocusFilter filter = {}, bool notes = false)
    {
        canvas->FillReportS();
        picture.emplace(670, 25 * canvas->RepLineTotal + 500);
        QImage white(picture->Width(), picture->Height(), QImage::Format_RGB32);
        white.fill(Qt::white);
        picture.emplace(white);
        texts.clear();
        const report::TextReportLayout layout
            = report.FillrBuffer(picture->graphics(), *canvas, filter, notes);
        qmtest::keep(picture->image());
        return layout;
    }

    // The drawings of a text (the last one when it was drawn again).
    std::vector<kit::TextDraw> drawn(const QString& text) const
    {
        std::vector<kit::TextDraw> out;
        for (const kit::TextDraw& t : texts)
            if (t.text == text) out.push_back(t);
        return out;
    }
    kit::TextDraw only(const QString& text) const
    {
        const auto all = drawn(text);
        EXPECT_EQ(all.size(), 1u) << text.toStdString();
        return all.empty() ? kit::TextDraw {} : all.front();
    }
    // Drawings at a baseline.
    std::vector<kit::TextDraw> onBaseline(int y) const
    {
        std::vector<kit::TextDraw> out;
        for (const kit::TextDraw& t : texts)
            if (t.y == y) out.push_back(t);
        return out;
    }
    QColor pixel(int x, int y) const { return picture->image().pixelColor(x, y); }
    bool banded(int position) const { return pixel(7, 20 * position - 4) == kBand; }
};

TEST_F(TextReportTest, HeaderTitlesAndRowsOnTheirPositions)
{
    project()->dateD = statustest::day(18);
    project()->PDone = 50;
    project()->dateF = statustest::day(1);
    const DragPicPtr a = add(top(), QStringLiteral("A"), fields(100, -2, {}, -10));
    a->statuscode = 5;
    const DragPicPtr b = add(top(), QStringLiteral("B"), fields(50));
    const LevelPtr bl = sub(b);
    const DragPicPtr b1 = add(bl, QStringLiteral("B1"), fields(100, 2, {}, -8));
    b1->statuscode = 5;
    const DragPicPtr b2 = add(bl, QStringLiteral("B2"), fields(0, 8, {}, 9));
    b2->statuscode = 1;
    const report::TextReportLayout layout = paint();

    const kit::TextDraw name = only(QStringLiteral("Project Name: Launch"));
    EXPECT_TRUE(name.bold);
    EXPECT_EQ(name.font, QStringLiteral("Arial"));
    EXPECT_EQ(name.size, 14);
    EXPECT_EQ(std::make_pair(name.x, name.y), std::make_pair(15.0, 30.0));
    EXPECT_EQ(only(QStringLiteral("Due Date:    03/31/24")).y, 45);
    EXPECT_EQ(only(QStringLiteral("Start Date:   ") + report::kNoDate).y, 60);
    EXPECT_EQ(only(QStringLiteral("Status:           50%")).y, 75);
    EXPECT_EQ(only(QStringLiteral("Finish Date: 03/14/24")).y, 90);
    const auto isTitles
        = [](const kit::TextDraw& t) { return t.text.startsWith(QStringLiteral("   Task Name ")); };
    const auto titlesAt = std::find_if(texts.begin(), texts.end(), isTitles);
    ASSERT_NE(titlesAt, texts.end());
    const kit::TextDraw titles = *titlesAt;
    EXPECT_TRUE(titles.bold);
    EXPECT_EQ(std::make_pair(titles.x, titles.y), std::make_pair(60.0, 130.0));
    EXPECT_EQ(titles.text.size(), 3 + 9 + 37 + 8 + 8 + 10 + 10 + 6 + 11 + 11);
    EXPECT_TRUE(banded(6));

    // A at position 7 (top-level leaf: mark at 15, caption at 18), B at 8 (caption at 11, no mark),
    // B1 at 9 (mark at 26, caption at 14), B2 at 10.
    const kit::TextDraw captionA = only(QStringLiteral("  1 A"));
    EXPECT_EQ(std::make_pair(captionA.x, captionA.y), std::make_pair(18.0, 150.0));
    EXPECT_TRUE(captionA.bold);
    EXPECT_EQ(only(QStringLiteral("\u25BC2 B")).x, 11);
    const kit::TextDraw captionB1 = only(QStringLiteral("\u25CF   1 B1"));
    EXPECT_EQ(std::make_pair(captionB1.x, captionB1.y), std::make_pair(14.0, 190.0));
    EXPECT_EQ(pixel(15 + 3, 140 + 3 + 3), QColor(0x2E, 0xB8, 0x3C)); // A's green mark over the blank
    EXPECT_EQ(pixel(26 + 3, 180 + 3 + 3), QColor(0x2E, 0xB8, 0x3C));
    EXPECT_EQ(pixel(11 + 3, 160 + 3 + 3), kBand); // no mark for a task with sub-tasks
    EXPECT_FALSE(banded(7));
    EXPECT_TRUE(banded(8));
    EXPECT_FALSE(banded(9));
    EXPECT_TRUE(banded(10));

    // B2 is red at 0 %: due date bold red, start plain, hollow squares and no finish date.
    const auto b2Line = onBaseline(210);
    ASSERT_FALSE(b2Line.empty());
    for (const kit::TextDraw& t : b2Line) {
        if (t.x == 300) {
            EXPECT_EQ(t.text, QStringLiteral("03/21/24"));
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.colour, QColor(255, 0, 0));
        }
        if (t.x == 400) {
            EXPECT_FALSE(t.bold || t.colour != QColor(0, 0, 0));
        }
        if (t.x == 546) {
            EXPECT_EQ(t.text, kHollow);
        }
        EXPECT_NE(t.x, 600) << "a task without progress shows no finish date";
    }
    EXPECT_EQ(layout.lastPosition, 10);
    EXPECT_EQ(layout.scrollMaximum, 0);
    EXPECT_FALSE(layout.longReport);
}

TEST_F(TextReportTest, StatusSquares)
{
    const struct {
        const char* text;
        int n;
    } cases[] = { { "    1", 1 }, { "  19", 1 }, { "  20", 1 }, { "  39", 1 }, { "  40", 2 }, { "  99", 4 },
        { "100", 5 }, { "150", 5 }, { "    0", 0 }, { "    -5", 0 }, { "", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(report::StatusSquareCount(QLatin1String(c.text)), c.n) << c.text;

    // Green squares over five red ones; hollow black squares for no progress.
    report.InitSb();
    kit::Picture pic(120, 30);
    texts.clear();
    report.DrawStatusSquares(pic.graphics(), QStringLiteral("  40"), 10, 20);
    report.DrawStatusSquares(pic.graphics(), QStringLiteral("    0"), 10, 20);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::make_pair(texts[0].text, texts[0].colour), std::make_pair(kFive, QColor(255, 0, 0)));
    EXPECT_EQ(
        std::make_pair(texts[1].text, texts[1].colour), std::make_pair(kFive.left(2), QColor(0, 255, 0)));
    EXPECT_EQ(std::make_pair(texts[2].text, texts[2].colour), std::make_pair(kHollow, QColor(0, 0, 0)));
    EXPECT_EQ(report.stm.size(), 13);
    EXPECT_EQ(report.stm[0] + report.stm[11] + report.stm[12], QStringLiteral("JANDEC"));
}

TEST_F(TextReportTest, YellowTaskHighlightsItsDueOrStartColumn)
{
    add(top(), QStringLiteral("Due"), fields(10, 3))->statuscode = 2;
    add(top(), QStringLiteral("NoDue"), fields(10, {}, -3))->statuscode = 2;
    paint();
    // The 56 x 10 bar shows between and around the date's glyphs.
    const auto yellowIn = [this](int x, int y) {
        int n = 0;
        for (int i = 0; i < 56; ++i)
            for (int j = 0; j < 10; ++j)
                n += pixel(x + i, y + j) == QColor(0xED, 0xD8, 0x2A);
        return n;
    };
    EXPECT_GT(yellowIn(300, 140), 150);
    EXPECT_GT(yellowIn(400, 160), 150);
    EXPECT_EQ(yellowIn(400, 140), 0);
    EXPECT_EQ(yellowIn(300, 160), 0);
}

TEST_F(TextReportTest, FocusFilterNarrowsRowsAndBandingFollowsDrawnRows)
{
    const DragPicPtr a = add(top(), QStringLiteral("A"));
    const DragPicPtr b = add(top(), QStringLiteral("B"));
    const LevelPtr bl = sub(b);
    add(bl, QStringLiteral("B1"));
    add(bl, QStringLiteral("B2"));
    goDown(b);

    // Focus zone filter with no task in the zone: header and titles only.
    report::TextReportLayout layout = paint({ true, 0 });
    EXPECT_EQ(only(QStringLiteral("Project Name: Launch (Focus)")).y, 30);
    EXPECT_TRUE(onBaseline(150).empty());
    EXPECT_EQ(layout.lastPosition, 0);
    EXPECT_EQ(layout.scrollMaximum, 0);
    EXPECT_FALSE(layout.longReport);

    // Level-shown filter: B1 and B2 only, the second of them banded.
    layout = paint({ true, 1 });
    EXPECT_EQ(only(QStringLiteral("Project Name: Launch (B)")).y, 30);
    EXPECT_EQ(only(QStringLiteral("\u25CF   1 B1")).y, 150);
    EXPECT_EQ(only(QStringLiteral("\u25CF   2 B2")).y, 170);
    EXPECT_TRUE(drawn(QStringLiteral("  1 A")).empty());
    EXPECT_FALSE(banded(7));
    EXPECT_TRUE(banded(8));

    // Focus filter with A in the zone.
    a->Fernlock = true;
    paint({ true, 0 });
    EXPECT_EQ(only(QStringLiteral("  1 A")).y, 150);
    EXPECT_TRUE(drawn(QStringLiteral("\u25CF   1 B1")).empty());
}

TEST_F(TextReportTest, NotesTakePositionsOnlyWhenShown)
{
    add(top(), QStringLiteral("A"))->Notes = QStringLiteral("first\rsecond\rthird");
    add(top(), QStringLiteral("B"))->Notes = QStringLiteral("one line");
    add(top(), QStringLiteral("C"));

    paint({}, false);
    EXPECT_EQ(only(QStringLiteral("  3 C")).y, 190);
    for (const kit::TextDraw& t : texts)
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("* Note:")));

    // A at 7, its note at 8 with two further positions (four lines with the row's line end: e = 2);
    // B at 11 (banded), its note at 12 (a note line and the empty line of the line end);
    // C at 13.
    const report::TextReportLayout layout = paint({}, true);
    const kit::TextDraw noteA = only(QStringLiteral("* Note: first"));
    EXPECT_EQ(std::make_pair(noteA.x, noteA.y), std::make_pair(300.0, 170.0));
    EXPECT_FALSE(noteA.bold);
    EXPECT_EQ(only(QStringLiteral("  2 B")).y, 230);
    EXPECT_TRUE(banded(11));
    EXPECT_TRUE(banded(12)); // the note's position takes the row's band
    EXPECT_EQ(drawn(QStringLiteral("* Note: one line")).size(), 1u);
    EXPECT_EQ(drawn(QStringLiteral("* Note: one line")).front().y, 250);
    EXPECT_EQ(only(QStringLiteral("  3 C")).y, 270);
    EXPECT_EQ(layout.lastPosition, 13);
}

TEST_F(TextReportTest, LongCaptionWrapsOverTwoPositions)
{
    add(top(), QStringLiteral("A caption long enough to run past the due date column of the report"));
    add(top(), QStringLiteral("Next"));
    paint();
    EXPECT_EQ(only(QStringLiteral("  2 Next")).y, 190);
    // The lines after the first start where the first did, one text height lower.
    bool continued = false;
    for (const kit::TextDraw& t : texts)
        if (t.y > 150 && t.y < 190 && t.bold) continued = continued || t.x == 18;
    EXPECT_TRUE(continued);
}

// A wrapped caption's lines are counted before its row is drawn, short captions too: the band of a
// banded row's note goes under the caption's last line, on the note's own position.
TEST_F(TextReportTest, ABandedNoteUnderAShortWrappedCaption)
{
    add(top(), QStringLiteral("A"));
    const QString caption = QStringLiteral("Clean out the garage and sort every tool on the shelves");
    ASSERT_LE(caption.size() + 4, 64) << "short enough to be counted only when drawn";
    add(top(), caption)->Notes = QStringLiteral("Call Ann");
    add(top(), QStringLiteral("C"));
    paint({}, true);
    // A at 7; B banded at 8 and 9, its note at 10 in its band; C at 11.
    EXPECT_EQ(only(QStringLiteral("* Note: Call Ann")).y, 210);
    EXPECT_EQ(only(QStringLiteral("  3 C")).y, 230);
    const std::pair<int, bool> bands[]
        = { { 7, false }, { 8, true }, { 9, true }, { 10, true }, { 11, false } };
    for (const auto& [position, band] : bands)
        EXPECT_EQ(banded(position), band) << "position " << position;
}

TEST_F(TextReportTest, ScrollBarFromFifteenPositions)
{
    const struct {
        int rows;
        int maximum;
        bool longReport;
    } cases[] = { { 14, 5, false }, { 15, 6, true }, { 40, 31, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        top()->resize(1);
        for (int i = 0; i < c.rows; ++i)
            add(top(), QStringLiteral("T%1").arg(i));
        const report::TextReportLayout layout = paint();
        EXPECT_EQ(layout.lastPosition, c.rows + 6);
        EXPECT_EQ(layout.scrollMaximum, c.maximum);
        EXPECT_EQ(layout.longReport, c.longReport);
    }
}

} // namespace

// A window onto the report keeps its painter while the filter, the notes and the scroll position
// change over the same rows; every painting must be the one a fresh painter makes there.
TEST_F(TextReportTest, KeptPainterPaintsAsAFreshOneAfterEveryChange)
{
    add(top(), QStringLiteral("A"))->Notes = QStringLiteral("first\nsecond\nthird");
    const DragPicPtr b = add(top(), QStringLiteral("B"));
    const LevelPtr bl = sub(b);
    add(bl, QStringLiteral("B1"))->Notes = QStringLiteral("one line");
    add(bl, QStringLiteral("B2 with a caption long enough to run past the due date column"))->Fernlock = true;
    add(bl, QStringLiteral("B3"));
    for (int i = 0; i < 12; ++i)
        add(top(), QStringLiteral("T%1").arg(i))->Fernlock = i % 3 == 0;
    goDown(b);
    canvas->FillReportS();
    const report::ReportSource rows = report::ReportSource::of(*canvas);

    const auto window = [&](report::TextReport& painter, const report::ReportFocusFilter& filter, bool notes,
                            int top) {
        kit::Picture shown(670, 120);
        shown.graphics().ForeColor = Qt::white;
        shown.graphics().FillRect(0, 0, 670, 120);
        shown.graphics().SetOrigin(0, -top);
        const report::TextReportLayout layout = painter.FillrBuffer(shown.graphics(), rows, filter, notes);
        return std::make_pair(shown.image().copy(), layout.scrollMaximum);
    };
    const struct {
        report::ReportFocusFilter filter;
        bool notes;
        int top; // the report's line at the window's top, in pixels
    } steps[] = {
        { {}, false, 0 },
        { {}, false, 230 }, // past the long caption
        { {}, true, 130 }, // the notes shown: every row below A moves down
        { { true, 0 }, true, 130 }, // the focus zone: B2 and every third T
        { { true, 1 }, true, 100 }, // the level shown: B1 to B3
        { { true, 1 }, false, 100 },
        { {}, true, 400 }, // the last rows with the notes again
        { {}, false, 400 },
    };
    report::TextReport kept;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "filter " << s.filter.on << "/" << s.filter.code << " notes "
                                        << s.notes << " top " << s.top);
        report::TextReport fresh;
        const auto expected = window(fresh, s.filter, s.notes, s.top);
        const auto got = window(kept, s.filter, s.notes, s.top);
        EXPECT_EQ(got.second, expected.second);
        EXPECT_TRUE(got.first == expected.first);
    }
}

// A caption with line ends runs many lines below its row: a window whose top lies among those
// lines, the row above it, still shows them. Every window onto the report, scrolled down and
// back up or fresh, holds the pixels the whole report's picture holds there.
TEST_F(TextReportTest, WindowsShowWhatTheWholeReportShows)
{
    const QString lines = QStringLiteral("\none\ntwo\nthree\nfour\nfive\nsix");
    for (int i = 0; i < 5; ++i)
        add(top(), QStringLiteral("T%1").arg(i));
    add(top(), QStringLiteral("Short") + lines);
    const DragPicPtr owner = add(top(), QStringLiteral("Owner"));
    add(sub(owner), QStringLiteral("A caption long enough to be counted as soon as it is measured") + lines);
    add(top(), QStringLiteral("A caption long enough to run past the due date column of the report"));
    for (int i = 0; i < 30; ++i)
        add(top(), QStringLiteral("U%1").arg(i));
    canvas->FillReportS();
    const report::ReportSource rows = report::ReportSource::of(*canvas);

    const auto paintOn = [&](report::TextReport& painter, int height, int top) {
        kit::Picture picture(670, height);
        picture.graphics().ForeColor = Qt::white;
        picture.graphics().FillRect(0, 0, 670, height);
        picture.graphics().SetOrigin(0, -top);
        painter.FillrBuffer(picture.graphics(), rows, {}, false);
        return picture.image().copy();
    };
    report::TextReport forWhole;
    const QImage whole = paintOn(forWhole, 1200, 0);
    report::TextReport kept;
    std::vector<int> tops;
    for (int top = 0; top <= 900; top += 15)
        tops.push_back(top);
    for (int top = 900; top >= 0; top -= 45)
        tops.push_back(top);
    for (const int top : tops) {
        SCOPED_TRACE(top);
        report::TextReport fresh;
        EXPECT_TRUE(paintOn(fresh, 60, top) == whole.copy(0, top, 670, 60));
        EXPECT_TRUE(paintOn(kept, 60, top) == whole.copy(0, top, 670, 60));
    }
}
