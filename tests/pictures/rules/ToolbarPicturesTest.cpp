#include "kit/rules/Graphics.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

namespace {

const QColor kBack(0xD8, 0xE9, 0xEC);

struct Button {
    QString normal;
    QString lit;
    int x; // left in the window, 885 pixels wide
    int width;
};

// The top row in the window's order, then the bottom bar.
const std::vector<Button> kTop = {
    { "NewDoc", "NewDocB", 10, 36 },
    { "OpenDoc", "OpenDocB", 46, 36 },
    { "Disk", "DiskB", 82, 36 },
    { "Printer", "PrinterB", 118, 37 },
    { "Envelope", "EnvelopeB", 156, 38 },
    { "Home", "HomeB", 213, 36 },
    { "Down", "DownB", 249, 36 },
    { "Up", "UpB", 285, 36 },
    { "Plus", "PlusB", 334, 36 },
    { "PlusDown", "PlusDownB", 370, 36 },
    { "Del", "DelB", 406, 36 },
    { "OK", "OKB", 442, 36 },
    { "Edit", "EditB", 478, 36 },
    { "focusadd", "focusaddB", 520, 36 },
    { "clone", "cloneB", 557, 36 },
    { "link", "linkB", 593, 45 },
    { "focusp", "focusB", 698, 36 },
    { "Help", "HelpB", 740, 38 },
};
// What Button11 and Button12 show while the focus zone is shown.
const std::vector<Button> kFocusMode = {
    { "focusrem", "focusremB", 334, 36 },
    { "recycle", "recycleB", 370, 36 },
};
const std::vector<Button> kBottom = {
    { "gmap", "gmapB", 10, 36 },
    { "brainstorm", "brainstormB", 60, 36 },
    { "Sync", "SyncB", 100, 36 },
    { "meg", "megB", 309, 36 },
};
// The view switch: not current, current.
const std::vector<std::pair<QString, QString>> kViews = {
    { "mapxs", "mapxss" },
    { "treexs", "treexss" },
    { "gttc", "gttcs" },
};
const int kViewX[] = { 167, 212, 257 };

std::vector<Button> allButtons()
{
    std::vector<Button> all = kTop;
    all.insert(all.end(), kFocusMode.begin(), kFocusMode.end());
    all.insert(all.end(), kBottom.begin(), kBottom.end());
    return all;
}

const QImage& image(const QString& name)
{
    const kit::Picture& p = pictures::named(name);
    EXPECT_FALSE(p.isNull()) << name.toStdString();
    return p.image();
}

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

int backgroundPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += QColor(img.pixel(x, y)) == kBack;
    }
    return n;
}

int lightness(QRgb c)
{
    return QColor(c).lightness();
}

} // namespace

TEST(ToolbarPictures, EveryPictureHasItsButtonsSizeAndIsOpaque)
{
    struct Entry {
        QString name;
        QSize size;
        bool plain; // the button at rest: it sits on the window's colour without a plate
    };
    std::vector<Entry> table;
    for (const Button& b : allButtons()) {
        table.push_back({ b.normal, { b.width, 36 }, true });
        table.push_back({ b.lit, { b.width, 36 }, false });
    }
    for (const auto& [other, current] : kViews) {
        table.push_back({ other, { 27, 27 }, true });
        table.push_back({ current, { 27, 27 }, false });
    }
    ASSERT_EQ(table.size(), 54u);
    for (const Entry& e : table) {
        SCOPED_TRACE(e.name.toStdString());
        ASSERT_TRUE(pictures::exists(e.name));
        const kit::Picture& p = pictures::named(e.name);
        EXPECT_EQ(QSize(p.Width(), p.Height()), e.size);
        EXPECT_FALSE(p.hasMask());
        EXPECT_FALSE(p.image().hasAlphaChannel());
        const QImage& img = p.image();
        const QRect all = img.rect();
        if (e.plain) {
            // It blends into the window: its edges are the window's colour, and it shows an icon.
            const int edge = backgroundPixels(img, QRect(0, 0, all.width(), 1))
                + backgroundPixels(img, QRect(0, all.height() - 1, all.width(), 1))
                + backgroundPixels(img, QRect(0, 0, 1, all.height()))
                + backgroundPixels(img, QRect(all.width() - 1, 0, 1, all.height()));
            EXPECT_EQ(edge, 2 * (all.width() + all.height()));
            EXPECT_LT(backgroundPixels(img, all), all.width() * all.height() * 8 / 10);
        }
    }
}

TEST(ToolbarPictures, HighlightedAndCurrentVariantsStandOut)
{
    for (const Button& b : allButtons()) {
        SCOPED_TRACE(b.normal.toStdString());
        const QImage& normal = image(b.normal);
        const QImage& lit = image(b.lit);
        ASSERT_EQ(normal.size(), lit.size());
        EXPECT_GT(differingPixels(normal, lit), normal.width() * normal.height() / 4);
        // A plate runs along the picture's edges: its rim differs from the window, its inside is lighter.
        const QRgb top = lit.pixel(lit.width() / 2, 0);
        EXPECT_NE(QColor(top), kBack);
        EXPECT_GT(lightness(lit.pixel(2, lit.height() / 2)), kBack.lightness());
    }
    for (const auto& [other, current] : kViews) {
        SCOPED_TRACE(current.toStdString());
        const QImage& a = image(other);
        const QImage& b = image(current);
        EXPECT_GT(differingPixels(a, b), a.width() * a.height() / 4);
        // The current view's plate is pressed in: darker than the window.
        EXPECT_LT(lightness(b.pixel(2, 13)), kBack.lightness());
    }
}

