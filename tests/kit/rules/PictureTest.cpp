#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

TEST(Picture, MaskDecidesWhatShowsAndWhatIsHit)
{
    kit::Picture pic(20, 10);
    pic.graphics().ForeColor = QColor(200, 0, 0);
    pic.graphics().FillRect(0, 0, 20, 10);
    EXPECT_FALSE(pic.hasMask());
    EXPECT_EQ(pic.maskRed(5, 5), 0) << "no mask: all visible";
    EXPECT_EQ(pic.maskRed(25, 5), 255) << "outside: never hit";

    kit::Picture& mask = pic.mask();
    EXPECT_EQ(pic.maskRed(5, 5), 0) << "a new mask shows everything";
    mask.graphics().ForeColor = QColor(255, 255, 255);
    mask.graphics().FillRect(10, 0, 10, 10); // right half transparent
    EXPECT_EQ(pic.maskRed(15, 5), 255);

    kit::Picture target(20, 10);
    target.graphics().ForeColor = QColor(0, 0, 255);
    target.graphics().FillRect(0, 0, 20, 10);
    target.graphics().DrawPicture(pic, 0, 0);
    EXPECT_EQ(target.graphics().Pixel(5, 5), QColor(200, 0, 0));
    EXPECT_EQ(target.graphics().Pixel(15, 5), QColor(0, 0, 255));

    // A later change to the mask shows in the next drawing (no stale composite).
    mask.graphics().ForeColor = QColor(0, 0, 0);
    mask.graphics().FillRect(10, 0, 10, 10);
    target.graphics().DrawPicture(pic, 0, 0);
    EXPECT_EQ(target.graphics().Pixel(15, 5), QColor(200, 0, 0));

    // Copies are independent.
    kit::Picture copy = pic;
    copy.mask().graphics().ForeColor = QColor(255, 255, 255);
    copy.mask().graphics().FillRect(0, 0, 20, 10);
    EXPECT_EQ(pic.maskRed(2, 2), 0);
    EXPECT_EQ(copy.maskRed(2, 2), 255);
}

TEST(Graphics, KeepsItsTextStateBetweenDrawings)
{
    kit::Picture pic(110, 110);
    kit::Graphics& g = pic.graphics();
    std::vector<kit::TextDraw> seen;
    kit::Graphics::setTextRecorder([&](const kit::TextDraw& d) { seen.push_back(d); });
    g.TextFont = "Arial";
    g.TextSize = 12;
    g.Bold = true;
    g.ForeColor = QColor(255, 255, 255);
    g.DrawString("MyProjectName", 5, 57);
    g.DrawString("second", 5, 71);
    kit::Graphics::setTextRecorder(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].font, QString("Arial"));
    EXPECT_EQ(seen[1].size, 12);
    EXPECT_TRUE(seen[1].bold);
    EXPECT_EQ(seen[1].colour, QColor(255, 255, 255));
    EXPECT_EQ(seen[1].y, 71);
}

TEST(Graphics, OriginMovesDrawingsAndTheClip)
{
    // A 10-row window onto a drawing 100 rows high, showing its rows 40 to 49.
    kit::Picture window(20, 10);
    kit::Graphics& g = window.graphics();
    g.SetOrigin(0, -40);
    EXPECT_EQ(g.VisibleRect(), QRect(0, 40, 20, 10));
    g.ForeColor = QColor(0, 0, 255);
    g.FillRect(0, 0, 20, 42); // reaches rows 40 and 41 only
    g.SetClip(0, 45, 10, 100);
    EXPECT_EQ(g.VisibleRect(), QRect(0, 45, 10, 5));
    g.ForeColor = QColor(255, 0, 0);
    g.FillRect(0, 0, 20, 100);
    EXPECT_EQ(g.Pixel(5, 41), QColor(0, 0, 255));
    EXPECT_EQ(window.image().pixelColor(5, 1), QColor(0, 0, 255));
    EXPECT_EQ(window.image().pixelColor(5, 3), QColor(255, 255, 255));
    EXPECT_EQ(window.image().pixelColor(5, 6), QColor(255, 0, 0));
    EXPECT_EQ(window.image().pixelColor(15, 6), QColor(255, 255, 255)) << "outside the clip";
}

TEST(Graphics, FormFontsAreMetricCompatibleAndSizedInPixels)
{
    kit::Graphics g;
    g.TextFont = "Arial";
    g.TextSize = 12;
    EXPECT_EQ(QFontInfo(g.font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(QFontInfo(g.font()).pixelSize(), 12);
    // Liberation Sans has Arial's advance widths: "MyProjectName" in Arial spans 14567 units of a 2048-unit em.
    EXPECT_NEAR(g.StringWidth("MyProjectName"), 14567.0 * 12 / 2048, 0.5);
    EXPECT_GT(g.TextHeight(), 12);
    EXPECT_LT(g.TextHeight(), 16);
}

TEST(Pictures, DrawsOnFirstUseAndKeepsThePicture)
{
    int drawn = 0;
    pictures::define("testsquare", [&] {
        ++drawn;
        kit::Picture p(4, 4);
        p.graphics().ForeColor = QColor(1, 2, 3);
        p.graphics().FillRect(0, 0, 4, 4);
        return p;
    });
    EXPECT_TRUE(pictures::exists("testsquare"));
    const kit::Picture& a = pictures::named("testsquare");
    const kit::Picture& b = pictures::named("testsquare");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(QColor(a.image().pixel(1, 1)), QColor(1, 2, 3));
    EXPECT_TRUE(pictures::named("no such picture").isNull());
}

TEST(Graphics, ATextLongerThanTheSurfaceDrawsAsItsVisiblePart)
{
    // A 50 MB caption, drawn in one run where the canvas shows a level's caption.
    QString huge;
    const QString words = QStringLiteral("Review the quarterly budget with the finance team ");
    huge.reserve(25 * 1024 * 1024 + words.size());
    while (huge.size() < 25 * 1024 * 1024)
        huge += words;
    const auto drawn = [](const QString& text) {
        kit::Picture picture(865, 60);
        kit::Graphics& g = picture.graphics();
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.DrawString(text, 30, 40);
        return picture.image();
    };
    EXPECT_EQ(drawn(huge), drawn(huge.left(2000)));

    // Measured, it is wider than any surface.
    kit::Picture picture(10, 10);
    picture.graphics().TextFont = QStringLiteral("Arial");
    EXPECT_GT(picture.graphics().StringWidth(huge), 8192);
    EXPECT_EQ(picture.graphics().StringWidth(words),
        QFontMetricsF(picture.graphics().font()).horizontalAdvance(words));
}
