/*
 * Draws the help page's illustrations with QPainter: a mock-up of the main window, views of the
 * properties dialog, status report and chart, task cards and 36 by 36 tool buttons. Every picture
 * goes through drawn, which makes an opaque white image, turns on antialiasing, runs the caller's
 * drawing and wraps the result in a kit::Picture. The larger views also paint other registered
 * pictures into themselves through image, which looks them up by name while drawing, so the
 * overview and the report need toolbar pictures such as "NewDoc" or "Disk" to be defined too.
 * registerHelpPictures binds each name to a lambda, and a picture is drawn only when its lambda
 * runs.
 */
#include "pictures/rules/HelpPictures.h"

#include "kit/rules/Picture.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

// The palette shared by the drawings below: kNavy for text and outlines, kFrame for borders,
// kPanel for window panels, kCallout for the dashed group outlines and their names.
const QColor kNavy(0x1E, 0x36, 0x5C);
const QColor kFrame(0x8A, 0x9B, 0xAE);
const QColor kPanel(0xEE, 0xF2, 0xF6);
const QColor kBlue(0x2F, 0x7C, 0xD6);
const QColor kGreen(0x2A, 0x9A, 0x55);
const QColor kRed(0xCF, 0x35, 0x2C);
const QColor kYellow(0xF2, 0xB5, 0x2E);
const QColor kGrey(0xA8, 0xB0, 0xB8);
const QColor kCallout(0x00, 0x55, 0xCC);
// The dark blue of a project's centre card and its toolbar.
const QColor kCentreBlue(0x1E, 0x36, 0x8C);

// Sizes are in pixels, not points, so text keeps the same size inside the image whatever the
// screen's resolution.
QFont sans(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Runs a drawing on a white image of the size and hands it back as a picture.
template <class Draw> kit::Picture drawn(int width, int height, Draw&& draw)
{
    // RGB32 has no alpha channel, so every picture from here is opaque; the buttons get their
    // transparent corners from the picture's mask instead.
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Smooth scaling matters because image stretches other pictures into rectangles of other
    // sizes, such as toolbar pictures shrunk to 24 by 24 in the overview.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    draw(p);
    p.end();
    return kit::Picture(img);
}

void image(QPainter& p, const QString& name, const QRectF& where)
{
    // Draws the named picture's composite image stretched to fill where, so a missing or
    // differently sized source changes what appears here.
    p.drawImage(where, named(name).composite());
}

// A square tool button with a glyph drawn by the caller in a 36 x 36 box. Outside its rounded
// plate it is transparent, so that it also sits on the status report's coloured toolbar.
template <class Glyph> kit::Picture button(Glyph&& glyph)
{
    // The plate is inset by half a pixel so its 1-pixel frame falls on whole pixel rows; the glyph
    // is drawn over it.
    kit::Picture pic = drawn(36, 36, [&](QPainter& p) {
        p.setPen(QPen(kFrame, 1));
        p.setBrush(palette::kPaleBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 33, 33), 6, 6);
        glyph(p);
    });
    // The mask is painted after the drawing: first white over the whole square, then black over
    // the rounded plate, so only the area outside the plate's corners stays white in it.
    kit::Graphics& mask = pic.mask().graphics();
    // The fills use the current ForeColor, so it has to be set before each of them.
    mask.ForeColor = Qt::white;
    mask.FillRect(0, 0, 36, 36);
    mask.ForeColor = Qt::black;
    mask.FillRoundRect(1, 1, 34, 34, 13, 13);
    return pic;
}

