#include "pictures/ReportPictures.h"

#include "kit/Picture.h"
#include "pictures/Pictures.h"

#include <QImage>
#include <QPainter>

namespace pictures {

namespace {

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

} // namespace

void registerReportPictures()
{
    define(QStringLiteral("blankmark"), [] { return mark(QColor(255, 255, 255), QColor(128, 128, 128)); });
    define(QStringLiteral("yellowmark"),
        [] { return mark(QColor(0xED, 0xD8, 0x2A), QColor(0x9A, 0x86, 0x0C)); });
    define(
        QStringLiteral("redmark"), [] { return mark(QColor(0xE0, 0x20, 0x20), QColor(0x8A, 0x10, 0x10)); });
    define(
        QStringLiteral("greenmark"), [] { return mark(QColor(0x2E, 0xB8, 0x3C), QColor(0x16, 0x6E, 0x20)); });
}

} // namespace pictures
