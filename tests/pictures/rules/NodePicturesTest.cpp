#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

const QStringList kStatusImages = { "grey", "blue", "green", "red", "yellow", "greylk", "bluelk", "greenlk",
    "redlk", "yellowlk", "extlink", "deepblue", "deepblueOK" };

const kit::Picture& named(const QString& name)
{
    const kit::Picture& p = pictures::named(name);
    EXPECT_FALSE(p.isNull()) << name.toStdString();
    return p;
}

// A node picture's mask after drawing these mask pictures into it in turn, starting from a
// mask cleared to fully transparent as the node makers do.
QImage maskAfter(const QStringList& steps)
{
    kit::Picture node(110, 110);
    kit::Picture& mask = node.mask();
    mask.graphics().ClearRect(0, 0, 110, 110);
    for (const QString& step : steps)
        mask.graphics().DrawPicture(named(step), 0, 0);
    return mask.image();
}

// What a person sees of a picture drawn through a mask onto white.
QImage onWhite(const QString& image, const QImage& mask)
{
    kit::Picture pic = named(image);
    pic.mask().graphics().DrawImage(mask, 0, 0);
    QImage out(pic.Width(), pic.Height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, pic.composite());
    return out;
}

bool isWhite(QRgb c)
{
    return qRed(c) >= 250 && qGreen(c) >= 250 && qBlue(c) >= 250;
}

