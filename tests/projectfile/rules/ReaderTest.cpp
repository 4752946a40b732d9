// Reading project files: the known project, the header test, every version's layout, and files
// that are damaged, cut short or not project files at all.
#include "projectfile/rules/ProjectFormat.h"
#include "projectfile/rules/ProjectIO.h"
#include "support/rules/ProjectTrees.h"

#include <QPoint>
#include <algorithm>

using namespace pftest;

namespace {

class ProjectReader : public FileTest {
protected:
    projectfile::ReadResult r; // the last read

    // Reads the file for a canvas of the main window's size.
    void read(const QString& file) { r = projectfile::readProjectFile(file, 865, 545); }
    // Reads the text as a file.
    void readText(const QString& text) { read(fixture(QStringLiteral("t.qmx"), text.toUtf8())); }

    QStringList website() const { return kit::splitLines(QString::fromUtf8(websiteFile())); }
};

const QString kEnd = QStringLiteral("RW5kT2ZQcm9qZWN0RmlsZQ==");

// A record of the layout of version 1.7 (or of older versions when told which lines to keep).
QStringList record(const QString& caption, const QString& word = QStringLiteral("Z3JleQ=="), bool ring = true,
    const QString& done = QStringLiteral("0"), const QString& subFlag = QStringLiteral("0"))
{
    return { ring ? "1" : "0", "90", "1", "512", "272", word, "-1", "-1", "-1", done, "0", caption,
        "MFNvbWUgbm90ZXM=", subFlag, "MGh0dHBzOi8veC5vcmc=", "1", "0", "eeEnNn" };
}

QString file(const QString& version, const QList<QStringList>& parts, bool end = true)
{
    QStringList lines { QStringLiteral("qmxv") + version, "865", "545", "1410" };
    for (const QStringList& p : parts)
        lines += p;
    if (end) lines << kEnd;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Every level of the tree starts with its centre, on its ring, however deep the tree.
void expectCentres(const CanvasLevel& top)
{
    std::vector<const CanvasLevel*> levels { &top };
    while (!levels.empty()) {
        const CanvasLevel* level = levels.back();
        levels.pop_back();
        if (!level->empty()) {
            EXPECT_TRUE(level->front()->BelongToCluster);
        }
        for (const DragPicPtr& node : *level) {
            if (node->mPics->empty()) continue;
            EXPECT_EQ(node->mPics->front()->cangle, -1);
            EXPECT_EQ(node->mPics->front()->parentNode(), node);
            levels.push_back(node->mPics.get());
        }
    }
}

} // namespace

TEST_F(ProjectReader, ReadsTheKnownProject)
{
    read(fixture(QStringLiteral("Website.qmx"), websiteFile()));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.outcome, 1);
    EXPECT_EQ(r.oldw, 865);
    EXPECT_EQ(r.oldh, 545);
    expectSameTree(*websiteProject(), *r.top);
    const CanvasLevel& top = *r.top;
    EXPECT_EQ(top[3]->statuscode, 10);
    EXPECT_TRUE(top[2]->Fernlock);
    // Level centres: cangle -1 and code 0 whatever their word; no pixels until their level is shown.
    for (const DragPicPtr& c : { top[0], top[1]->mPics->at(0) }) {
        EXPECT_EQ(c->cangle, -1);
        EXPECT_EQ(c->statuscode, 0);
    }
    for (const DragPicPtr& n : top)
        EXPECT_TRUE(n->image.isNull());
}

