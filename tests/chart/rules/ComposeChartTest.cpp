// The whole chart composed from a canvas's series: the window's picture and the saver picture.
#include "chart/rules/ChartFile.h"
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "model/rules/CanvasModel.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QStringList kMonths = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
    "DEC", "" };
const QColor kGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kSolid(0, 0, 166);

struct Point {
    int day; // of March 2009
    int percent;
    QString caption;
};

class ComposeChartTest : public ::testing::Test {
protected:
    CanvasModel canvas;
    QImage image { 670, 800, QImage::Format_RGB32 };
    kit::Graphics g { &image };
    std::vector<kit::TextDraw> texts;

    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2009, 3, 7), QTime(14, 0)));
        image.fill(QColor(255, 0, 0));
        g.TextFont = QStringLiteral("Arial");
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& t) { texts.push_back(t); });
    }

    void series(const std::vector<Point>& planned, const std::vector<Point>& achieved)
    {
        canvas.vdue.clear();
        canvas.vestimated.clear();
        canvas.vlabel.clear();
        canvas.vdate.clear();
        canvas.vprogress.clear();
        canvas.vlabel2.clear();
        for (const Point& p : planned) {
            canvas.vdue.push_back(kit::Date::make(2009, 3, p.day));
            canvas.vestimated.push_back(p.percent);
            canvas.vlabel.append(p.caption);
        }
        for (const Point& p : achieved) {
            canvas.vdate.push_back(kit::Date::make(2009, 3, p.day));
            canvas.vprogress.push_back(p.percent);
            canvas.vlabel2.append(p.caption);
        }
    }

    // The product launch example: C has no due date, today is 7 March.
    void launch()
    {
        series({ { 1, 0, " " }, { 11, 33, "A" }, { 21, 66, "B" } },
            { { 1, 0, " " }, { 3, 33, "A" }, { 7, 50, " " }, { 7, 50, " " } });
    }

    chart::ChartRun compose(const chart::ChartGeometry& geo = chart::ChartGeometry::screen())
    {
        texts.clear();
        return chart::ComposeChart(g, canvas, geo, kMonths, 700, 500);
    }

    QColor at(int x, int y) const { return QColor(image.pixel(x, y)); }

    // Where and in which colour a caption was written, by its position in the drawing order.
    const kit::TextDraw* textAt(double x, double y) const
    {
        for (const auto& t : texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
};

TEST_F(ComposeChartTest, LaunchChartPointsCaptionsAndPixels)
{
    launch();
    const chart::ChartRun run = compose();
    EXPECT_EQ(run.scale.days, 20);
    EXPECT_TRUE(run.scale.fromBothSeries);
    EXPECT_EQ(run.planned.x, (std::vector<int> { 25, 345, 665 }));
    EXPECT_EQ(run.planned.y, (std::vector<int> { 400, 272, 145 }));
    EXPECT_EQ(run.planned.captions, (QStringList { " ", "A", "B" }));
    EXPECT_EQ(run.achieved.x, (std::vector<int> { 25, 89, 217 }));
    EXPECT_EQ(run.achieved.y, (std::vector<int> { 400, 272, 207 }));
    EXPECT_EQ(run.achieved.captions, (QStringList { " ", "A", " " }));

    // Planned captions grey (there is an achieved line), achieved ones black, all at size 10.
    struct Caption {
        QString text;
        double x, y;
        QColor colour;
    };
    const double widthA = g.StringWidth("A");
    const double widthB = g.StringWidth("B");
    const std::vector<Caption> captions = {
        { "A", std::trunc(340 - widthA), 268, kGrey },
        { "B", std::trunc(660 - widthB), 141, kGrey },
        { "A", 91, 284, kBlack },
        { " ", 219, 219, kBlack },
    };
    for (const Caption& c : captions) {
        const kit::TextDraw* t = textAt(c.x, c.y);
        ASSERT_NE(t, nullptr) << c.text.toStdString() << " at " << c.x << "," << c.y;
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->colour, c.colour);
        EXPECT_EQ(t->size, 10);
        EXPECT_EQ(t->font, "Arial");
    }
    const kit::TextDraw* month = textAt(328, 430);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text, "MAR/09");
    EXPECT_EQ(month->colour, kBlack);

    EXPECT_EQ(at(25, 400), kSolid);
    EXPECT_EQ(at(600, 400), kBlack) << "base line";
    EXPECT_EQ(at(25, 200), kBlack) << "percent axis";
    EXPECT_EQ(at(22, 169), kBlack) << "tick";
    EXPECT_EQ(at(300, 246), kGrey) << "grid";
    EXPECT_EQ(at(150, 300), kWhite);
    EXPECT_EQ(at(345, 405), kBlack) << "tick under 11 March";
    // Only the window's height turns white; the rows below keep what the picture held.
    EXPECT_EQ(at(669, 499), kWhite);
    EXPECT_EQ(at(300, 500), QColor(255, 0, 0));
    EXPECT_EQ(g.ForeColor, kWhite);
    EXPECT_EQ(g.TextSize, 10);
    qmtest::keep(image);
}