// An empty input box of the mocked-up dialogs: white inside, a 1-pixel frame round it.
void field(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// drawText at a point puts the baseline at that point, so callers pass the y of the text's
// baseline, not of its top.
void label(QPainter& p, const QPointF& at, const QString& text, int size = 11, const QColor& colour = kNavy)
{
    p.setPen(colour);
    p.setFont(sans(size));
    p.drawText(at, text);
}

// A task card as the map shows it, with its name and optional dates.
void taskCard(QPainter& p, const QRectF& r, const QColor& status, const QString& name, bool dates)
{
    // The rim is the status colour darkened: darker(130) divides its brightness by 1.3.
    p.setPen(QPen(status.darker(130), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 10, 10);
    p.setBrush(status);
    p.setPen(Qt::NoPen);
    // The coloured top band is the inset rounded rectangle minus everything from 16% of the height
    // down; for a 62-pixel card the cut starts 9.92 below the top, leaving a strip with rounded
    // upper corners.
    QPainterPath band;
    band.addRoundedRect(r.adjusted(1, 1, -1, 0), 9, 9);
    QPainterPath cut;
    cut.addRect(r.left(), r.top() + r.height() * 0.16, r.width(), r.height());
    p.drawPath(band.subtracted(cut));
    p.setPen(kNavy);
    // The name's size follows the card: height 62 gives int(6.9) + 2 = 8 pixels, height 100 gives
    // 13, height 120 gives 15.
    p.setFont(sans(int(r.height() / 9) + 2, true));
    p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter, name);
    if (dates) {
        // Dates get a smaller size: height 120 gives int(10.9) + 1 = 11 pixels.
        p.setFont(sans(int(r.height() / 11) + 1));
        p.setPen(QColor(0x44, 0x44, 0x44));
        // The dates sit at 18% of the height from the top and 25% above the bottom; the name stays
        // centred between them and the percent sits at 58%.
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.2),
            Qt::AlignCenter, QStringLiteral("3/2/2026"));
        p.drawText(QRectF(r.left(), r.bottom() - r.height() * 0.25, r.width(), r.height() * 0.2),
            Qt::AlignCenter, QStringLiteral("3/20/2026"));
        p.setPen(kGreen);
        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.58, r.width(), r.height() * 0.18),
            Qt::AlignCenter, QStringLiteral("40%"));
    }
}

// A rounded frame round a group of the overview, its name above it.
// A drawn window of the given outer size: its panel, its title bar and the title at x.
void windowFrame(QPainter& p, double width, double height, const QString& title, double titleX)
{
    // The frame is inset by one pixel so the 1.5-pixel pen is not cut off at the image edge; the
    // title bar is 22 pixels tall and the title's baseline at 17.
    p.setPen(QPen(kFrame, 1.5));
    p.setBrush(kPanel);
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    p.setBrush(QColor(0xC9, 0xD6, 0xE3));
    p.drawRect(QRectF(1, 1, width - 2, 22));
    label(p, QPointF(titleX, 17), title, 12);
}

