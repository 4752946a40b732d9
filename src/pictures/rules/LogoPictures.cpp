#include "pictures/rules/LogoPictures.h"

#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace pictures {

namespace {

constexpr int kWidth = 263;
constexpr int kHeight = 241;

const QColor kNavy(0x1E, 0x36, 0x5C);
const QColor kRing(0xB8, 0xCF, 0xE6);
const QColor kFern(0x2A, 0x9A, 0x55);
const QColor kFernDark(0x1B, 0x6E, 0x3B);
const QColor kFernLight(0x7F, 0xD3, 0x9A);

// One leaflet of the frond: a pointed oval from its base along an angle.
void leaflet(QPainter& p, QPointF base, double angle, double length, double width)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
    leaf.cubicTo(length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
    QLinearGradient fill(0, -width, 0, width);
    fill.setColorAt(0, kFernLight);
    fill.setColorAt(1, kFern);
    p.setPen(QPen(kFernDark, 0.8));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.restore();
}

// The emblem's centre and outer ring in the logo's coordinates; with its nodes and the frond it
// stays within kEmblemReach of the centre.
const QPointF kCentre(131, 94);
constexpr double kOuter = 72;
constexpr double kEmblemReach = 92;

// The rings of a plan with the fern frond curling through them, where the logo has them.
void drawEmblem(QPainter& p)
{
    // The rings of a plan: a centre goal with its tasks around it.
    const QPointF centre = kCentre;
    p.setBrush(Qt::NoBrush);
    for (double r : { kOuter, kOuter * 0.72 }) {
        p.setPen(QPen(kRing, r == kOuter ? 2.0 : 1.2, r == kOuter ? Qt::SolidLine : Qt::DashLine));
        p.drawEllipse(centre, r, r);
    }
    const QColor nodes[] = { QColor(0x2F, 0x7C, 0xD6), QColor(0x52, 0xC6, 0x7F), QColor(0xF2, 0xB5, 0x2E),
        QColor(0xCF, 0x35, 0x2C), QColor(0xB4, 0xC3, 0xD1), QColor(0x2F, 0x7C, 0xD6) };
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60.0 - 90.0) * std::numbers::pi / 180.0;
        const QPointF at(centre.x() + kOuter * std::cos(a), centre.y() + kOuter * std::sin(a));
        QRadialGradient shade(at - QPointF(3, 3), 11);
        shade.setColorAt(0, nodes[i].lighter(140));
        shade.setColorAt(1, nodes[i]);
        p.setPen(QPen(kNavy, 1.2));
        p.setBrush(shade);
        p.drawEllipse(at, 9, 9);
    }
    QRadialGradient hub(centre - QPointF(6, 6), 26);
    hub.setColorAt(0, QColor(0x6C, 0xAE, 0xF0));
    hub.setColorAt(1, palette::kDeepBlue);
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(hub);
    p.drawEllipse(centre, 22, 22);

    // The fern frond: a stem curling up through the rings, leaflets shrinking towards the tip.
    QPainterPath stem;
    stem.moveTo(98, 170);
    stem.cubicTo(112, 132, 118, 94, 150, 64);
    stem.cubicTo(168, 48, 184, 52, 180, 66);
    stem.cubicTo(177, 74, 168, 72, 170, 65);
    p.setPen(QPen(kFernDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    for (int i = 0; i < 9; ++i) {
        const double t = 0.06 + i * 0.085;
        const QPointF at = stem.pointAtPercent(t);
        const double dir = stem.angleAtPercent(t);
        const double len = 26 - i * 2.2;
        leaflet(p, at, -dir - 60, len, len * 0.28);
        leaflet(p, at, -dir + 60, len, len * 0.28);
    }
}

kit::Picture fernlocknew2007()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawEmblem(p);

    // The name, under the rings.
    QFont name(kit::Graphics::familyFor(QStringLiteral("Arial")));
    name.setPixelSize(30);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kNavy);
    p.drawText(QRect(0, 182, kWidth, 34), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Quillmere"));
    QFont edition(kit::Graphics::familyFor(QStringLiteral("Arial")));
    edition.setPixelSize(13);
    edition.setItalic(true);
    p.setFont(edition);
    p.setPen(kFernDark);
    p.drawText(
        QRect(0, 214, kWidth, 20), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Fernlock Edition"));
    p.end();
    return kit::Picture(img);
}

// The emblem for a few pixels: the same ring, nodes, hub and frond, drawn fat enough to stay
// apart when scaled down (the fine lines and leaflets would blur into a pale smudge).
void drawSmallEmblem(QPainter& p)
{
    constexpr double kRingRadius = 64;
    p.setPen(QPen(kRing.darker(125), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, kRingRadius, kRingRadius);
    const QColor nodes[] = { QColor(0x2F, 0x7C, 0xD6), QColor(0x52, 0xC6, 0x7F), QColor(0xF2, 0xB5, 0x2E),
        QColor(0xCF, 0x35, 0x2C), QColor(0x8F, 0xA3, 0xB6), QColor(0x2F, 0x7C, 0xD6) };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60.0 - 90.0) * std::numbers::pi / 180.0;
        p.setBrush(nodes[i]);
        p.drawEllipse(
            QPointF(kCentre.x() + kRingRadius * std::cos(a), kCentre.y() + kRingRadius * std::sin(a)), 22,
            22);
    }
    p.setBrush(palette::kDeepBlue);
    p.drawEllipse(kCentre, 34, 34);
    QPainterPath stem;
    stem.moveTo(96, 166);
    stem.cubicTo(110, 130, 116, 94, 150, 62);
    stem.cubicTo(166, 48, 180, 52, 178, 64);
    p.setPen(QPen(kFern, 18, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
}

// A square, transparent picture of `size` pixels with the emblem scaled into the circle of
// `radius` (in pixels) around `centre`.
QImage emblemIcon(int size, QPointF centre, double radius, const std::function<void(QPainter&)>& under)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    under(p);
    const double scale = radius / kEmblemReach;
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-kCentre);
    // Below about ten pixels from centre to edge the logo's own drawing is a smudge.
    if (radius < 10)
        drawSmallEmblem(p);
    else
        drawEmblem(p);
    p.end();
    return img;
}

} // namespace

