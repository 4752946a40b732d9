// The goal map as the G-map button opens it: the tree laid out into the grid, the page count and
// the scroll bars, the scrolling arithmetic, and a fresh window at every press.
#include "GmapFixture.h"
#include "support/rules/TestPaths.h"

#include "kit/rules/Seams.h"

#include <QAction>
#include <QMenu>

TEST_F(GmapTest, TheButtonLaysTheTreeOutOneColumnPerLeaf)
{
    struct Case {
        const char* name;
        std::vector<Goal> top;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        { "three leaves", { { "a" }, { "b" }, { "c" } },
            { "Alpha,Alpha,Alpha,-,-", "a,b,c,-,-", "-,-,-,-,-" } },
        { "a parent before a leaf", { { "A", 4, { { "a1" }, { "a2" } } }, { "B" } },
            { "Alpha,Alpha,Alpha,-,-", "A,A,B,-,-", "a1,a2,-,-,-", "-,-,-,-,-" } },
        { "two parents: the second group starts under its own parent",
            { { "X", 4, { { "x1" }, { "x2" } } }, { "Y", 4, { { "y1" }, { "y2" } } } },
            { "Alpha,Alpha,Alpha,Alpha,-,-", "X,X,Y,Y,-,-", "x1,x2,y1,y2,-,-", "-,-,-,-,-,-" } },
        { "three depths",
            { { "A", 4, { { "B", 4, { { "b1" }, { "b2" } } }, { "c" } } }, { "D", 4, { { "d1" } } } },
            { "Alpha,Alpha,Alpha,Alpha,-,-", "A,A,A,D,-,-", "B,B,c,d1,-,-", "b1,b2,-,-,-,-",
                "-,-,-,-,-,-" } },
        // A node whose sub-level holds only its centre stands in its own column like a leaf.
        { "a sub-level with its centre only", { { "A", 4, { { "a1" }, { "E", 4, {}, true } } }, { "B" } },
            { "Alpha,Alpha,Alpha,-,-", "A,A,B,-,-", "a1,E,-,-,-", "-,-,-,-,-", "-,-,-,-,-" } },
        { "a parent of such a node only", { { "A", 4, { { "Q", 4, { { "E", 4, {}, true } } } } }, { "B" } },
            { "Alpha,Alpha,-,-", "A,B,-,-", "Q,-,-,-", "E,-,-,-", "-,-,-,-", "-,-,-,-" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->Pad1->mSavedPics->resize(1);
        build(c.top);
        GmapWin& map = openMap();
        EXPECT_EQ(grid(map), c.rows);
        EXPECT_TRUE(main->Pad1->Gvector.empty()) << "the window keeps no rows for the next one";
        EXPECT_TRUE(map.TopX.empty());
    }
}

TEST_F(GmapTest, AProjectWithoutSubGoalsSaysSo)
{
    TextLog log;
    GmapWin& map = openMap();
    const auto said = log.of(QStringLiteral("Alpha has no sub-goals yet, the G-map is currently empty."));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].x, 100);
    EXPECT_EQ(said[0].y, 100);
    EXPECT_EQ(said[0].colour, QColor(122, 122, 122));
    EXPECT_EQ(said[0].font, "Arial");
    EXPECT_EQ(map.pagetotal, 1);
    EXPECT_EQ(map.pgt->text(), "1");
    EXPECT_FALSE(map.ScrollBar1->isEnabled());
    EXPECT_FALSE(map.ScrollBar2->isEnabled());
    EXPECT_EQ(map.Canvas1->width(), 869);
    EXPECT_EQ(grid(map), (QStringList { "-,-", "-,-", "-,-" }));
    qmtest::grab(&map);

    // The arrow keys still run over an empty map, to page 1 and back; the notice comes back with
    // page 0.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_EQ(map.ScrollBar2->value(), 1000);
    EXPECT_EQ(map.pagenum, 1);
    log.draws.clear();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&map, Qt::Key_Left);
    EXPECT_EQ(map.ScrollBar2->value(), 0);
    EXPECT_EQ(log.of(QStringLiteral("Alpha has no sub-goals yet, the G-map is currently empty.")).size(), 1u);
}

