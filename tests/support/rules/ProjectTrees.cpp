/*
 * Builds project trees and file inputs for the project-file tests, and compares two trees node by
 * node. expectSameTree walks two levels in step, compares each pair of nodes field by field, then
 * recurses into each node's own level, growing the path by the node's caption. nestedProject
 * builds a chain in which the last node of each level owns the next level, and depthOf counts by
 * following that same last-node chain, so the two agree on depth. websiteProject builds one fixed
 * tree with dates, progress, a sub-level and a link node, while fuzzCorpus and websiteFile read
 * inputs from the source tree.
 */
#include "support/rules/ProjectTrees.h"
#include "support/rules/TestPaths.h"

#include <QDirIterator>

namespace pftest {

namespace {

// Turns an optional date into comparable text: its seconds with three decimals, or "none" for a
// null pointer. Two missing dates therefore compare equal, and a missing date never equals a
// present one. For example, 86400 seconds gives "86400.000".
QString dateText(const kit::Date* d)
{
    return d ? QString::number(d->TotalSeconds(), 'f', 3) : QStringLiteral("none");
}

} // namespace

void expectSameTree(const CanvasLevel& a, const CanvasLevel& b, const QString& path)
{
    // ASSERT_EQ leaves this call when the sizes differ, so the loop below never indexes past the
    // shorter level; the message names the level's path.
    ASSERT_EQ(a.size(), b.size()) << path.toStdString();
    for (size_t i = 0; i < a.size(); ++i) {
        // Every entry of both levels is dereferenced, so neither level may hold a null pointer.
        const DragPic& x = *a[i];
        const DragPic& y = *b[i];
        // The node's path in messages, for example "top/Design" for a node captioned Design on the
        // top level.
        const std::string where = (path + QLatin1Char('/') + x.Text).toStdString();
        EXPECT_EQ(x.BelongToCluster, y.BelongToCluster) << where;
        if (i != 0) {
            EXPECT_EQ(x.cangle, y.cangle) << where; // level centres are read with -1
        }
        EXPECT_EQ(x.cposition, y.cposition) << where;
        EXPECT_EQ(x.x, y.x) << where;
        EXPECT_EQ(x.y, y.y) << where;
        EXPECT_EQ(x.status, y.status) << where;
        // Dates are compared by value through dateText, not by pointer, to a thousandth of a
        // second.
        EXPECT_EQ(dateText(x.dateD.get()), dateText(y.dateD.get())) << where;
        EXPECT_EQ(dateText(x.dateS.get()), dateText(y.dateS.get())) << where;
        EXPECT_EQ(dateText(x.dateF.get()), dateText(y.dateF.get())) << where;
        EXPECT_EQ(x.Done, y.Done) << where;
        EXPECT_EQ(x.PDone, y.PDone) << where;
        EXPECT_EQ(x.Text, y.Text) << where;
        EXPECT_EQ(x.Notes, y.Notes) << where;
        EXPECT_EQ(x.hasSubLevel(), y.hasSubLevel()) << where;
        EXPECT_EQ(x.LinkPath, y.LinkPath) << where;
        EXPECT_EQ(x.LinkType, y.LinkType) << where;
        EXPECT_EQ(x.isLink, y.isLink) << where;
        EXPECT_EQ(x.Fernlock, y.Fernlock) << where;
        // Recursion runs for every node, not only those with a sub-level, so each node's mPics
        // must point to a level, even an empty one; the path grows by one caption per step down.
        expectSameTree(*x.mPics, *y.mPics, path + QLatin1Char('/') + x.Text);
    }
}

// For depth 2 this traces to top = [P, "level 1"], level 1's mPics = [its twin centre, "level 2"],
// and level 2's mPics = [its twin centre]. Depth 0 leaves only P. Each new task is appended after
// the centre that subLevel put first, so it is always the level's last entry, which is what
// depthOf follows.
LevelPtr nestedProject(int depth)
{
    LevelPtr top = newLevel();
    auto project = qmtest::node(QStringLiteral("P"), { .x = 312, .y = 272 });
    project->cangle = -1; // as a level centre is read
    top->push_back(project);
    LevelPtr level = top;
    for (int d = 1; d <= depth; ++d) {
        auto task = qmtest::node(QStringLiteral("level %1").arg(d), { .x = 512, .y = 272 });
        level->push_back(task);
        // A twin centre with angle -1 at the same point as the top's centre P, so every level's
        // centre looks alike.
        qmtest::subLevel(task, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
        // The next iteration appends to the sub-level just made, after its centre.
        level = task->mPics;
    }
    return top;
}

// Follows only the last node of each level and stops at a level holding one entry (just its
// centre) or whose last node has no sub-level. Branches under other nodes are never counted. For
// nestedProject(2) it steps twice and returns 2.
int depthOf(const CanvasLevel& top)
{
    int depth = 0;
    const CanvasLevel* level = &top;
    while (level->size() > 1 && level->back()->hasSubLevel()) {
        level = level->back()->mPics.get();
        ++depth;
    }
    return depth;
}

LevelPtr websiteProject()
{
    // Each value is midnight of a day in the seconds the nodes' dates use: 1, 4, 9 and 15 March
    // 2024.
    const auto d1 = day(2024, 3, 1), d4 = day(2024, 3, 4), d9 = day(2024, 3, 9), d15 = day(2024, 3, 15);
    LevelPtr top = newLevel();
    auto website
        = qmtest::node(QStringLiteral("Website"), { .word = QStringLiteral("blue"), .x = 312, .y = 272 });
    website->dateD = kit::Date::make(d15);
    website->dateS = kit::Date::make(d1);
    website->PDone = 25;
    website->cangle = 360;
    top->push_back(website);

    auto design = qmtest::node(QStringLiteral("Design"),
        { .word = QStringLiteral("blue"), .x = 512, .y = 272, .angle = 90, .position = 1 });
    design->dateD = kit::Date::make(d4);
    design->dateS = kit::Date::make(d1);
    design->PDone = 50;
    design->Notes = QStringLiteral("Use the new logo");
    top->push_back(design);
    // Design's dates and progress are set before this call because the twin centre copies the
    // owner's task values when it is made; setting them afterwards would leave the centre without
    // them.
    auto twin
        = qmtest::subLevel(design, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
    // Overrides the centre's angle after creation; the -1 passed above only seeds it.
    twin->cangle = 360;
    auto sketch = qmtest::node(QStringLiteral("Sketch"),
        { .word = QStringLiteral("blue"), .x = 512, .y = 270, .angle = 89, .position = 1 });
    sketch->dateD = kit::Date::make(d4);
    sketch->dateS = kit::Date::make(d1);
    sketch->PDone = 50;
    // Pushed directly rather than passed as a kid to subLevel, so Sketch's CentralNode is not set
    // and its position stays at the 1 given.
    design->mPics->push_back(sketch);

    auto build = qmtest::node(QStringLiteral("Build"), { .x = 112, .y = 272, .angle = 270, .position = 2 });
    build->dateD = kit::Date::make(d15);
    build->dateS = kit::Date::make(d9);
    build->Fernlock = true;
    top->push_back(build);

    auto specs = qmtest::node(
        QStringLiteral("Specs"), { .ring = false, .x = 560, .y = 470, .angle = -1, .position = -1 });
    specs->isLink = true;
    specs->LinkType = 1;
    specs->LinkPath = QStringLiteral("https://example.org/specs");
    top->push_back(specs);
    return top;
}

QStringList fuzzCorpus()
{
    QStringList files;
    // QDir::Files lists only files; the iteration order is unspecified, so the sort below gives a
    // fixed name order.
    QDirIterator it(qmtest::sourcePath("fuzz/corpus/projectfile_reader"), QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QByteArray websiteFile()
{
    // readBytes returns an empty array when the fixture cannot be opened.
    return readBytes(qmtest::fixturePath("projectfile/website.qmx"));
}

} // namespace pftest
