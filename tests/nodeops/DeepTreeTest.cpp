// The commands that walk the whole tree, each over the deepest tree the reader takes: a chain of
// 100,000 levels, the one task of each level owning the next, opened from its file. A walk that
// recursed once per level would run out of stack long before the bottom, and a drawing made once
// per level (or as tall as the chain) would never end; each command's result is checked at the
// bottom of the chain.
#include "app/AppFixture.h"
#include "dialogs/AdjustDates.h"
#include "dialogs/CloneWin.h"
#include "kit/ListBox.h"
#include "messages/MsgWin.h"
#include "projectfile/rules/ProjectIO.h"
#include "report/Report.h"
#include "support/rules/ProjectTrees.h"
#include "tasklists/TreeRows.h"
#include "views/GmapWin.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr int kDepth = 100000;

QDate dayOf(const NodeDate& d)
{
    return d ? d->toQDate() : QDate();
}

// The last task of the chain below a level: the one without a sub-level.
DragPicPtr bottomOf(const CanvasLevel& top)
{
    DragPicPtr last;
    const CanvasLevel* level = &top;
    while (level->size() > 1) {
        last = level->back();
        if (!last->hasSubLevel()) break;
        level = last->mPics.get();
    }
    return last;
}

// The levels below a node, counted down its chain.
int levelsBelow(DragPicPtr node)
{
    int n = 0;
    while (node->hasSubLevel() && node->mPics->size() > 1) {
        node = node->mPics->back();
        ++n;
    }
    return n;
}

// The chain as a file: the project, then "level 1" to "level 100000", each but the last owning the
// level of the next; the last, a leaf, is due on 20 March 2024 and starts on 10 March.
const QString& chainFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const LevelPtr top = newLevel();
        auto project = qmtest::node(QStringLiteral("Chain"), { .x = 312, .y = 272, .angle = -1 });
        top->push_back(project);
        LevelPtr level = top;
        for (int d = 1; d <= kDepth; ++d) {
            auto task
                = qmtest::node(QStringLiteral("level %1").arg(d), { .x = 512, .y = 272, .position = 1 });
            level->push_back(task);
            if (d == kDepth) {
                task->dateD = kit::Date::make(2024, 3, 20);
                task->dateS = kit::Date::make(2024, 3, 10);
                break;
            }
            qmtest::subLevel(task, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
            level = task->mPics;
        }
        const QString p = dir.filePath(QStringLiteral("Chain.qmx"));
        EXPECT_TRUE(pftest::writeBytes(p, projectfile::writeProject(*top, 865, 545)));
        return p;
    }();
    return path;
}

class DeepTree;

struct DeepCase {
    const char* name;
    std::function<void(DeepTree&)> run;
};

