/*
 * Builds the tutorial's four pictures, each painted with antialiasing on a transparent ARGB image
 * and passed through fromAlpha. drawnMasked creates the image and painter at the size
 * registerTutorialPictures gives and hands the painter to a draw function. Each draw function
 * works in that image's own pixel coordinates, so the sizes it is registered with and the
 * coordinates it uses must match.
 */
#include "pictures/rules/TutorialPictures.h"

#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace pictures {

namespace {

const QColor kNavy(0x1E, 0x36, 0x5C);
const QColor kBalloonTop(0xE8, 0xF1, 0xFA);
const QColor kBalloon(0x8F, 0xB4, 0xD9);
const QColor kGold(0xE8, 0xB4, 0x2A);
const QColor kRibbon(0xC8, 0x32, 0x32);
const QColor kPaper(0xFB, 0xF6, 0xE4);

// Draws on a transparent image of the size; what stays transparent is masked out.
template <class Draw> kit::Picture drawnMasked(int width, int height, Draw&& draw)
{
    // ARGB32 keeps the alpha that fromAlpha reads; the painting must be ended before the image is
    // passed on.
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    p.end();
    return fromAlpha(img);
}

// A silver balloon with a smile, the program's thought bubble in a good mood.
void drawHappy(QPainter& p)
{
    const QPointF c(50, 44);
    // The string and its knot.
    p.setPen(QPen(kNavy, 1.4));
    QPainterPath string;
    // The string is drawn first so the balloon covers its top end.
    string.moveTo(50, 82);
    string.cubicTo(44, 88, 56, 92, 49, 98);
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    QRadialGradient shade(c - QPointF(12, 14), 44);
    shade.setColorAt(0, kBalloonTop);
    shade.setColorAt(1, kBalloon);
    p.setBrush(shade);
    p.setPen(QPen(kNavy, 1.6));
    p.drawEllipse(c, 37, 37);
    // The knot's tip at y = 79 lies inside the balloon, whose bottom is at 44 + 37 = 81, so the
    // knot joins the body without a gap.
    p.drawPolygon(QPolygonF({ QPointF(45, 84), QPointF(55, 84), QPointF(50, 79) }));
    // Eyes, cheeks and the smile.
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(37, 36), 4, 5.5);
    p.drawEllipse(QPointF(63, 36), 4, 5.5);
    // Half-transparent pink cheeks, alpha 150 out of 255.
    p.setBrush(QColor(0xF2, 0x9C, 0x9C, 150));
    p.drawEllipse(QPointF(28, 51), 5, 3.5);
    p.drawEllipse(QPointF(72, 51), 5, 3.5);
    p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starting at -20 degrees and turning clockwise by 140 degrees traces the lower part of the
    // rect, from lower right round to lower left, which gives the smile.
    p.drawArc(QRectF(32, 32, 36, 30), -20 * 16, -140 * 16);
    // The shine.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(30, 22), 6, 4);
}

// A mouse seen from above, cable at the top, its left button lit.
void drawMouse(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(18, 7);
    cable.cubicTo(18, 3, 24, 4, 25, 1);
    p.drawPath(cable);
    const QRectF body(8, 7, 20, 27);
    // The shell shades from left to right across the body's width.
    QLinearGradient shell(body.left(), 0, body.right(), 0);
    shell.setColorAt(0, palette::kWhite);
    shell.setColorAt(1, palette::kSilver);
    p.setBrush(shell);
    p.drawRoundedRect(body, 10, 10);
    // The left button, lit, and the parting line.
    QPainterPath left;
    left.moveTo(18, 7.6);
    left.lineTo(18, 18);
    left.lineTo(8.6, 18);
    left.lineTo(8.6, 16);
    left.cubicTo(8.6, 11, 12, 7.6, 18, 7.6);
    p.setBrush(QColor(0x2F, 0x7C, 0xD6));
    p.drawPath(left);
    // The current pen is still the 1.2 navy one, so both lines are drawn in it: the parting line
    // across the right half and the line between the buttons.
    p.drawLine(QPointF(18, 18), QPointF(27.4, 18));
    p.drawLine(QPointF(18, 7.6), QPointF(18, 18));
}

