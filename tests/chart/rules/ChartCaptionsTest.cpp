// The captions of the chart points drawn as far as they show: the picture is the one the whole
// captions make, while only the part of a long caption that can show is drawn.
#include "chart/rules/ProgressChart.h"
#include "kit/rules/Graphics.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {

// A column of `count` tasks' names joined as merged points join them.
QString joined(int count, const QString& name)
{
    QString c = QStringLiteral(" ");
    for (int i = 1; i <= count; ++i)
        chart::JoinCaption(c, name.arg(i), chart::CaptionJoin::Always);
    return c;
}

TEST(ChartCaptions, DrawnAsFarAsTheyShow)
{
    struct Point {
        int x, y;
        QString caption;
    };
    // Beside each: runs off the right edge; begins far left of the picture; longer than any
    // picture is wide in characters; ligatures in some faces; another script and accents put on
    // letters; above the picture; below it.
    const std::vector<Point> points = {
        { 100, 200, QStringLiteral("Order the van") },
        { 500, 150, QStringLiteral("Book the venue") },
        { 150, 300, QStringLiteral("2024") },
        { 300, 100, joined(300, QStringLiteral("Task %1")) },
        { 600, 250, joined(300, QStringLiteral("Review the draft %1")) },
        { 640, 300, joined(2000, QStringLiteral("Task %1")) },
        { 450, 350, QStringLiteral("fi fl ffi Wavy AVA Tj, ") + joined(200, QStringLiteral("Draft %1")) },
        { 400, 60,
            QStringLiteral("Caf\u00e9 \u05e9\u05dc\u05d5\u05dd, e\u0301t\u00e9, ")
                + joined(100, QStringLiteral("Plan %1")) },
        { 200, -200, joined(100, QStringLiteral("Task %1")) },
        { 500, 900, joined(100, QStringLiteral("Task %1")) },
    };
    chart::ChartPoints pts;
    for (const Point& p : points) {
        pts.x.push_back(p.x);
        pts.y.push_back(p.y);
        pts.captions.append(p.caption);
    }
    const auto geo = chart::ChartGeometry::screen();
    // Arial lays its glyphs side by side; the desktop's face puts ligatures in place of some.
    for (const QString& face : { QStringLiteral("Arial"), QStringLiteral("System") }) {
        SCOPED_TRACE(face.toStdString());
        QImage drawn(670, 500, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        kit::Graphics g(&drawn);
        g.TextFont = face;
        g.TextSize = 10;
        std::vector<kit::TextDraw> texts;
        kit::Graphics::setTextRecorder([&texts](const kit::TextDraw& t) { texts.push_back(t); });
        chart::DrawCaptions(g, geo, pts);
        kit::Graphics::setTextRecorder(nullptr);

        // Each caption whole, where its measured width places it.
        QImage whole(670, 500, QImage::Format_RGB32);
        whole.fill(Qt::white);
        kit::Graphics w(&whole);
        w.TextFont = face;
        w.TextSize = 10;
        const QFontMetricsF metrics(w.font());
        for (const Point& p : points) {
            const QPoint at = chart::CaptionPlacement(geo, p.x, p.y, metrics.horizontalAdvance(p.caption));
            w.DrawString(p.caption, at.x(), at.y());
        }
        int differ = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differ += drawn.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differ, 0);
        qmtest::keep(drawn, face);

        if (face == QStringLiteral("Arial")) {
            // A line's width of characters at most, and nothing for the captions off the picture; a
            // caption of another script's letters or of accents put on letters is drawn whole.
            ASSERT_EQ(texts.size(), 8u);
            for (std::size_t k = 3; k < 7; ++k)
                EXPECT_LT(texts[k].text.size(), 400) << k;
            EXPECT_EQ(texts[7].text, points[7].caption);
            // The end of a caption that begins far left is what shows, ending 5 pixels left of its point.
            EXPECT_TRUE(texts[5].text.endsWith(QStringLiteral("Task 1999, Task 2000")));
        }
    }
}

} // namespace
