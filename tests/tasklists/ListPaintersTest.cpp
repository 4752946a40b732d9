// The tree list's owner drawing, drawn into pictures without a list, and the header.
#include "tasklists/ListPainters.h"
#include "kit/rules/Graphics.h"
#include "tasklists/TreeRows.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace tasklists;

namespace {

// Checks the tree list's owner drawing by painting single cells into 18-pixel-high white images
// and sampling pixels at fixed points. The cell helper paints one column's background for a
// RowLook. task builds a DragPic carrying only a status code and a percent. The colour predicates
// classify pixels loosely where the exact shade is not asserted. Text painting is checked through
// the pen and font paintTreeCellText leaves on the painter, and the header through the x positions
// the Graphics text recorder reports.
const QColor kWhite(255, 255, 255);

// Only the background is painted, over a white fill, so any pixel still equal to kWhite is one
// paintTreeCellBackground left alone; the tests sample y from 0 to 17, inside this 18-pixel
// height.
QImage cell(int w, int column, const RowLook& look)
{
    QImage img(w, 18, QImage::Format_RGB32);
    img.fill(kWhite);
    QPainter p(&img);
    paintTreeCellBackground(p, img.size(), column, look);
    return img;
}

// A QColor built from a QRgb is opaque, so equality against the opaque colours used here compares
// only red, green and blue.
QColor at(const QImage& img, int x, int y)
{
    return QColor(img.pixel(x, y));
}

// Green must beat both other channels by more than 40, so whites and pale tints never count:
// (60,180,60) counts, (200,230,200) does not, since 230 is not above 240.
bool greenish(const QColor& c)
{
    return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}
// A wider margin of 60 than greenish, so only a clearly red pixel passes.
bool reddish(const QColor& c)
{
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}
// Channels within 8 of each other, with pure white excluded so the unpainted background is never
// taken for grey.
bool greyish(const QColor& c)
{
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c != kWhite;
}

// Defaults to status code 4 and 0 percent; every other DragPic field keeps its default.
DragPic task(int code = 4, int percent = 0)
{
    DragPic n;
    n.statuscode = code;
    n.PDone = percent;
    return n;
}

} // namespace