TEST_F(ComposeChartTest, SecondCompositionLooksAlike)
{
    const std::vector<std::pair<const char*, std::function<void()>>> charts = {
        { "launch", [&] { launch(); } },
        { "everything on one day", [&] { series({ { 4, 0, " " }, { 4, 50, "A" }, { 4, 100, "B" } },
                                             { { 4, 0, " " }, { 4, 60, "A" } }); } },
        { "a run on the first day", [&] { series({ { 1, 0, " " }, { 1, 20, "A" }, { 1, 40, "B" }, { 30, 100, "C" } },
                                           { { 1, 0, " " }, { 2, 20, "A" } }); } },
    };
    for (const auto& [name, fill] : charts) {
        SCOPED_TRACE(name);
        fill();
        image.fill(Qt::white);
        const chart::ChartRun first = compose();
        const QImage once = image.copy();
        image.fill(Qt::white);
        const chart::ChartRun second = compose();
        EXPECT_EQ(second.planned.x, first.planned.x);
        EXPECT_EQ(second.achieved.x, first.achieved.x);
        EXPECT_EQ(second.scale.days, first.scale.days);
        EXPECT_TRUE(image == once);
    }

    // All on one day: everything after the start point lands on the right end, merged.
    series({ { 4, 0, " " }, { 4, 50, "A" }, { 4, 100, "B" } }, { { 4, 0, " " }, { 4, 60, "A" } });
    const chart::ChartRun run = compose();
    EXPECT_EQ(run.scale.days, 0);
    EXPECT_EQ(run.planned.x, (std::vector<int> { 25, 665 }));
    EXPECT_EQ(run.planned.captions, (QStringList { " ", "A, B" }));
    EXPECT_EQ(run.achieved.x, (std::vector<int> { 25, 665 }));
    ASSERT_NE(textAt(292, 415), nullptr);
    EXPECT_EQ(textAt(292, 415)->text, "Mar 4, 2009");
}

TEST_F(ComposeChartTest, SeriesTooShortForAScale)
{
    struct Case {
        const char* name;
        std::vector<Point> planned, achieved;
        std::vector<int> plannedX, achievedX;
        QColor plannedCaption;
    };
    const std::vector<Case> cases = {
        { "both empty", {}, {}, {}, {}, kBlack },
        { "one point each", { { 2, 0, " " } }, { { 3, 0, "S" } }, { 25 }, { 25 }, kBlack },
        { "a lone achieved point beside a planned line", { { 1, 0, " " }, { 11, 100, "A" } }, { { 5, 0, "S" } },
            { 25, 665 }, { 25 }, kBlack },
        { "achieved alone", {}, { { 1, 0, " " }, { 11, 40, "A" } }, {}, { 25, 665 }, kBlack },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        series(c.planned, c.achieved);
        image.fill(Qt::white);
        const chart::ChartRun run = compose();
        EXPECT_EQ(run.planned.x, c.plannedX);
        EXPECT_EQ(run.achieved.x, c.achievedX);
        EXPECT_EQ(g.ForeColor, kWhite);
        if (!c.planned.empty()) {
            const QPoint p = chart::CaptionPlacement(chart::ChartGeometry::screen(), run.planned.x.back(),
                run.planned.y.back(), g.StringWidth(run.planned.captions.back()));
            const kit::TextDraw* t = textAt(p.x(), p.y());
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->colour, c.plannedCaption);
        }
    }
    // Without a scale the axis shows today.
    series({}, {});
    compose();
    ASSERT_NE(textAt(292, 415), nullptr);
    EXPECT_EQ(textAt(292, 415)->text, "Mar 7, 2009");
    EXPECT_EQ(texts.size(), 7u) << "six percent labels and the date";
}