void group(QPainter& p, const QRectF& r, const QString& name)
{
    // The name is drawn bottom-aligned in a box 20 pixels wider than r on either side and ending 2
    // pixels above it, so it sits just over the dashed outline. With an empty name only the
    // outline appears.
    p.setPen(QPen(kCallout, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(kCallout);
    p.setFont(sans(12, true));
    p.drawText(
        QRectF(r.left() - 20, r.top() - 20, r.width() + 40, 18), Qt::AlignHCenter | Qt::AlignBottom, name);
}

// The overview of the main window. Its areas stand where the help window's image map expects
// them: positions here are the page's minus (15, 43), where the page draws the picture.
kit::Picture overview()
{
    return drawn(700, 520, [](QPainter& p) {
        // With this shift a page position becomes a picture position, so the window's corner at
        // (18, 46) lands at (3, 3) and its far corner at (712, 560) at (697, 517), inside the 700
        // by 520 image.
        p.translate(-15, -43);
        // The window.
        p.setPen(QPen(kFrame, 1.5));
        p.setBrush(kPanel);
        p.drawRoundedRect(QRectF(18, 46, 694, 514), 8, 8);
        p.setBrush(QColor(0xC9, 0xD6, 0xE3));
        p.drawRect(QRectF(18, 46, 694, 22));
        label(p, QPointF(300, 62), QStringLiteral("Quillmere Fernlock"), 12);

        // The i-th picture lies at left + i * (side + gap): File Tools gives x 29, 55, 81 and 107,
        // the last ending at 131, inside its group's right edge at 134.
        const auto row = [&p](const QStringList& names, double left, double top, double side, double gap) {
            for (int i = 0; i < names.size(); ++i)
                image(p, names[i], QRectF(left + i * (side + gap), top, side, side));
        };
        group(p, QRectF(26, 112, 108, 48), QStringLiteral("File Tools"));
        row({ QStringLiteral("NewDoc"), QStringLiteral("OpenDoc"), QStringLiteral("Disk"),
                QStringLiteral("Envelope") },
            29, 123, 24, 2);
        group(p, QRectF(169, 112, 109, 48), QStringLiteral("Navigation Tools"));
        // Steps of 34 put the three pictures at 176, 210 and 244, the last ending at 274, before
        // the group's edge at 278.
        row({ QStringLiteral("Home"), QStringLiteral("Up"), QStringLiteral("Down") }, 176, 120, 30, 4);
        group(p, QRectF(290, 112, 166, 48), QStringLiteral("Edit Tools"));
        row({ QStringLiteral("Plus"), QStringLiteral("PlusDown"), QStringLiteral("Del"), QStringLiteral("OK"),
                QStringLiteral("Edit"), QStringLiteral("focusadd"), QStringLiteral("clone"),
                QStringLiteral("link") },
            293, 127, 18, 2.4);
        // The focus button and the status monitor.
        image(p, QStringLiteral("focusp"), QRectF(490, 120, 40, 40));
        // Both callout captions below use this pen and font.
        p.setPen(kCallout);
        p.setFont(sans(12, true));
        p.drawText(QRectF(468, 172, 70, 30), Qt::AlignCenter, QStringLiteral("Fernlock\nZone"));
        image(p, QStringLiteral("HappyFace"), QRectF(615, 112, 44, 44));
        p.drawText(QRectF(601, 180, 73, 40), Qt::AlignCenter, QStringLiteral("Status\nReport"));

        // The working area with its centre, a few tasks and the clipboard at the right.
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(24, 232, 682, 322));
        // The spokes are drawn before the centre disc and the cards, so the disc covers their
        // start and the cards their ends at (250, 300) and (300, 360).
        p.setPen(QPen(kNavy, 2));
        p.drawLine(QPointF(140, 330), QPointF(250, 300));
        p.drawLine(QPointF(140, 330), QPointF(300, 360));
        p.setBrush(kCentreBlue);
        p.drawEllipse(QPointF(140, 330), 42, 42);
        p.setPen(Qt::white);
        p.setFont(sans(12, true));
        p.drawText(QRectF(100, 320, 80, 20), Qt::AlignCenter, QStringLiteral("Project"));
        taskCard(p, QRectF(230, 262, 62, 62), kBlue, QStringLiteral("1"), false);
        taskCard(p, QRectF(280, 330, 62, 62), kYellow, QStringLiteral("2"), false);
        taskCard(p, QRectF(70, 420, 62, 62), kGrey, QStringLiteral("Loose"), false);
        taskCard(p, QRectF(366, 292, 84, 84), kBlue, QStringLiteral("Dates"), true);
        // With an empty name group draws only the dashed frame; the caption inside is drawn with
        // the bold 12-pixel font that group leaves on the painter.
        group(p, QRectF(218, 418, 190, 39), QString());
        p.setPen(kCallout);
        p.drawText(QRectF(218, 418, 190, 39), Qt::AlignCenter, QStringLiteral("Main Working Area"));
        // The clipboard area.
        p.setPen(QPen(kFrame, 1));
        p.setBrush(QColor(0xF4, 0xF7, 0xE8));
        // The clipboard's pale panel is drawn before its caption frame and the card so both lie on
        // top of it.
        p.drawRect(QRectF(545, 290, 155, 258));
        group(p, QRectF(548, 300, 100, 40), QString());
        p.setPen(kCallout);
        p.drawText(QRectF(548, 300, 100, 40), Qt::AlignCenter, QStringLiteral("ClipBoard\nArea"));
        taskCard(p, QRectF(590, 420, 62, 62), kGreen, QStringLiteral("Moved"), false);
    });
}

kit::Picture propertiesDialog()
{
    // Each control's place matches the text that explains it beside the picture on the help page.
    return drawn(285, 360, [](QPainter& p) {
        windowFrame(p, 285, 360, QStringLiteral("Goal/Task Properties"), 80);
        // Each row lines up with the text that explains it to the right of the picture.
        const struct {
            const char* name;
            double y;
        } rows[] = { { "Name", 70 }, { "Due", 100 }, { "Start", 126 }, { "Finished on", 183 } };
        for (const auto& r : rows) {
            label(p, QPointF(12, r.y), QString::fromLatin1(r.name));
            field(p, QRectF(90, r.y - 13, 150, 18));
        }
        // The calendar buttons line up with the Due and Start fields, whose boxes start at 87 and
        // 113, and take the 26 by 20 size that "cal" is drawn at.
        image(p, QStringLiteral("cal"), QRectF(248, 87, 26, 20));
        image(p, QStringLiteral("cal"), QRectF(248, 113, 26, 20));
        field(p, QRectF(90, 208, 13, 13));
        label(p, QPointF(110, 220), QStringLiteral("Done"));
        field(p, QRectF(90, 248, 13, 13));
        label(p, QPointF(110, 260), QStringLiteral("Add Notes"));
        label(p, QPointF(12, 290), QStringLiteral("% Done"));
        field(p, QRectF(90, 277, 40, 18));
        // A slider track from 140 to 270 with its knob at 190.
        p.setPen(QPen(kFrame, 3));
        p.drawLine(QPointF(140, 286), QPointF(270, 286));
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(190, 286), 6, 6);
        // Clear All, OK and the cancel button.
        const auto push = [&p](const QRectF& r, const QString& text) {
            p.setPen(QPen(kFrame, 1));
            p.setBrush(palette::kPaleBlue);
            p.drawRoundedRect(r, 5, 5);
            p.setPen(kNavy);
            p.setFont(sans(11));
            p.drawText(r, Qt::AlignCenter, text);
        };
        push(QRectF(12, 320, 70, 24), QStringLiteral("Clear All"));
        push(QRectF(120, 320, 60, 24), QStringLiteral("OK"));
        // "xbox" is drawn at 70 by 24, its own size, so it is not scaled here.
        image(p, QStringLiteral("xbox"), QRectF(200, 320, 70, 24));
    });
}

