// What the goal map draws: status-coloured boxes and deep blue bars with their captions, the
// caption of a long bar kept at the visible left edge, the arrow keys, resizing, the Save button,
// and pictures of a small and a wide map to look at.
#include "GmapFixture.h"

#include "kit/rules/Seams.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

const QColor kDeepBlue(0, 0, 166);
const QColor kFrame(192, 192, 192);
const QColor kWhite(255, 255, 255);

// The box of grid cell (row, column) on page 0: its top left corner.
QPoint box(int row, int column)
{
    return { 100 * column + 10, 60 * row + 15 };
}

} // namespace

TEST_F(GmapTest, BoxesTakeTheirStatusColourAndBarsSpanTheirColumns)
{
    // Column 0: A over one leaf; columns 1-7: leaves of codes 1, 2, 3, 5, 4, 0, 10; columns
    // 8-10: C over three leaves.
    std::vector<Goal> top { { "A", 4, { { "a1" } } } };
    for (const int code : { 1, 2, 3, 5, 4, 0, 10 })
        top.push_back(Goal { QStringLiteral("S%1").arg(code), code });
    top.push_back(Goal { "C", 4, leaves(3, QStringLiteral("c")) });
    build(top);
    GmapWin& map = openMap();
    TextLog log;
    map.DrawBuffer();
    const QImage& pic = map.cpic.image();
    auto at = [&](QPoint p, int dx, int dy) { return pic.pixelColor(p.x() + dx, p.y() + dy); };

    const std::vector<std::pair<int, QColor>> fills { { 1, QColor(255, 0, 0) }, { 2, QColor(237, 216, 42) },
        { 3, QColor(0, 255, 255) }, { 5, QColor(0, 255, 0) }, { 4, QColor(211, 211, 211) },
        { 0, QColor(211, 211, 211) }, { 10, QColor(211, 211, 211) } };
    for (size_t k = 0; k < fills.size(); ++k) {
        SCOPED_TRACE(fills[k].first);
        const QPoint b = box(1, static_cast<int>(k) + 1);
        EXPECT_EQ(at(b, 88, 48), fills[k].second);
        EXPECT_EQ(at(b, 0, 0), fills[k].second);
        // The frame lies one pixel outside the 90 x 50 box, the gap beyond it stays white.
        EXPECT_EQ(at(b, -1, -1), kFrame);
        EXPECT_EQ(at(b, 90, 50), kFrame);
        EXPECT_EQ(at(b, 45, 50), kFrame);
        EXPECT_EQ(at(b, -2, 20), kWhite);
        // Its caption: black (and bold, as every caption after the project row).
        const auto caption = log.of(QStringLiteral("S%1").arg(fills[k].first));
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(QPointF(caption[0].x, caption[0].y), QPointF(b.x() + 5, b.y() + 15));
        EXPECT_EQ(caption[0].colour, QColor(Qt::black));
        EXPECT_TRUE(caption[0].bold);
    }

    // A over one column: a deep blue 90 x 50 box without a frame, its caption white.
    EXPECT_EQ(at(box(1, 0), 0, 0), kDeepBlue);
    EXPECT_EQ(at(box(1, 0), 89, 49), kDeepBlue);
    EXPECT_EQ(at(box(1, 0), 90, 20), kWhite);
    EXPECT_EQ(at(box(1, 0), -1, -1), kWhite);
    // C over three columns: one bar 290 wide across the gaps, one caption at its start.
    for (const int dx : { 0, 95, 190, 289 })
        EXPECT_EQ(at(box(1, 8), dx, 48), kDeepBlue) << dx;
    EXPECT_EQ(at(box(1, 8), 290, 48), kWhite);
    EXPECT_EQ(at(box(1, 8), -1, 48), kWhite);
    // The project row: one bar over all eleven columns.
    EXPECT_EQ(at(box(0, 0), 0, 48), kDeepBlue);
    EXPECT_EQ(at(box(0, 0), 1089, 48), kDeepBlue);
    EXPECT_EQ(at(box(0, 0), 1090, 48), kWhite);
    for (const auto& [text, where] :
        { std::pair { "Alpha", box(0, 0) }, { "A", box(1, 0) }, { "C", box(1, 8) } }) {
        SCOPED_TRACE(text);
        const auto caption = log.of(QString::fromLatin1(text));
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(QPointF(caption[0].x, caption[0].y), QPointF(where.x() + 5, where.y() + 15));
        EXPECT_EQ(caption[0].colour, kWhite);
        EXPECT_TRUE(caption[0].bold);
        EXPECT_EQ(caption[0].font, "Arial");
    }
    // The leaves below C stand under its columns.
    EXPECT_EQ(grid(map).at(2), "a1,-,-,-,-,-,-,-,c1,c2,c3,-,-");
}

