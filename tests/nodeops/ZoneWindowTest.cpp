// The focus zone as a person sees it in the main window.
#include "app/Window1.h"
#include "kit/rules/Date.h"
#include "model/CanvasFixture.h"
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct Project {
    DragCanvas& c;

    DragPicPtr add(const QString& caption, int x, int y, bool onRing, const QString& word,
        const std::function<void(DragPic&)>& fields = {})
    {
        return addDrawnNode(c, caption, x, y, onRing, word, fields);
    }

    // The user clicks the node and presses the add-to-zone command.
    void putIntoZone(const DragPicPtr& node)
    {
        c.BringToFront(node);
        c.CallAddToFocus();
    }
};

} // namespace

TEST(ZoneWindow, ZoneLevelShowsTheCopiesAroundItsRoot)
{
    qmtest::setNow(QDateTime(QDate(2024, 5, 15), QTime(14, 0)));
    Window1& w = Window1::instance();
    DragCanvas& c = *w.Pad1;
    ASSERT_TRUE(c.HS) << "the main window gives its canvas the zone when it opens";
    Project p { c };
    const auto days = [](int n) { return kit::Date::make(2024, 5, 15 + n); };

    c.mPics->front()->Text = QStringLiteral("Garden Renovation");
    const DragPicPtr design = p.add(
        QStringLiteral("Design the layout"), 100, 100, true, QStringLiteral("green"), [&](DragPic& n) {
            n.Done = true;
            n.PDone = 100;
            n.dateF = days(-3);
        });
    const DragPicPtr order
        = p.add(QStringLiteral("Order materials"), 100, 100, true, QStringLiteral("red"), [&](DragPic& n) {
              n.dateD = days(-1);
              n.PDone = 40;
          });
    const DragPicPtr dig = p.add(QStringLiteral("Dig the beds"), 100, 100, true, QStringLiteral("yellow"),
        [&](DragPic& n) { n.dateD = days(0); });
    p.add(QStringLiteral("Build the shed"), 100, 100, true, QStringLiteral("blue"), [&](DragPic& n) {
        n.dateD = days(10);
        n.PDone = 60;
    });
    const DragPicPtr ideas = p.add(QStringLiteral("Ideas for next year"), 560, 110, false,
        QStringLiteral("grey"), [&](DragPic& n) { n.Notes = QStringLiteral("roses?"); });
    const DragPicPtr parked
        = p.add(QStringLiteral("Spare task"), c.Width() - 110, 220, false, QStringLiteral("grey"));
    c.RedrawCluster();
    c.FullRedraw();

    for (const DragPicPtr& n : { order, dig, ideas, design })
        p.putIntoZone(n);
    EXPECT_FALSE(c.projmod);

    // Entering focus mode: the window's flags, no selection, then the zone.
    c.FocusOn = true;
    c.ZoneOut = true;
    c.BackFromFocus = true;
    c.BringToFront(nullptr);
    c.ShowFernlock();
    c.MouseIsUp = true;
    c.FullRedraw();

    const QImage shot = qmtest::grab(&w, QStringLiteral("zone"));
    EXPECT_EQ(w.Title(), "Quillmere  -  [Untitled]  -  Garden Renovation: Fernlock Zone");
    ASSERT_EQ(c.mPics, c.HS->mpics);
    EXPECT_EQ(c.mPics->size(), 5u);
    EXPECT_FALSE(std::any_of(c.mPics->begin(), c.mPics->end(),
        [&](const DragPicPtr& n) { return n == parked || n->Text == parked->Text; }));
    // The root's violet disc stands where a level centre stands.
    const QPoint centre = c.mapTo(&w, QPoint(c.CentreX(), c.CentreY() + 40));
    const QColor disc = shot.pixelColor(centre * shot.devicePixelRatio());
    EXPECT_GT(disc.blue(), disc.green() + 40) << disc.name().toStdString();

    // Leaving by the zone button: focus mode off, then one level up. The tasks carry their focus
    // marks, and the node parked in the clipboard area is back.
    c.FocusOn = false;
    c.BringToFront(nullptr);
    c.NavUp();
    EXPECT_EQ(c.mPics, c.mSavedPics);
    EXPECT_TRUE(std::find(c.mPics->begin(), c.mPics->end(), parked) != c.mPics->end());
    qmtest::grab(&w, QStringLiteral("project"));
    EXPECT_EQ(w.Title(), "Quillmere  -  [Untitled]  -  Garden Renovation: Top Level");
}
