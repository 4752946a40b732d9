#include "support/rules/ProjectTrees.h"
#include "support/rules/TestPaths.h"

#include <QDirIterator>

namespace pftest {

namespace {

QString dateText(const kit::Date* d)
{
    return d ? QString::number(d->TotalSeconds(), 'f', 3) : QStringLiteral("none");
}

} // namespace

void expectSameTree(const CanvasLevel& a, const CanvasLevel& b, const QString& path)
{
    ASSERT_EQ(a.size(), b.size()) << path.toStdString();
    for (size_t i = 0; i < a.size(); ++i) {
        const DragPic& x = *a[i];
        const DragPic& y = *b[i];
        const std::string where = (path + QLatin1Char('/') + x.Text).toStdString();
        EXPECT_EQ(x.BelongToCluster, y.BelongToCluster) << where;
        if (i != 0) {
            EXPECT_EQ(x.cangle, y.cangle) << where; // level centres are read with -1
        }
        EXPECT_EQ(x.cposition, y.cposition) << where;
        EXPECT_EQ(x.x, y.x) << where;
        EXPECT_EQ(x.y, y.y) << where;
        EXPECT_EQ(x.status, y.status) << where;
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
        expectSameTree(*x.mPics, *y.mPics, path + QLatin1Char('/') + x.Text);
    }
}

LevelPtr nestedProject(int depth)
{
    LevelPtr top = newLevel();
    auto project = node(QStringLiteral("P"), 312, 272, true);
    project->cangle = -1; // as a level centre is read
    top->push_back(project);
    LevelPtr level = top;
    for (int d = 1; d <= depth; ++d) {
        auto task = node(QStringLiteral("level %1").arg(d), 512, 272, true);
        level->push_back(task);
        twinOf(task, 312, 272);
        level = task->mPics;
    }
    return top;
}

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
    const auto d1 = day(2024, 3, 1), d4 = day(2024, 3, 4), d9 = day(2024, 3, 9), d15 = day(2024, 3, 15);
    LevelPtr top = newLevel();
    auto website = node(QStringLiteral("Website"), 312, 272, true, QStringLiteral("blue"));
    website->dateD = kit::Date::make(d15);
    website->dateS = kit::Date::make(d1);
    website->PDone = 25;
    website->cangle = 360;
    top->push_back(website);

    auto design = node(QStringLiteral("Design"), 512, 272, true, QStringLiteral("blue"));
    design->cposition = 1;
    design->cangle = 90;
    design->dateD = kit::Date::make(d4);
    design->dateS = kit::Date::make(d1);
    design->PDone = 50;
    design->Notes = QStringLiteral("Use the new logo");
    top->push_back(design);
    auto twin = twinOf(design, 312, 272);
    twin->cangle = 360;
    auto sketch = node(QStringLiteral("Sketch"), 512, 270, true, QStringLiteral("blue"));
    sketch->cangle = 89;
    sketch->cposition = 1;
    sketch->dateD = kit::Date::make(d4);
    sketch->dateS = kit::Date::make(d1);
    sketch->PDone = 50;
    design->mPics->push_back(sketch);

    auto build = node(QStringLiteral("Build"), 112, 272, true);
    build->cposition = 2;
    build->cangle = 270;
    build->dateD = kit::Date::make(d15);
    build->dateS = kit::Date::make(d9);
    build->Fernlock = true;
    top->push_back(build);

    auto specs = node(QStringLiteral("Specs"), 560, 470, false);
    specs->isLink = true;
    specs->LinkType = 1;
    specs->LinkPath = QStringLiteral("https://example.org/specs");
    top->push_back(specs);
    return top;
}

QStringList fuzzCorpus()
{
    QStringList files;
    QDirIterator it(qmtest::sourcePath("fuzz/corpus/projectfile_reader"), QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QByteArray websiteFile()
{
    return readBytes(qmtest::fixturePath("projectfile/website.qmx"));
}

} // namespace pftest