TEST_F(GmapTest, LongCaptionsAreWrappedInsideTheirBoxes)
{
    const QString leafText = QStringLiteral("Paint the garden fence before the summer holidays begin");
    const QString barText = QStringLiteral("Renovate the whole house from the cellar to the attic");
    build({ { leafText }, { barText, 4, leaves(2) } });
    GmapWin& map = openMap();
    TextLog log;
    map.DrawBuffer();
    kit::Graphics measure;
    measure.TextFont = QStringLiteral("Arial");
    measure.TextSize = GmapWin::kTextSize;
    measure.Bold = true;
    for (const auto& [text, left, width] : { std::tuple { leafText, 10, 85 }, { barText, 110, 120 } }) {
        SCOPED_TRACE(width);
        std::vector<kit::TextDraw> lines;
        for (const kit::TextDraw& d : log.draws)
            if (!d.text.isEmpty() && text.contains(d.text) && d.x == left + 5) lines.push_back(d);
        // Three lines fit the box; the rest of the caption is left out.
        ASSERT_EQ(lines.size(), 3u);
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_LE(measure.StringWidth(lines[k].text), width) << lines[k].text.toStdString();
            EXPECT_EQ(lines[k].y, 75 + 15 + static_cast<int>(k) * measure.TextHeight());
            EXPECT_LT(lines[k].y + measure.TextHeight() - measure.TextAscent(), 75 + 50) << "below the box";
        }
    }
}

TEST_F(GmapTest, ALongBarKeepsItsCaptionAtTheLeftEdge)
{
    // A over columns 0-7, then B and D: ten leaves, one page of scrolling.
    build({ { "A", 4, leaves(8) }, { "B" }, { "D" } });
    GmapWin& map = openMap();
    ASSERT_EQ(map.pagetotal, 1);

    struct Step {
        int value;
        QString column; // EditField2: the column under the left edge
        bool a; // A's caption drawn at the left edge
        bool project; // the project's caption drawn there
    };
    for (const Step& s : { Step { 4, "-1", false, false }, Step { 10, "0", true, true },
             Step { 560, "5", true, true }, Step { 660, "6", false, true }, Step { 760, "7", false, true },
             Step { 860, "8", false, false }, Step { 1000, "9", false, false } }) {
        SCOPED_TRACE(s.value);
        map.ScrollBar2->setValue(0);
        qmtest::processEvents();
        TextLog log;
        scrollTo(map, s.value);
        qmtest::grab(map.Canvas1);
        EXPECT_EQ(map.EditField2->text(), s.column);
        const int edge = -map.cleft;
        auto drawnAtEdge = [&](const char* text, int row) {
            for (const kit::TextDraw& d : log.of(QString::fromLatin1(text)))
                if (d.x == edge + 5 && d.y == 60 * row + 30) return true;
            return false;
        };
        EXPECT_EQ(drawnAtEdge("A", 1), s.a);
        EXPECT_EQ(drawnAtEdge("Alpha", 0), s.project);
    }

    // The caption at the left edge of the canvas, in white on A's bar.
    scrollTo(map, 560);
    const QImage at560 = qmtest::grab(map.Canvas1, QStringLiteral("560"));
    bool white = false;
    for (int x = 0; x < 40 && !white; ++x)
        for (int y = 75; y < 95 && !white; ++y)
            white = at560.pixelColor(x, y) == kWhite;
    EXPECT_TRUE(white) << "no caption at the left edge";

    // Going back left paints the bar over the caption it left at 560.
    auto whiteIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 75; y < 125; ++y)
                if (map.cpic.image().pixelColor(x, y) == kWhite) return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(560, 750));
    scrollTo(map, 300);
    qmtest::grab(map.Canvas1);
    EXPECT_FALSE(whiteIn(560, 750));
    EXPECT_TRUE(whiteIn(300, 490));
}