void PrintTo(const DeepCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeepTree : public AppTest, public ::testing::WithParamInterface<DeepCase> {
public:
    Window1* w = nullptr;
    DragCanvas* pad = nullptr;
    DragPicPtr bottom; // "level 100000"

    void SetUp() override
    {
        AppTest::SetUp();
        w = &mainWindow();
        pad = w->Pad1;
        const QString file = chainFile();
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        pad->OpenProject(false);
        kit::seams().fileDialog = nullptr;
        qmtest::processEvents();
        ASSERT_FALSE(pad->readerr);
        ASSERT_EQ(pad->PFileName, QStringLiteral("Chain.qmx"));
        bottom = bottomOf(*pad->mSavedPics);
        ASSERT_TRUE(bottom);
        ASSERT_EQ(bottom->Text, QStringLiteral("level %1").arg(kDepth));
    }

    DragPicPtr project() const { return pad->mSavedPics->front(); }
    DragPicPtr firstTask() const { return pad->mSavedPics->at(1); }

    // The canvas shows the bottom level, as going down level by level leaves it.
    void showBottomLevel()
    {
        DragPicPtr owner = firstTask();
        while (owner->hasSubLevel()) {
            pad->TaskList.push_back(Task { pad->mPics, owner });
            pad->mPics = owner->mPics;
            owner = owner->mPics->back();
        }
        pad->Highlit = bottom;
    }

    // Switches the main window to a list view with its button, and checks the rows it lists: one
    // per level down the canvas's path, the bottom task last and selected.
    void expectListDownTheChain(kit::Canvas* button, kit::ListBox& list, void (Window1::*alongSelection)())
    {
        showBottomLevel();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(13, 13));
        qmtest::processEvents();
        ASSERT_EQ(list.ListCount(), kDepth);
        EXPECT_EQ(tasklists::rowNode(list, 0), firstTask());
        EXPECT_EQ(tasklists::rowNode(list, kDepth - 1), bottom);
        EXPECT_EQ(tasklists::rowLevel(list, kDepth - 1), kDepth - 1);
        EXPECT_EQ(list.ListIndex(), kDepth - 1);

        // An edit in the list first takes the canvas down the selected row's path, from the top.
        pad->NavHome();
        (w->*alongSelection)();
        EXPECT_EQ(pad->TaskList.size(), static_cast<size_t>(kDepth - 1));
        EXPECT_EQ(pad->Highlit, bottom);
        EXPECT_EQ(pad->mPics->back(), bottom);
    }
};