kit::Picture calendarButton()
{
    // A small calendar: a white page with a red top strip and two rows of four dots as days.
    return drawn(26, 20, [](QPainter& p) {
        p.setPen(QPen(kNavy, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 2.5, 19, 16));
        p.setBrush(kRed);
        p.drawRect(QRectF(3.5, 2.5, 19, 5));
        p.setPen(kNavy);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(6.5 + c * 4.3, 11 + r * 4));
    });
}

kit::Picture cancelButton()
{
    // The plate is inset by half a pixel so its 1-pixel frame lands on whole pixels; the red cross
    // is two round-capped 3-pixel strokes.
    return drawn(70, 24, [](QPainter& p) {
        p.setPen(QPen(kFrame, 1));
        p.setBrush(palette::kPaleBlue);
        p.drawRoundedRect(QRectF(0.5, 0.5, 69, 23), 5, 5);
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(27, 5), QPointF(43, 19));
        p.drawLine(QPointF(43, 5), QPointF(27, 19));
    });
}

kit::Picture task(bool highlighted)
{
    // The light blue glow is drawn first, 6 pixels wide, so the card drawn after it covers its
    // inner half.
    return drawn(120, 120, [highlighted](QPainter& p) {
        if (highlighted) {
            p.setPen(QPen(QColor(0x9F, 0xE6, 0xFF), 6));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(4, 4, 112, 112), 16, 16);
        }
        taskCard(p, QRectF(10, 10, 100, 100), kBlue, QStringLiteral("Task"), false);
    });
}

kit::Picture datedTask()
{
    // A 120-pixel card in a 130-pixel image, large enough for its dates and percent to be read.
    return drawn(130, 130,
        [](QPainter& p) { taskCard(p, QRectF(5, 5, 120, 120), kBlue, QStringLiteral("Task"), true); });
}