TEST_F(GmapTest, ArrowKeysStepTheHorizontalBar)
{
    build(leaves(5));
    GmapWin* map = &openMap();
    ASSERT_EQ(map->pagetotal, 1);
    std::vector<int> values;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(map, Qt::Key_Right);
        values.push_back(map->ScrollBar2->value());
        qmtest::grab(map->Canvas1);
    }
    EXPECT_EQ(values, (std::vector<int> { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000 }));
    EXPECT_EQ(map->pagenum, 1);

    struct Case {
        int leaves;
        int start;
        Qt::Key key;
        int value;
    };
    for (const Case& c : { Case { 5, 950, Qt::Key_Right, 1000 }, Case { 5, 60, Qt::Key_Left, 0 },
             Case { 5, 500, Qt::Key_Left, 400 }, Case { 31, 0, Qt::Key_Right, 33 },
             Case { 31, 891, Qt::Key_Right, 924 }, Case { 31, 133, Qt::Key_Left, 100 },
             Case { 1011, 500, Qt::Key_Right, 501 }, Case { 1011, 500, Qt::Key_Left, 499 },
             Case { 31, 100, Qt::Key_Left, 0 } }) {
        SCOPED_TRACE(c.start);
        if (main->Pad1->nleaves != c.leaves) {
            main->Pad1->mSavedPics->resize(1);
            build(leaves(c.leaves));
            map = &openMap();
        }
        map->ScrollBar2->setValue(c.start);
        QTest::keyClick(map, c.key);
        EXPECT_EQ(map->ScrollBar2->value(), c.value);
    }

    // Other keys are left to others, up and down included.
    for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Down, Qt::Key_A }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(map, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
    EXPECT_EQ(map->ScrollBar2->value(), 0);
}

TEST_F(GmapTest, ResizingFitsTheControlsAndKeepsTheMap)
{
    build(leaves(12));
    GmapWin& map = openMap();
    const QStringList laidOut = grid(map);
    struct Size {
        int w;
        int h;
        int panel;
    };
    for (const Size& s : { Size { 2500, 800, 2500 }, Size { 885, 703, 2500 }, Size { 1200, 500, 2500 } }) {
        SCOPED_TRACE(s.w);
        map.setFormSize(s.w, s.h);
        qmtest::processEvents();
        EXPECT_EQ(map.Rectangle1->geometry(), QRect(0, s.h - 61, s.panel, 60));
        EXPECT_EQ(map.Canvas1->geometry(), QRect(0, 0, s.w - 16, s.h - 65));
        EXPECT_EQ(map.ScrollBar1->geometry(), QRect(s.w - 16, 0, 16, s.h - 61));
        EXPECT_EQ(map.ScrollBar2->geometry(), QRect(0, s.h - 61, s.w - 16, 16));
        EXPECT_EQ(map.Button1->geometry(), QRect(10, s.h - 40, 37, 36));
        EXPECT_EQ(grid(map), laidOut);
        EXPECT_EQ(map.pagetotal, 1);
        EXPECT_TRUE(map.ScrollBar2->isEnabled());
        EXPECT_FALSE(map.ScrollBar1->isEnabled());
    }
    // The smallest window: nothing is sized below nothing.
    map.setFormSize(64, 64);
    qmtest::processEvents();
    EXPECT_EQ(map.Canvas1->size(), QSize(48, 0));
    qmtest::grab(&map);
}