TEST_F(ProjectReader, HeaderTest)
{
    QStringList lines = website();
    lines[0] = QStringLiteral("QMXV1.7");
    readText(lines.join('\n'));
    EXPECT_FALSE(r.error) << "capitals in the prefix";

    const struct {
        const char* width;
        const char* height;
        const char* check;
        const char* version;
    } rejected[] = { { "865", "545", "1411", "qmxv1.7" }, { "-5", "545", "540", "qmxv1.7" },
        { "865", "-1", "864", "qmxv1.7" }, { "865", "545", "1410", "qmx1.7" }, { "865", "545", "1410", "" } };
    for (const auto& bad : rejected) {
        lines = website();
        lines[0] = QString::fromLatin1(bad.version);
        lines[1] = QString::fromLatin1(bad.width);
        lines[2] = QString::fromLatin1(bad.height);
        lines[3] = QString::fromLatin1(bad.check);
        readText(lines.join('\n'));
        EXPECT_TRUE(r.error) << bad.check;
        EXPECT_EQ(r.outcome, 0) << bad.check;
        EXPECT_EQ(r.oldw, QByteArray(bad.width).toInt()) << bad.check;
        EXPECT_EQ(r.oldh, QByteArray(bad.height).toInt()) << bad.check;
        EXPECT_TRUE(r.top->empty());
    }

    read(path(QStringLiteral("missing.qmx")));
    EXPECT_TRUE(r.error);
    read(dir.path());
    EXPECT_TRUE(r.error) << "a folder";
    EXPECT_FALSE(r.headerRead);
}

TEST_F(ProjectReader, NewerVersionsAreReadWithThisVersionsLayout)
{
    for (const char* v : { "1.8", "10", "1.75" }) {
        QStringList lines = website();
        lines[0] = QStringLiteral("qmxv") + QLatin1StringView(v);
        readText(lines.join('\n'));
        EXPECT_TRUE(r.error) << v;
        EXPECT_EQ(r.outcome, 2) << v;
        EXPECT_EQ(r.versionText, QString::fromLatin1(v));
        expectSameTree(*websiteProject(), *r.top);
    }
    QStringList lines = website();
    lines[0] = QStringLiteral("qmxv1.70");
    readText(lines.join('\n'));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.top->at(3)->LinkType, 1);
}

TEST_F(ProjectReader, OlderLayouts)
{
    // Version 1.4: thirteen lines, no notes, no record end.
    readText(
        QStringLiteral("qmxv1.4\n800\n600\n1400\n1\n360\n0\n280\n300\nZGVlcGJsdWU=\n-1\n-1\n-1\n0\n0\nOld "
                       "plan\n0\n")
        + kEnd + QLatin1Char('\n'));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.outcome, 1);
    ASSERT_EQ(r.top->size(), 1u);
    EXPECT_EQ(r.top->at(0)->Text, QStringLiteral("Old plan"));

    // 1.4 with a sub-level: the line after line 13 is examined for markers.
    QStringList r14 = record("Top").mid(0, 12) << "1";
    QStringList s14 = record("Sub").mid(0, 12) << "0";
    readText(file("1.4", { r14, r14, { "SSXNNX" }, s14, s14, { "EENXX" } }));
    EXPECT_FALSE(r.error);
    ASSERT_EQ(r.top->size(), 2u);
    EXPECT_EQ(r.top->at(1)->mPics->size(), 2u);
    EXPECT_TRUE(r.top->at(0)->Notes.isEmpty());

    // Up to 1.67: line 14 then lines up to the record end; the first of them is the zone flag.
    const auto old
        = [](const QString& caption, const QStringList& tail) { return record(caption).mid(0, 14) + tail; };
    readText(file("1.6",
        { old("P", { "eeEnNn" }), old("zone", { "1", "eeEnNn" }), old("not", { "eeEnNn" }),
            old("extra", { "0", "x", "y", "eeEnNn" }) }));
    EXPECT_FALSE(r.error);
    const CanvasLevel& top = *r.top;
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0]->Notes, QStringLiteral("Some notes"));
    EXPECT_TRUE(top[1]->Fernlock);
    EXPECT_FALSE(top[2]->Fernlock);
    EXPECT_FALSE(top[3]->Fernlock);
    EXPECT_FALSE(top[1]->isLink);

    // 1.10 renders as 1.1: not newer, no notes, no link lines.
    readText(file("1.10", { old("P", { "eeEnNn" }) }));
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.top->at(0)->Notes.isEmpty());

    // 1.67 has no link lines, 1.68 has them.
    readText(file("1.67", { old("P", { "MGh0dHBzOi8veC5vcmc=", "1", "0", "eeEnNn" }) }));
    EXPECT_FALSE(r.top->at(0)->isLink);
    readText(file("1.68", { record("P"), record("L") }));
    EXPECT_TRUE(r.top->at(1)->isLink);
    EXPECT_EQ(r.top->at(1)->LinkPath, QStringLiteral("https://x.org"));
}

