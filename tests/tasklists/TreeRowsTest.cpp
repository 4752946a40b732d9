// The tree view's rows: which nodes are listed, how the list opens along the canvas's level path,
// opening and closing rows with the expander, and the walk back to the canvas.
#include "TreeListFixture.h"

using namespace tasklists;

namespace {

// Project: A { A1 { A1a, A1b, loose }, A2 }, a loose top node, a link on the ring, C.
struct Tree {
    DragPicPtr A, A1, A1a, A1b, A1loose, A2, loose, link, C;
};

} // namespace

class TreeRows : public TreeListTest {
protected:
    Tree make()
    {
        Tree t;
        t.A = top(QStringLiteral("A"));
        t.loose = top(QStringLiteral("Loose"));
        t.loose->CentralNode.reset();
        t.link = top(QStringLiteral("Link"));
        t.link->isLink = true;
        t.C = top(QStringLiteral("C"));
        t.A1 = qmtest::node(QStringLiteral("A1"));
        t.A2 = qmtest::node(QStringLiteral("A2"));
        qmtest::subLevel(t.A, { t.A1, t.A2 });
        t.A1a = qmtest::node(QStringLiteral("A1a"));
        t.A1b = qmtest::node(QStringLiteral("A1b"));
        t.A1loose = qmtest::node(QStringLiteral("A1loose"), { .ring = false });
        qmtest::subLevel(t.A1, { t.A1a, t.A1b, t.A1loose });
        t.A1a->PDone = 5;
        t.A1b->PDone = 50;
        t.A2->PDone = 100;
        t.A2->Done = true;
        t.A2->Notes = QStringLiteral("call Bo");
        t.A2->dateD = kit::Date::make(2024, 3, 7);
        return t;
    }
    // The canvas two levels down, in A1, with a node selected.
    void intoA1(const Tree& t, const DragPicPtr& selected)
    {
        DragCanvas& pad = *win().Pad1;
        pad.Highlit = t.A;
        pad.NavDownTmode();
        pad.Highlit = t.A1;
        pad.NavDownTmode();
        pad.Highlit = selected;
    }
    void expectOpenedInStep() { EXPECT_EQ(static_cast<int>(win().Opened.size()), list().ListCount()); }
};

TEST_F(TreeRows, OnlyRingTasksAreListedAndNothingOpensAtTheTopLevel)
{
    const Tree t = make();
    win().Pad1->Highlit = t.C;
    treeView();
    EXPECT_EQ(captions(), QStringList({ "A", "C" }));
    EXPECT_EQ(win().Opened, std::vector<bool>({ false, false }));
    EXPECT_EQ(list().ListIndex(), -1) << "the canvas at the top level selects no row";
    EXPECT_EQ(rowLevel(list(), 1), 0);
}