double luminance(const QColor& c)
{
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(NodePictures, SizesAndOpacity)
{
    struct Expect {
        QStringList names;
        QSize size;
        bool masked; // carries a mask of its own (only overlays and the done stamp)
    };
    const std::vector<Expect> table = {
        { kStatusImages, { 110, 110 }, false },
        { { "bmask", "highlitmask" }, { 110, 110 }, false },
        { { "bmaskdb", "highlitmaskdb" }, { 110, 110 }, true },
        { { "smallnote", "smallnotemask" }, { 13, 16 }, false },
        { { "tmark", "tmarkmask" }, { 18, 18 }, false },
        { { "donew" }, { 98, 30 }, true },
        { { "HappyFace", "AngryFace", "HappyFaceB", "AngryFaceB" }, { 38, 34 }, false },
        // Drawn one pixel in from the left of the zone root's 120 x 120 picture.
        { { "Fernlock2", "Fernlockmask" }, { 119, 120 }, false },
    };
    for (const Expect& e : table) {
        for (const QString& name : e.names) {
            SCOPED_TRACE(name.toStdString());
            const kit::Picture& p = named(name);
            EXPECT_EQ(QSize(p.Width(), p.Height()), e.size);
            EXPECT_EQ(p.hasMask(), e.masked);
            EXPECT_FALSE(p.image().hasAlphaChannel());
        }
    }
    // Masks are greyscale, and each shows something and hides something.
    for (const char* name : { "bmask", "highlitmask", "smallnotemask", "tmarkmask", "Fernlockmask" }) {
        SCOPED_TRACE(name);
        const QImage& m = named(name).image();
        bool shows = false, hides = false;
        for (int y = 0; y < m.height(); ++y) {
            for (int x = 0; x < m.width(); ++x) {
                const QRgb c = m.pixel(x, y);
                ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
                shows = shows || qRed(c) == 0;
                hides = hides || qRed(c) == 255;
            }
        }
        EXPECT_TRUE(shows);
        EXPECT_TRUE(hides);
    }
    // Both faces and their lit variants differ from one another.
    EXPECT_NE(named("HappyFace").image(), named("AngryFace").image());
    EXPECT_NE(named("HappyFace").image(), named("HappyFaceB").image());
    EXPECT_NE(named("AngryFace").image(), named("AngryFaceB").image());
}

TEST(NodePictures, MasksSelectAndDeselectCompletely)
{
    const QImage plain = maskAfter({ "bmask" });
    const QImage selected = maskAfter({ "highlitmask" });
    ASSERT_NE(plain, selected);

    struct Case {
        QStringList steps;
        const QImage* expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        { { "highlitmask", "bmask" }, &plain, "deselecting a node" },
        { { "highlitmask", "highlitmaskdb", "bmask" }, &plain,
            "a centre deselected with the plain mask alone" },
        { { "highlitmask", "highlitmaskdb", "bmask", "bmaskdb" }, &plain, "a centre deselected by a click" },
        { { "bmask", "bmaskdb" }, &plain, "a centre that is not done looks the same with its overlay" },
        { { "highlitmask", "highlitmaskdb" }, &selected, "a selected centre has the selected look" },
        { { "highlitmask", "highlitmaskdb", "bmaskdb" }, &selected, "a done centre redrawn while selected" },
        { { "bmask", "highlitmaskdb" }, &selected, "the centre's selected overlay alone selects" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskAfter(c.steps), *c.expected) << c.why;
}

TEST(NodePictures, EveryCardCarriesASelectionFrameThatOnlyTheSelectedMaskShows)
{
    const QImage plain = maskAfter({ "bmask" });
    const QImage selected = maskAfter({ "highlitmask" });
    const QImage centreSelected = maskAfter({ "highlitmask", "highlitmaskdb" });
    // Walks in from the middle of each side and from each corner along the diagonal.
    const std::vector<std::pair<QPoint, QPoint>> walks = {
        { { 55, 0 }, { 0, 1 } },
        { { 55, 109 }, { 0, -1 } },
        { { 0, 55 }, { 1, 0 } },
        { { 109, 55 }, { -1, 0 } },
        { { 0, 0 }, { 1, 1 } },
        { { 109, 0 }, { -1, 1 } },
        { { 0, 109 }, { 1, -1 } },
        { { 109, 109 }, { -1, -1 } },
    };
    for (const QString& name : kStatusImages) {
        SCOPED_TRACE(name.toStdString());
        const bool centre = name.startsWith("deepblue");
        const QImage shown = onWhite(name, centre ? centreSelected : selected);
        const QImage hidden = onWhite(name, plain);
        for (const auto& [start, step] : walks) {
            // The frame is the first coloured pixel met from outside; it must come before the card.
            bool frame = false;
            QPoint p = start;
            for (int i = 0; i < 12 && !frame; ++i, p += step) {
                if (isWhite(shown.pixel(p))) continue;
                frame = isWhite(hidden.pixel(p)) && qRed(plain.pixel(p)) == 255;
                break;
            }
            EXPECT_TRUE(frame) << "no hidden frame from " << start.x() << "," << start.y();
        }
    }
}

TEST(NodePictures, MarksAndTextsLieOnTheVisibleLightCard)
{
    const QImage& plain = named("bmask").image();
    struct Area {
        QRect rect;
        const char* what;
    };
    // Left, top, right and bottom edges, as where the node's texts and marks go.
    const std::vector<Area> areas = {
        { QRect(QPoint(80, 72), QSize(13, 16)), "note mark" },
        { QRect(QPoint(10, 30), QSize(18, 18)), "focus mark" },
        { QRect(QPoint(29, 16), QPoint(95, 27)), "start date" },
        { QRect(QPoint(16, 26), QPoint(102, 37)), "notice and percent" },
        { QRect(QPoint(5, 47), QPoint(104, 88)), "caption" },
        { QRect(QPoint(29, 86), QPoint(95, 97)), "due date" },
    };
    for (const Area& a : areas) {
        for (int y = a.rect.top(); y <= a.rect.bottom(); ++y) {
            for (int x = a.rect.left(); x <= a.rect.right(); ++x) {
                ASSERT_EQ(qRed(plain.pixel(x, y)), 0) << a.what << " hidden at " << x << "," << y;
            }
        }
    }

    // Grey texts (black on red nodes, white on level centres) read well wherever they go.
    const std::vector<QRect> textAreas = {
        QRect(QPoint(29, 17), QPoint(95, 27)), // start date
        QRect(QPoint(16, 26), QPoint(102, 37)), // notice and percent
        QRect(QPoint(8, 47), QPoint(102, 88)), // caption, short of the card's border
        QRect(QPoint(29, 86), QPoint(95, 97)), // due date
    };
    for (const QString& name : kStatusImages) {
        SCOPED_TRACE(name.toStdString());
        const bool centre = name.startsWith("deepblue");
        const QColor pen = centre ? QColor(255, 255, 255)
                                  : (name.startsWith("red") ? QColor(0, 0, 0) : QColor(0x7A, 0x7A, 0x7A));
        const QImage& img = named(name).image();
        double worst = 99;
        // A centre carries only its caption.
        for (const QRect& area : centre ? std::vector<QRect> { textAreas[2] } : textAreas) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    worst = std::min(worst, contrast(pen, QColor(img.pixel(x, y))));
                }
            }
        }
        EXPECT_GE(worst, centre ? 4.5 : 3.6);
    }
}