// A level centre is read on its ring whatever its ring flag says; a task keeps its flag.
TEST_F(ProjectReader, LevelCentresAreReadOnTheirRings)
{
    const QStringList offRing14
        = { "0", "360", "0", "280", "300", "ZGVlcGJsdWU=", "-1", "-1", "-1", "0", "0", "Off its ring", "0" };
    const QStringList loose = record("loose", QStringLiteral("Z3JleQ=="), false);
    const QStringList owner = record("owner", QStringLiteral("Z3JleQ=="), true, "0", "1");
    const QStringList offRing = record("P", QStringLiteral("Z3JleQ=="), false);
    const struct {
        const char* what;
        QString text;
        size_t topSize;
    } cases[] = {
        { "1.4, the project node alone", file("1.4", { offRing14 }), 1 },
        { "1.7, the project node with a task and a loose node", file("1.7", { offRing, record("A"), loose }),
            3 },
        { "1.7, a sub-level's centre",
            file("1.7",
                { record("P"), owner, { "SSXNNX" }, record("twin", QStringLiteral("Z3JleQ=="), false),
                    record("child"), loose, { "EENXX" } }),
            2 },
        { "1.7, a sub-level's centre alone",
            file("1.7",
                { record("P"), owner, { "SSXNNX" }, record("twin", QStringLiteral("Z3JleQ=="), false),
                    { "EENXX" } }),
            2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        readText(c.text);
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.outcome, projectfile::kReadComplete);
        ASSERT_EQ(r.top->size(), c.topSize);
        expectCentres(*r.top);
        // Tasks keep the flag of the file.
        std::vector<const CanvasLevel*> levels { r.top.get() };
        while (!levels.empty()) {
            const CanvasLevel& level = *levels.back();
            levels.pop_back();
            for (size_t i = 1; i < level.size(); ++i) {
                EXPECT_EQ(level[i]->BelongToCluster, level[i]->Text != QStringLiteral("loose"));
                if (level[i]->hasSubLevel()) levels.push_back(level[i]->mPics.get());
            }
        }
    }
}

TEST_F(ProjectReader, RecordDetails)
{
    QStringList extra = record("extra line");
    extra.insert(17, QStringLiteral("something newer"));
    QStringList noLink = record("no link");
    noLink[15] = QStringLiteral("0");
    QStringList doneOdd = record("done", QStringLiteral("d2VpcmQ="), true, QStringLiteral("1"));
    QStringList blockWithoutFlag = record("owner");
    QStringList flagWithoutBlock = record("flag only", QStringLiteral("Z3JleQ=="), true, "0", "1");
    readText(file("1.7",
                 { record("P"), extra, noLink, doneOdd, flagWithoutBlock, blockWithoutFlag, { "SSXNNX" },
                     record("twin", "cmVk"), record("child"), { "EENXX" } })
        + QStringLiteral("anything\nafter the end\n"));
    EXPECT_FALSE(r.error);
    const CanvasLevel& top = *r.top;
    ASSERT_EQ(top.size(), 6u);
    EXPECT_TRUE(top[1]->isLink) << "an extra line before the record end is skipped";
    EXPECT_FALSE(top[2]->isLink);
    EXPECT_TRUE(top[2]->LinkPath.isEmpty());
    EXPECT_EQ(top[3]->status, QStringLiteral("green"));
    EXPECT_TRUE(top[4]->HasLink);
    EXPECT_TRUE(top[4]->mPics->empty());
    EXPECT_FALSE(top[5]->HasLink);
    ASSERT_EQ(top[5]->mPics->size(), 2u);
    EXPECT_EQ(top[5]->mPics->at(0)->cangle, -1);
    EXPECT_EQ(top[5]->mPics->at(0)->statuscode, 0);

    // An open node with a word outside the table: the file counts as damaged, the node stays.
    readText(file("1.7", { record("P"), record("odd", QStringLiteral("d2VpcmQ=")), record("after") }));
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_EQ(r.top->size(), 3u);
}

