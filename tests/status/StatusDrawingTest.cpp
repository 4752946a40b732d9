// The canvas's answer to the status engine: nodes of the level shown drawn for their new status,
// nodes of other levels let go of their pictures, centre cards, the status face, and repaints held
// back while drawing is off.
#include "app/Window1.h"
#include "status/StatusPicture.h"
#include "status/TreeBuilder.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace statustest;

namespace {

// The top band of a card, where no text goes: it tells the status image apart.
bool showsImage(const kit::Picture& p, const QString& name)
{
    if (p.isNull()) return false;
    const QImage& want = pictures::named(name).image();
    for (int x = 10; x < 100; ++x) {
        if (p.image().pixel(x, 8) != want.pixel(x, 8)) return false;
    }
    return true;
}

class StatusDrawing : public StatusTest { };

} // namespace

TEST_F(StatusDrawing, NodesShownAreDrawnAndOthersLetGoOfTheirPictures)
{
    const DragPicPtr A = add(top(), "A", { "blue", 0, 9, -1 });
    const LevelPtr level = sub(A);
    const DragPicPtr late = add(level, "late", { "blue", 0, -1 });
    // The centre holds the code of an earlier roll-up over a green ring.
    level->front()->statuscode = 5;
    // A has a picture from when the top level was shown.
    canvas->RedrawCluster();
    canvas->FullRedraw();
    ASSERT_FALSE(A->image.isNull());
    goDown(A);
    canvas->RedrawCluster();
    canvas->FullRedraw();
    ASSERT_TRUE(showsImage(late->image, "blue"));

    canvas->UpdateTree();

    EXPECT_TRUE(showsImage(late->image, "red"));
    EXPECT_TRUE(A->image.isNull()) << "a node of another level holds no pixels";
    EXPECT_EQ(A->status, "red");
    // Shown again, the owner is drawn for the word it took.
    canvas->TaskList.clear();
    canvas->mPics = top();
    canvas->RedrawCluster();
    canvas->FullRedraw();
    EXPECT_TRUE(showsImage(A->image, "redlk"));
}