TEST_F(GmapTest, PagesAndScrollBarsFollowTheMapsSize)
{
    struct Case {
        int leaves;
        int pagetotal;
        bool horizontal;
    };
    for (const Case& c : { Case { 3, 1, false }, Case { 8, 1, false }, Case { 9, 1, true },
             Case { 10, 1, true }, Case { 11, 1, true }, Case { 20, 1, true }, Case { 21, 2, true },
             Case { 30, 2, true }, Case { 31, 3, true } }) {
        SCOPED_TRACE(c.leaves);
        main->Pad1->mSavedPics->resize(1);
        build(leaves(c.leaves));
        GmapWin& map = openMap();
        EXPECT_EQ(map.pagetotal, c.pagetotal);
        EXPECT_EQ(map.ScrollBar2->isEnabled(), c.horizontal);
        EXPECT_FALSE(map.ScrollBar1->isEnabled());
        EXPECT_EQ(map.Canvas1->width(), std::min(c.leaves * 100, 4000));
    }

    // Depth: ten grid rows fit the canvas, eleven scroll by the 22 pixels they lack.
    for (const int depth : { 9, 10 }) {
        SCOPED_TRACE(depth);
        main->Pad1->mSavedPics->resize(1);
        Goal chain { QStringLiteral("D%1").arg(depth) };
        for (int d = depth - 1; d >= 1; --d)
            chain = Goal { QStringLiteral("D%1").arg(d), 4, { chain } };
        build({ chain });
        GmapWin& map = openMap();
        ASSERT_EQ(main->Pad1->nlevel, depth);
        EXPECT_EQ(map.ScrollBar1->isEnabled(), depth == 10);
        if (depth == 10) {
            for (const auto& [value, cdown] : { std::pair { 100, -22 }, { 50, -11 }, { 1, 0 } }) {
                map.ScrollBar1->setValue(value);
                EXPECT_EQ(map.cdown, cdown) << value;
            }
            // The deepest row's leaf comes into view at the bottom of the canvas.
            map.ScrollBar1->setValue(100);
            const QImage seen = qmtest::grab(map.Canvas1);
            EXPECT_EQ(seen.pixelColor(50, 10 * 60 + 15 - 22 + 40), QColor(211, 211, 211));
        }
    }
}

TEST_F(GmapTest, TheHorizontalBarPagesThroughTheMap)
{
    // 31 leaves give three pages. Leaf 11 (column 10, the first of page 1) is red, leaf 16
    // (column 15, in the middle of page 1) green.
    std::vector<Goal> top = leaves(31);
    top[10].code = 1;
    top[15].code = 5;
    build(top);
    GmapWin& map = openMap();
    ASSERT_EQ(map.pagetotal, 3);
    const QColor grey(211, 211, 211);
    const QColor red(255, 0, 0);
    // A spot of the first leaf box of the page picture, clear of its caption.
    auto firstBox = [&] { return map.cpic.image().pixelColor(95, 75 + 45); };
    EXPECT_EQ(firstBox(), grey);

    struct Step {
        int value;
        int pagenum;
        int cleft;
        QColor first;
    };
    for (const Step& s :
        { Step { 500, 1, -500, red }, Step { 1000, 3, 0, grey }, Step { 333, 0, -998, grey } }) {
        SCOPED_TRACE(s.value);
        scrollTo(map, s.value);
        EXPECT_EQ(map.pagenum, s.pagenum);
        EXPECT_EQ(map.cleft, s.cleft);
        EXPECT_EQ(map.pgn->text(), QString::number(s.pagenum));
        EXPECT_EQ(firstBox(), s.first);
    }
    // Half way through page 1 the canvas starts with column 15.
    scrollTo(map, 500);
    const QImage seen = qmtest::grab(map.Canvas1);
    EXPECT_EQ(seen.pixelColor(95, 75 + 45), QColor(0, 255, 0));
}