TEST_F(ComposeChartTest, DueDateInTheYear9999)
{
    // A project of 2009 with a task due on the last day of 9999: every fifth year labelled, from
    // the first year of the span to its last.
    canvas.vdue = { kit::Date::make(2009, 3, 1), kit::Date::make(9999, 12, 31) };
    canvas.vestimated = { 0, 100 };
    canvas.vlabel = { " ", "A" };
    canvas.vdate = { kit::Date::make(2009, 3, 1), kit::Date::make(2009, 3, 5) };
    canvas.vprogress = { 0, 10 };
    canvas.vlabel2 = { " ", "B" };
    const chart::ChartRun run = compose();
    EXPECT_EQ(run.scale.days, 2918592);
    QStringList years;
    for (const auto& t : texts)
        if (t.text.size() == 4 && t.text.toInt() >= 2009) years << t.text;
    ASSERT_EQ(years.size(), 1599);
    EXPECT_EQ(years.front(), "2009");
    EXPECT_EQ(years[1], "2014");
    EXPECT_EQ(years.back(), "9999");
}

TEST_F(ComposeChartTest, SaverPictureGeometry)
{
    QImage saver(680, 440, QImage::Format_RGB32);
    saver.fill(QColor(255, 0, 0));
    kit::Graphics s(&saver);
    s.TextFont = QStringLiteral("System");
    launch();
    texts.clear();
    const chart::ChartRun run = chart::ComposeChart(s, canvas, chart::ChartGeometry::saver(), kMonths, 700, 500);
    EXPECT_EQ(run.planned.x, (std::vector<int> { 30, 350, 670 }));
    EXPECT_EQ(run.achieved.x, (std::vector<int> { 30, 94, 222 }));
    // Blank captions are joined like any other in the saver picture.
    EXPECT_EQ(run.achieved.captions, (QStringList { " ", "A", " ,  " }));
    for (const auto& t : texts) EXPECT_EQ(t.font, "Arial") << t.text.toStdString();
    EXPECT_EQ(QColor(saver.pixel(30, 400)), kSolid);
    EXPECT_EQ(QColor(saver.pixel(27, 169)), kBlack) << "tick";
    EXPECT_EQ(QColor(saver.pixel(660, 92)), kGrey);
    EXPECT_EQ(QColor(saver.pixel(667, 92)), kWhite) << "the grid ends short of the last point";
    EXPECT_EQ(QColor(saver.pixel(679, 439)), kWhite);

    // A span of no days puts its date at the middle of the saver's axis.
    series({ { 4, 0, " " }, { 4, 50, "A" } }, { { 4, 0, " " }, { 4, 60, "A" } });
    texts.clear();
    chart::ComposeChart(s, canvas, chart::ChartGeometry::saver(), kMonths, 700, 500);
    ASSERT_NE(textAt(295, 415), nullptr);
    EXPECT_EQ(textAt(295, 415)->text, "Mar 4, 2009");
}