// Each case gives the x where the grey tint begins and its colour; the tint runs from there to the
// right edge and down to the bottom row (y 17), and level 0 is untinted. The starts grow by 12 per
// level from level 2 on (2 → 24, 10 → 120), and level 55 is drawn as 40, giving 480.
TEST(ListPainters, TheCaptionCellIsTintedByDepth)
{
    const DragPic n = task();
    struct Case {
        int level;
        int from;
        QColor tint;
    } cases[] = { { 0, -1, kWhite }, { 1, 10, QColor(245, 245, 245) }, { 2, 24, QColor(235, 235, 235) },
        { 4, 48, QColor(228, 228, 228) }, { 10, 120, QColor(210, 210, 210) },
        // Deeper than forty levels: as forty.
        { 55, 480, QColor(120, 120, 120) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const QImage img = cell(600, CaptionColumn, { .node = &n, .level = c.level });
        if (c.from < 0) {
            EXPECT_EQ(at(img, 0, 5), kWhite);
            EXPECT_EQ(at(img, 300, 5), kWhite);
            continue;
        }
        // The pixel just left of the start stays white, so the tint begins exactly at from, and
        // captionX must report the same x.
        EXPECT_EQ(at(img, c.from - 1, 5), kWhite);
        EXPECT_EQ(at(img, c.from, 5), c.tint);
        EXPECT_EQ(at(img, 590, 17), c.tint);
        EXPECT_EQ(captionX(c.level), c.from);
    }
}

// Selection paints pale yellow over the whole cell in each listed column, checked at the top-right
// corner and on the bottom row.
TEST(ListPainters, SelectionAndTheDatePickersCell)
{
    const DragPic n = task();
    const QColor pale(251, 253, 206);
    const QColor blue(49, 106, 197);
    for (int column : { ExpanderColumn, CaptionColumn, DueColumn, NotesColumn }) {
        const QImage img = cell(70, column, { .node = &n, .level = 1, .selected = true });
        EXPECT_EQ(at(img, 69, 0), pale) << column;
        EXPECT_EQ(at(img, 12, 17), pale) << column;
    }
    // Editing a date on a selected Start cell draws a blue box over x 0 to 64 and y 1 to 15,
    // leaving the selection's pale yellow at x 65 and on rows 0 and 16.
    const QImage editing = cell(70, StartColumn, { .node = &n, .selected = true, .dateEdit = true });
    EXPECT_EQ(at(editing, 0, 1), blue);
    EXPECT_EQ(at(editing, 64, 15), blue);
    EXPECT_EQ(at(editing, 65, 15), pale);
    EXPECT_EQ(at(editing, 10, 0), pale);
    EXPECT_EQ(at(editing, 10, 16), pale);

    // A due date of today under the date picker: yellow over blue, a 12-pixel blue strip left.
    DragPic due = task(2);
    // Under the picker the yellow due box ends at x 52 and blue fills x 53 to 64, the 12-pixel
    // strip.
    due.dateD = kit::Date::make(2024, 3, 13);
    const QImage both = cell(70, DueColumn, { .node = &due, .dateEdit = true });
    EXPECT_EQ(at(both, 52, 5), QColor(237, 216, 42));
    EXPECT_EQ(at(both, 53, 5), blue);
    EXPECT_EQ(at(both, 64, 5), blue);
}

// The bar starts at x 30 and is 60 pixels wide; the green part is percent × 60 / 100 rounded down:
// 33 → 19.8 → 19, 2 → 1.2 → 1, 1 → 0.6 → 0.
TEST(ListPainters, ThePercentBarShowsProgressInGreen)
{
    struct Case {
        int percent;
        int green; // pixels of green from x 30
    } cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 33, 19 }, { 50, 30 }, { 100, 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const DragPic n = task(3, c.percent);
        const QImage img = cell(100, StatusColumn, { .node = &n });
        // x 29 and x 90 lie just outside the bar, which spans x 30 to 89.
        EXPECT_EQ(at(img, 29, 9), kWhite);
        EXPECT_EQ(at(img, 90, 9), kWhite);
        if (c.green > 0) {
            EXPECT_TRUE(greenish(at(img, 30, 9)));
            EXPECT_TRUE(greenish(at(img, 30 + c.green - 1, 9)));
        }
        if (c.green < 60) {
            const QColor rest = at(img, 30 + c.green, 9);
            // The unfilled part is grey only at 0 %; any progress, even 1 % with no green pixel,
            // turns it red.
            EXPECT_TRUE(c.percent == 0 ? greyish(rest) : reddish(rest)) << rest.name().toStdString();
        }
    }
}

TEST(ListPainters, StatusPictureAndExpander)
{
    DragPic parent = task(1);
    // One child is enough for the parent to count as a node with children, and so to get a
    // triangle.
    parent.mPics->push_back(std::make_shared<DragPic>());
    const DragPic leaf = task(5);
    const QImage open = cell(23, ExpanderColumn, { .node = &parent, .hasOpenedEntry = true, .opened = true });
    const QImage closed
        = cell(23, ExpanderColumn, { .node = &parent, .hasOpenedEntry = true, .opened = false });
    const QImage plain = cell(23, ExpanderColumn, { .node = &leaf, .hasOpenedEntry = true });
    EXPECT_TRUE(reddish(at(open, 6, 8)));
    EXPECT_TRUE(greenish(at(plain, 6, 8)));
    EXPECT_NE(open, closed);
    // A leaf has no triangle: its cell right of the picture stays white.
    for (int x = 14; x < 23; ++x)
        for (int y = 3; y < 12; ++y)
            ASSERT_EQ(at(plain, x, y), kWhite);
    // The 9×9 square at (14,3) holds the triangle; the parent's differs from the leaf's blank one.
    EXPECT_NE(open.copy(14, 3, 9, 9), plain.copy(14, 3, 9, 9));
    // A row beyond the Opened entries gets no triangle either.
    EXPECT_EQ(cell(23, ExpanderColumn, { .node = &parent }).copy(14, 3, 9, 9), plain.copy(14, 3, 9, 9));
}