TEST_F(ProjectReader, MisplacedSubLevelMarkers)
{
    // Straight after the header: no project node, nothing to show.
    readText(file("1.7", { { "SSXNNX" }, record("P") }));
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_TRUE(r.top->empty());

    // After the project node: what was read is kept as read in part.
    readText(file("1.7", { record("P"), record("A"), { "EENXX" }, record("B") }));
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.outcome, projectfile::kReadPartly);
    EXPECT_EQ(r.top->size(), 2u);
}

TEST_F(ProjectReader, BadInputEndsInDamageWithoutHangingOrCrashing)
{
    const QByteArray good = websiteFile();
    const QStringList lines = website();
    const auto cut = [&](int n) { return lines.mid(0, n).join('\n').toUtf8(); };
    QByteArray deep = file("1.7", { record("P") }, false).toUtf8();
    for (int i = 0; i < 1005; ++i)
        deep += "SSXNNX\n" + record("d").join('\n').toUtf8() + '\n';

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "inside the header", cut(2) },
        { "inside the first record", cut(12) },
        { "inside a later record", cut(30) },
        { "inside a sub-level", cut(60) },
        { "before a sub-level closes", cut(78) },
        { "without the end marker", cut(114) },
        { "a record without its end", cut(22).replace("eeEnNn", "nope") + "\n" + kEnd.toUtf8() },
        { "the wrong end marker", cut(114) + "\nRW5kT2ZQcm9qZWN0RmlsZA==\n" },
        { "the end marker in plain text", cut(114) + "\nEndOfProjectFile\n" },
        { "an end marker inside a sub-level", cut(60) + "\n" + kEnd.toUtf8() },
        { "garbage", QByteArray("qmxv1.7\nhello\nworld\n!!\n") },
        { "binary", QByteArray::fromHex("00ff10fe7f80c0afdeadbeef0a0d0a00") + good.mid(0, 40) },
        { "one long line", QByteArray(50 * 1024 * 1024, 'q') },
        { "one long qmxv line", "qmxv" + QByteArray(50 * 1024 * 1024, '9') },
        { "deep nesting cut short", deep + "EENXX\n" },
        { "huge numbers", QByteArray("qmxv1.7\n1e300\n1e300\n1e300\n") + good.mid(good.indexOf("1\n360")) },
    };
    for (const auto& c : cases) {
        read(fixture(QStringLiteral("bad.qmx"), c.bytes));
        EXPECT_TRUE(r.error) << c.what;
        EXPECT_EQ(r.outcome, 0) << c.what;
    }
    // Line ends of other systems and a byte-order mark are fine.
    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    QByteArray cr = good;
    cr.replace("\n", "\r");
    for (const QByteArray& bytes : { crlf, cr, QByteArray("\xEF\xBB\xBF") + good }) {
        read(fixture(QStringLiteral("ends.qmx"), bytes));
        EXPECT_FALSE(r.error);
        expectSameTree(*websiteProject(), *r.top);
    }
}

