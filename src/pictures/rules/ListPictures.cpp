/*
 * Draws the task lists' small pictures: opaque 12 by 12 status squares, 9 by 9 triangles and
 * arrows drawn with alpha and handed to fromAlpha, and the header band. Each drawer paints a fresh
 * image and returns it as a kit::Picture, and registerListPictures binds each name to one of them.
 */
#include "pictures/rules/ListPictures.h"

#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace pictures {

namespace {

kit::Picture statusPicture(QColor base)
{
    QImage img(12, 12, QImage::Format_RGB32);
    // Top to bottom the shade goes from the colour made 35% brighter, through the colour itself at
    // the middle, to 15% darker at the bottom row.
    QLinearGradient shade(0, 0, 0, 12);
    shade.setColorAt(0, base.lighter(135));
    shade.setColorAt(0.5, base);
    shade.setColorAt(1, base.darker(115));
    QPainter p(&img);
    p.fillRect(img.rect(), shade);
    p.setPen(base.darker(140));
    // The rim is four lines on pixel rows and columns 0 and 11; without antialiasing each is
    // exactly one pixel wide.
    p.drawLine(0, 0, 11, 0);
    p.drawLine(0, 11, 11, 11);
    p.drawLine(0, 0, 0, 11);
    p.drawLine(11, 0, 11, 11);
    p.end();
    return kit::Picture(img);
}

kit::Picture triangle(bool open)
{
    // The image starts fully transparent, so only the triangle's pixels, with their antialiased
    // edges, carry alpha into fromAlpha.
    QImage img(9, 9, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    // Open points down, with its tip at y 7.5; closed points right, with its tip at x 7.5.
    const QPolygonF shape = open ? QPolygonF({ QPointF(0.5, 2), QPointF(8.5, 2), QPointF(4.5, 7.5) })
                                 : QPolygonF({ QPointF(2, 0.5), QPointF(2, 8.5), QPointF(7.5, 4.5) });
    p.drawPolygon(shape);
    p.end();
    return fromAlpha(img);
}

kit::Picture arrow(char direction)
{
    constexpr int size = 9;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    QPolygonF shape;
    // Any direction other than 'l' or 'r' gives the downward triangle that "trd" uses.
    if (direction == 'l')
        shape = QPolygonF({ QPointF(1, 4.5), QPointF(7.5, 0.5), QPointF(7.5, 8.5) });
    else if (direction == 'r')
        shape = QPolygonF({ QPointF(8, 4.5), QPointF(1.5, 0.5), QPointF(1.5, 8.5) });
    else
        shape = QPolygonF({ QPointF(0.5, 2), QPointF(8.5, 2), QPointF(4.5, 7) });
    p.drawPolygon(shape);
    p.end();
    return fromAlpha(img);
}

kit::Picture headerBand()
{
    QImage img(7, 26, QImage::Format_RGB32);
    QLinearGradient shade(0, 0, 0, 26);
    shade.setColorAt(0, QColor(252, 252, 252));
    shade.setColorAt(1, QColor(222, 226, 230));
    QPainter p(&img);
    p.fillRect(img.rect(), shade);
    p.setPen(QColor(153, 153, 153));
    // A grey line across row 19 of the 26 rows, under the gradient.
    p.drawLine(0, 19, 6, 19);
    p.end();
    return kit::Picture(img);
}

} // namespace

void registerListPictures()
{
    define(QStringLiteral("rcg"), [] { return statusPicture(QColor(60, 176, 60)); });
    define(QStringLiteral("rcy"), [] { return statusPicture(QColor(240, 208, 48)); });
    define(QStringLiteral("rcb"), [] { return statusPicture(QColor(60, 120, 216)); });
    define(QStringLiteral("rcr"), [] { return statusPicture(QColor(224, 60, 60)); });
    define(QStringLiteral("rcgy"), [] { return statusPicture(QColor(180, 180, 180)); });
    define(QStringLiteral("rcdb"), [] { return statusPicture(QColor(24, 44, 130)); });
    define(QStringLiteral("pd"), [] { return triangle(true); });
    define(QStringLiteral("pr"), [] { return triangle(false); });
    define(QStringLiteral("hd"), headerBand);
    define(QStringLiteral("trl"), [] { return arrow('l'); });
    define(QStringLiteral("trr"), [] { return arrow('r'); });
    define(QStringLiteral("trd"), [] { return arrow('d'); });
}

} // namespace pictures