QImage applicationIcon(int size)
{
    const double s = size;
    // The logo's white card as a disc, so that the emblem shows on dark panels as on light ones.
    const double edge = std::max(1.0, s / 48);
    return emblemIcon(size, QPointF(s / 2, s / 2), s / 2 - edge, [&](QPainter& p) {
        p.setPen(QPen(kNavy, edge));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(edge / 2, edge / 2, s - edge, s - edge));
    });
}

QImage projectFileIcon(int size)
{
    const double s = size;
    // A sheet with its top right corner folded over, the emblem on it.
    const double edge = std::max(1.0, s / 48);
    const double left = s * 0.14, right = s * 0.86, top = edge / 2, bottom = s - edge / 2;
    const double fold = s * 0.22;
    return emblemIcon(size, QPointF(s / 2, s * 0.56), s * 0.33, [&](QPainter& p) {
        QPainterPath sheet;
        sheet.moveTo(left, top);
        sheet.lineTo(right - fold, top);
        sheet.lineTo(right, top + fold);
        sheet.lineTo(right, bottom);
        sheet.lineTo(left, bottom);
        sheet.closeSubpath();
        p.setPen(QPen(kNavy, edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        QPainterPath corner;
        corner.moveTo(right - fold, top);
        corner.lineTo(right - fold, top + fold);
        corner.lineTo(right, top + fold);
        corner.closeSubpath();
        p.setBrush(kRing);
        p.drawPath(corner);
    });
}

void registerLogoPictures()
{
    define(QStringLiteral("fernlocknew2007"), fernlocknew2007);
}

} // namespace pictures