TEST_F(ComposeChartTest, PrintedPageInEitherOrientation)
{
    struct Case {
        bool portrait;
        int dx, dy; // the box's offset from the portrait one
    };
    for (const Case& c : { Case { true, 0, 0 }, Case { false, 100, 50 } }) {
        SCOPED_TRACE(c.portrait ? "portrait" : "landscape");
        image.fill(QColor(255, 0, 0));
        launch();
        texts.clear();
        const QString title = QStringLiteral("Accomplished Milestones - Launch");
        const chart::ChartRun run = chart::ComposeChart(
            g, canvas, chart::ChartGeometry::page(c.portrait), kMonths, 700, 500, title);
        auto shifted = [&](std::vector<int> v, int d) {
            for (int& x : v)
                x += d;
            return v;
        };
        EXPECT_EQ(run.planned.x, shifted({ 60, 307, 555 }, c.dx));
        EXPECT_EQ(run.planned.y, shifted({ 375, 284, 193 }, c.dy));
        EXPECT_EQ(run.achieved.x, shifted({ 60, 109, 208 }, c.dx));
        EXPECT_EQ(run.achieved.y, shifted({ 375, 284, 237 }, c.dy));
        EXPECT_EQ(run.achieved.captions, (QStringList { " ", "A", " ,  " }));

        // Percent labels just above their lines, the title centred over the box.
        const std::vector<std::pair<QString, QPoint>> labels
            = { { "100%", { 33, 98 } }, { "80%", { 35, 153 } }, { "60%", { 35, 208 } },
                  { "40%", { 35, 263 } }, { "20%", { 35, 318 } }, { "0%", { 38, 373 } } };
        for (const auto& [text, at] : labels) {
            const kit::TextDraw* t = textAt(at.x() + c.dx, at.y() + c.dy);
            ASSERT_NE(t, nullptr) << text.toStdString();
            EXPECT_EQ(t->text, text);
        }
        const double middle = c.portrait ? 307.5 : 407.5;
        const kit::TextDraw* head = textAt(std::trunc(middle - g.StringWidth(title) / 2), 90 + c.dy);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->text, title);
        EXPECT_EQ(head->size, 10);
        EXPECT_EQ(head->colour, kBlack);

        for (int y : { 320, 265, 210, 155 }) {
            EXPECT_EQ(at(400 + c.dx, y + c.dy), kGrey) << "grid at " << y;
            EXPECT_EQ(at(57 + c.dx, y + c.dy), kBlack) << "tick at " << y;
        }
        EXPECT_EQ(at(400 + c.dx, 375 + c.dy), kBlack) << "base line";
        EXPECT_EQ(at(60 + c.dx, 200 + c.dy), kBlack) << "percent axis";
        EXPECT_EQ(at(60 + c.dx, 375 + c.dy), kSolid) << "the achieved line's first column";
        // The date axis under the box: 11 March at the middle of 20 days (307.5, halfway going up).
        const kit::TextDraw* eleven = textAt(308 + c.dx - 6, 390 + c.dy);
        ASSERT_NE(eleven, nullptr);
        EXPECT_EQ(eleven->text, "11");
        EXPECT_EQ(at(308 + c.dx, 379 + c.dy), kBlack) << "its tick";
    }
    qmtest::keep(image);
}

// Where a picture shows ink (anything but white) on its outermost pixels, or below the rows a
// chart file keeps of it (0: it keeps them all).
std::vector<QPoint> inkOnTheEdge(const QImage& image, int keptRows)
{
    std::vector<QPoint> out;
    const int bottom = keptRows > 0 ? image.height() : image.height() - 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x == 0 || x == image.width() - 1 || y == 0 || y >= bottom
                || (keptRows > 0 && y >= keptRows);
            if (edge && image.pixel(x, y) != qRgb(255, 255, 255)) out.emplace_back(x, y);
        }
    }
    return out;
}

