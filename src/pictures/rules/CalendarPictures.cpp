#include "pictures/rules/CalendarPictures.h"

#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

// Picture rows are grid rows + 2: the grid draws the picture two lines above its top.
constexpr int kShift = 2;

kit::Picture calbacknice()
{
    QImage img(130, 115, QImage::Format_RGB32);
    img.fill(palette::kPaleBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The card: from the weekday band (grid y 1) to below the sixth week row (grid y 106).
    const QRectF card(2.5, 1.5 + kShift, 124, 106);
    QPainterPath shape;
    shape.addRoundedRect(card, 5, 5);
    p.fillPath(shape, QColor(255, 255, 255));

    p.save();
    p.setClipPath(shape);
    // The weekday band, grid y 1 to 18.
    QLinearGradient band(0, 1 + kShift, 0, 19 + kShift);
    band.setColorAt(0, QColor(0xEC, 0xF3, 0xFA));
    band.setColorAt(1, QColor(0xD4, 0xE4, 0xF2));
    p.fillRect(QRectF(0, 0, 130, 19 + kShift), band);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xB6, 0xC9, 0xDB));
    p.drawLine(3, 19 + kShift, 126, 19 + kShift);
    // Sunday and Saturday columns (x 5 to 21 and 107 to 123) over the six week rows.
    const QColor weekend(0xF3, 0xF6, 0xF9);
    p.fillRect(5, 20 + kShift, 17, 84, weekend);
    p.fillRect(107, 20 + kShift, 17, 84, weekend);
    p.restore();

    p.setPen(QPen(QColor(0x9F, 0xB7, 0xCC), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.end();
    return kit::Picture(img);
}

} // namespace

void registerCalendarPictures()
{
    define(QStringLiteral("calbacknice"), calbacknice);
}

} // namespace pictures