const DeepCase kCases[] = {
    { "DateShift",
        [](DeepTree& t) {
            // Adjust Multiple Dates on the project node, its dialog answered with its first choices:
            // due dates one day later.
            t.pad->Highlit = t.project();
            qmtest::whenModal([](QWidget* window) {
                auto* d = qobject_cast<AdjustDates*>(window);
                ASSERT_NE(d, nullptr);
                d->PushButton1->click();
            });
            t.w->ContextualMenu10_Action(QStringLiteral("Adjust Multiple Dates"));
            EXPECT_EQ(dayOf(t.bottom->dateD), QDate(2024, 3, 21));
            EXPECT_EQ(dayOf(t.bottom->dateS), QDate(2024, 3, 10));
            // Every centre up the chain took the moved date, and so did the level's owner.
            EXPECT_EQ(dayOf(t.firstTask()->dateD), QDate(2024, 3, 21));
            EXPECT_EQ(dayOf(t.project()->dateD), QDate(2024, 3, 21));
            EXPECT_EQ(dayOf(t.project()->dateS), QDate(2024, 3, 10));
        } },
    { "SingleCopy",
        [](DeepTree& t) {
            t.pad->Highlit = t.firstTask();
            const size_t before = t.pad->mPics->size();
            t.w->ContextualMenu5_Action(QStringLiteral("Single Copy"));
            ASSERT_EQ(t.pad->mPics->size(), before + 1);
            const DragPicPtr copy = t.pad->mPics->back();
            EXPECT_EQ(levelsBelow(copy), kDepth - 1);
            const DragPicPtr last = bottomOf(*copy->mPics);
            EXPECT_NE(last, t.bottom);
            EXPECT_EQ(last->Text, t.bottom->Text);
            EXPECT_FALSE(last->dateD) << "a single copy leaves the dates behind";
            EXPECT_TRUE(last->image.isNull()) << "no picture is held for a level not shown";
            // The links back up that the roll-up follows, down to the bottom of the copy.
            ASSERT_TRUE(last->centralNode());
            ASSERT_TRUE(last->centralNode()->parentNode());
            EXPECT_EQ(last->centralNode()->parentNode()->Text, QStringLiteral("level %1").arg(kDepth - 1));
        } },
    { "RecurringCopies",
        [](DeepTree& t) {
            // Two copies a week apart.
            t.pad->Highlit = t.firstTask();
            const size_t before = t.pad->mPics->size();
            qmtest::whenModal([](QWidget* window) {
                auto* d = qobject_cast<CloneWin*>(window);
                ASSERT_NE(d, nullptr);
                d->PopupMenu1->setCurrentIndex(d->PopupMenu1->findText(QStringLiteral("7")));
                d->PopupMenu2->setCurrentIndex(d->PopupMenu2->findText(QStringLiteral("2")));
                d->PushButton1->click();
            });
            t.w->ContextualMenu5_Action(QStringLiteral("Recurrent"));
            qmtest::processEvents(); // the dialog is answered once it is up
            ASSERT_EQ(t.pad->mPics->size(), before + 2);
            for (int k = 1; k <= 2; ++k) {
                SCOPED_TRACE(k);
                const DragPicPtr copy = t.pad->mPics->at(before + static_cast<size_t>(2 - k));
                EXPECT_EQ(levelsBelow(copy), kDepth - 1);
                const DragPicPtr last = bottomOf(*copy->mPics);
                EXPECT_EQ(last->Text, t.bottom->Text);
                EXPECT_EQ(dayOf(last->dateD), QDate(2024, 3, 20).addDays(7 * k));
                EXPECT_EQ(dayOf(last->dateS), QDate(2024, 3, 10).addDays(7 * k));
                EXPECT_TRUE(last->image.isNull());
            }
            EXPECT_EQ(dayOf(t.bottom->dateD), QDate(2024, 3, 20)) << "the source keeps its dates";
        } },
    { "GoalMapRows",
        [](DeepTree& t) {
            t.pad->GenGmap();
            ASSERT_EQ(t.pad->Gvector.size(), static_cast<size_t>(kDepth));
            EXPECT_EQ(t.pad->nlevel, kDepth);
            EXPECT_EQ(t.pad->nleaves, 1);
            EXPECT_EQ(t.project()->nsub, 1);
            EXPECT_EQ(t.pad->Gvector.front().dp, std::vector<DragPicPtr> { t.firstTask() });
            EXPECT_EQ(t.pad->Gvector.back().dp, std::vector<DragPicPtr> { t.bottom });
            EXPECT_EQ(t.bottom->centralNode()->parentNode()->nsub, 1);
            t.pad->Gvector.clear();
        } },
    { "GoalMapWindow",
        [](DeepTree& t) {
            // The window's picture holds the rows in view, not the chain's six million pixels.
            QTest::mouseClick(t.w->GmapButton, Qt::LeftButton, {}, QPoint(10, 10));
            qmtest::processEvents();
            GmapWin* map = GmapWin::existing();
            ASSERT_NE(map, nullptr);
            ASSERT_EQ(map->M.size(), static_cast<size_t>(kDepth + 2));
            EXPECT_LE(map->cpic.Height(), GmapWin::kBandRows * GmapWin::kRow);
            EXPECT_TRUE(map->ScrollBar1->isEnabled());
            // The bottom of the chain scrolled into view is drawn, and so is its top again.
            for (const auto& [value, shown] : { std::pair { 100, t.bottom->Text },
                     { 50, QStringLiteral("level 50000") }, { 0, QStringLiteral("level 1") } }) {
                SCOPED_TRACE(value);
                qmtest::TextLog log;
                map->ScrollBar1->setValue(value);
                const QImage seen = qmtest::grab(map->Canvas1);
                EXPECT_TRUE(log.has(shown));
                EXPECT_LE(map->cpic.Height(), GmapWin::kBandRows * GmapWin::kRow);
                if (value == 100) {
                    // The bottom leaf's box, 5 pixels above the canvas's bottom edge.
                    EXPECT_NE(seen.pixelColor(50, map->Canvas1->height() - 10), QColor(Qt::white));
                }
            }
            // Saved as one picture, the map would take gigabytes: the person is told.
            QStringList alerts;
            kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
            QTemporaryDir dir;
            kit::seams().fileDialog
                = [&dir](const kit::FileDialogRequest& r) { return dir.filePath(r.defaultName); };
            QTest::mouseClick(map->Button1, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(alerts,
                QStringList { "The G-map could not be saved as \"Chain G-map.png\": the map is too large "
                              "for one picture." });
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
        } },
    { "LevelPath",
        [](DeepTree& t) {
            // At the bottom the path shows the labels the canvas has room for, from the top down.
            t.showBottomLevel();
            qmtest::TextLog log;
            t.pad->FullRedraw();
            const size_t arrows = log.of(QStringLiteral("\u25BC")).size();
            EXPECT_GT(arrows, 5u);
            EXPECT_LE(arrows, static_cast<size_t>(t.pad->height() / 24 + 1));
            EXPECT_EQ(t.pad->LDy.size(), arrows + 1);
            ASSERT_EQ(log.of(QStringLiteral("level 3")).size(), 1u);
            EXPECT_EQ(log.of(QStringLiteral("level 3"))[0].y, 54 + 24 * 2);
            // A click on a label shown climbs to its level.
            QTest::mouseClick(t.pad, Qt::LeftButton, {}, QPoint(25, t.pad->LDy[3] - 5));
            qmtest::processEvents();
            EXPECT_EQ(t.pad->TaskList.size(), 3u);
            EXPECT_EQ(t.pad->mPics->front()->Text, QStringLiteral("level 3"));
        } },
    { "BackToTheMap",
        [](DeepTree& t) {
            // From the tree list back to the map: down the bottom row's path, drawn once.
            t.showBottomLevel();
            QTest::mouseClick(t.w->Mode2, Qt::LeftButton, {}, QPoint(13, 13));
            qmtest::processEvents();
            ASSERT_EQ(t.w->LB1->ListIndex(), kDepth - 1);
            qmtest::TextLog log;
            QTest::mouseClick(t.w->Mode1, Qt::LeftButton, {}, QPoint(13, 13));
            qmtest::processEvents();
            EXPECT_EQ(log.of(QStringLiteral("Clipboard Area")).size(), 1u) << "one drawing of the canvas";
            EXPECT_TRUE(t.pad->isVisible());
            EXPECT_EQ(t.pad->TaskList.size(), static_cast<size_t>(kDepth - 1));
            EXPECT_EQ(t.pad->Highlit, t.bottom);
            EXPECT_EQ(t.pad->mPics->back(), t.bottom);
        } },
    { "TreeList",
        [](DeepTree& t) { t.expectListDownTheChain(t.w->Mode2, *t.w->LB1, &Window1::BuildTaskList); } },
    { "GanttList",
        [](DeepTree& t) { t.expectListDownTheChain(t.w->Mode3, *t.w->LB2, &Window1::BuildTaskList2); } },
    { "Report",
        [](DeepTree& t) {
            qmtest::TextLog log;
            t.w->KDreport();
            qmtest::processEvents();
            Report* r = Report::existing();
            ASSERT_NE(r, nullptr);
            // The project's row and one row per task, the bottom task last.
            ASSERT_EQ(t.pad->RepLine.size(), kDepth + 1);
            EXPECT_EQ(t.pad->RepLineNode.back().lock(), t.bottom);
            EXPECT_EQ(t.pad->RepLine.back().caption, t.bottom->Text);
            // The text view scrolled to its end shows the bottom task.
            log.draws.clear();
            r->ScrollBar1->setValue(r->ScrollBar1->maximum());
            r->Canvas1->repaint();
            qmtest::processEvents();
            bool shown = false;
            for (const kit::TextDraw& d : log.draws)
                shown = shown || d.text.contains(t.bottom->Text);
            EXPECT_TRUE(shown);
        } },
};

TEST_P(DeepTree, CommandReachesTheBottom)
{
    GetParam().run(*this);
    EXPECT_EQ(pad->mSavedPics->at(1), firstTask()) << "the chain is still the project";
}

INSTANTIATE_TEST_SUITE_P(Chain, DeepTree, ::testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