// A stopwatch: a round face with its crown, quarter marks and the hands at a quarter past.
void drawClock(QPainter& p)
{
    const QPointF c(28, 31);
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(24, 2, 8, 6), 2, 2);
    p.drawRect(QRectF(26, 7, 4, 3));
    QRadialGradient rim(c, 24);
    // Inside 0.8 of the 24 radius the gradient is the lighter colour; the white face of radius
    // 18.5 covers that part, so the shading shows only on the ring from 18.5 to 23.
    rim.setColorAt(0.8, kGold.lighter(120));
    rim.setColorAt(1, kGold.darker(130));
    p.setBrush(rim);
    p.drawEllipse(c, 23, 23);
    p.setBrush(palette::kWhite);
    p.drawEllipse(c, 18.5, 18.5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6.0;
        // Angles run clockwise from twelve o'clock, with x from sine and y from minus cosine;
        // every third mark, the quarters, starts further in at 13.5 and is drawn twice as thick.
        const double inner = i % 3 == 0 ? 13.5 : 15.5;
        p.setPen(QPen(kNavy, i % 3 == 0 ? 2.0 : 1.0));
        p.drawLine(QPointF(c.x() + inner * std::sin(a), c.y() - inner * std::cos(a)),
            QPointF(c.x() + 17 * std::sin(a), c.y() - 17 * std::cos(a)));
    }
    p.setPen(QPen(kNavy, 2.4, Qt::SolidLine, Qt::RoundCap));
    // The navy hand points at twelve and the red one at three, giving the quarter past.
    p.drawLine(c, c + QPointF(0, -13));
    p.setPen(QPen(palette::kRed, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(10, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(c, 2, 2);
}

// A mortarboard over a rolled diploma tied with a ribbon.
void drawGrad(QPainter& p)
{
    // The diploma.
    p.save();
    // The diploma is drawn first, in a frame moved to (70, 74) and turned by -18 degrees, so the
    // cap drawn later overlaps it; restore brings back image coordinates for the cap.
    p.translate(70, 74);
    p.rotate(-18);
    QLinearGradient roll(0, -9, 0, 9);
    roll.setColorAt(0, palette::kWhite);
    roll.setColorAt(0.5, kPaper);
    roll.setColorAt(1, kPaper.darker(115));
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(roll);
    p.drawRoundedRect(QRectF(-27, -9, 54, 18), 4, 4);
    // The ellipse at the right end shows the roll's open end.
    p.drawEllipse(QRectF(21, -9, 8, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(kRibbon);
    p.drawRect(QRectF(-4, -9.5, 7, 19));
    p.drawPolygon(QPolygonF({ QPointF(-2, 9), QPointF(-8, 21), QPointF(-3, 19), QPointF(0, 9) }));
    p.drawPolygon(QPolygonF({ QPointF(1, 9), QPointF(6, 21), QPointF(8, 16), QPointF(3, 9) }));
    p.restore();

    // The cap: its crown, then the board seen at an angle, the button and the tassel.
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(QColor(0x24, 0x2A, 0x3A));
    QPainterPath crown;
    crown.moveTo(48, 28);
    crown.lineTo(48, 42);
    crown.cubicTo(58, 50, 80, 50, 90, 42);
    crown.lineTo(90, 28);
    crown.closeSubpath();
    p.drawPath(crown);
    QLinearGradient board(0, 8, 0, 40);
    board.setColorAt(0, QColor(0x4A, 0x52, 0x6A));
    board.setColorAt(1, QColor(0x1A, 0x1E, 0x2A));
    p.setBrush(board);
    // The board is a rhombus centred on (69, 22), drawn after the crown so it covers the crown's
    // top edge.
    p.drawPolygon(QPolygonF({ QPointF(69, 8), QPointF(99, 22), QPointF(69, 36), QPointF(39, 22) }));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(69, 22), 2.5, 2);
    p.setPen(QPen(kGold, 1.6));
    // The tassel cord runs from the button to the board's left point and hangs down to the tassel
    // at y = 42.
    p.drawLine(QPointF(69, 22), QPointF(45, 27));
    p.drawLine(QPointF(45, 27), QPointF(45, 44));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(42.5, 42, 5, 10), 2, 2);
}

} // namespace

void registerTutorialPictures()
{
    define(QStringLiteral("mhappy"), [] { return drawnMasked(100, 100, drawHappy); });
    define(QStringLiteral("mouse3"), [] { return drawnMasked(36, 36, drawMouse); });
    define(QStringLiteral("tclock"), [] { return drawnMasked(56, 56, drawClock); });
    define(QStringLiteral("grad"), [] { return drawnMasked(100, 100, drawGrad); });
}

} // namespace pictures