namespace {

// A node as the map view shows it: the status image, then texts and marks over it, drawn into a
// 110 x 110 picture with the plain or the selected mask.
struct Sample {
    QString image;
    QString caption;
    QString top; // start date, notice or percent line
    double topX = 32;
    double topY = 25;
    QString due;
    bool note = false;
    bool focus = false;
};

QStringList wrap(kit::Graphics& g, const QString& text, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ')) {
        const QString next = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && g.StringWidth(next) > width) {
            lines.append(line);
            line = word;
        } else {
            line = next;
        }
    }
    if (!line.isEmpty()) lines.append(line);
    return lines.mid(0, 3);
}

kit::Picture nodePicture(const Sample& s, bool selected)
{
    kit::Picture node(110, 110);
    kit::Graphics& g = node.graphics();
    g.ForeColor = QColor(25, 255, 25);
    g.FillRect(0, 0, 110, 110);
    g.DrawPicture(named(s.image), 0, 0);
    kit::Graphics& m = node.mask().graphics();
    m.ClearRect(0, 0, 110, 110);
    const bool centre = s.image.startsWith("deepblue");
    m.DrawPicture(named(selected ? "highlitmask" : "bmask"), 0, 0);
    if (centre) m.DrawPicture(named(selected ? "highlitmaskdb" : "bmaskdb"), 0, 0);

    g.TextFont = "Arial";
    g.TextSize = 10;
    g.Bold = false;
    const QColor textPen = s.image.startsWith("red") ? QColor(0, 0, 0) : QColor(0x7A, 0x7A, 0x7A);
    g.ForeColor = textPen;
    if (!s.top.isEmpty()) g.DrawString(s.top, s.topX, s.topY);
    if (!s.due.isEmpty()) g.DrawString(s.due, 32, 95);
    if (s.note) {
        kit::Picture mark(13, 16);
        mark.mask().graphics().DrawPicture(named("smallnotemask"), 0, 0);
        mark.graphics().DrawPicture(named("smallnote"), 0, 0);
        g.DrawPicture(mark, 80, 72);
    }
    if (s.focus) {
        kit::Picture mark(18, 18);
        mark.mask().graphics().DrawPicture(named("tmarkmask"), 0, 0);
        mark.graphics().DrawPicture(named("tmark"), 0, 0);
        g.DrawPicture(mark, 10, 30);
    }
    if (centre) {
        g.TextSize = 12;
        g.Bold = true;
        g.ForeColor = QColor(255, 255, 255);
    } else {
        g.ForeColor = s.image == "extlink" ? QColor(0, 0, 0xA6) : QColor(0, 0, 0);
    }
    const QStringList lines = wrap(g, s.caption, 100);
    for (int i = 0; i < lines.size(); ++i) {
        g.DrawString(lines[i], 5 + (100 - g.StringWidth(lines[i])) / 2, 57 + 14 * i);
    }
    return node;
}

} // namespace