TEST_F(StatusDrawing, TheFaceFollowsTheWarningOfEachOperation)
{
    struct Case {
        const char* what;
        std::function<void(DragCanvas&, const DragPicPtr&)> run;
    };
    const Case cases[] = {
        { "whole-tree recompute", [](DragCanvas& c, const DragPicPtr&) { c.UpdateTree(); } },
        { "roll-up", [](DragCanvas& c, const DragPicPtr&) { c.UpdateUpLinks(); } },
        { "date shift", [](DragCanvas& c, const DragPicPtr& X) { c.AdjustTreeDate(X->mPics, X, 1, 1, 1); } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        const DragPicPtr X = add(top(), "X", { "blue" });
        const DragPicPtr late = add(sub(X), "late", { "red", 0, -10 });
        X->statuscode = 1;
        X->status = QStringLiteral("red");
        add(top(), "R", { "red", 0, -2 });
        k.run(*canvas, X);
        EXPECT_TRUE(canvas->WarningFlag);
        EXPECT_TRUE(angry());
        // Nothing late any more: the face is happy again.
        for (const DragPicPtr& n : *top()) {
            if (n != project()) n->dateD = day(20);
        }
        late->dateD = day(20);
        late->status = QStringLiteral("blue");
        late->statuscode = 3;
        X->status = QStringLiteral("blue");
        X->statuscode = 3;
        top()->back()->status = QStringLiteral("blue");
        top()->back()->statuscode = 3;
        k.run(*canvas, X);
        EXPECT_FALSE(canvas->WarningFlag);
        EXPECT_TRUE(happy());
    }
}

TEST_F(StatusDrawing, TheEditRuleClosesTheCaptionEditorAndDrawsTheNode)
{
    const DragPicPtr other = add(top(), "other");
    const DragPicPtr t = add(top(), "t", { "grey", 9, 6, -3 });
    canvas->Highlit = other;
    canvas->EditingText = true;
    canvas->JustCompleted = true;
    EXPECT_FALSE(canvas->XnodeUpdate(t));
    EXPECT_EQ(t->status, "yellow");
    EXPECT_TRUE(showsImage(t->image, "yellow"));
    EXPECT_EQ(canvas->Highlit, other);
    EXPECT_FALSE(canvas->EditingText);
    EXPECT_FALSE(canvas->JustCompleted);
    EXPECT_FALSE(canvas->XnodeUpdate(nullptr));
}

TEST_F(StatusDrawing, CentreCardGoesByThePercent)
{
    // A level centre at 100 % that is not done shows the done card; at 99 % the open card.
    for (const int pct : { 100, 99 }) {
        SCOPED_TRACE(pct);
        const DragPicPtr centre = canvas->mPics->front();
        centre->PDone = pct;
        centre->Done = false;
        canvas->UpdateZnode(centre);
        EXPECT_TRUE(showsImage(centre->image, pct == 100 ? "deepblueOK" : "deepblue"));
    }
    // The open card's mask is the plain one, whatever look the centre had.
    canvas->Highlit = canvas->mPics->front();
    canvas->mPics->front()->image.mask().graphics().DrawPicture(
        pictures::named(QStringLiteral("highlitmask")), 0, 0);
    canvas->UpdateZnode(canvas->mPics->front());
    EXPECT_EQ(canvas->mPics->front()->image.mask().image(), nodepic::make().mask().image());
    canvas->UpdateZnode(nullptr);
}

TEST_F(StatusDrawing, RemoveLinkMakesALeafAndRollsUp)
{
    const DragPicPtr A = add(top(), "A", { "yellow", 20, 0 });
    add(top(), "B", { "blue", 60, 4 });
    sub(A);
    canvas->Highlit = A;
    canvas->RemoveLink();
    EXPECT_FALSE(A->hasSubLevel());
    EXPECT_TRUE(showsImage(A->image, "yellow"));
    EXPECT_EQ(A->statuscode, 2);
    EXPECT_EQ(A->PDone, 20);
    EXPECT_EQ(project()->statuscode, 2);
    EXPECT_EQ(project()->PDone, 40);
    EXPECT_EQ(daysOf(project()->dateD), 4);
}

TEST_F(StatusDrawing, NothingIsRepaintedWhileDrawingIsOff)
{
    const DragPicPtr t = add(top(), "t", { "blue", 0, -1 });
    canvas->RedrawCluster();
    canvas->FullRedraw();
    const QImage before = canvas->mBuffer.image().copy();
    canvas->NoDraw = true;
    canvas->UpdateTree();
    EXPECT_EQ(t->status, "red");
    EXPECT_EQ(canvas->mBuffer.image(), before);

    // With drawing on, the node's new picture reaches the buffer.
    canvas->NoDraw = false;
    t->dateD = day(0);
    canvas->UpdateTree();
    EXPECT_EQ(t->status, "yellow");
    EXPECT_NE(canvas->mBuffer.image(), before);
}

TEST(RollUpScene, ADoneSubLevelInTheMainWindow)
{
    setClock(0, 14);
    Window1& w = Window1::instance();
    DragCanvas& c = *w.Pad1;
    c.StatusFlagButton = w.Button18;
    const DragPicPtr project = c.mPics->front();
    project->Text = QStringLiteral("Kitchen");
    const auto addNode = [&c](const LevelPtr& level, const QString& caption) {
        auto n = std::make_shared<DragPic>();
        n->Text = caption;
        n->BelongToCluster = true;
        n->CentralNode = level->front();
        level->push_back(n);
        return n;
    };
    const DragPicPtr cupboards = addNode(c.mPics, QStringLiteral("Fit the cupboards"));
    cupboards->status = QStringLiteral("blue");
    const DragPicPtr tiles = addNode(c.mPics, QStringLiteral("Order tiles"));
    tiles->status = QStringLiteral("red");
    tiles->statuscode = 1;
    tiles->dateD = day(-2);
    const DragPicPtr centre = qmtest::subLevel(cupboards);
    for (const char* caption : { "Measure", "Buy units", "Hang doors" }) {
        const DragPicPtr n = addNode(cupboards->mPics, QString::fromLatin1(caption));
        n->status = QStringLiteral("green");
        n->statuscode = 5;
        n->Done = true;
        n->PDone = 100;
        n->dateF = day(-1);
    }
    c.TaskList.push_back(Task { c.mPics, cupboards });
    c.mPics = cupboards->mPics;
    c.RedrawCluster();
    c.UpdateUpLinks();
    c.FullRedraw();
    const QImage shot = qmtest::grab(&w);
    EXPECT_TRUE(showsImage(centre->image, "deepblueOK"));
    EXPECT_TRUE(cupboards->Done);
    EXPECT_EQ(project->statuscode, 1);
    EXPECT_EQ(project->PDone, 50);
    EXPECT_EQ(w.Button18->Backdrop(), pictures::named(QStringLiteral("AngryFace")).composite());
    EXPECT_FALSE(shot.isNull());
}