// Code 2 with a due date gets the yellow box and black bold text; code 2 without a date gets no
// box but stays bold; code 1 is red and bold; code 3 is black and regular.
TEST(ListPainters, DueDateWarnings)
{
    struct Case {
        int code;
        bool hasDue;
        bool box;
        QColor pen;
        bool bold;
    } cases[] = {
        { 2, true, true, QColor(0, 0, 0), true },
        { 2, false, false, QColor(0, 0, 0), true },
        { 1, true, false, QColor(255, 0, 0), true },
        { 3, true, false, QColor(0, 0, 0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DragPic n = task(c.code);
        if (c.hasDue) n.dateD = kit::Date::make(2024, 3, 13);
        const QImage img = cell(70, DueColumn, { .node = &n });
        EXPECT_EQ(at(img, 10, 9) == QColor(237, 216, 42), c.box);
        QImage text(70, 18, QImage::Format_RGB32);
        QPainter p(&text);
        // The call returns false here but leaves its pen and font set on the painter, which the
        // test reads back.
        EXPECT_FALSE(paintTreeCellText(p, text.size(), DueColumn, { .node = &n }));
        EXPECT_EQ(p.pen().color(), c.pen);
        EXPECT_EQ(p.font().bold(), c.bold);
    }
}

// The node with a child is drawn bold and the leaf regular. The first painted column is expected
// within −1 to +2 of captionX(level).
TEST(ListPainters, CaptionsAreDrawnFromTheNodeAtTheirDepth)
{
    DragPic parent = task();
    parent.Text = QStringLiteral("Roof");
    parent.mPics->push_back(std::make_shared<DragPic>());
    DragPic leaf = task();
    leaf.Text = QStringLiteral("Tiles");
    for (const auto& [node, level, bold] : { std::tuple(&parent, 0, true), std::tuple(&leaf, 3, false) }) {
        QImage img(300, 18, QImage::Format_RGB32);
        img.fill(kWhite);
        QPainter p(&img);
        EXPECT_TRUE(paintTreeCellText(p, img.size(), CaptionColumn, { .node = node, .level = level }));
        EXPECT_EQ(p.font().bold(), bold);
        // Painting is ended before the image is scanned.
        p.end();
        int first = -1;
        for (int x = 0; x < 300 && first < 0; ++x)
            for (int y = 0; y < 18; ++y)
                if (at(img, x, y) != kWhite) {
                    first = x;
                    break;
                }
        EXPECT_GE(first, captionX(level) - 1);
        EXPECT_LE(first, captionX(level) + 2);
    }
}

// The first title sits at its entry from the left edge (x 90). Each other title sits at the width
// minus its entry: 800 − 440 = 360 for Due Date, up to 800 − 90 = 710 for Notes. At width 500, Due
// Date falls to 60 with its grey line at 55, and only those two titles are checked.
TEST(ListPainters, TheHeaderPlacesItsTitlesFromTheRightEdge)
{
    const QStringList titles { "Goals/Tasks", "Due Date", "Start Date", "Status", "Done", "Finish Date",
        "Notes" };
    const std::vector<int> xs { 90, 440, 370, 300, 200, 160, 90 };
    struct Case {
        int width;
        std::vector<int> titleX;
        std::vector<int> lines;
    } cases[] = {
        { 800, { 90, 360, 430, 500, 600, 640, 710 }, { 0, 355, 423, 425, 495, 595, 635, 705, 799 } },
        { 500, { 90, 60 }, { 55 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage img(c.width, 26, QImage::Format_RGB32);
        img.fill(kWhite);
        kit::Graphics g(&img);
        std::vector<int> drawnAt;
        // The recorder is set through the class, not g, and is cleared right after painting so
        // later drawing is not recorded.
        kit::Graphics::setTextRecorder(
            [&](const kit::TextDraw& t) { drawnAt.push_back(static_cast<int>(t.x)); });
        paintTreeHeader(g, titles, xs);
        kit::Graphics::setTextRecorder(nullptr);
        for (size_t i = 0; i < c.titleX.size(); ++i)
            EXPECT_EQ(drawnAt.at(i), c.titleX[i]) << i;
        for (int x : c.lines)
            EXPECT_EQ(at(img, x, 2), QColor(153, 153, 153)) << x;
        if (c.width == 800) qmtest::keep(img);
    }
}