TEST_F(ComposeChartTest, LabelsStayWholeInsideTheFrame)
{
    // Spans whose labels the axis places at an edge of the window's grid, drawn with blank captions
    // so that only labels come near the edges: the percent labels at the left, the last day number
    // or short date at the right, month labels at either end, the last year at the right end, and
    // the month and year row on the last rows a chart file keeps. Their ink stays off the picture's
    // outermost pixels and within the rows kept.
    struct Span {
        const char* name;
        QDate start;
        int days;
    };
    const Span spans[] = {
        { "twenty days, the last number at the right end", { 2009, 3, 1 }, 20 },
        { "nine days of short dates", { 2009, 3, 1 }, 9 },
        { "a narrow first month at the left end", { 2009, 1, 31 }, 100 },
        { "a last month beginning at the right end", { 2009, 2, 26 }, 64 },
        { "January inside one month", { 2027, 1, 5 }, 20 },
        { "years up to the right end", { 2007, 12, 1 }, 400 },
        { "twenty years", { 2000, 1, 1 }, 7320 },
        { "one day", { 2009, 12, 31 }, 0 },
    };
    struct Surface {
        const char* name;
        chart::ChartGeometry geo;
        QSize size;
        bool file; // composed as the mailed and uploaded charts are
    };
    const Surface surfaces[] = {
        { "the window's picture", chart::ChartGeometry::screen(), { 670, 500 }, false },
        { "the mailed and uploaded picture", chart::ChartGeometry::screen(), { 680, 440 }, true },
        { "the saver picture", chart::ChartGeometry::saver(), { 680, 440 }, false },
        { "a portrait page", chart::ChartGeometry::page(true), { 580, 420 }, false },
        { "a landscape page", chart::ChartGeometry::page(false), { 680, 470 }, false },
    };
    int kept = 0;
    for (const Surface& s : surfaces) {
        for (const Span& span : spans) {
            SCOPED_TRACE(std::string(s.name) + ", " + span.name);
            auto fill
                = [&](std::vector<kit::DatePtr>& dates, std::vector<int>& percents, QStringList& captions) {
                      dates = { kit::Date::fromQDate(span.start),
                          kit::Date::fromQDate(span.start.addDays(span.days)) };
                      percents = { 0, 60 };
                      captions = { " ", " " };
                  };
            fill(canvas.vdue, canvas.vestimated, canvas.vlabel);
            fill(canvas.vdate, canvas.vprogress, canvas.vlabel2);
            kit::Picture picture(s.size.width(), s.size.height());
            picture.graphics().ClearRect(0, 0, picture.Width(), picture.Height());
            if (s.file) {
                chart::ComposeFileChart(picture, canvas);
            } else {
                // The window's picture has the text report's face.
                picture.graphics().TextFont = QStringLiteral("Arial");
                chart::ComposeChart(picture.graphics(), canvas, s.geo, kMonths, 700, 500,
                    QStringLiteral("Accomplished Milestones - Launch"));
            }
            const std::vector<QPoint> touching = inkOnTheEdge(picture.image(), s.geo.keptRows);
            EXPECT_TRUE(touching.empty()) << touching.size() << " pixels, the first at "
                                          << touching.front().x() << "," << touching.front().y();
            // The month and year labels stand clear of their span lines.
            const int clear = s.geo.plotTop + s.geo.plotHeight + 21;
            for (int x = 0; x < picture.Width(); ++x)
                ASSERT_EQ(picture.image().pixel(x, clear), qRgb(255, 255, 255)) << x << "," << clear;
            qmtest::keep(picture.image(), QString::number(++kept));
        }
    }

    // Labels that fit keep the axis's places; one at an edge moves in by the few pixels it needs.
    launch();
    compose();
    auto drawn = [&](const QString& text) {
        for (const auto& t : texts)
            if (t.text == text) return QPointF(t.x, t.y);
        ADD_FAILURE() << text.toStdString() << " not drawn";
        return QPointF();
    };
    EXPECT_EQ(drawn("1"), QPointF(22, 415));
    EXPECT_EQ(drawn("10"), QPointF(307, 415));
    EXPECT_EQ(drawn("0%"), QPointF(3, 397));
    const QPointF last = drawn("21");
    EXPECT_EQ(last.y(), 415);
    EXPECT_TRUE(last.x() < 659 && last.x() >= 655) << last.x();
    const QPointF top = drawn("100%");
    EXPECT_TRUE(top.x() > -2 && top.x() <= 2) << top.x();
}

} // namespace