TEST(ToolbarPictures, IconsAreDistinctAndClearOfTheLabels)
{
    // No two buttons share an icon (a drawer wired to the wrong name would).
    std::vector<QString> names;
    for (const Button& b : allButtons())
        names.push_back(b.normal);
    for (const auto& [other, current] : kViews)
        names.push_back(other);
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const QImage& a = image(names[i]);
            const QImage& b = image(names[j]);
            if (a.size() == b.size()) {
                EXPECT_NE(a, b) << names[i].toStdString() << " " << names[j].toStdString();
            }
        }
    }
    // The "Focus" label lies over the zone button from 28 pixels down (window top 33, button 5):
    // the target stays above it.
    const QImage& focus = image("focusp");
    const QRect under(4, 28, 32, 8);
    EXPECT_EQ(backgroundPixels(focus, under), under.width() * under.height());
}

namespace {

void drawLabel(QPainter& p, int x, int y, const QString& text)
{
    QFont f(kit::Graphics::familyFor(QStringLiteral("System")));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, 48, 20), Qt::AlignLeft | Qt::AlignTop, text);
}

// One toolbar row as the window shows it at its first 50 pixels.
void drawToolbar(QPainter& p, int top, bool lit, bool focusMode)
{
    p.fillRect(0, top, 885, 50, kBack);
    for (const Button& b : kTop) {
        QString name = lit ? b.lit : b.normal;
        for (const Button& f : kFocusMode) {
            if (focusMode && f.x == b.x) name = lit ? f.lit : f.normal;
        }
        p.drawImage(b.x, top + 5, image(name));
    }
    p.fillRect(206, top + 10, 1, 31, QColor(0x9A, 0xB1, 0xB8));
    p.fillRect(327, top + 10, 1, 31, QColor(0x9A, 0xB1, 0xB8));
    p.drawImage(778, top + 5,
        image(focusMode ? (lit ? "AngryFaceB" : "AngryFace") : (lit ? "HappyFaceB" : "HappyFace")));
    drawLabel(p, 702, top + 33, QStringLiteral("Focus"));
    drawLabel(p, 780, top + 33, QStringLiteral("Status"));
}

// The window's foot (from 590 down): the bottom bar and the view switch with one view current.
void drawFoot(QPainter& p, int top, bool lit, int current)
{
    p.fillRect(0, top, 885, 55, kBack);
    for (const Button& b : kBottom)
        p.drawImage(b.x, top + 14, image(lit ? b.lit : b.normal));
    QFont f(kit::Graphics::familyFor(QStringLiteral("Arial")));
    f.setPixelSize(10);
    p.setFont(f);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(0x9A, 0xB1, 0xB8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(151.5, top + 11.5, 146, 40), 3, 3);
    p.fillRect(158, top + 5, 28, 13, kBack);
    p.setPen(Qt::black);
    p.drawText(QRect(160, top + 5, 30, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Mode"));
    for (int i = 0; i < 3; ++i)
        p.drawImage(kViewX[i], top + 21, image(i == current ? kViews[i].second : kViews[i].first));
}

} // namespace

// A look, not a check: the toolbar and its foot in their three states, drawn on one sheet
// for a person to judge (kept under QM_GRAB_DIR). It asserts nothing; the suite "Looks" gathers such
// sheets, so that ctest -R '^Looks\.' makes them all and -E leaves them out.
TEST(Looks, ToolbarPicturesContactSheet)
{
    QImage sheet(885, 3 * 54 + 3 * 59, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    drawToolbar(p, 0, false, false);
    drawToolbar(p, 54, true, false);
    drawToolbar(p, 108, false, true);
    drawFoot(p, 162, false, 0);
    drawFoot(p, 221, true, 1);
    drawFoot(p, 280, false, 2);
    p.end();
    qmtest::keep(sheet);

    // The rows at three times the size, to judge the fine work.
    const QImage left = sheet.copy(0, 0, 445, 162);
    const QImage right = sheet.copy(440, 0, 445, 162);
    const QImage foot = sheet.copy(0, 162, 345, 177);
    qmtest::keep(left.scaled(left.size() * 3), QStringLiteral("left"));
    qmtest::keep(right.scaled(right.size() * 3), QStringLiteral("right"));
    qmtest::keep(foot.scaled(foot.size() * 3), QStringLiteral("foot"));
}

TEST(ToolbarPictures, TheCalendarButtonsMonthBandIsRedDownToThePage)
{
    // The month is written in white on the band, down to its baseline at row 15 (17 when lit).
    for (const char* name : { "CalButton", "CalButtonB" }) {
        const QImage& img = image(name);
        for (int y = 7; y <= 17; ++y) { // below the rings
            for (int x = 6; x <= 34; ++x) {
                const QColor c = img.pixelColor(x, y);
                ASSERT_GT(c.red() - c.green(), 60) << name << " at " << x << "," << y;
            }
        }
    }
}