// A look, not a check: every node picture, plain and selected, on its ring line, with the marks,
// the zone root and the faces, drawn on one sheet for a person to judge (kept under QM_GRAB_DIR).
// It asserts nothing; the suite "Looks" gathers such sheets, so that ctest -R '^Looks\.' makes
// them all and -E leaves them out.
TEST(Looks, NodePicturesContactSheet)
{
    const std::vector<Sample> samples = {
        { "grey", "Book the venue", "3/2/2026", 32, 25, "3/20/2026", false, false },
        { "blue", "Draft the programme and invite speakers", "40%", 47, 35, "4/1/2026", true, false },
        { "green", "Sign the contract", "", 32, 25, "", true, true },
        { "red", "Send the invoices", "25%", 47, 35, "2/27/2026", false, false },
        { "yellow", "Print the badges", "Due Today!", 27, 35, "3/1/2026", false, true },
        { "greylk", "Catering", "3/5/2026", 32, 25, "3/25/2026", false, false },
        { "bluelk", "Marketing campaign", "65%", 47, 35, "4/15/2026", false, false },
        { "greenlk", "Website", "", 32, 25, "", false, false },
        { "redlk", "Sponsorship and partners", "10%", 47, 35, "2/20/2026", true, false },
        { "yellowlk", "Travel", "", 32, 25, "3/1/2026", false, false },
        { "yellow", "Order the stage lights", "Running Behind...", 16, 35, "2/28/2026", false, false },
        { "extlink", "Venue booking page", "", 32, 25, "", false, false },
        { "deepblue", "Annual Conference 2026", "", 32, 25, "", false, false },
        { "deepblueOK", "Annual Conference 2026", "", 32, 25, "", false, false },
    };
    const int cols = 7, cell = 130;
    const int rows = 2 * ((static_cast<int>(samples.size()) + cols - 1) / cols);
    kit::Picture sheet(cols * cell + 20, rows * cell + 190);
    kit::Graphics& g = sheet.graphics();
    g.ForeColor = QColor(255, 255, 255);
    g.FillRect(0, 0, sheet.Width(), sheet.Height());
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        for (int sel = 0; sel < 2; ++sel) {
            const int col = i % cols;
            const int row = (i / cols) * 2 + sel;
            const int x = 10 + col * cell + 10, y = 10 + row * cell + 10;
            // A ring line under each node, as on the canvas.
            g.ForeColor = QColor(0xC0, 0xC0, 0xC0);
            g.DrawLine(x - 10, y + 120, x + 55, y + 55);
            g.DrawPicture(nodePicture(samples[i], sel == 1), x, y);
        }
    }
    // The marks, the done stamp over a done project, the zone root and the faces.
    const int y0 = rows * cell + 20;
    g.DrawPicture(named("donew"), 20, y0);
    g.ForeColor = QColor(0, 0, 0);
    g.TextFont = "System";
    g.TextSize = 12;
    g.DrawString("3/14/2026", 40, y0 + 45);
    g.DrawPicture(nodePicture(samples.back(), false), 20 - 49 + 55, y0 + 55);
    kit::Picture zone(120, 120);
    zone.graphics().DrawPicture(named("Fernlock2"), 1, 0);
    zone.mask().graphics().DrawPicture(named("Fernlockmask"), 1, 0);
    g.ForeColor = QColor(0xC0, 0xC0, 0xC0);
    g.DrawLine(160, y0 + 100, 400, y0 + 30);
    g.DrawPicture(zone, 200, y0 + 20);
    int fx = 360;
    for (const char* f : { "HappyFace", "HappyFaceB", "AngryFace", "AngryFaceB" }) {
        g.DrawPicture(named(f), fx, y0 + 20);
        fx += 46;
    }
    for (const char* f : { "smallnote", "tmark", "smallnotemask", "tmarkmask" }) {
        g.DrawPicture(named(f), fx, y0 + 20);
        fx += 26;
    }
    qmtest::keep(sheet.image());

    // Parts of it at four times the size, to judge the fine work.
    auto zoom = [&](int col, int row, const QString& suffix) {
        const QImage part = sheet.image().copy(10 + col * cell, 10 + row * cell, 4 * cell, 2 * cell);
        qmtest::keep(part.scaled(part.size() * 4), suffix);
    };
    zoom(0, 0, "zoom");
    zoom(3, 2, "zoom2");
}