TEST_F(GmapTest, TheSaveButtonWritesTheWholeMapAsAPicture)
{
    // 25 leaves: three pages; the last leaf is green.
    std::vector<Goal> top = leaves(25);
    top.back().code = 5;
    build(top);
    GmapWin& map = openMap();
    kit::Canvas* button = map.Button1;
    QTest::mouseMove(button, QPoint(10, 10));
    EXPECT_EQ(kit::pictureOf(button), "DiskB");
    QTest::mouseMove(map.Canvas1, QPoint(300, 300));
    EXPECT_EQ(kit::pictureOf(button), "Disk");
    EXPECT_EQ(button->toolTip(), "Save");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList asked;
    QString answer;
    kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
        asked << r.defaultName << r.fileTypes;
        return answer;
    };
    QStringList alerts;
    kit::seams().alert = [&](const QString& text) { alerts << text; };
    auto click = [&] {
        QTest::mouseMove(button, QPoint(10, 10));
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(kit::pictureOf(button), "Disk");
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    };

    // Cancelled: nothing is written.
    click();
    EXPECT_EQ(asked, (QStringList { "Alpha G-map.png", "image/png" }));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    answer = dir.filePath(QStringLiteral("plan"));
    click();
    const QImage saved(dir.filePath(QStringLiteral("plan.png")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(25 * 100 + 10, map.cpic.Height()));
    EXPECT_EQ(saved.pixelColor(box(1, 24) + QPoint(88, 48)), QColor(0, 255, 0));
    EXPECT_EQ(saved.pixelColor(box(0, 0) + QPoint(2489, 48)), kDeepBlue);
    EXPECT_TRUE(alerts.isEmpty());

    // A folder that does not exist: the person is told, and nothing claims success.
    answer = dir.filePath(QStringLiteral("missing/plan.png"));
    click();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("The G-map could not be saved as \"plan.png\": ")))
        << alerts[0].toStdString();
}

TEST_F(GmapTest, GrabsOfASmallAndAWideMap)
{
    build({ { "Find a new flat", 3, { { "List areas", 5 }, { "Visit flats", 2 }, { "Sign the lease", 1 } } },
        { "Pack", 4,
            { { "Kitchen", 4, { { "Plates", 5 }, { "Pans", 4 } } }, { "Books", 1 },
                { "Clothes and shoes for the whole family", 2 } } },
        { "Tell the bank", 5 } });
    GmapWin& small = openMap();
    const QImage smallSeen = qmtest::grab(&small, QStringLiteral("small"));
    // The bar of "Pack" runs over the four columns of its leaves.
    EXPECT_EQ(smallSeen.pixelColor(box(1, 3) + QPoint(385, 48)), kDeepBlue);

    main->Pad1->mSavedPics->resize(1);
    build({ { "Marketing plan for the spring product launch", 3, leaves(14, QStringLiteral("Task ")) },
        { "Website", 5, { { "Design", 2, leaves(6, QStringLiteral("Page ")) }, { "Hosting", 1 } } },
        { "Budget", 4, leaves(12, QStringLiteral("Item ")) } });
    GmapWin& wide = openMap();
    ASSERT_EQ(wide.pagetotal, 3);
    qmtest::grab(&wide, QStringLiteral("wide_start"));
    // Inside the long first bar: its caption at the left edge.
    scrollTo(wide, 290);
    qmtest::grab(&wide, QStringLiteral("wide_580"));
    // On the second page, inside the last bar.
    scrollTo(wide, 750);
    qmtest::grab(&wide, QStringLiteral("wide_1500"));
}
