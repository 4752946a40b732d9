#pragma once
// The main window with a goal tree built into its canvas, and the goal map opened the way a person
// opens it: a click on the G-map button.
#include "app/AppFixture.h"
#include "kit/Controls.h"
#include "kit/rules/Graphics.h"
#include "model/CanvasFixture.h"
#include "support/rules/Trees.h"
#include "views/GmapWin.h"

#include <QScrollBar>

#include <vector>

// One node of a tree to build: its caption and status code, and its sub-level (ring nodes only);
// `centreOnly` gives it a sub-level that holds nothing but its centre.
struct Goal {
    QString caption;
    int code = 4;
    std::vector<Goal> kids = {};
    bool centreOnly = false;
};

// `n` leaves "<prefix>1" ... "<prefix>n".
inline std::vector<Goal> leaves(int n, const QString& prefix = QStringLiteral("L"), int code = 4)
{
    std::vector<Goal> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(Goal { prefix + QString::number(i), code });
    return out;
}

using qmtest::TextLog;

class GmapTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        main = &mainWindow();
        project()->Text = QStringLiteral("Alpha");
    }

    DragPicPtr project() const { return main->Pad1->mSavedPics->front(); }

    // Appends the goals to a level as ring nodes, with their sub-trees.
    static DragPicPtr place(const LevelPtr& level, const Goal& goal)
    {
        const DragPicPtr n = qmtest::node(goal.caption);
        n->statuscode = goal.code;
        n->cangle = static_cast<int>(level->size());
        n->CentralNode = level->front();
        level->push_back(n);
        if (!goal.kids.empty() || goal.centreOnly) {
            qmtest::subLevel(n, {});
            for (const Goal& k : goal.kids)
                place(n->mPics, k);
        }
        return n;
    }

    // The goals become the top level of the project shown.
    void build(const std::vector<Goal>& top) const
    {
        for (const Goal& g : top)
            place(main->Pad1->mSavedPics, g);
    }

    // Clicks the G-map button and returns the window it opened.
    GmapWin& openMap() const
    {
        QTest::mouseMove(main->GmapButton, QPoint(10, 10));
        QTest::mouseClick(main->GmapButton, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
        GmapWin* map = GmapWin::existing();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // The grid as text: one line per row, a caption per column, "-" for an empty cell.
    static QStringList grid(const GmapWin& map)
    {
        QStringList rows;
        for (const GmapRow& row : map.M) {
            QStringList cells;
            for (const DragPicPtr& c : row.cells())
                cells << (c ? c->Text : QStringLiteral("-"));
            rows << cells.join(QLatin1Char(','));
        }
        return rows;
    }

    // Scrolls the map horizontally and lets it repaint.
    static void scrollTo(GmapWin& map, int value)
    {
        map.ScrollBar2->setValue(value);
        qmtest::processEvents();
    }

    Window1* main = nullptr;
};