TEST_F(GmapTest, EachPressBuildsAFreshWindowOverTheTreeAsItIsThen)
{
    build({ { "A", 4, { { "a1" } } }, { "B" } });
    GmapWin& first = openMap();
    EXPECT_TRUE(main->GmapWinOpen);
    EXPECT_EQ(first.windowTitle(), "G-map");
    EXPECT_EQ(first.Width(), 885);
    EXPECT_EQ(first.Height(), 703);
    QPointer<GmapWin> old(&first);

    // A renamed node is drawn with its new caption, but the layout does not move.
    const DragPicPtr b = main->Pad1->mSavedPics->at(2);
    b->Text = QStringLiteral("Bee");
    {
        TextLog log;
        first.DrawBuffer();
        EXPECT_EQ(log.of(QStringLiteral("Bee")).size(), 1u);
    }
    main->Pad1->mSavedPics->at(1)->mPics->clear(); // A loses its sub-level: a leaf now
    EXPECT_EQ(grid(first).at(2), "a1,-,-,-");

    GmapWin& second = openMap();
    EXPECT_TRUE(!old || old->isClosed()) << "the open map was not closed";
    EXPECT_NE(&second, old.data());
    EXPECT_TRUE(main->GmapWinOpen);
    EXPECT_EQ(grid(second), (QStringList { "Alpha,Alpha,-,-", "A,Bee,-,-", "-,-,-,-" }));

    second.close();
    qmtest::processEvents();
    EXPECT_FALSE(main->GmapWinOpen);
    EXPECT_EQ(GmapWin::existing(), nullptr);
}

TEST_F(GmapTest, NodesDeletedInTheMainWindowStayDrawnUntilTheNextMap)
{
    Window1& w = *main;
    for (const char* caption : { "Keep", "Drop", "Also" })
        addDrawnNode(*w.Pad1, QString::fromLatin1(caption), 300, 200, true, QStringLiteral("grey"));
    w.Pad1->RedrawCluster();
    GmapWin& map = openMap();
    ASSERT_EQ(grid(map).at(1), "Keep,Drop,Also,-,-");

    // The person selects "Drop" and deletes it with the toolbar's Delete button.
    const DragPicPtr drop = map.M[1][1];
    w.Pad1->Highlit = drop;
    QTest::mouseMove(w.Button13, QPoint(10, 10));
    QTest::mouseClick(w.Button13, Qt::LeftButton, {}, QPoint(10, 10));
    qmtest::processEvents();
    ASSERT_EQ(std::count(w.Pad1->mSavedPics->begin(), w.Pad1->mSavedPics->end(), drop), 0);

    // Scrolling away and back redraws every page from the grid.
    for (const int v : { 1000, 0, 500, 0 })
        scrollTo(map, v);
    TextLog log;
    map.DrawBuffer();
    EXPECT_EQ(log.of(QStringLiteral("Drop")).size(), 1u);
    EXPECT_EQ(grid(openMap()).at(1), "Keep,Also,-,-");
}

TEST_F(GmapTest, AProjectOpenedFromAFileIsMappedWithoutItsLooseNodes)
{
    // The person opens the file through the Open button's menu and its file dialog.
    qmtest::chooseFromMenus(QStringLiteral("Open"));
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) {
        return qmtest::fixturePath("projectfile/website.qmx");
    };
    QTest::mouseMove(main->Button2, QPoint(10, 10));
    QTest::mouseClick(main->Button2, Qt::LeftButton, {}, QPoint(10, 10));
    qmtest::processEvents();
    ASSERT_EQ(project()->Text, "Website");

    GmapWin& map = openMap();
    EXPECT_EQ(
        grid(map), (QStringList { "Website,Website,-,-", "Design,Build,-,-", "Sketch,-,-,-", "-,-,-,-" }));
    qmtest::grab(&map);
}
