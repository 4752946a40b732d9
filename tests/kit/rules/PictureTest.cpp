/*
 * Exercises the drawing layer: a picture's optional mask, which decides both what DrawPicture
 * copies and what maskRed reports as hit; the graphics state that carries font, colour, origin and
 * clip from one call to the next; the mapping of form font names to pixel-sized fonts; and the
 * named-picture store that draws each picture once. The last tests compare the layer's own paths
 * for very long captions and for digit strings with what QPainter draws for the same text, pixel
 * for pixel.
 */
#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

TEST(Picture, MaskDecidesWhatShowsAndWhatIsHit)
{
    kit::Picture pic(20, 10);
    pic.graphics().ForeColor = QColor(200, 0, 0);
    pic.graphics().FillRect(0, 0, 20, 10);
    // maskRed reads the mask's red channel at a point: 0 where the picture draws and is hit, 255
    // where it is transparent, and 255 for any point outside the picture.
    EXPECT_FALSE(pic.hasMask());
    EXPECT_EQ(pic.maskRed(5, 5), 0) << "no mask: all visible";
    EXPECT_EQ(pic.maskRed(25, 5), 255) << "outside: never hit";

    // mask() makes the mask on its first call, reading 0 everywhere, and returns a reference
    // through which later changes reach the picture.
    kit::Picture& mask = pic.mask();
    EXPECT_EQ(pic.maskRed(5, 5), 0) << "a new mask shows everything";
    mask.graphics().ForeColor = QColor(255, 255, 255);
    mask.graphics().FillRect(10, 0, 10, 10); // right half transparent
    EXPECT_EQ(pic.maskRed(15, 5), 255);

    kit::Picture target(20, 10);
    target.graphics().ForeColor = QColor(0, 0, 255);
    target.graphics().FillRect(0, 0, 20, 10);
    // Only where the mask reads 0 is the red picture copied; the right half keeps the blue ground.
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
    // Whitening the copy's mask leaves the original's at 0, so a copied picture does not share its
    // mask.
    EXPECT_EQ(pic.maskRed(2, 2), 0);
    EXPECT_EQ(copy.maskRed(2, 2), 255);
}