TEST_F(TreeRows, AProjectWithoutTasksListsNothing)
{
    treeView();
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(TreeRows, TheListOpensAlongTheCanvasPath)
{
    struct Case {
        const char* name;
        int selected; // 0 A1b, 1 nothing, 2 the loose node
        int selectedRow;
    } cases[] = { { "ring node", 0, 3 }, { "nothing", 1, 2 }, { "loose node", 2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree t = make();
        intoA1(t, c.selected == 0 ? t.A1b : c.selected == 1 ? nullptr : t.A1loose);
        treeView();
        EXPECT_EQ(captions(), QStringList({ "A", "    A1", "        A1a", "        A1b", "    A2", "C" }));
        EXPECT_EQ(win().Opened, std::vector<bool>({ true, true, false, false, false, false }));
        EXPECT_EQ(list().ListIndex(), c.selectedRow);
        EXPECT_EQ(rowLevel(list(), 3), 2);
        // Cells of a row: percent right-aligned by blanks, dates, the Done box, the notes.
        EXPECT_EQ(list().Cell(2, StatusColumn), "    5");
        EXPECT_EQ(list().Cell(3, StatusColumn), "  50");
        EXPECT_EQ(list().Cell(4, StatusColumn), "100");
        EXPECT_TRUE(list().CellCheck(4, DoneColumn));
        EXPECT_FALSE(list().CellCheck(3, DoneColumn));
        EXPECT_EQ(list().Cell(4, DueColumn), cellText(QDate(2024, 3, 7)));
        EXPECT_EQ(list().Cell(4, NotesColumn), "call Bo");
        expectOpenedInStep();
        mapView();
        qmtest::closeAllWindows();
    }
}

TEST_F(TreeRows, TheExpanderOpensAndClosesWholeBranches)
{
    const Tree t = make();
    // A level holding only a link and a loose node.
    DragPicPtr onlyLinks = qmtest::node(QStringLiteral("OnlyLinks"));
    DragPicPtr l = qmtest::node(QStringLiteral("l"));
    l->isLink = true;
    qmtest::subLevel(onlyLinks, { l, qmtest::node(QStringLiteral("x"), { .ring = false }) });
    onlyLinks->CentralNode = t.A->CentralNode;
    win().Pad1->mSavedPics->push_back(onlyLinks);
    treeView();
    ASSERT_EQ(captions(), QStringList({ "A", "C", "OnlyLinks" }));

    click(0, ExpanderColumn);
    EXPECT_EQ(captions(), QStringList({ "A", "    A1", "    A2", "C", "OnlyLinks" }));
    click(1, ExpanderColumn);
    EXPECT_EQ(
        captions(), QStringList({ "A", "    A1", "        A1a", "        A1b", "    A2", "C", "OnlyLinks" }));
    expectOpenedInStep();
    // Closing A takes A1's rows too; opening it again shows A1 closed.
    click(0, ExpanderColumn);
    EXPECT_EQ(captions(), QStringList({ "A", "C", "OnlyLinks" }));
    click(0, ExpanderColumn);
    EXPECT_EQ(captions(), QStringList({ "A", "    A1", "    A2", "C", "OnlyLinks" }));
    EXPECT_FALSE(win().Opened[1]);
    expectOpenedInStep();
    // A leaf's expander does nothing.
    click(2, ExpanderColumn);
    EXPECT_EQ(list().ListCount(), 5);
    // Only links below: the row opens and gains nothing.
    click(4, ExpanderColumn);
    EXPECT_TRUE(win().Opened[4]);
    EXPECT_EQ(list().ListCount(), 5);
    expectOpenedInStep();
}

TEST_F(TreeRows, LeavingTheViewTakesTheCanvasToTheSelectedRow)
{
    const Tree t = make();
    treeView();
    click(0, ExpanderColumn);
    click(1, ExpanderColumn);
    click(rowOf(t.A1b), CaptionColumn);
    win().NavClose();
    EXPECT_EQ(win().nodelist, std::vector<DragPicPtr>({ t.A1b, t.A1, t.A }));

    DragCanvas& pad = *win().Pad1;
    win().BuildTaskList();
    EXPECT_EQ(pad.TaskList.size(), 2u);
    EXPECT_EQ(pad.mPics, t.A1->mPics);
    EXPECT_EQ(pad.Highlit, t.A1b);

    mapView();
    EXPECT_EQ(pad.mPics, t.A1->mPics);
    EXPECT_EQ(pad.Highlit, t.A1b);
    EXPECT_EQ(list().ListCount(), 0) << "the rows go with the view";
    // Back in the tree view the list opens where the canvas is.
    treeView();
    EXPECT_EQ(list().ListIndex(), rowOf(t.A1b));
}

TEST_F(TreeRows, WithoutASelectedRowTheCanvasGoesToTheTopLevel)
{
    const Tree t = make();
    intoA1(t, nullptr);
    treeView();
    list().SetListIndex(-1);
    win().BuildTaskList();
    EXPECT_TRUE(win().Pad1->TaskList.empty());
    EXPECT_EQ(win().Pad1->mPics, win().Pad1->mSavedPics);
}

TEST_F(TreeRows, DeepTreesIndentAsFortyLevelsAndStillClose)
{
    // A chain 45 levels deep below one top-level task.
    DragPicPtr owner = top(QStringLiteral("L0"));
    std::vector<DragPicPtr> chain { owner };
    for (int i = 1; i <= 45; ++i) {
        DragPicPtr n = qmtest::node(QStringLiteral("L%1").arg(i));
        qmtest::subLevel(chain.back(), { n });
        chain.push_back(n);
    }
    treeView();
    for (int r = 0; r < 45; ++r)
        click(r, ExpanderColumn);
    ASSERT_EQ(list().ListCount(), 46);
    EXPECT_EQ(rowLevel(list(), 45), 45) << "the depth keeps counting";
    EXPECT_EQ(list().Cell(45, CaptionColumn), QString(160, QLatin1Char(' ')) + "L45");
    click(40, ExpanderColumn);
    EXPECT_EQ(list().ListCount(), 41);
    qmtest::grab(&win());
}

// A level of 3,000 tasks: entering the view makes the cells of the rows on screen only, and a row
// far down shows its node's values when it is reached.
TEST_F(TreeRows, AWideLevelMakesTheCellsOfTheRowsShownAndFarRowsWhenReached)
{
    std::vector<DragPicPtr> tasks;
    for (int i = 0; i < 3000; ++i) {
        DragPicPtr n = top(QStringLiteral("T%1").arg(i));
        n->PDone = i % 100;
        n->Done = i % 7 == 0;
        if (i % 2 == 0) n->dateD = kit::Date::make(2024, 1 + i % 12, 1 + i % 28);
        if (i % 3 == 0) n->Notes = QStringLiteral("first line\nsecond line");
        tasks.push_back(n);
    }
    treeView();
    ASSERT_EQ(list().ListCount(), 3000);
    int filled = 0;
    for (int r = 0; r < list().ListCount(); ++r)
        filled += list().RowFilled(r) ? 1 : 0;
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 100) << "the rows on screen, not the level";

    list().SetScrollPosition(2490);
    qmtest::processEvents();
    for (const int r : { 2490, 2492, 2493, 2499 }) {
        const DragPic& n = *tasks[static_cast<size_t>(r)];
        EXPECT_TRUE(list().RowFilled(r)) << r;
        EXPECT_EQ(list().Cell(r, CaptionColumn), n.Text) << r;
        EXPECT_EQ(list().Cell(r, DueColumn), n.dateD ? Module1::GetDateShort(*n.dateD) : QString()) << r;
        EXPECT_EQ(list().Cell(r, StatusColumn), Module1::FormatN(n.PDone)) << r;
        EXPECT_EQ(list().CellCheck(r, DoneColumn), n.Done) << r;
        EXPECT_EQ(list().Cell(r, NotesColumn), n.Notes) << r;
    }
    qmtest::grab(&win());
}
