/*
 * Paints the toolbar and view-switch button pictures with QPainter into opaque images filled with
 * palette::kPaleBlue. Small helpers build up the icons: pens, vertical gradients, closed polygon
 * paths, discs, sheets, badges, targets and arrows. Each draw function paints in a local box whose
 * top-left is the origin. button() makes the image, optionally paints a raised or inset plate,
 * moves the painter so the icon box sits centred, then runs the draw function.
 * registerToolbarPictures walks two tables and hands define one lambda per picture name: a plain
 * and a plated variant for each entry.
 */
#include "pictures/rules/ToolbarPictures.h"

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

#include <cmath>
#include <functional>
#include <numbers>

namespace pictures {

namespace {

// The small palette the whole set shares.
const QColor kNavy(0x1E, 0x36, 0x5C); // outlines and dark parts
const QColor kBlueTop(0x6C, 0xAE, 0xF0);
const QColor kBlue(0x2F, 0x7C, 0xD6);
const QColor kBlueDeep(0x22, 0x5F, 0xB0);
const QColor kSky(0xD4, 0xE6, 0xF8); // light blue fills
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kPaperShade(0xE9, 0xF0, 0xF6);
const QColor kGreenTop(0x52, 0xC6, 0x7F);
const QColor kGreen(0x2A, 0x9A, 0x55);
const QColor kGreenDark(0x1B, 0x6E, 0x3B);
const QColor kRedTop(0xF0, 0x6A, 0x60);
const QColor kRed(0xCF, 0x35, 0x2C);
const QColor kRedDark(0x9C, 0x25, 0x1E);
const QColor kVioletTop(0x8E, 0x62, 0xD9);
const QColor kViolet(0x5A, 0x33, 0xA4);
const QColor kVioletDark(0x3F, 0x22, 0x76);
const QColor kYellowTop(0xFF, 0xE2, 0x7A);
const QColor kYellow(0xF2, 0xB5, 0x2E);
const QColor kYellowDark(0xB7, 0x85, 0x18);
const QColor kSteelTop(0xF0, 0xF4, 0xF8);
const QColor kSteel(0xB4, 0xC3, 0xD1);

// One stroke weight for every outline.
constexpr double kLine = 1.5;
// Icons are drawn in a box of this side, centred on their picture.
constexpr double kBox = 26;
// Side of the view-switch icon box; the three view draw functions keep their coordinates within 0
// to 21.
constexpr double kSwitchBox = 21;

using Icon = std::function<void(QPainter&)>;

// Round caps and joins keep corners soft at every stroke weight; with no arguments this gives the
// navy kLine outline used by most shapes.
QPen outline(const QColor& colour = kNavy, double width = kLine)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient runs along y in the painter's current coordinates, so under a translated or rotated
// painter top and bottom are icon-local values, not image rows.
QLinearGradient vertical(double top, double bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// The first point starts the path and each later one adds a straight edge; closeSubpath adds the
// edge back to the first point, so callers never repeat it. An empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The hover and after-release look: a light plate that stands out from the window, as on the
// lit status faces.
void raisedPlate(QPainter& p, int w, int h)
{
    // The rect is inset by half a pixel and shrunk by one so the 1-pixel pen falls on pixel
    // centres inside the image: for w = 36 the border runs from 0.5 to 35.5 and covers pixel
    // columns 0 to 35.
    p.setPen(QPen(QColor(0x8C, 0xAE, 0xBD), 1));
    p.setBrush(vertical(0, h, QColor(255, 255, 255), QColor(0xE4, 0xEF, 0xF2)));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
}

// The current view's look: a darker plate pressed into the window, shaded along its top.
void insetPlate(QPainter& p, int w, int h)
{
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(QColor(0x5E, 0x80, 0x90), 1));
    p.setBrush(vertical(0, h, QColor(0x9C, 0xBC, 0xC8), QColor(0xBD, 0xD6, 0xDD)));
    p.drawRoundedRect(r, 5, 5);
    // A translucent dark line just under the top edge, kept 4 pixels in from each side so it stays
    // inside the 5-pixel rounded corners; the brush is cleared because only the line is wanted.
    p.setPen(QPen(QColor(0x4A, 0x6A, 0x7A, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4, 1.5), QPointF(w - 4, 1.5));
}

// Chooses what goes behind the icon in button(): nothing, raisedPlate or insetPlate.
enum class Plate { None, Raised, Inset };

// An opaque picture on the window's background with the icon centred; lift moves the icon up.
kit::Picture button(int w, int h, Plate plate, double box, const Icon& icon, double lift = 0)
{
    // RGB32 has no alpha, so the picture is fully opaque; filling with the window colour first
    // makes antialiased edges blend into that colour.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(palette::kPaleBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Plates are painted in image coordinates, so they must come before the translate below.
    if (plate == Plate::Raised) raisedPlate(p, w, h);
    if (plate == Plate::Inset) insetPlate(p, w, h);
    // Centres the icon box in the picture, then raises it by lift. For w = h = 36 and box = 26 the
    // offset is (5, 5); with lift 3 it becomes (5, 2); the 45-wide link button gets an x offset of
    // 9.5.
    p.translate((w - box) / 2.0, (h - box) / 2.0 - lift);
    icon(p);
    // Painting must be finished before the image is wrapped in a kit::Picture.
    p.end();
    return kit::Picture(img);
}

// A round badge with a white plus or minus in the lower right of an icon.
void badge(QPainter& p, QPointF c, bool plus, bool red = false)
{
    // The outer ring, 6.2 in radius and stroked in the window colour, cuts the badge out of
    // whatever icon lies beneath it; the rim and the bar are drawn inside it.
    p.setPen(QPen(palette::kPaleBlue, 1.6));
    p.setBrush(vertical(c.y() - 6, c.y() + 6, red ? kRedTop : kGreenTop, red ? kRed : kGreen));
    p.drawEllipse(c, 6.2, 6.2);
    p.setPen(outline(red ? kRedDark : kGreenDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 5.4, 5.4);
    p.setPen(QPen(kPaper, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    // Without the upright stroke the mark reads as a minus; red only switches the colours.
    if (plus) p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
}

// A disc with a darker rim, the base of the round icons.
void disc(QPainter& p, QPointF c, double r, const QColor& top, const QColor& bottom, const QColor& rim)
{
    // The gradient centre sits up and to the left of the disc centre, with a radius of 1.5 r, so
    // the top colour lights the upper left and the bottom colour is reached near the lower right
    // rim. For r = 11 the centre is offset by (-3.85, -4.95) and the radius is 16.5.
    QRadialGradient fill(c + QPointF(-r * 0.35, -r * 0.45), r * 1.5);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(outline(rim, 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

// A sheet of paper with a folded top-right corner.
void sheet(QPainter& p, const QRectF& r, double fold)
{
    p.setPen(outline());
    p.setBrush(vertical(r.top(), r.bottom(), kPaper, kPaperShade));
    // The outline cuts fold off the top-right corner; in drawNewDoc, with r = (4.5, 1.5, 15, 21)
    // and fold 5.5, the cut runs from (14, 1.5) to (19.5, 7).
    p.drawPath(polygon({ r.topLeft(), { r.right() - fold, r.top() }, { r.right(), r.top() + fold },
        r.bottomRight(), r.bottomLeft() }));
    p.setBrush(kSky);
    // The fold triangle is painted over the cut corner with the same outline pen.
    p.drawPath(polygon({ { r.right() - fold, r.top() }, { r.right() - fold, r.top() + fold },
        { r.right(), r.top() + fold } }));
}

// The focus zone's violet target, like the zone's own root picture and the focus mark.
void target(QPainter& p, QPointF c, double r)
{
    // Ring, ring width and dot are all fractions of r, so the target keeps its look at any size: r
    // = 12 gives a ring of radius 6.96 and width 2.04 and a dot of radius 2.76.
    disc(p, c, r, kVioletTop, kViolet, kVioletDark);
    p.setPen(QPen(kPaper, r * 0.17));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.58, r * 0.58);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(c, r * 0.23, r * 0.23);
}

// A filled arrow along +x from 0 to length, its shaft of the given width; drawn where the painter
// has been moved and turned to.
QPainterPath arrow(double length, double shaft, double head, double headLength)
{
    // Seven points, traced counter to the arrow's sides: the shaft runs from 0 to length -
    // headLength. For arrow(19, 7, 17, 8.5) that is a shaft 10.5 long and 7 wide, then a head 17
    // wide and 8.5 long ending at x = 19.
    return polygon({ { 0, -shaft / 2 }, { length - headLength, -shaft / 2 },
        { length - headLength, -head / 2 }, { length, 0 }, { length - headLength, head / 2 },
        { length - headLength, shaft / 2 }, { 0, shaft / 2 } });
}

void drawNewDoc(QPainter& p)
{
    sheet(p, QRectF(4.5, 1.5, 15, 21), 5.5);
    p.setPen(outline(kBlue, 1.2));
    for (double y : { 10.5, 14.0 })
        p.drawLine(QPointF(8, y), QPointF(15.5, y));
    // The plus badge sits over the sheet's lower right corner; the badge's window-coloured ring
    // separates the two.
    badge(p, QPointF(19.5, 19.5), true);
}

void drawOpenDoc(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(vertical(4, 22, kBlue, kBlueDeep));
    p.drawPath(polygon({ { 1.5, 5 }, { 8.5, 5 }, { 10.5, 7.5 }, { 21.5, 7.5 }, { 21.5, 22 }, { 1.5, 22 } }));
    // A sheet peeking out of the open folder.
    p.setBrush(kPaper);
    // The sheet is painted over the back of the folder, then the slanted front flap, reaching x =
    // 25 at its top, covers the sheet's lower part.
    p.drawRect(QRectF(5, 9.5, 13.5, 8));
    p.setBrush(vertical(12, 22, kBlueTop, kBlue));
    p.drawPath(polygon({ { 5.5, 12.5 }, { 25, 12.5 }, { 21.5, 22 }, { 1.5, 22 } }));
}

void drawDisk(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(vertical(2, 24, kBlue, kBlueDeep));
    p.drawPath(polygon({ { 2.5, 2.5 }, { 20.5, 2.5 }, { 23.5, 5.5 }, { 23.5, 23.5 }, { 2.5, 23.5 } }));
    // The metal shutter with its slot and the paper label.
    p.setBrush(vertical(2, 10, kSteelTop, kSteel));
    // The shutter sits on the top edge; its slot is filled without a pen so it has no outline.
    p.drawRect(QRectF(7.5, 2.5, 11, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRect(QRectF(14, 4, 2.5, 4.5));
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(6, 13.5, 14, 10), 1.5, 1.5);
    p.setPen(outline(kBlue, 1.2));
    p.drawLine(QPointF(8.5, 17), QPointF(17.5, 17));
    p.drawLine(QPointF(8.5, 20), QPointF(17.5, 20));
}

void drawPrinter(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(kPaper);
    // The paper behind is drawn first, so the printer body hides its lower part; the output page,
    // drawn after the slot, covers the slot's middle.
    p.drawRect(QRectF(7, 2, 12, 9));
    p.setBrush(vertical(9, 20, kSteelTop, kSteel));
    p.drawRoundedRect(QRectF(1.5, 9, 23, 11), 2.5, 2.5);
    p.setBrush(kNavy);
    p.drawRect(QRectF(5.5, 15, 15, 1.5));
    // The printed page coming out in front.
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 16, 12, 8.5));
    p.setPen(outline(kBlue, 1.2));
    p.drawLine(QPointF(9.5, 19), QPointF(16.5, 19));
    p.drawLine(QPointF(9.5, 21.5), QPointF(14.5, 21.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // A small green lamp on the body's right side.
    p.drawEllipse(QPointF(20.8, 12.3), 1.3, 1.3);
}

void drawEnvelope(QPainter& p)
{
    const QRectF r(1, 5, 24, 16.5);
    p.setPen(outline());
    p.setBrush(vertical(r.top(), r.bottom(), kPaper, kPaperShade));
    p.drawRect(r);
    p.setPen(outline(kNavy, 1));
    // The two lines from the bottom corners end under the flap, which is drawn last and covers
    // where they would meet near (13, 15).
    p.drawLine(QPointF(r.left() + 0.5, r.bottom() - 0.5), QPointF(10.5, 13.5));
    p.drawLine(QPointF(r.right() - 0.5, r.bottom() - 0.5), QPointF(15.5, 13.5));
    p.setPen(outline());
    p.setBrush(vertical(5, 15, kBlueTop, kBlue));
    p.drawPath(polygon({ r.topLeft(), { 13, 15 }, r.topRight() }));
}

void drawHome(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(vertical(8, 24, kPaper, kPaperShade));
    p.drawPath(polygon({ { 4.5, 12 }, { 13, 4.5 }, { 21.5, 12 }, { 21.5, 23.5 }, { 4.5, 23.5 } }));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(10.5, 15.5, 5, 8), 1, 1);
    // The roof: a blue band with a navy edge.
    p.setPen(QPen(kNavy, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF roof[] = { { 2.5, 13 }, { 13, 3.5 }, { 23.5, 13 } };
    p.drawPolyline(roof, 3);
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(roof, 3);
}

// Go down and go up: a blue arrow to or from a level bar.
void drawLevelArrow(QPainter& p, bool down)
{
    p.setPen(outline());
    // save and restore keep the translate and rotate to the arrow only, so the bar below is drawn
    // in the icon box.
    p.save();
    // The arrow is drawn along +x, lighter at its top end on the screen.
    p.translate(13, down ? 1 : 25);
    // Going down, the origin is at (13, 1) and +x is turned towards the bottom of the screen, so
    // the tip lands at y = 20 above the bar at 24. Going up, the origin is at (13, 25) and +x
    // points up, so the tip lands at y = 6 below the bar at 2.
    p.rotate(down ? 90 : -90);
    QLinearGradient fill(0, 0, 19, 0);
    // The gradient runs along the arrow from 0 to 19, so the stop for its top end on the screen
    // swaps with direction: stop 0 when going down, stop 1 when going up.
    fill.setColorAt(down ? 0 : 1, kBlueTop);
    fill.setColorAt(down ? 1 : 0, kBlue);
    p.setBrush(fill);
    p.drawPath(arrow(19, 7, 17, 8.5));
    p.restore();
    p.setPen(QPen(kNavy, 2.5, Qt::SolidLine, Qt::RoundCap));
    const double bar = down ? 24 : 2;
    p.drawLine(QPointF(4, bar), QPointF(22, bar));
}

void drawPlus(QPainter& p)
{
    const QPointF c(13, 13);
    // A disc of radius 11 about (13, 13) fills the box from 2 to 24.
    disc(p, c, 11, kGreenTop, kGreen, kGreenDark);
    p.setPen(QPen(kPaper, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-5.5, 0), c + QPointF(5.5, 0));
    p.drawLine(c + QPointF(0, -5.5), c + QPointF(0, 5.5));
}

void drawPlusDown(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(vertical(2, 10, kBlueTop, kBlue));
    p.drawRoundedRect(QRectF(2.5, 1.5, 15, 8.5), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(kNavy, 1.8));
    QPainterPath elbow;
    // The elbow leaves the bottom of the block and turns right towards the badge, bending through
    // a quadratic curve.
    elbow.moveTo(7, 10);
    elbow.lineTo(7, 16.5);
    elbow.quadTo(7, 19, 9.5, 19);
    elbow.lineTo(12, 19);
    p.drawPath(elbow);
    badge(p, QPointF(17.5, 19), true);
}

void drawDel(QPainter& p)
{
    const QPointF c(13, 13);
    disc(p, c, 11, kRedTop, kRed, kRedDark);
    p.setPen(QPen(kPaper, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
    p.drawLine(c + QPointF(4.5, -4.5), c + QPointF(-4.5, 4.5));
}

void drawOK(QPainter& p)
{
    const QPointF tick[] = { { 3.5, 13.5 }, { 10, 20 }, { 22.5, 5.5 } };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGreenDark, 6.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick is stroked twice along the same points, wide and dark, then narrower and lighter,
    // so it shows a dark edge of 1.4 on each side.
    p.drawPolyline(tick, 3);
    p.setPen(QPen(QColor(0x3C, 0xB4, 0x6B), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick, 3);
}

void drawEdit(QPainter& p)
{
    // A line of writing under a pencil.
    p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 24), QPointF(13, 24));
    p.save();
    p.translate(13.5, 12);
    // Turning by -45 degrees about (13.5, 12) sends the pencil's local +x up and to the right; its
    // local tip at x = -13 then lands near (4.3, 21.2), just above the left end of the line of
    // writing.
    p.rotate(-45);
    p.setPen(outline());
    // The wooden tip and its lead.
    p.setBrush(QColor(0xF6, 0xDC, 0xAE));
    p.drawPath(polygon({ { -13, 0 }, { -7, -3.8 }, { -7, 3.8 } }));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPath(polygon({ { -13.2, 0 }, { -10.7, -1.6 }, { -10.7, 1.6 } }));
    p.setPen(outline());
    p.setBrush(vertical(-4, 4, kYellowTop, kYellow));
    // The parts are painted in order along the pencil: wood, lead, yellow body with its middle
    // line, metal band at x = 6 and the red end at x = 8.6.
    p.drawRect(QRectF(-7, -3.8, 13, 7.6));
    p.setPen(outline(kYellowDark, 1));
    p.drawLine(QPointF(-6.5, 0), QPointF(5.5, 0));
    p.setPen(outline());
    p.setBrush(vertical(-4, 4, kSteelTop, kSteel));
    p.drawRect(QRectF(6, -3.8, 2.6, 7.6));
    p.setBrush(vertical(-4, 4, kRedTop, kRed));
    p.drawRoundedRect(QRectF(8.6, -3.8, 3.6, 7.6), 1.2, 1.2);
    p.restore();
}

void drawClone(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(vertical(2, 17, kPaper, kPaperShade));
    p.drawRoundedRect(QRectF(2.5, 2.5, 14, 14), 2.5, 2.5);
    p.setBrush(vertical(9, 24, kBlueTop, kBlue));
    // The front square is offset by 7 in both directions and covers the back one's lower right;
    // the white lines mark it as the copy.
    p.drawRoundedRect(QRectF(9.5, 9.5, 14, 14), 2.5, 2.5);
    p.setPen(outline(kPaper, 1.2));
    p.drawLine(QPointF(12.5, 14), QPointF(20.5, 14));
    p.drawLine(QPointF(12.5, 17), QPointF(20.5, 17));
    p.drawLine(QPointF(12.5, 20), QPointF(17.5, 20));
}

// The hyperlink: two links of a chain.
void drawLink(QPainter& p)
{
    p.save();
    p.translate(13, 13);
    p.rotate(-35);
    const QRectF links[] = { QRectF(-14.5, -5, 17, 10), QRectF(-2.5, -5, 17, 10) };
    const QColor colours[] = { kBlue, kBlueTop };
    p.setBrush(Qt::NoBrush);
    // Each link is stroked wide in navy, then narrower in its own colour. The second link is
    // painted last, so it lies over the first wherever they cross.
    for (int i = 0; i < 2; ++i) {
        p.setPen(QPen(kNavy, 4.6));
        p.drawRoundedRect(links[i], 5, 5);
        p.setPen(QPen(colours[i], 2.2));
        p.drawRoundedRect(links[i], 5, 5);
    }
    // The first link passes over the second once, as a chain does.
    p.setClipRect(QRectF(-4, -7, 4, 5));
    p.setPen(QPen(kNavy, 4.6));
    p.drawRoundedRect(links[0], 5, 5);
    p.setPen(QPen(kBlue, 2.2));
    p.drawRoundedRect(links[0], 5, 5);
    p.restore();
}

void drawFocus(QPainter& p)
{
    target(p, QPointF(13, 13), 12);
}

void drawFocusAdd(QPainter& p, bool add)
{
    target(p, QPointF(11.5, 11.5), 10.5);
    // Adding shows a green plus; removing shows a red minus, since red is the opposite of add.
    badge(p, QPointF(19.5, 19.5), add, !add);
}

// Recycle: three green arrows chasing one another round a triangle, about the zone's target.
void drawRecycle(QPainter& p)
{
    const QPointF c(13, 15);
    const double radius = 13;
    QPointF v[3];
    for (int i = 0; i < 3; ++i) {
        // The corners lie on a circle of radius 13 about (13, 15), at -90, 30 and 150 degrees:
        // about (13, 2), (24.3, 21.5) and (1.7, 21.5).
        const double a = (-90 + 120 * i) * std::numbers::pi / 180;
        v[i] = c + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    for (int i = 0; i < 3; ++i) {
        const QPointF from = v[(i + 2) % 3], corner = v[i], to = v[(i + 1) % 3];
        // Each arrow starts 58% along the side into its corner, runs straight to 86%, curves round
        // the corner through a quadratic bend and ends 34% along the next side, so the three
        // arrows never touch.
        const QPointF start = from + (corner - from) * 0.58;
        const QPointF bendIn = from + (corner - from) * 0.86;
        const QPointF bendOut = corner + (to - corner) * 0.14;
        const QPointF end = corner + (to - corner) * 0.34;
        QPainterPath path;
        path.moveTo(start);
        path.lineTo(bendIn);
        path.quadTo(corner, bendOut);
        path.lineTo(end);
        p.setBrush(Qt::NoBrush);
        // Flat caps keep the shaft from poking out past the head at its end; the wide dark stroke
        // under the narrow green one gives the shaft its edge.
        p.setPen(QPen(kGreenDark, 4.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
        // The head, pointing along the side towards the next corner.
        const QPointF dir = (to - corner) / radius / std::sqrt(3.0);
        const QPointF normal(-dir.y(), dir.x());
        p.setPen(outline(kGreenDark, 1.1));
        p.setBrush(kGreen);
        p.drawPath(polygon({ end + dir * 6, end + normal * 5, end - normal * 5 }));
    }
    // The small target sits at the centre, shifted half a unit down.
    target(p, c + QPointF(0, 0.5), 4.6);
}

void drawHelp(QPainter& p)
{
    const QPointF c(13, 13);
    disc(p, c, 11.5, kBlueTop, kBlueDeep, kNavy);
    p.setPen(kPaper);
    p.setFont(kit::formFont(QStringLiteral("Arial"), 18, true));
    // White pen, text centred in the full 26 box; the half-unit drop moves the glyph down.
    p.drawText(QRectF(0, 0.5, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

// The goal map: a root with three goals under it.
void drawGmap(QPainter& p)
{
    p.setPen(outline(kNavy, 1.4));
    p.setBrush(Qt::NoBrush);
    // The connectors are drawn before the boxes so the boxes cover their ends.
    p.drawLine(QPointF(13, 9), QPointF(13, 13));
    p.drawLine(QPointF(4.5, 13), QPointF(21.5, 13));
    for (double x : { 4.5, 13.0, 21.5 })
        p.drawLine(QPointF(x, 13), QPointF(x, 17));
    p.setPen(outline());
    p.setBrush(vertical(2, 10, QColor(0x3A, 0x5A, 0x8C), kNavy));
    p.drawRoundedRect(QRectF(7.5, 2, 11, 7.5), 2, 2);
    const QColor tops[] = { kBlueTop, kGreenTop, kBlueTop };
    const QColor bottoms[] = { kBlue, kGreen, kBlue };
    int i = 0;
    // The child boxes are 8 wide and centred on x = 4.5, 13 and 21.5, the same points where the
    // connectors end; i picks the matching colours, so the middle goal is green.
    for (double x : { 4.5, 13.0, 21.5 }) {
        p.setBrush(vertical(17, 24, tops[i], bottoms[i]));
        p.drawRoundedRect(QRectF(x - 4, 17, 8, 6.5), 1.6, 1.6);
        ++i;
    }
}

// Brainstorm: a lit bulb.
void drawBrainstorm(QPainter& p)
{
    const QPointF c(13, 10.5);
    p.setPen(QPen(kYellow, 1.6, Qt::SolidLine, Qt::RoundCap));
    // With y growing downwards these angles point left, up-left, up, up-right and right, so the
    // rays fan over the top of the bulb, from radius 9.8 to 12.6 about (13, 10.5).
    for (double deg : { -180.0, -135.0, -90.0, -45.0, 0.0 }) {
        const double a = deg * std::numbers::pi / 180;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * 9.8, c + d * 12.6);
    }
    QRadialGradient glass(c + QPointF(-2, -2.5), 9);
    glass.setColorAt(0, QColor(0xFF, 0xF6, 0xC8));
    glass.setColorAt(1, kYellow);
    p.setPen(outline());
    p.setBrush(glass);
    QPainterPath bulb;
    bulb.moveTo(9.8, 20);
    bulb.lineTo(9.8, 17.2);
    // The cubic curves form the rounded glass from the left side of the neck over the top and down
    // to the right side, closing at the base.
    bulb.cubicTo(7, 15.5, 5.8, 13.3, 5.8, 10.5);
    bulb.cubicTo(5.8, 6.5, 9, 3.3, 13, 3.3);
    bulb.cubicTo(17, 3.3, 20.2, 6.5, 20.2, 10.5);
    bulb.cubicTo(20.2, 13.3, 19, 15.5, 16.2, 17.2);
    bulb.lineTo(16.2, 20);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.setPen(outline(kYellowDark, 1.1));
    p.setBrush(Qt::NoBrush);
    QPainterPath wire;
    wire.moveTo(11.3, 17.5);
    wire.lineTo(11.3, 13.5);
    wire.lineTo(13, 12);
    wire.lineTo(14.7, 13.5);
    wire.lineTo(14.7, 17.5);
    p.drawPath(wire);
    p.setPen(outline());
    // The screw base, with one thread line across it, then the navy tip under it.
    p.setBrush(vertical(20, 24, kSteelTop, kSteel));
    p.drawRoundedRect(QRectF(9.8, 19.8, 6.4, 4), 1, 1);
    p.drawLine(QPointF(10, 21.9), QPointF(16, 21.9));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(11.3, 23.8, 3.4, 1.4), 0.7, 0.7);
}

// Software integration: two arrows passing one another, one out and one in.
void drawSync(QPainter& p)
{
    p.setPen(outline());
    p.save();
    p.translate(1.5, 8.5);
    p.setBrush(vertical(-5, 5, kBlueTop, kBlue));
    // The first arrow points right from x = 1.5 to its tip at x = 24.5, along y = 8.5.
    p.drawPath(arrow(23, 5, 13, 8));
    p.restore();
    p.save();
    p.translate(24.5, 18.5);
    p.rotate(180);
    // After the half turn the second arrow points left, ending at x = 1.5. Local y = 5 now lies at
    // the top on the screen, so giving the gradient from 5 to -5 keeps the light colour on top as
    // on the first arrow.
    p.setBrush(vertical(5, -5, kGreenTop, kGreen));
    p.drawPath(arrow(23, 5, 13, 8));
    p.restore();
}

// Actions: a megaphone calling out.
void drawMeg(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(1.5, 9.5, 5, 7.5), 1.2, 1.2);
    p.drawPath(polygon({ { 8, 16.5 }, { 11.5, 16.5 }, { 12.5, 22.5 }, { 9.5, 22.5 } }));
    p.setBrush(vertical(3, 23, kBlueTop, kBlue));
    p.drawPath(polygon({ { 6.5, 9 }, { 18, 3 }, { 18, 23.5 }, { 6.5, 17.5 } }));
    p.setBrush(vertical(3, 23, kSteelTop, kSteel));
    p.drawRoundedRect(QRectF(16.5, 2.5, 3, 21.5), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(kBlue, 1.6));
    // Arc angles are in sixteenths of a degree: starting at -55 degrees and spanning 110 gives
    // arcs centred on the rightward direction, in front of the horn's mouth.
    p.drawArc(QRectF(17, 8, 6, 10), -55 * 16, 110 * 16);
    p.drawArc(QRectF(16, 4, 10, 18), -55 * 16, 110 * 16);
}

// The view switch, in its smaller box.

// The map view: a level's centre with its ring of nodes.
void drawMapView(QPainter& p)
{
    const QPointF c(10.5, 10.5);
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.8, 7.8);
    p.setPen(outline(kNavy, 1));
    p.setBrush(vertical(0, 21, kBlueTop, kBlue));
    // Six nodes sit on the ring at 60-degree steps from the top; the farthest edge reaches 10.5 +
    // 7.8 + 2.5 = 20.8, inside the 21 box.
    for (int i = 0; i < 6; ++i) {
        const double a = (-90 + 60 * i) * std::numbers::pi / 180;
        p.drawEllipse(c + QPointF(7.8 * std::cos(a), 7.8 * std::sin(a)), 2.5, 2.5);
    }
    p.setBrush(kNavy);
    p.drawEllipse(c, 3.6, 3.6);
}

// The tree view: an indented outline.
void drawTreeView(QPainter& p)
{
    // Indents of the four rows, which sit at y = 3, 8, 13 and 18; the connectors drawn before them
    // match these rows.
    const double indent[] = { 0, 4.5, 9, 4.5 };
    p.setPen(QPen(kNavy, 1));
    p.drawLine(QPointF(2, 4), QPointF(2, 18));
    p.drawLine(QPointF(2, 8), QPointF(5, 8));
    p.drawLine(QPointF(2, 18), QPointF(5, 18));
    p.drawLine(QPointF(6.5, 9), QPointF(6.5, 13));
    p.drawLine(QPointF(6.5, 13), QPointF(9.5, 13));
    for (int i = 0; i < 4; ++i) {
        const double y = 3 + 5 * i;
        p.setPen(outline(kNavy, 1));
        // Only the first row, the root, gets a navy square; each row's text bar starts 6.5 past
        // its indent and ends at x = 20.
        p.setBrush(i == 0 ? kNavy : kBlue);
        p.drawRect(QRectF(indent[i] + 0.5, y - 1.75, 3.5, 3.5));
        p.setPen(QPen(kNavy, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(indent[i] + 6.5, y), QPointF(20, y));
    }
}

// The Gantt chart: staggered bars over a time axis.
void drawGanttView(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 20.5));
    p.drawLine(QPointF(0.5, 20.5), QPointF(20.5, 20.5));
    struct Bar {
        double from;
        double to;
        QColor top;
        QColor bottom;
    };
    const Bar bars[]
        = { { 3, 11, kGreenTop, kGreen }, { 7, 15.5, kBlueTop, kBlue }, { 11.5, 20.5, kBlueTop, kBlue } };
    for (int i = 0; i < 3; ++i) {
        // The bars sit at y = 2, 7.5 and 13, each 4 high, so the last one ends at 17, above the
        // time axis at 20.5.
        const double y = 2 + 5.5 * i;
        p.setPen(outline(kNavy, 1));
        p.setBrush(vertical(y, y + 4, bars[i].top, bars[i].bottom));
        p.drawRoundedRect(QRectF(bars[i].from, y, bars[i].to - bars[i].from, 4), 1.2, 1.2);
    }
}

// One toolbar entry: its plain and highlighted picture names, the picture width (the height is
// always 36), the icon's draw function and how far the icon is raised.
struct ToolbarButton {
    const char* name;
    const char* lit; // the highlighted variant's name
    int width;
    void (*draw)(QPainter&);
    double lift; // keeps the icon clear of a label under the button
};

} // namespace

void registerToolbarPictures()
{
    // Lambdas with no captures, as for Down and Up, convert to the plain function pointer the draw
    // field needs.
    const ToolbarButton buttons[] = {
        { "NewDoc", "NewDocB", 36, drawNewDoc, 0 },
        { "OpenDoc", "OpenDocB", 36, drawOpenDoc, 0 },
        { "Disk", "DiskB", 36, drawDisk, 0 },
        { "Printer", "PrinterB", 37, drawPrinter, 0 },
        { "Envelope", "EnvelopeB", 38, drawEnvelope, 0 },
        { "Home", "HomeB", 36, drawHome, 0 },
        { "Down", "DownB", 36, [](QPainter& p) { drawLevelArrow(p, true); }, 0 },
        { "Up", "UpB", 36, [](QPainter& p) { drawLevelArrow(p, false); }, 0 },
        { "Plus", "PlusB", 36, drawPlus, 0 },
        { "PlusDown", "PlusDownB", 36, drawPlusDown, 0 },
        { "Del", "DelB", 36, drawDel, 0 },
        { "OK", "OKB", 36, drawOK, 0 },
        { "Edit", "EditB", 36, drawEdit, 0 },
        { "clone", "cloneB", 36, drawClone, 0 },
        { "link", "linkB", 45, drawLink, 0 },
        // The "Focus" label lies over the foot of this button.
        { "focusp", "focusB", 36, drawFocus, 3 },
        { "focusadd", "focusaddB", 36, [](QPainter& p) { drawFocusAdd(p, true); }, 0 },
        { "focusrem", "focusremB", 36, [](QPainter& p) { drawFocusAdd(p, false); }, 0 },
        { "recycle", "recycleB", 36, drawRecycle, 0 },
        { "Help", "HelpB", 38, drawHelp, 0 },
        { "gmap", "gmapB", 36, drawGmap, 0 },
        { "brainstorm", "brainstormB", 36, drawBrainstorm, 0 },
        { "Sync", "SyncB", 36, drawSync, 0 },
        { "meg", "megB", 36, drawMeg, 0 },
    };
    for (const ToolbarButton& b : buttons) {
        const int w = b.width;
        const double lift = b.lift;
        // The lambdas below capture these copies by value, so none of them refers to the buttons
        // array, which goes away when this function returns.
        void (*draw)(QPainter&) = b.draw;
        // The plain picture has no plate; the highlighted one puts the same icon, with the same
        // lift, on a raised plate.
        define(QString::fromLatin1(b.name), [=] { return button(w, 36, Plate::None, kBox, draw, lift); });
        define(QString::fromLatin1(b.lit), [=] { return button(w, 36, Plate::Raised, kBox, draw, lift); });
    }

    const struct {
        const char* name;
        const char* current;
        void (*draw)(QPainter&);
    } views[] = {
        { "mapxs", "mapxss", drawMapView },
        { "treexs", "treexss", drawTreeView },
        { "gttc", "gttcs", drawGanttView },
    };
    for (const auto& v : views) {
        void (*draw)(QPainter&) = v.draw;
        // The view pictures are 27 square with the 21 box, so the icon sits offset by (3, 3); the
        // current view's variant uses the pressed-in plate.
        define(QString::fromLatin1(v.name), [=] { return button(27, 27, Plate::None, kSwitchBox, draw); });
        define(
            QString::fromLatin1(v.current), [=] { return button(27, 27, Plate::Inset, kSwitchBox, draw); });
    }
}

} // namespace pictures