TEST(Graphics, KeepsItsTextStateBetweenDrawings)
{
    kit::Picture pic(110, 110);
    kit::Graphics& g = pic.graphics();
    std::vector<kit::TextDraw> seen;
    // The recorder receives the resolved state of every DrawString call; it is cleared before the
    // checks so later drawing is not recorded.
    kit::Graphics::setTextRecorder([&](const kit::TextDraw& d) { seen.push_back(d); });
    g.TextFont = "Arial";
    g.TextSize = 12;
    g.Bold = true;
    g.ForeColor = QColor(255, 255, 255);
    g.DrawString("MyProjectName", 5, 57);
    g.DrawString("second", 5, 71);
    kit::Graphics::setTextRecorder(nullptr);
    // The second drawing must still carry the font, size, bold and colour set before the first, so
    // these are kept between calls.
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
    // SetOrigin(0, -40) moves drawing up 40 rows: drawing row 40 lands on surface row 0, and
    // VisibleRect reports rows 40 to 49 in drawing coordinates.
    g.SetOrigin(0, -40);
    EXPECT_EQ(g.VisibleRect(), QRect(0, 40, 20, 10));
    g.ForeColor = QColor(0, 0, 255);
    g.FillRect(0, 0, 20, 42); // reaches rows 40 and 41 only
    // The clip is in drawing coordinates and meets the visible rows: rows 45 to 144 by columns 0
    // to 9 meet rows 40 to 49 in rows 45 to 49, five rows.
    g.SetClip(0, 45, 10, 100);
    EXPECT_EQ(g.VisibleRect(), QRect(0, 45, 10, 5));
    g.ForeColor = QColor(255, 0, 0);
    g.FillRect(0, 0, 20, 100);
    // Pixel reads through the origin, image() reads the surface: drawing row 41 is surface row 1
    // (blue), surface row 3 is drawing row 43 (left white), surface row 6 is drawing row 46 (red,
    // inside the clip).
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
    // The form's font name resolves to a metric-compatible family, and TextSize is taken as
    // pixels, not points.
    EXPECT_EQ(QFontInfo(g.font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(QFontInfo(g.font()).pixelSize(), 12);
    // Liberation Sans has Arial's advance widths: "MyProjectName" in Arial spans 14567 units of a 2048-unit em.
    EXPECT_NEAR(g.StringWidth("MyProjectName"), 14567.0 * 12 / 2048, 0.5);
    // The line height comes out above the 12-pixel size but under 16.
    EXPECT_GT(g.TextHeight(), 12);
    EXPECT_LT(g.TextHeight(), 16);
}

TEST(Pictures, DrawsOnFirstUseAndKeepsThePicture)
{
    int drawn = 0;
    // The drawing function runs only on the first lookup; named() then returns the same stored
    // picture by reference, and an unknown name gives a null picture.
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
    // Reserving first keeps the appends from reallocating; the text grows to at least 25 Mi UTF-16
    // units, about 50 MB.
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
    // The whole text must draw the same image as its first 2000 characters, so what lies past the
    // 865-pixel surface changes nothing that shows.
    EXPECT_EQ(drawn(huge), drawn(huge.left(2000)));

    // Measured, it is wider than any surface.
    kit::Picture picture(10, 10);
    picture.graphics().TextFont = QStringLiteral("Arial");
    // StringWidth still measures the full text, wider than 8192 pixels, and for a short text
    // equals QFontMetricsF's advance exactly.
    EXPECT_GT(picture.graphics().StringWidth(huge), 8192);
    EXPECT_EQ(picture.graphics().StringWidth(words),
        QFontMetricsF(picture.graphics().font()).horizontalAdvance(words));
}

TEST(Graphics, NumbersDrawAsTheirShapedText)
{
    // Numbers are drawn from each font's digit glyphs; every one must show what shaping it shows,
    // in each face, over other numbers, through an origin and a clip.
    struct Face {
        const char* font;
        int size;
        bool bold;
        bool italic;
    };
    const Face faces[] = {
        { "Arial", 18, false, false },
        { "Arial", 12, true, false },
        { "System", 12, false, false },
        { "Arial", 11, false, true },
        { "Times New Roman", 13, false, false },
    };
    std::vector<QString> texts;
    // Numbers 0, 7, 14 and so on up to 1197, then all ten digits, a 20-digit number and one with
    // leading zeros.
    for (int n = 0; n < 1200; n += 7)
        texts.push_back(QString::number(n));
    texts.push_back(QStringLiteral("0123456789"));
    texts.push_back(QStringLiteral("99999999999999999999"));
    texts.push_back(QStringLiteral("007"));
    for (const Face& face : faces) {
        SCOPED_TRACE(face.font);
        const auto setFace = [&face](kit::Graphics& g) {
            g.TextFont = QString::fromLatin1(face.font);
            g.TextSize = face.size;
            g.Bold = face.bold;
            g.Italic = face.italic;
            g.ForeColor = QColor(90, 90, 120);
        };
        const auto drawn = [&](bool shaped) {
            kit::Picture picture(400, 300);
            kit::Graphics& g = picture.graphics();
            setFace(g);
            g.SetOrigin(3, -5);
            g.SetClip(10, 0, 370, 280);
            for (size_t i = 0; i < texts.size(); ++i) {
                // Multiplying the index by 37 and 13 spreads the texts over the surface;
                // subtracting 8 puts some of them partly left of the clip and of the surface.
                const int x = static_cast<int>(i * 37 % 380) - 8;
                const int y = static_cast<int>(i * 13 % 290);
                if (!shaped) {
                    g.DrawString(texts[i], x, y);
                    continue;
                }
                // What the text shaper makes of it, drawn on the same painter set-up.
                QPainter p(g.target());
                p.setRenderHint(QPainter::TextAntialiasing, true);
                p.translate(g.Origin());
                p.setClipRect(QRect(10, 0, 370, 280));
                p.setFont(g.font());
                p.setPen(g.ForeColor);
                p.drawText(QPointF(x, y), texts[i]);
            }
            return picture.image();
        };
        const QImage fast = drawn(false);
        const QImage shaped = drawn(true);
        // The two images must match exactly, pixel for pixel.
        EXPECT_EQ(fast, shaped);
        // The numbers were drawn at all.
        EXPECT_NE(fast, kit::Picture(400, 300).image());

        // Many texts at one place drawn together, as the painter draws each in turn, on an opaque
        // ground and on one of many colours and opacities: consecutive numbers (whose pixels
        // mostly stop changing), every one of the texts, and numbers with a text that is not one;
        // then with pixels kept out, as the painter draws them clipped to the rest.
        std::vector<QString> consecutive;
        for (int n = 99900; n < 100300; ++n)
            consecutive.push_back(QString::number(n));
        const std::vector<QRect> none;
        const std::vector<QRect> keptOut { QRect(25, 30, 7, 5), QRect(41, 20, 3, 30), QRect(30, 37, 40, 1) };
        // An opaque format and premultiplied alpha are both tried, since text blends differently
        // over partly transparent pixels.
        for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            for (const auto& [together, keepOut] :
                { std::pair { consecutive, none }, std::pair { texts, none },
                    std::pair { std::vector<QString> { "12", "1x", "777" }, none },
                    std::pair { consecutive, keptOut },
                    std::pair { std::vector<QString>(texts.begin(), texts.begin() + 5), keptOut } }) {
                QImage ground(200, 60, format);
                // The ground changes colour from pixel to pixel, and every column not divisible by
                // 3 gets alpha y * 4, so blending meets many opacities; RGB32 does not keep that
                // alpha.
                for (int y = 0; y < ground.height(); ++y) {
                    for (int x = 0; x < ground.width(); ++x)
                        ground.setPixel(
                            x, y, qPremultiply(qRgba(x * 5, y * 9, 200 - x, x % 3 == 0 ? 255 : y * 4)));
                }
                // The reference draws each text with its own QPainter call at the same point,
                // clipped to the image minus the kept-out rectangles.
                QImage inTurn = ground.copy();
                {
                    QPainter p(&inTurn);
                    p.setRenderHint(QPainter::TextAntialiasing, true);
                    kit::Graphics g(&inTurn);
                    setFace(g);
                    p.setFont(g.font());
                    p.setPen(g.ForeColor);
                    QRegion within(inTurn.rect());
                    for (const QRect& r : keepOut)
                        within -= r;
                    p.setClipRegion(within);
                    for (const QString& text : together)
                        p.drawText(QPointF(20, 40), text);
                }
                QImage atOnce = ground.copy();
                kit::Graphics g(&atOnce);
                setFace(g);
                // With a Batch held on the target, DrawStrings draws all the texts at (20, 40) in
                // one call, skipping the keepOut rectangles; the result must equal the
                // text-by-text image.
                const kit::Graphics::Batch batch(g.target());
                g.DrawStrings(together, 20, 40, keepOut);
                EXPECT_EQ(atOnce, inTurn) << format << " " << together.size() << " " << keepOut.size();
            }
        }
    }
}