// The reader alone, on bytes: a new tree with the outcome, the line of the first fault, the old
// canvas size and the tasks of the focus zone, and nothing else touched.
TEST(ProjectReaderAlone, ReturnsTheTreeWithItsOutcome)
{
    const QByteArray good = websiteFile();
    const QStringList lines = kit::splitLines(QString::fromUtf8(good));
    const auto joined = [](const QStringList& l) { return l.join('\n').toUtf8(); };
    QStringList badWord = lines;
    badWord[96 + 5] = QStringLiteral("d2VpcmQ=");
    QStringList stray = lines;
    stray.insert(96, QStringLiteral("EENXX"));
    QStringList newer = lines;
    newer[0] = QStringLiteral("qmxv1.80");
    QStringList badSum = lines;
    badSum[3] = QStringLiteral("1411");

    const struct {
        const char* what;
        QByteArray bytes;
        int outcome;
        int line;
        size_t nodes; // on the top level
        size_t zone;
    } cases[] = {
        { "whole", good, projectfile::kReadComplete, 0, 4, 1 },
        { "newer", joined(newer), projectfile::kReadNewer, 0, 4, 1 },
        { "bad sum", joined(badSum), projectfile::kReadDamaged, 4, 0, 0 },
        { "not a project", "hello\n865\n545\n1410\n", projectfile::kReadDamaged, 1, 0, 0 },
        { "cut inside a record", joined(lines.mid(0, 100)), projectfile::kReadDamaged, 101, 3, 1 },
        { "bad status word", joined(badWord), projectfile::kReadDamaged, 102, 4, 1 },
        { "stray sub-level end", joined(stray), projectfile::kReadPartly, 97, 3, 1 },
        { "no end marker", joined(lines.mid(0, 114)), projectfile::kReadDamaged, 115, 4, 1 },
    };
    for (const auto& c : cases) {
        const projectfile::ReadResult r = projectfile::readProject(c.bytes, 800, 600);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.error, c.outcome != projectfile::kReadComplete) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_EQ(r.top->size(), c.nodes) << c.what;
        ASSERT_EQ(r.focusZone.size(), c.zone) << c.what;
        if (c.zone) {
            EXPECT_EQ(r.focusZone[0], r.top->at(2)) << c.what;
        }
        EXPECT_EQ(r.oldw, 865) << c.what;
        EXPECT_EQ(r.versionText, c.outcome == projectfile::kReadNewer ? QStringLiteral("1.8") : QString());
    }
    // Loose nodes move with the difference of the canvas sizes, across and down, and stay inside
    // the canvas.
    const DragPicPtr saved = websiteProject()->at(3);
    ASSERT_FALSE(saved->BelongToCluster);
    const struct {
        int width, height;
        QPoint at;
    } sizes[] = {
        { 800, 600, { saved->x - 65, saved->y + 55 } },
        { 965, 445, { saved->x + 100, saved->y - 100 } },
        { 865, 545, { saved->x, saved->y } },
        { 300, 200, { std::clamp(saved->x - 565, 50, 250), std::clamp(saved->y - 345, 50, 150) } },
    };
    for (const auto& size : sizes) {
        const projectfile::ReadResult r = projectfile::readProject(good, size.width, size.height);
        EXPECT_EQ(QPoint(r.top->at(3)->x, r.top->at(3)->y), size.at) << size.width << "x" << size.height;
    }
}

// Whatever depth a project reaches is written and read back, without recursion on either side.
TEST(ProjectReaderAlone, AnyDepthIsWrittenAndReadBack)
{
    const LevelPtr deep = nestedProject(5000);
    const QByteArray bytes = projectfile::writeProject(*deep, 865, 545);
    const projectfile::ReadResult back = projectfile::readProject(bytes, 865, 545);
    EXPECT_FALSE(back.error);
    EXPECT_EQ(back.outcome, projectfile::kReadComplete);
    EXPECT_EQ(depthOf(*back.top), 5000);
    EXPECT_EQ(projectfile::writeProject(*back.top, 865, 545), bytes);
}

// Every input the reader's fuzzers kept is read again: none may crash, hang or leave a tree without
// its project node unless the read says the file is damaged.
TEST_F(ProjectReader, EveryKeptFuzzInputReadsSafely)
{
    const QStringList files = fuzzCorpus();
    for (const QString& file : files) {
        read(file);
        if (r.outcome != projectfile::kReadDamaged) {
            EXPECT_FALSE(r.top->empty()) << file.toStdString();
            expectCentres(*r.top);
        }
    }
    EXPECT_GE(files.size(), 6);
}
