#include "pictures/rules/ReportPictures.h"

#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pictures {

namespace {

const QColor kNavy(0x1E, 0x36, 0x5C);
const QColor kRed(0xBF, 0x41, 0x43);

// A 7 x 7 mark that sits on a report row's baseline in the space after the row marker.
kit::Picture mark(const QColor& fill, const QColor& edge)
{
    QImage img(7, 7, QImage::Format_RGB32);
    img.fill(fill);
    QPainter p(&img);
    p.setPen(edge);
    p.drawRect(0, 0, 6, 6);
    p.end();
    return kit::Picture(img);
}

// The highlighted variant of a button picture: the same picture, lighter, as under the pointer.
kit::Picture lit(const QString& plain)
{
    QImage img = named(plain).composite().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x];
            const auto lift = [](int v) { return v + (255 - v) * 2 / 5; };
            row[x] = qRgba(lift(qRed(c)), lift(qGreen(c)), lift(qBlue(c)), qAlpha(c));
        }
    }
    return fromAlpha(img);
}

// The calendar button: a page with a red strip for the month and room for the day below; the
// window writes today's month and day over it.
kit::Picture calendarButton()
{
    QImage img(45, 44, QImage::Format_RGB32);
    img.fill(palette::kPaleBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF page(2.5, 3.5, 36, 37);
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 3, 3);
    // The month band: rounded at the top, square where it meets the page. The two shapes overlap,
    // and their overlap belongs to the band.
    QPainterPath strip;
    strip.setFillRule(Qt::WindingFill);
    strip.addRoundedRect(QRectF(2.5, 3.5, 36, 15), 3, 3);
    strip.addRect(QRectF(2.5, 12, 36, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPath(strip.simplified());
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, 3, 3);
    p.drawLine(QPointF(2.5, 18.5), QPointF(38.5, 18.5));
    // Two rings that hold the pages, and a second page behind the first.
    p.setPen(QPen(kNavy, 1.5));
    p.drawLine(QPointF(11, 1.5), QPointF(11, 6));
    p.drawLine(QPointF(30, 1.5), QPointF(30, 6));
    p.setPen(QPen(kNavy.lighter(170), 1));
    p.drawLine(QPointF(40.5, 6), QPointF(40.5, 42.5));
    p.drawLine(QPointF(5, 42.5), QPointF(40.5, 42.5));
    p.end();
    return kit::Picture(img);
}

// The focus button's face while the button is hidden: the toolbar band alone.
kit::Picture blankFace()
{
    QImage img(36, 36, QImage::Format_RGB32);
    img.fill(palette::kPaleBlue);
    return kit::Picture(img);
}

// One corner piece of the report area's frame (682 x 442, corners 16 x 16): the band colour
// outside the rounded corner, nothing inside. (cx, cy) is the corner's centre from the piece's
// top left pixel; edge pixels are partly covered.
kit::Picture corner(double cx, double cy)
{
    QImage img(7, 7, QImage::Format_ARGB32);
    const QColor& band = palette::kPaleBlue;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            int outside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4 - cx;
                    const double py = y + (sy + 0.5) / 4 - cy;
                    // Only the quarter that faces away from the area's middle is a corner.
                    const bool away = (cx > 3.5 ? px < 0 : px > 0) && (cy > 3.5 ? py < 0 : py > 0);
                    outside += away && std::hypot(px, py) > 8.0;
                }
            img.setPixel(x, y, qRgba(band.red(), band.green(), band.blue(), outside * 255 / 16));
        }
    return fromAlpha(img);
}

} // namespace

void registerReportPictures()
{
    define(QStringLiteral("blankmark"), [] { return mark(QColor(255, 255, 255), QColor(128, 128, 128)); });
    define(QStringLiteral("yellowmark"), [] { return mark(palette::kYellow, QColor(0x9A, 0x86, 0x0C)); });
    define(
        QStringLiteral("redmark"), [] { return mark(QColor(0xE0, 0x20, 0x20), QColor(0x8A, 0x10, 0x10)); });
    define(
        QStringLiteral("greenmark"), [] { return mark(QColor(0x2E, 0xB8, 0x3C), QColor(0x16, 0x6E, 0x20)); });

    define(QStringLiteral("CalButton"), [] { return calendarButton(); });
    for (const char* name : { "html", "ftp", "graph", "rep", "CalButton" }) {
        const QString plain = QString::fromLatin1(name);
        define(plain + QLatin1Char('B'), [plain] { return lit(plain); });
    }
    define(QStringLiteral("bbk"), [] { return blankFace(); });
    // The corners are placed at (0, 0), (W - 7, 0), (W - 7, H - 6) and (0, H - 7) of the frame.
    define(QStringLiteral("C1"), [] { return corner(8.5, 8.5); });
    define(QStringLiteral("C2"), [] { return corner(-1.5, 8.5); });
    define(QStringLiteral("C3"), [] { return corner(-1.5, -2.5); });
    define(QStringLiteral("C4"), [] { return corner(8.5, -1.5); });
}

void DrawFrameCorners(kit::Graphics& g, int width, int height)
{
    g.DrawPicture(named(QStringLiteral("C1")), 0, 0);
    g.DrawPicture(named(QStringLiteral("C2")), width - 7, 0);
    g.DrawPicture(named(QStringLiteral("C3")), width - 7, height - 6);
    g.DrawPicture(named(QStringLiteral("C4")), 0, height - 7);
}

} // namespace pictures
