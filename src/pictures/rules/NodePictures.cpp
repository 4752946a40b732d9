#include "pictures/rules/NodePictures.h"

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

namespace pictures {

namespace {

constexpr int kSide = 110;

// The card: the plain mask's edge runs along this rectangle, and the card's border is painted a
// little outside it so that the mask alone decides how soft the edge looks.
const QRectF kCard(4.5, 4.5, 101, 101);
constexpr double kCardRadius = 10;
// The card of a node with a sub-level is shorter: two pages peek out below it.
const QRectF kStackedCard(4.5, 4.5, 101, 96);
// The top band that carries the status colour and the small status glyph.
constexpr double kBandBottom = 15;
// The selection frame, in the ring outside the card that only the selected mask shows. A white
// gap of about a pixel separates it from the card.
const QRectF kFrameLine(1.75, 1.75, 106.5, 106.5);
constexpr double kFrameRadius = 14.5;
constexpr double kFrameWidth = 2.5;
// The selected mask shows everything inside this hard-edged shape (the frame and the gap; the
// pixels just outside the frame are white, so the hard edge never shows on the white canvas).
const QRectF kSelectedArea(0, 0, kSide, kSide);
constexpr double kSelectedRadius = 16;
// The body of a level centre that "bmaskdb" keeps visible: inside the plain mask's fully
// visible part, so drawing it over either base mask changes no pixel there.
const QRectF kCentreBody(8, 8, 94, 94);
constexpr double kCentreBodyRadius = 9;

const QColor kFrameColour(0x2F, 0x3A, 0x4A);
const QColor kCentreFrameColour(0xF2, 0xA5, 0x3A);

struct Palette {
    QColor edge;
    QColor bandTop;
    QColor bandBottom;
    QColor tint; // the card's inside fades from white at the top to this at the bottom
};

enum class Glyph { Circle, Play, Check, Bang, Clock, Chain };

QImage blank(int w, int h, const QColor& fill = Qt::white)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

void begin(QPainter& p, bool smooth = true)
{
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

void drawFrame(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, kFrameWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kFrameLine, kFrameRadius, kFrameRadius);
}

// A white glyph of about 8 pixels centred on c: the status at a glance without its colour.
void drawGlyph(QPainter& p, Glyph glyph, QPointF c)
{
    const QColor white(255, 255, 255);
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen pen(white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph) {
    case Glyph::Circle:
        p.setPen(QPen(white, 1.4));
        p.drawEllipse(c, 3.2, 3.2);
        break;
    case Glyph::Play: {
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        const QPointF tri[] = { c + QPointF(-2.6, -3.6), c + QPointF(3.6, 0), c + QPointF(-2.6, 3.6) };
        p.drawPolygon(tri, 3);
        break;
    }
    case Glyph::Check: {
        p.setPen(QPen(white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = { c + QPointF(-3.5, 0.2), c + QPointF(-1.1, 2.7), c + QPointF(3.6, -2.7) };
        p.drawPolyline(tick, 3);
        break;
    }
    case Glyph::Bang:
        p.setPen(QPen(white, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, -3.6), c + QPointF(0, 0.8));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(c + QPointF(0, 3.3), 1.1, 1.1);
        break;
    case Glyph::Clock:
        p.setPen(QPen(white, 1.3));
        p.drawEllipse(c, 3.8, 3.8);
        p.setPen(QPen(white, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, -2.4));
        p.drawLine(c, c + QPointF(1.9, 0.6));
        break;
    case Glyph::Chain:
        p.translate(c);
        p.rotate(-35);
        p.setPen(QPen(white, 1.4));
        p.drawRoundedRect(QRectF(-6, -2.1, 6.8, 4.2), 2.1, 2.1);
        p.drawRoundedRect(QRectF(-0.8, -2.1, 6.8, 4.2), 2.1, 2.1);
        break;
    }
    p.restore();
}

// The sub-level sign in the band's right end: two stacked sheets.
void drawStackGlyph(QPainter& p, QPointF c)
{
    p.save();
    p.setPen(QPen(QColor(255, 255, 255), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - 4, c.y() - 3.5, 5.5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(c.x() - 1.5, c.y() - 1, 5.5, 4.5));
    p.restore();
}

// The link sign in the band's right end: an arrow leaving a box.
void drawOutGlyph(QPainter& p, QPointF c)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF box[] = { c + QPointF(-0.5, -3.5), c + QPointF(-3.5, -3.5), c + QPointF(-3.5, 3.5),
        c + QPointF(3.5, 3.5), c + QPointF(3.5, 0.5) };
    p.drawPolyline(box, 5);
    p.drawLine(c + QPointF(-0.5, 0.5), c + QPointF(4, -4));
    const QPointF head[] = { c + QPointF(1.2, -4), c + QPointF(4, -4), c + QPointF(4, -1.2) };
    p.drawPolyline(head, 3);
    p.restore();
}

kit::Picture statusCard(const Palette& pal, Glyph glyph, bool subLevel)
{
    QImage img = blank(kSide, kSide);
    QPainter p(&img);
    begin(p);
    drawFrame(p, kFrameColour);

    const QRectF card = subLevel ? kStackedCard : kCard;
    if (subLevel) {
        // Two pages under the card, the lower one narrower: there is a level below this node.
        const QRectF pages[] = { QRectF(14.5, 98, 81, 8), QRectF(9.5, 95, 91, 8) };
        for (const QRectF& page : pages) {
            p.setPen(QPen(pal.edge, 1.5));
            p.setBrush(pal.bandTop);
            p.drawRoundedRect(page.adjusted(0.75, 0, -0.75, -0.75), 4, 4);
        }
    }

    const QPainterPath body = rounded(card, kCardRadius);
    QLinearGradient inside(0, card.top(), 0, card.bottom());
    inside.setColorAt(0, QColor(255, 255, 255));
    inside.setColorAt(0.35, QColor(255, 255, 255));
    inside.setColorAt(1, pal.tint);
    p.fillPath(body, inside);

    p.save();
    p.setClipPath(body);
    QLinearGradient band(0, card.top(), 0, kBandBottom);
    band.setColorAt(0, pal.bandTop);
    band.setColorAt(1, pal.bandBottom);
    p.fillRect(QRectF(0, 0, kSide, kBandBottom), band);
    p.restore();

    // The border reaches a little outside the plain mask's edge (see kCard).
    p.setPen(QPen(pal.edge, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), kCardRadius - 0.75, kCardRadius - 0.75);

    drawGlyph(p, glyph, QPointF(16, 10));
    if (subLevel) drawStackGlyph(p, QPointF(93.5, 10));
    if (glyph == Glyph::Chain) drawOutGlyph(p, QPointF(93.5, 10.5));
    p.end();
    return kit::Picture(img);
}

// A level centre: a deep blue card for the white bold caption, with a ring above the caption that
// a done centre fills with a green check.
kit::Picture centreCard(bool done)
{
    QImage img = blank(kSide, kSide);
    QPainter p(&img);
    begin(p);
    drawFrame(p, kCentreFrameColour);

    const QPainterPath body = rounded(kCard, kCardRadius);
    QLinearGradient inside(0, kCard.top(), 0, kCard.bottom());
    inside.setColorAt(0, QColor(0x2E, 0x55, 0x96));
    inside.setColorAt(1, QColor(0x16, 0x2C, 0x58));
    p.fillPath(body, inside);

    p.setPen(QPen(QColor(0x12, 0x24, 0x48), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kCard.adjusted(0.75, 0.75, -0.75, -0.75), kCardRadius - 0.75, kCardRadius - 0.75);
    p.setPen(QPen(QColor(255, 255, 255, 46), 1));
    p.drawRoundedRect(kCard.adjusted(3, 3, -3, -3), kCardRadius - 3, kCardRadius - 3);

    const QPointF emblem(55, 28);
    if (done) {
        p.setPen(QPen(QColor(255, 255, 255), 1.5));
        p.setBrush(QColor(0x2F, 0xB4, 0x69));
        p.drawEllipse(emblem, 11, 11);
        p.setPen(QPen(QColor(255, 255, 255), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[]
            = { emblem + QPointF(-5.2, 0.3), emblem + QPointF(-1.6, 4.0), emblem + QPointF(5.4, -4.0) };
        p.drawPolyline(tick, 3);
    } else {
        p.setPen(QPen(QColor(0x8F, 0xAC, 0xDD), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(emblem, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8F, 0xAC, 0xDD));
        p.drawEllipse(emblem, 3.2, 3.2);
    }
    p.end();
    return kit::Picture(img);
}

// An opaque greyscale mask: white (hidden) everywhere but the shape, which is black (shown).
kit::Picture maskOf(const QPainterPath& shape, int w, int h, bool smooth)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    begin(p, smooth);
    p.fillPath(shape, QColor(0, 0, 0));
    p.end();
    return kit::Picture(img);
}

// A mask overlay: black where the shape is, and no effect anywhere else. kit::Picture has no
// alpha of its own, so the overlay carries a mask of the same shape and drawing it into another
// mask (Graphics::DrawPicture draws through the mask) changes only the pixels of the shape. Hard
// edges keep the result exact: the shape only ever meets fully black or fully white pixels.
kit::Picture overlayOf(const QPainterPath& shape)
{
    kit::Picture pic(blank(kSide, kSide, QColor(0, 0, 0)));
    pic.mask().graphics().DrawPicture(maskOf(shape, kSide, kSide, false), 0, 0);
    return pic;
}

// The done stamp above a completed project: a green ribbon with a check and "DONE". The finish
// date goes below it, so the ribbon keeps to the top 30 pixels.
kit::Picture doneStamp()
{
    const int w = 98, h = 30;
    const QRectF pill(1, 1.5, 96, 27);
    QImage img = blank(w, h);
    QPainter p(&img);
    begin(p);
    QLinearGradient fill(0, pill.top(), 0, pill.bottom());
    fill.setColorAt(0, QColor(0x3F, 0xC2, 0x74));
    fill.setColorAt(1, QColor(0x21, 0x8F, 0x4D));
    p.setPen(QPen(QColor(0x1B, 0x7A, 0x41), 1));
    p.setBrush(fill);
    p.drawRoundedRect(pill, 13.5, 13.5);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill.adjusted(2, 2, -2, -2), 11.5, 11.5);

    const QPointF c(15.5, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, 8.5, 8.5);
    p.setPen(QPen(QColor(0x21, 0x8F, 0x4D), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = { c + QPointF(-4.2, 0.2), c + QPointF(-1.3, 3.2), c + QPointF(4.3, -3.2) };
    p.drawPolyline(tick, 3);

    QFont f = kit::formFont(QStringLiteral("Arial"), 16, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(28, 0, 66, h), Qt::AlignCenter, QStringLiteral("DONE"));
    p.end();

    kit::Picture pic(img);
    kit::Picture shape = maskOf(rounded(pill.adjusted(-0.5, -0.5, 0.5, 0.5), 14), w, h, true);
    pic.mask().graphics().DrawPicture(shape, 0, 0);
    return pic;
}

// The note mark: a small yellow sheet with a folded corner.
QPainterPath noteSheet()
{
    QPainterPath sheet;
    sheet.moveTo(0.5, 0.5);
    sheet.lineTo(8.5, 0.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 15.5);
    sheet.lineTo(0.5, 15.5);
    sheet.closeSubpath();
    return sheet;
}

kit::Picture noteMark()
{
    QImage img = blank(13, 16);
    QPainter p(&img);
    begin(p);
    QLinearGradient fill(0, 0, 0, 16);
    fill.setColorAt(0, QColor(0xFF, 0xEE, 0x9E));
    fill.setColorAt(1, QColor(0xFB, 0xD8, 0x5A));
    p.setPen(QPen(QColor(0xA6, 0x7C, 0x12), 1));
    p.setBrush(fill);
    p.drawPath(noteSheet());
    const QPointF fold[] = { QPointF(8.5, 0.5), QPointF(8.5, 4.5), QPointF(12.5, 4.5) };
    p.setBrush(QColor(0xE8, 0xBE, 0x3C));
    p.drawPolygon(fold, 3);
    p.setPen(QPen(QColor(0xB0, 0x8A, 0x2A), 1));
    for (double y : { 7.5, 10.0, 12.5 })
        p.drawLine(QPointF(3, y), QPointF(10, y));
    p.end();
    return kit::Picture(img);
}

// The focus mark: a violet target, the colour of the focus zone.
kit::Picture focusMark()
{
    QImage img = blank(18, 18);
    QPainter p(&img);
    begin(p);
    const QPointF c(9, 9);
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.setBrush(QColor(0x75, 0x45, 0xC8));
    p.drawEllipse(c, 8.2, 8.2);
    p.setPen(QPen(QColor(255, 255, 255), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 4.6, 4.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, 1.9, 1.9);
    p.end();
    return kit::Picture(img);
}

// The focus zone's root: a violet disc with the target and the zone's name. The zone root is
// drawn one pixel in from the left of its 120 x 120 picture, hence 119 pixels wide.
const QRectF kZoneDisc(2, 2, 115, 116);

kit::Picture zoneRoot()
{
    QImage img = blank(119, 120);
    QPainter p(&img);
    begin(p);
    QRadialGradient fill(QPointF(59.5, 40), 80);
    fill.setColorAt(0, QColor(0x8E, 0x62, 0xD9));
    fill.setColorAt(1, QColor(0x4C, 0x2A, 0x8C));
    p.setPen(QPen(QColor(0x3F, 0x22, 0x76), 2));
    p.setBrush(fill);
    p.drawEllipse(kZoneDisc.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kZoneDisc.adjusted(5, 5, -5, -5));

    const QPointF c(59.5, 36);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawEllipse(c, 12, 12);
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, 2.4, 2.4);

    p.setPen(QColor(255, 255, 255));
    p.setFont(kit::formFont(QStringLiteral("Arial"), 15, true));
    p.drawText(QRectF(0, 55, 119, 20), Qt::AlignCenter, QStringLiteral("Fernlock"));
    p.drawText(QRectF(0, 73, 119, 20), Qt::AlignCenter, QStringLiteral("Zone"));
    p.end();
    return kit::Picture(img);
}

// The status faces, on the window's own background colour; the lit variants sit on a raised plate.
kit::Picture face(bool happy, bool lit)
{
    QImage img = blank(38, 34, palette::kPaleBlue);
    QPainter p(&img);
    begin(p);
    if (lit) {
        QLinearGradient plate(0, 0, 0, 34);
        plate.setColorAt(0, QColor(255, 255, 255));
        plate.setColorAt(1, QColor(0xE4, 0xEF, 0xF2));
        p.setPen(QPen(QColor(0x8C, 0xAE, 0xBD), 1));
        p.setBrush(plate);
        p.drawRoundedRect(QRectF(0.5, 0.5, 37, 33), 6, 6);
    }
    const QPointF c(19, 17);
    QRadialGradient fill(c + QPointF(-4, -5), 18);
    fill.setColorAt(0, happy ? QColor(0xFF, 0xE8, 0x86) : QColor(0xF8, 0x8E, 0x7E));
    fill.setColorAt(1, happy ? QColor(0xF2, 0xB6, 0x2E) : QColor(0xD6, 0x3C, 0x31));
    p.setPen(QPen(happy ? QColor(0xB7, 0x85, 0x18) : QColor(0x9C, 0x2A, 0x22), 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, 13, 13);

    const QColor ink = happy ? QColor(0x5A, 0x40, 0x0C) : QColor(0x4A, 0x12, 0x0E);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double eyeY = happy ? 13.5 : 15;
    p.drawEllipse(QPointF(14.5, eyeY), 1.7, 1.9);
    p.drawEllipse(QPointF(23.5, eyeY), 1.7, 1.9);
    p.setPen(QPen(ink, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    if (happy) {
        mouth.moveTo(12.5, 19);
        mouth.quadTo(19, 26.5, 25.5, 19);
    } else {
        mouth.moveTo(13.5, 24.5);
        mouth.quadTo(19, 19.5, 24.5, 24.5);
        p.drawLine(QPointF(11.5, 10), QPointF(16.5, 12.5));
        p.drawLine(QPointF(26.5, 10), QPointF(21.5, 12.5));
    }
    p.drawPath(mouth);
    p.end();
    return kit::Picture(img);
}

void defineStatusCards()
{
    struct Card {
        const char* name;
        Palette palette;
        Glyph glyph;
    };
    // Not started, on schedule, done, overdue, due today or running behind.
    const Card cards[] = {
        { "grey",
            { QColor(0x95, 0x9F, 0xAB), QColor(0xB0, 0xB8, 0xC2), QColor(0x95, 0x9F, 0xAB),
                QColor(0xF1, 0xF3, 0xF5) },
            Glyph::Circle },
        { "blue",
            { QColor(0x2A, 0x74, 0xD6), QColor(0x4F, 0x96, 0xEC), QColor(0x2A, 0x74, 0xD6),
                QColor(0xEB, 0xF3, 0xFD) },
            Glyph::Play },
        { "green",
            { QColor(0x23, 0x96, 0x52), QColor(0x45, 0xBE, 0x75), QColor(0x23, 0x96, 0x52),
                QColor(0xEA, 0xF7, 0xEF) },
            Glyph::Check },
        { "red",
            { QColor(0xD0, 0x34, 0x2C), QColor(0xEE, 0x5A, 0x52), QColor(0xD0, 0x34, 0x2C),
                QColor(0xFC, 0xEC, 0xEB) },
            Glyph::Bang },
        { "yellow",
            { QColor(0xE0, 0x9E, 0x00), QColor(0xF8, 0xC8, 0x3C), QColor(0xE6, 0xA4, 0x08),
                QColor(0xFE, 0xF6, 0xDF) },
            Glyph::Clock },
    };
    for (const Card& c : cards) {
        const Palette pal = c.palette;
        const Glyph glyph = c.glyph;
        define(QString::fromLatin1(c.name), [pal, glyph] { return statusCard(pal, glyph, false); });
        define(QString::fromLatin1(c.name) + QStringLiteral("lk"),
            [pal, glyph] { return statusCard(pal, glyph, true); });
    }
    const Palette link { QColor(0x4A, 0x58, 0xB4), QColor(0x6E, 0x7C, 0xD2), QColor(0x4A, 0x58, 0xB4),
        QColor(0xEF, 0xF1, 0xFB) };
    define(QStringLiteral("extlink"), [link] { return statusCard(link, Glyph::Chain, false); });
}

} // namespace

void registerNodePictures()
{
    defineStatusCards();
    define(QStringLiteral("deepblue"), [] { return centreCard(false); });
    define(QStringLiteral("deepblueOK"), [] { return centreCard(true); });

    define(QStringLiteral("bmask"), [] { return maskOf(rounded(kCard, kCardRadius), kSide, kSide, true); });
    define(QStringLiteral("highlitmask"),
        [] { return maskOf(rounded(kSelectedArea, kSelectedRadius), kSide, kSide, false); });
    // A level centre's overlays. "bmaskdb" keeps the centre's body visible and leaves the ring
    // around it alone, so a done centre redrawn while selected keeps its frame, and a centre that
    // is not done looks the same with or without it. "highlitmaskdb" is the whole selected shape,
    // so it gives the centre its selected look even over a plain mask.
    define(QStringLiteral("bmaskdb"), [] { return overlayOf(rounded(kCentreBody, kCentreBodyRadius)); });
    define(
        QStringLiteral("highlitmaskdb"), [] { return overlayOf(rounded(kSelectedArea, kSelectedRadius)); });

    define(QStringLiteral("smallnote"), [] { return noteMark(); });
    define(QStringLiteral("smallnotemask"), [] { return maskOf(noteSheet(), 13, 16, true); });
    define(QStringLiteral("tmark"), [] { return focusMark(); });
    define(QStringLiteral("tmarkmask"), [] {
        QPainterPath disc;
        disc.addEllipse(QPointF(9, 9), 8.8, 8.8);
        return maskOf(disc, 18, 18, true);
    });

    define(QStringLiteral("donew"), [] { return doneStamp(); });

    define(QStringLiteral("Fernlock2"), [] { return zoneRoot(); });
    define(QStringLiteral("Fernlockmask"), [] {
        QPainterPath disc;
        disc.addEllipse(kZoneDisc);
        return maskOf(disc, 119, 120, true);
    });

    define(QStringLiteral("HappyFace"), [] { return face(true, false); });
    define(QStringLiteral("HappyFaceB"), [] { return face(true, true); });
    define(QStringLiteral("AngryFace"), [] { return face(false, false); });
    define(QStringLiteral("AngryFaceB"), [] { return face(false, true); });
}

} // namespace pictures
