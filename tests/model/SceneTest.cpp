// A three-level project as a person sees it in the main window.
#include "app/Window1.h"
#include "kit/rules/Date.h"
#include "model/CanvasFixture.h"
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Scene {
    DragCanvas& c;

    // A node of the level shown, drawn for its word with the node selected for the call.
    DragPicPtr add(const QString& caption, int x, int y, bool onRing, const QString& word,
        const std::function<void(DragPic&)>& fields = {})
    {
        return addDrawnNode(c, caption, x, y, onRing, word, fields);
    }

    // A sub-level under the node: its centre twin and the given children on the ring. The nodes of
    // a level not shown have no pictures.
    static std::vector<DragPicPtr> subLevel(
        const DragPicPtr& owner, const std::vector<std::pair<QString, QString>>& kids)
    {
        std::vector<DragPicPtr> out;
        for (const auto& [caption, word] : kids)
            out.push_back(qmtest::node(caption, { .word = word, .x = 100, .y = 100 }));
        qmtest::subLevel(owner, out);
        const DragPicPtr centre = owner->mPics->front();
        centre->dateD = owner->dateD;
        centre->dateS = owner->dateS;
        return out;
    }
};

} // namespace

TEST(Scene, ThreeLevelProjectInTheMainWindow)
{
    qmtest::setNow(QDateTime(QDate(2024, 5, 15), QTime(14, 0)));
    Window1& w = Window1::instance();
    DragCanvas& c = *w.Pad1;
    Scene s { c };
    const auto days = [](int n) { return kit::Date::make(2024, 5, 15 + n); };

    DragPicPtr project = c.mPics->front();
    project->Text = QStringLiteral("Garden Renovation");
    project->dateS = kit::Date::make(2024, 5, 1);
    project->dateD = kit::Date::make(2024, 7, 30);
    c.Highlit = project;
    c.SetStatus(QStringLiteral("deepblue"));
    c.Highlit = nullptr;

    const int W = c.Width();
    s.add(QStringLiteral("Design the layout"), 100, 100, true, QStringLiteral("green"), [&](DragPic& n) {
        n.Done = true;
        n.PDone = 100;
        n.dateF = days(-3);
        n.Notes = QStringLiteral("Sketch agreed with the neighbours");
    });
    const DragPicPtr order = s.add(QStringLiteral("Order materials from the builders merchant"), 100, 100,
        true, QStringLiteral("red"), [&](DragPic& n) {
            n.dateD = days(-1);
            n.PDone = 40;
        });
    s.add(QStringLiteral("Dig the beds"), 100, 100, true, QStringLiteral("yellow"),
        [&](DragPic& n) { n.dateD = days(0); });
    const DragPicPtr shed
        = s.add(QStringLiteral("Build the shed"), 100, 100, true, QStringLiteral("blue"), [&](DragPic& n) {
              n.dateS = days(-5);
              n.dateD = days(10);
              n.PDone = 60;
          });
    s.add(QStringLiteral("Plant the fruit trees along the north wall of the garden"), 100, 100, true,
        QStringLiteral("grey"), [&](DragPic& n) {
            n.dateS = days(5);
            n.dateD = days(20);
        });
    s.add(QStringLiteral("Paint the fence"), 100, 100, true, QStringLiteral("yellow"), [&](DragPic& n) {
        n.dateS = days(-10);
        n.dateD = days(4);
        n.PDone = 10;
        n.Fernlock = true;
    });
    s.add(QStringLiteral("Supplier catalogue"), 560, 500, false, QStringLiteral("grey"), [&](DragPic& n) {
        n.isLink = true;
        n.LinkType = 1;
        n.LinkPath = QStringLiteral("https://example.org/catalogue");
    });
    s.add(QStringLiteral("Ideas for next year"), 540, 90, false, QStringLiteral("grey"));
    const DragPicPtr spare = s.add(QStringLiteral("Spare task"), W - 110, 200, false, QStringLiteral("grey"));

    // The shed's sub-level, with a third level under its roof.
    const auto shedKids = Scene::subLevel(shed,
        { { QStringLiteral("Foundation"), QStringLiteral("green") },
            { QStringLiteral("Walls"), QStringLiteral("blue") },
            { QStringLiteral("Roof"), QStringLiteral("grey") } });
    shedKids[0]->Done = true;
    shedKids[1]->PDone = 30;
    shedKids[1]->dateD = days(6);
    Scene::subLevel(shedKids[2],
        { { QStringLiteral("Rafters"), QStringLiteral("grey") },
            { QStringLiteral("Felt"), QStringLiteral("grey") } });
    // The shed's picture changed when it got its sub-level.
    s.c.Highlit = shed;
    s.c.SetStatus(QStringLiteral("blue"));
    s.c.Highlit = nullptr;

    c.RedrawCluster();
    c.BringToFront(order);
    c.SortCluster();
    c.MouseIsUp = true;
    c.FullRedraw();
    c.UpdateWindowTitle();
    const QImage top = qmtest::grab(&w, QStringLiteral("top"));
    ASSERT_GE(top.width(), 885);
    ASSERT_GE(top.height(), 645);
    EXPECT_EQ(w.Title(), "Quillmere  -  [Untitled]  -  Garden Renovation: Top Level");
    EXPECT_EQ(c.Highlit, order);
    EXPECT_TRUE(spare->image.Width() == 110);
    // The levels below hold no pixels.
    for (const DragPicPtr& n : *shed->mPics)
        EXPECT_TRUE(n->image.isNull());

    // Down into the shed: its nodes get their pictures when their level is shown.
    c.Highlit = nullptr;
    c.TaskList.push_back(Task { c.mPics, shed });
    c.mPics = shed->mPics;
    c.RedrawCluster();
    c.FullRedraw();
    c.UpdateWindowTitle();
    qmtest::grab(&w, QStringLiteral("shed"));
    EXPECT_EQ(
        w.Title(), "Quillmere  -  [Untitled]  -  Garden Renovation: subtask level 1  >  Build the shed");
    for (const DragPicPtr& n : *shed->mPics)
        EXPECT_EQ(n->image.Width(), 110);
    // The level left lets go of its pictures.
    EXPECT_TRUE(order->image.isNull());

    // And down once more, under the roof.
    c.TaskList.push_back(Task { c.mPics, shedKids[2] });
    c.mPics = shedKids[2]->mPics;
    c.RedrawCluster();
    c.FullRedraw();
    qmtest::grab(&w, QStringLiteral("roof"));
    EXPECT_EQ(c.LDy, (std::vector<int> { 30, 54, 78 }));
}