kit::Picture reportView()
{
    return drawn(560, 400, [](QPainter& p) {
        windowFrame(p, 560, 400, QStringLiteral("Status Report"), 230);
        // The seven toolbar pictures lie at steps of 40, each 36 by 36; the loop bound has to
        // match the array's length.
        const char* tools[] = { "Disk", "Printer", "html", "ftp", "qmcal", "graph", "focusp" };
        for (int i = 0; i < 7; ++i)
            image(p, QString::fromLatin1(tools[i]), QRectF(10 + i * 40, 30, 36, 36));
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 76, 540, 314));
        p.setFont(sans(11, true));
        p.setPen(kNavy);
        const char* heads[] = { "Task", "Due", "Start", "Done", "Status" };
        // Each column's x is shared by its heading and the row text under it; both arrays hold
        // five entries for the loop bound of 5.
        const int cols[] = { 18, 210, 300, 390, 460 };
        for (int i = 0; i < 5; ++i)
            p.drawText(QPointF(cols[i], 94), QString::fromLatin1(heads[i]));
        // One status colour for each of the 10 rows.
        const QColor status[] = { kGreen, kBlue, kYellow, kRed, kGrey, kBlue, kBlue, kGreen, kGrey, kYellow };
        p.setFont(sans(11));
        for (int r = 0; r < 10; ++r) {
            // Rows are 26 pixels apart from the baseline 118, so the last one is at 352; each
            // divider lies 8 pixels under its baseline.
            const double y = 118 + r * 26;
            p.setPen(QPen(QColor(0xE0, 0xE6, 0xEC), 1));
            p.drawLine(QPointF(12, y + 8), QPointF(548, y + 8));
            p.setPen(kNavy);
            p.drawText(QPointF(18, y), QStringLiteral("Task %1").arg(r + 1));
            p.drawText(QPointF(210, y), QStringLiteral("3/%1/2026").arg(10 + r));
            p.drawText(QPointF(300, y), QStringLiteral("2/%1/2026").arg(1 + r));
            // Varied made-up percents: rows 0 to 3 give 0, 37, 74 and 111 % 101 = 10.
            p.drawText(QPointF(390, y), QStringLiteral("%1%").arg((r * 37) % 101));
            p.setBrush(status[r]);
            p.setPen(Qt::NoPen);
            // The status dot is centred 4 pixels above the baseline, at about the middle of the
            // row's text.
            p.drawEllipse(QPointF(470, y - 4), 6, 6);
        }
    });
}

kit::Picture chartView()
{
    return drawn(560, 395, [](QPainter& p) {
        windowFrame(p, 560, 395, QStringLiteral("Progress Chart"), 225);
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 34, 540, 350));
        p.setPen(QPen(kNavy, 1.5));
        // The axes meet at (50, 360): the baseline runs right to 530, the vertical axis up to 50.
        p.drawLine(QPointF(50, 360), QPointF(530, 360));
        p.drawLine(QPointF(50, 360), QPointF(50, 50));
        const QColor colours[] = { kGreen, kBlue, kYellow, kRed, kGrey };
        const int heights[] = { 260, 180, 120, 60, 90 };
        const char* names[] = { "Done", "OK", "Attention", "Overdue", "Future" };
        for (int i = 0; i < 5; ++i) {
            // Bars are 56 wide at steps of 90 from 80, the last spanning 440 to 496; each rises
            // from the baseline at 360 by its height, so its top is 360 - height.
            const double x = 80 + i * 90;
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            p.drawRect(QRectF(x, 360 - heights[i], 56, heights[i]));
            // The bar's name starts at its left edge, 16 pixels under the baseline.
            label(p, QPointF(x, 376), QString::fromLatin1(names[i]));
        }
    });
}

// Glyph drawers for button: each paints in the button's 36 by 36 coordinates over the plate.
void drawHtml(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 7.5, 17, 21));
    p.setPen(kBlue);
    p.setFont(sans(8, true));
    p.drawText(QRectF(6, 12, 24, 12), Qt::AlignCenter, QStringLiteral("<>"));
}

void drawFtp(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(QColor(0xD4, 0xE6, 0xF8));
    // A globe of a circle, a narrow ellipse and an equator line, with a green upward arrow over
    // its lower right.
    p.drawEllipse(QPointF(18, 18), 11, 11);
    p.drawEllipse(QPointF(18, 18), 5, 11);
    p.drawLine(QPointF(7, 18), QPointF(29, 18));
    p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 30), QPointF(28, 20));
    p.drawLine(QPointF(24, 24), QPointF(28, 20));
    p.drawLine(QPointF(32, 24), QPointF(28, 20));
}

