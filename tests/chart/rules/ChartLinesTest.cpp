// The two milestone lines, pixel by pixel on a white picture.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kSolid(0, 0, 166);
const QColor kDot(128, 128, 128);

class ChartLinesTest : public ::testing::Test {
protected:
    QImage image { 700, 500, QImage::Format_RGB32 };
    kit::Graphics g { &image };
    void SetUp() override { image.fill(Qt::white); }
    QColor at(int x, int y) const { return QColor(image.pixel(x, y)); }
    void nice(const std::vector<int>& x, const std::vector<int>& y) { chart::DrawNiceLine(g, x, y); }
};

TEST_F(ChartLinesTest, SolidLinePixels)
{
    struct Pixel {
        int x, y;
        QColor colour;
    };
    struct Case {
        const char* name;
        std::vector<int> x, y;
        std::vector<Pixel> pixels;
    };
    const std::vector<Case> cases = {
        { "level: four rows solid, the last point and the rows around untouched", { 25, 35 }, { 300, 300 },
            { { 25, 297, kSolid }, { 25, 300, kSolid }, { 34, 297, kSolid }, { 34, 300, kSolid },
                { 30, 298, kSolid }, { 35, 297, kWhite }, { 35, 300, kWhite }, { 25, 296, kWhite },
                { 34, 296, kWhite }, { 25, 301, kWhite }, { 34, 301, kWhite }, { 24, 300, kWhite } } },
        { "diagonal: whole-pixel samples take the full colour; the offset line stops at the last row",
            { 25, 35 }, { 300, 290 },
            { { 25, 300, kSolid }, { 34, 291, kSolid }, { 25, 295, kSolid }, { 26, 294, kSolid },
                { 34, 290, kSolid }, { 34, 286, kWhite }, { 25, 294, kWhite }, { 35, 290, kWhite } } },
        { "gentle slope: blended edges, filled between", { 25, 35 }, { 300, 297 },
            { { 26, 300, QColor(76, 76, 192) }, { 26, 295, QColor(178, 178, 228) }, { 26, 296, kSolid },
                { 26, 299, kSolid } } },
        { "steep: a weight just above 0 still changes a white channel", { 25, 30 }, { 300, 250 },
            { { 30, 260, QColor(254, 254, 254) } } },
        { "equal slopes keep the middle vertex over its point", { 25, 35, 45 }, { 300, 300, 300 },
            { { 35, 297, kSolid }, { 44, 297, kSolid }, { 35, 296, kWhite }, { 45, 300, kWhite } } },
        { "an offset above the picture fills its column to the top edge", { 25, 26, 100 }, { 400, 100, 90 },
            { { 25, 400, kSolid }, { 25, 200, kSolid }, { 25, 0, kSolid } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(Qt::white);
        nice(c.x, c.y);
        for (const Pixel& p : c.pixels) EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    qmtest::keep(image);
}

TEST_F(ChartLinesTest, PrintedPageBoxPoints)
{
    // Level through three points of the landscape page's box: one band, rows 297 to 300.
    nice({ 160, 260, 360 }, { 300, 300, 300 });
    for (int x : { 160, 259, 260, 359 }) {
        for (int y = 297; y <= 300; ++y)
            EXPECT_EQ(at(x, y), kSolid) << x << "," << y;
        EXPECT_EQ(at(x, 296), kWhite) << x;
        EXPECT_EQ(at(x, 301), kWhite) << x;
    }
    EXPECT_EQ(at(360, 300), kWhite);

    // Two equal slopes of -1: the offset vertices (160, 395), (170, 386) and (180, 375) are the
    // tops of their columns' solid part (only the blended edge lies above).
    image.fill(Qt::white);
    nice({ 160, 170, 180 }, { 400, 390, 380 });
    for (const QPoint& v : { QPoint(160, 395), QPoint(170, 386) }) {
        EXPECT_EQ(at(v.x(), v.y()), kSolid) << v.x();
        EXPECT_NE(at(v.x(), v.y() - 1), kSolid) << v.x();
    }
}

TEST_F(ChartLinesTest, DottedLineDashesRestartAtEachPoint)
{
    struct Case {
        std::vector<int> x;
        std::vector<std::pair<int, int>> on; // column ranges in grey on row 300
    };
    const std::vector<Case> cases = {
        { { 25, 55, 85 }, { { 25, 34 }, { 40, 49 }, { 55, 64 }, { 70, 79 } } },
        // A segment cut in the middle of a dash: the next one starts a full dash.
        { { 25, 45, 75 }, { { 25, 34 }, { 40, 44 }, { 45, 54 }, { 60, 69 } } },
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        chart::DrawDotLine(g, c.x, std::vector<int>(c.x.size(), 300));
        for (int x = 20; x <= 90; ++x) {
            bool on = false;
            for (auto [from, to] : c.on) on = on || (x >= from && x <= to);
            EXPECT_EQ(at(x, 300), on ? kDot : kWhite) << "line to " << c.x.back() << ", column " << x;
            EXPECT_EQ(at(x, 299), kWhite) << "column " << x;
            EXPECT_EQ(at(x, 301), kWhite) << "column " << x;
        }
    }
}

TEST_F(ChartLinesTest, BlendsReadTheLivePicture)
{
    // A second drawing blends its edges again with what the first left.
    nice({ 25, 35 }, { 300, 297 });
    const QColor once = at(26, 300);
    nice({ 25, 35 }, { 300, 297 });
    EXPECT_NE(at(26, 300), once);
    EXPECT_LT(at(26, 300).red(), once.red());
    EXPECT_EQ(at(26, 297), kSolid);

    // The grey line under the solid one shows through the solid line's soft edge.
    image.fill(Qt::white);
    chart::DrawDotLine(g, { 25, 55 }, { 300, 300 });
    nice({ 25, 35 }, { 300, 297 });
    EXPECT_EQ(at(26, 300), QColor(38, 38, 154));
}

TEST_F(ChartLinesTest, NothingOutsideThePictureAndNothingForOnePoint)
{
    const QImage white = image.copy();
    nice({ 300 }, { 200 });
    chart::DrawDotLine(g, { 300 }, { 200 });
    chart::DrawDotLine(g, {}, {});
    nice({}, {});
    EXPECT_EQ(image, white);

    // Lines leaving the picture on every side are cut there, with no channel out of range.
    nice({ -40, 10, 720 }, { 520, -30, 480 });
    chart::DrawDotLine(g, { -40, 10, 720 }, { -20, 530, 250 });
    EXPECT_LT(at(690, 262).red(), at(690, 261).red());
    EXPECT_LT(at(690, 261).red(), 255);
    EXPECT_EQ(at(0, 480), kSolid) << "a fill column that starts below the picture";
}

} // namespace