void drawDayCalendar(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 7.5, 21, 21));
    p.setBrush(kRed);
    p.drawRect(QRectF(7.5, 7.5, 21, 6));
    p.setPen(kNavy);
    p.setFont(sans(10, true));
    p.drawText(QRectF(7, 14, 22, 14), Qt::AlignCenter, QStringLiteral("13"));
}

void drawGraph(QPainter& p)
{
    const QColor colours[] = { kGreen, kBlue, kYellow, kRed };
    const int heights[] = { 18, 12, 8, 5 };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Each bar is 4.5 wide at steps of 5.5 and stands on y 28, just over the axis line at
        // 28.5.
        p.drawRect(QRectF(8 + i * 5.5, 28 - heights[i], 4.5, heights[i]));
    }
    p.setPen(QPen(kNavy, 1));
    p.drawLine(QPointF(7, 28.5), QPointF(30, 28.5));
}

void drawRep(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 7.5, 17, 21));
    for (int i = 0; i < 5; ++i) {
        // The lines alternate green and blue, starting with green.
        p.setPen(QPen(i % 2 ? kBlue : kGreen, 1.5));
        p.drawLine(QPointF(12, 11.5 + i * 3.6), QPointF(24, 11.5 + i * 3.6));
    }
}

void drawMap(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.2));
    const QPointF centre(18, 18);
    const QPointF around[] = { { 9, 9 }, { 27, 9 }, { 27, 27 }, { 9, 27 } };
    // The spokes go first so the centre disc and the four small discs cover their ends.
    for (const QPointF& a : around)
        p.drawLine(centre, a);
    p.setBrush(kCentreBlue);
    p.drawEllipse(centre, 5, 5);
    p.setBrush(kBlue);
    for (const QPointF& a : around)
        p.drawEllipse(a, 3.5, 3.5);
}

void drawTree(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.2));
    p.drawLine(QPointF(11, 11), QPointF(11, 27));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(11, 15 + i * 6), QPointF(16, 15 + i * 6));
    p.setBrush(kBlue);
    p.drawRect(QRectF(8, 7, 6, 5));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(17, 12.5 + i * 6, 12, 4));
}

void drawGantt(QPainter& p)
{
    p.setPen(Qt::NoPen);
    // Four bars of staggered starts and lengths, one per row.
    const QRectF bars[] = { { 8, 9, 14, 4 }, { 13, 15, 15, 4 }, { 10, 21, 10, 4 }, { 18, 27, 11, 4 } };
    const QColor colours[] = { kCentreBlue, kBlue, kYellow, kGrey };
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(bars[i]);
    }
    // A green piece over the first 6 pixels of the second bar, which starts at 13 on row 15.
    p.setBrush(kGreen);
    p.drawRect(QRectF(13, 15, 6, 4));
}

} // namespace

// Each name is bound to a lambda that draws its picture when called; the button glyphs are passed
// to button as plain functions.
void registerHelpPictures()
{
    define(QStringLiteral("HelpFernlock"), [] { return overview(); });
    define(QStringLiteral("prop"), [] { return propertiesDialog(); });
    define(QStringLiteral("cal"), [] { return calendarButton(); });
    define(QStringLiteral("xbox"), [] { return cancelButton(); });
    define(QStringLiteral("et1"), [] { return task(false); });
    define(QStringLiteral("et2"), [] { return task(true); });
    define(QStringLiteral("tdate"), [] { return datedTask(); });
    define(QStringLiteral("sr2"), [] { return reportView(); });
    define(QStringLiteral("chart2"), [] { return chartView(); });
    define(QStringLiteral("html"), [] { return button(drawHtml); });
    define(QStringLiteral("ftp"), [] { return button(drawFtp); });
    define(QStringLiteral("qmcal"), [] { return button(drawDayCalendar); });
    define(QStringLiteral("graph"), [] { return button(drawGraph); });
    define(QStringLiteral("rep"), [] { return button(drawRep); });
    define(QStringLiteral("map"), [] { return button(drawMap); });
    define(QStringLiteral("tree"), [] { return button(drawTree); });
    define(QStringLiteral("gttcb"), [] { return button(drawGantt); });
}

} // namespace pictures
