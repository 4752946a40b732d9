// Mind maps: the map written from the report rows (byte for byte for a known tree), the map read
// back into a tree, and what maps of other programs and broken files give.
#include "exchange/rules/FreeMindMap.h"
#include "model/rules/CanvasModel.h"
#include "support/rules/ProjectTrees.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/TestPaths.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

using exchange::MapRead;

constexpr std::int64_t kStart = 1242813600000; // 2009-05-20 10:00:00 of the local clock

// The random numbers 11, 22, 33, ... in turn.
std::function<std::uint32_t()> countingIds()
{
    // The counter sits behind a shared pointer, so every copy of the returned std::function
    // advances the same number; a counter captured by value would restart in each copy.
    auto next = std::make_shared<std::uint32_t>(0);
    // The first call gives 11 and the second 22, which is why the known map's nodes carry
    // Freemind_Link_11, Freemind_Link_22 and so on.
    return [next] { return *next += 11; };
}

// The default argument is evaluated on each call, so every map drawn with it starts its numbers at
// 11 again.
QStringList mapLines(const report::ReportRows& rows, int topElements, std::function<std::uint32_t()> ids = countingIds())
{
    // The known map's first CREATED stamp is kStart + 3, and each node takes two stamps in a row
    // (CREATED, then MODIFIED one higher).
    return exchange::FreeMindMapLines(exchange::MapExportInput { rows, topElements, kStart, [] { return 3; }, std::move(ids) });
}

// The default percent is padded text. Only a percent written exactly "100" gets the done icon: the
// case with " 100" shows that a padded 100 does not.
report::ReportRow row(int level, const QString& name, const QString& percent = QStringLiteral("   0"))
{
    report::ReportRow r;
    r.level = level;
    r.name = name;
    r.percent = percent;
    return r;
}

// Done is set only for exactly 100, so Plan at 75 and Review at 50 stay undone while Draft is
// done.
DragPicPtr task(const QString& caption, int percent, const QString& word = QStringLiteral("grey"))
{
    auto n = std::make_shared<DragPic>();
    n->Text = caption;
    n->PDone = percent;
    n->Done = percent == 100;
    n->status = word;
    n->BelongToCluster = true;
    return n;
}

// The shared example tree: Website with Plan (Draft done, Review) and Build <A&B>.
LevelPtr websiteTree()
{
    // Website is pushed first, so it is the level's front and becomes the map's root. Plan and
    // Build follow at indices 1 and 2 and become its two top-level nodes, which makes three top
    // elements.
    LevelPtr top = newLevel();
    top->push_back(task(QStringLiteral("Website"), 40));
    const DragPicPtr plan = task(QStringLiteral("Plan"), 75);
    top->push_back(plan);
    // After subLevel, Draft lands at index 1 and Review at index 2 of Plan's level. outline skips
    // index 0, and the round-trip test later takes Review as at(2).
    qmtest::subLevel(plan);
    plan->mPics->push_back(task(QStringLiteral("Draft"), 100, QStringLiteral("green")));
    plan->mPics->push_back(task(QStringLiteral("Review"), 50));
    // The angle brackets and ampersand check escaping: the known map must show TEXT="2 Build
    // &lt;A&amp;B&gt;".
    top->push_back(task(QStringLiteral("Build <A&B>"), 5));
    return top;
}

// The map is written from report rows, not from the tree, so the tree is first run through the
// canvas model's report. The same tree serves as both the saved and the current pictures.
report::ReportRows rowsOf(const LevelPtr& top)
{
    CanvasModel model;
    model.mSavedPics = top;
    model.mPics = top;
    model.FillReportS();
    return model.RepLine.texts();
}

// A tree as one line: each node's caption, "*" when done, its sub-level's tasks in brackets.
QString outline(const CanvasLevel& level)
{
    QStringList parts;
    // Index 0 of each level is its centre and is not a task. Starting at 1 lists only the tasks,
    // so a level holding its centre alone gives an empty string.
    for (size_t i = 1; i < level.size(); ++i) {
        const DragPic& n = *level[i];
        QString part = n.Text + (n.Done ? QStringLiteral("*") : QString());
        // Sub-levels nest in brackets, so the example tree reads "Website:
        // Plan[Draft*,Review],Build <A&B>".
        if (n.hasSubLevel()) part += QLatin1Char('[') + outline(*n.mPics) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

QString outline(const MapRead& read)
{
    // A refused read has no tree to walk. It gives a fixed word instead, so a failure message
    // shows why the read was refused.
    if (read.refused != MapRead::Accepted) return read.refused == MapRead::NoNode ? QStringLiteral("no node") : QStringLiteral("not xml");
    const DragPic& project = *read.top->front();
    // The project is the top level's front: "Trip*: Book flights[...]" means a done root followed
    // by its tasks.
    return project.Text + (project.Done ? QStringLiteral("*") : QString()) + QStringLiteral(": ") + outline(*read.top);
}

// dateF of every node done at the import is expected to equal this value.
constexpr double kNow = 3'000'000'000.0; // the moment of the import

MapRead readMap(QByteArrayView bytes)
{
    return exchange::ReadFreeMindMap(bytes, kNow);
}

} // namespace

TEST(FreeMindMapTest, TheExampleTreeGivesTheKnownMapByteForByte)
{
    // The known map shows the writer's rules together. The comment line follows the map tag. IDs
    // step by 11 and stamp pairs rise by one. Top-level texts gain their ordinal ("1 Plan"), and
    // of the three top elements the first task goes right and the second left. A done node holds
    // its icon before closing. Review's line also closes Plan, and the root's end tag stands on a
    // line of its own.
    const QByteArray expected = QByteArray("<map version=\"0.8.0\">\n")
        + exchange::mapComment().toUtf8() + "\n"
        + "<node CREATED=\"1242813600003\" ID=\"Freemind_Link_11\" MODIFIED=\"1242813600004\" TEXT=\"Website\">\n"
          "<node CREATED=\"1242813600005\" ID=\"Freemind_Link_22\" MODIFIED=\"1242813600006\" POSITION=\"right\" TEXT=\"1 Plan\">\n"
          "<node CREATED=\"1242813600007\" ID=\"Freemind_Link_33\" MODIFIED=\"1242813600008\" TEXT=\"Draft\"><icon BUILTIN=\"button_ok\" /></node>\n"
          "<node CREATED=\"1242813600009\" ID=\"Freemind_Link_44\" MODIFIED=\"1242813600010\" TEXT=\"Review\"/></node>\n"
          "<node CREATED=\"1242813600011\" ID=\"Freemind_Link_55\" MODIFIED=\"1242813600012\" POSITION=\"left\" TEXT=\"2 Build &lt;A&amp;B&gt;\"/>\n"
          "</node>\n"
          "</map>\n";
    const LevelPtr top = websiteTree();
    // The 3 counts the project and its two top-level tasks.
    EXPECT_EQ(exchange::MapFileBytes(mapLines(rowsOf(top), 3)), expected);
}

TEST(FreeMindMapTest, LineEndsClosingTagsAndSides)
{
    const QString icon = QStringLiteral("<icon BUILTIN=\"button_ok\" />");
    struct Case {
        const char* what;
        report::ReportRows rows;
        int topElements;
        QStringList ends; // how each node line ends, from its TEXT on
    };
    // Row names carry a marker column and an ordinal. The project row "  0 P" is written as "P",
    // and top-level rows keep their number ("1 A"). Rows one level down or deeper lose the "●▼" or
    // "●" prefix and the ordinal ("●▼1 B" gives "B"). The sides follow topElements, not the row
    // count: with 5, the first two tasks go right even when only three tasks follow.
    const std::vector<Case> cases = {
        { "a project alone closes its own node", { row(0, "  0 Solo") }, 1, { "TEXT=\"Solo\"/>" } },
        { "a project alone at 100 % carries the icon", { row(0, "  0 Solo", "100") }, 1,
            { "TEXT=\"Solo\">" + icon + "</node>" } },
        { "a done project with tasks stays open after its icon", { row(0, "  0 P", "100"), row(0, "  1 A") }, 2,
            { "TEXT=\"P\">" + icon, "POSITION=\"right\" TEXT=\"1 A\"/>" } },
        { "the icon goes by the percent text alone", { row(0, "  0 P"), row(0, "  1 A", " 100"), row(0, "  2 B", "100") }, 3,
            { "TEXT=\"P\">", "POSITION=\"right\" TEXT=\"1 A\"/>", "POSITION=\"left\" TEXT=\"2 B\">" + icon + "</node>" } },
        { "a fall of three levels closes three nodes",
            { row(0, "  0 P"), row(0, "▼1 A"), row(1, "●▼1 B"), row(2, "●▼1 C"), row(3, "●   1 D"), row(0, "  2 E") }, 3,
            { "TEXT=\"P\">", "TEXT=\"1 A\">", "TEXT=\"B\">", "TEXT=\"C\">", "TEXT=\"D\"/></node></node></node>",
                "POSITION=\"left\" TEXT=\"2 E\"/>" } },
        { "the last row closes its ancestors, then the project's line follows",
            { row(0, "  0 P"), row(0, "▼1 A"), row(1, "●▼1 B"), row(2, "●   1 C", "100") }, 2,
            { "TEXT=\"P\">", "TEXT=\"1 A\">", "TEXT=\"B\">", "TEXT=\"C\">" + icon + "</node></node></node>" } },
        { "five top-level elements: two right, two left",
            { row(0, "  0 P"), row(0, "  1 A"), row(0, "  2 B"), row(0, "  3 C"), row(0, "  4 D") }, 5,
            { "TEXT=\"P\">", "POSITION=\"right\" TEXT=\"1 A\"/>", "POSITION=\"right\" TEXT=\"2 B\"/>",
                "POSITION=\"left\" TEXT=\"3 C\"/>", "POSITION=\"left\" TEXT=\"4 D\"/>" } },
        { "a top-level link node counts towards the right side without a row of its own",
            { row(0, "  0 P"), row(0, "  1 A"), row(0, "  2 B"), row(0, "  3 C") }, 5,
            { "TEXT=\"P\">", "POSITION=\"right\" TEXT=\"1 A\"/>", "POSITION=\"right\" TEXT=\"2 B\"/>",
                "POSITION=\"left\" TEXT=\"3 C\"/>" } },
        { "below level 33 the marker stays and only it is taken off as the first word",
            { row(0, "  0 P"), row(34, "●   7 Deep") }, 1, { "TEXT=\"P\">", "TEXT=\"7 Deep\"/>" + QStringLiteral("</node>").repeated(34) } },
        { "the five entity forms; an entity in a caption is escaped again",
            { row(0, "  0 A&B <\"x\"> 'y'"), row(0, "  1 &amp;") }, 2,
            { "TEXT=\"A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;\">", "POSITION=\"right\" TEXT=\"1 &amp;amp;\"/>" } },
        { "an empty caption", { row(0, "  0 ") }, 1, { "TEXT=\"\"/>" } },
    };
    // Every case is checked line by line against the frame of the map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = mapLines(c.rows, c.topElements);
        // One row gives the map tag, comment, node line and end tag, which is 3 lines besides the
        // ends. With tasks, the root's own "</node>" line makes it 4.
        ASSERT_EQ(lines.size(), c.ends.size() + (c.rows.size() > 1 ? 4 : 3));
        EXPECT_EQ(lines.front(), "<map version=\"0.8.0\">");
        EXPECT_EQ(lines.back(), "</map>");
        if (c.rows.size() > 1) {
            EXPECT_EQ(lines.at(lines.size() - 2), "</node>");
        }
        for (qsizetype i = 0; i < c.ends.size(); ++i) {
            // The offset of 2 skips the map tag and the comment line.
            const QString& line = lines.at(i + 2);
            EXPECT_TRUE(line.startsWith("<node CREATED=")) << line.toStdString();
            // The check cuts at " POSITION=" only when the expected end begins with it, and
            // otherwise at " TEXT=". mid(cut + 1) drops the blank, so the compared tail starts at
            // that attribute's name.
            const qsizetype cut = line.indexOf(c.ends.at(i).startsWith("POSITION") ? " POSITION=" : " TEXT=");
            EXPECT_EQ(line.mid(cut + 1), c.ends.at(i));
        }
    }
}

TEST(FreeMindMapTest, TimeStampsRiseByOneAndTaskNumbersDiffer)
{
    report::ReportRows rows { row(0, "  0 P") };
    for (int i = 1; i <= 40; ++i)
        rows << row(0, QStringLiteral("  %1 T").arg(i));
    // The random source gives each number twice in a row, and the project's number once more after:
    // only redraws keep the task numbers apart.
    auto calls = std::make_shared<int>(0);
    // The source gives 0, 0, 1, 1, 2, 2, and so on. A task that draws the number its predecessor
    // just used has to draw again.
    const QStringList lines = mapLines(rows, 41, [calls] { return static_cast<std::uint32_t>((*calls)++ / 2); });
    // The project's stamps come first, at kStart + 3 and kStart + 4. Each later line's pair is 2
    // higher.
    std::int64_t expected = kStart + 3;
    QSet<QString> ids;
    const QRegularExpression node(QStringLiteral("CREATED=\"(\\d+)\" ID=\"Freemind_Link_(\\d+)\" MODIFIED=\"(\\d+)\""));
    // The range stops before the root's "</node>" line and "</map>", so every line checked is a
    // node line.
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QRegularExpressionMatch m = node.match(lines.at(i));
        ASSERT_TRUE(m.hasMatch()) << lines.at(i).toStdString();
        EXPECT_EQ(m.captured(1).toLongLong(), expected);
        EXPECT_EQ(m.captured(3).toLongLong(), expected + 1);
        expected += 2;
        // The project's line is left out, since only the 40 task numbers must differ from each
        // other.
        if (i > 2) ids.insert(m.captured(2));
    }
    // 40 distinct numbers for 40 tasks means no task reused a number.
    EXPECT_EQ(ids.size(), 40);

    // A source that never changes: after ten redraws a used number is taken all the same.
    const QStringList same = mapLines(rows, 41, [] { return 7u; });
    // A source that only returns 7 can never give a fresh number, so the writer has to stop
    // drawing. Index 5 is the third task's line, and 7 is already in use there, so this line shows
    // that it still ends with ID 7.
    EXPECT_TRUE(same.at(5).contains("ID=\"Freemind_Link_7\""));
}

TEST(FreeMindMapTest, ReadingMaps)
{
    struct Case {
        const char* what;
        QByteArray map;
        QString tree;
    };
    // Each case pairs raw map bytes with the outline expected from them, or with "no node" or "not
    // xml" when the read is refused.
    const std::vector<Case> cases = {
        { "a map of another program: the comment skipped, first words kept, any icon marks done",
            "<map version=\"1.0.1\"><!-- c --><node MODIFIED=\"1242813600000\" TEXT=\"Trip\"><icon BUILTIN=\"button_ok\"/>"
            "<node TEXT=\"Book flights\"><node TEXT=\"Compare prices\"/><node TEXT=\"Pay\"><icon BUILTIN=\"flag\"/></node>"
            "</node><node TEXT=\"Visa\"/></node></map>",
            "Trip*: Book flights[Compare prices,Pay*],Visa" },
        { "the ordinal of our own top-level texts goes; other numbers and deeper texts stay whole",
            "<map><node TEXT=\"P\"><node TEXT=\"1 Apples and pears\"><node TEXT=\"3 Peel\"/></node>"
            "<node TEXT=\"1.2 Plums\"/><node TEXT=\"3\"/><node TEXT=\"4   \"/><node TEXT=\"5 Pie crust\"/>"
            "<node TEXT=\"2024 budget\"/><node TEXT=\"07 Figs\"/></node></map>",
            "P: Apples and pears[3 Peel],1.2 Plums,3,4   ,Pie crust,2024 budget,07 Figs" },
        { "names in any case", "<MAP><NODE TEXT=\"r\"><Node TEXT=\"a\"><ICON/></Node></NODE></MAP>", "r: a*" },
        { "a root whose only child is an icon", "<map><node TEXT=\"r\"><icon/></node></map>", "r*: " },
        { "an icon marks the node it is a child of, wherever it stands among the node's children",
            "<map><node TEXT=\"r\"><node TEXT=\"a\"><node TEXT=\"a1\"/><icon/></node>"
            "<node TEXT=\"b\"/><icon/></node></map>",
            "r*: a*[a1],b" },
        { "an icon inside any other element marks nothing",
            "<map><node TEXT=\"r\"><hook><icon/></hook>"
            "<node TEXT=\"a\"><attribute NAME=\"k\"><icon/></attribute></node>"
            "<node TEXT=\"b\"><x><node TEXT=\"b1\"/><icon/></x></node></node></map>",
            "r: a,b[b1]" },
        { "a node inside another element stays at its node depth",
            "<map><node TEXT=\"r\"><x><node TEXT=\"deep\"><y><z><node TEXT=\"deeper\"/></z></y></node></x>"
            "<node TEXT=\"b\"/></node></map>",
            "r: deep[deeper],b" },
        { "rich text captions a node without TEXT; notes, details and other elements do not",
            "<map><node TEXT=\"r\"><node><richcontent TYPE=\"NODE\"><html><body>x</body></html></richcontent></node>"
            "<node><richcontent TYPE=\"NOTE\"><html><body>note</body></html></richcontent>"
            "<richcontent TYPE=\"DETAILS\"><html><body>d</body></html></richcontent></node>"
            "<node TEXT=\"t\"><richcontent TYPE=\"NODE\"><html><body>rich</body></html></richcontent></node>"
            "<attribute NAME=\"k\" VALUE=\"v\"/><arrowlink DESTINATION=\"ID_1\"/></node></map>",
            "r: x,,t" },
        { "an HTML document in TEXT gives its words; markup that is no document stays as written",
            "<map><node TEXT=\"r\"><node TEXT=\" &lt;HTML&gt;&lt;p&gt;a&lt;/p&gt;&lt;p&gt;b&lt;/p&gt;\"/>"
            "<node TEXT=\"&lt;html&gt;&lt;/html&gt;\"/><node TEXT=\"&lt;b&gt;x&lt;/b&gt;\"/>"
            "<node TEXT=\"&lt;html5&gt; notes\"/></node></map>",
            "r: a b,,<b>x</b>,<html5> notes" },
        { "a byte-order mark", "\xEF\xBB\xBF<map><node TEXT=\"r\"><node TEXT=\"a\"/></node></map>", "r: a" },
        { "Latin-1, declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><map><node TEXT=\"Caf\xE9\"><node TEXT=\"\xB0\"/></node></map>",
            QStringLiteral("Café: °") },
        { "not UTF-8 and not declared: read as Windows-1252",
            "<map><node TEXT=\"Caf\xE9\"><node TEXT=\"\x80 5\"/></node></map>", QStringLiteral("Café: € 5") },
        { "entities of a document type are never expanded",
            "<?xml version=\"1.0\"?><!DOCTYPE map [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
            "<map><node TEXT=\"&d;\"><node TEXT=\"x&amp;y\"/></node></map>",
            "&d;: x&y" },
        { "an outside document type is not fetched",
            "<!DOCTYPE map SYSTEM \"http://example.invalid/map.dtd\"><map><node TEXT=\"r\"><node TEXT=\"a\"/></node></map>", "r: a" },
        { "the root is the map's first node element, whatever stands before it",
            "<map><!--a--><!--b--><attribute_registry><attribute_name NAME=\"k\"/></attribute_registry>text<?pi x?>"
            "<node TEXT=\"r\"><node TEXT=\"a\"/></node><node TEXT=\"not the root\"/></map>",
            "r: a" },
        { "no node element", "<map><!--c--><attribute_registry SHOW_ATTRIBUTES=\"hide\"/></map>", "no node" },
        { "a root holding white space alone", "<map>\n<node TEXT=\"r\">\n  \n</node>\n</map>", "no node" },
        { "a comment alone", "<map><!--c--></map>", "no node" },
        { "an empty map", "<map/>", "no node" },
        { "a root without children", "<map><node TEXT=\"r\"/></map>", "no node" },
        { "no bytes", "", "not xml" },
        { "an unclosed element", "<map><node TEXT=\"r\"><node TEXT=\"a\"></map>", "not xml" },
        { "not XML", "Project;Due;Start\n1;2;3\n", "not xml" },
        { "binary", QByteArray("\x00\x01\xFF\xFE<\x00m\x00", 8), "not xml" },
    };
    // Bytes of every case go through the same reader with the same import time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outline(readMap(c.map)), c.tree);
    }
}

TEST(FreeMindMapTest, DoneNodesAndTheDatedProject)
{
    // The root has a MODIFIED stamp and an icon. The task "1 Book" has an icon and one child, so
    // both kinds of done node and a twin centre are covered at once.
    const MapRead read = readMap("<map><node MODIFIED=\"1242813600000\" TEXT=\"Trip\"><icon/>"
                                 "<node TEXT=\"1 Book\"><icon/><node TEXT=\"Pay\"/></node></node></map>");
    ASSERT_EQ(read.refused, MapRead::Accepted);
    const DragPic& project = *read.top->front();
    // Due and start are the midnight of the day named by MODIFIED: the day count times 86400
    // seconds, with the time of day dropped.
    const double may20 = static_cast<double>(kit::Date::daysFromCivil(2009, 5, 20)) * 86400.0;
    ASSERT_TRUE(project.dateD && project.dateS && project.dateF);
    EXPECT_EQ(project.dateD->TotalSeconds(), may20);
    EXPECT_EQ(project.dateS->TotalSeconds(), may20);
    // The project's finish is the import time, not its MODIFIED stamp.
    EXPECT_EQ(project.dateF->TotalSeconds(), kNow);
    EXPECT_EQ(project.cangle, -1);
    EXPECT_EQ(project.status, "green");

    // A task done by its own icon: done, 100 %, green, finished at the import; no due or start.
    const DragPicPtr book = read.top->at(1);
    EXPECT_TRUE(book->Done);
    EXPECT_EQ(book->PDone, 100);
    EXPECT_EQ(book->status, "green");
    // Unlike the project, a done task gets no due or start date from the map.
    EXPECT_FALSE(book->dateD || book->dateS);
    ASSERT_TRUE(book->dateF);
    EXPECT_EQ(book->dateF->TotalSeconds(), kNow);
    EXPECT_EQ(book->x, -100);
    EXPECT_TRUE(book->HasLink);
    // Its level's centre is its twin: the same values and date object, on the ring, as a centre.
    const DragPicPtr twin = book->mPics->front();
    EXPECT_EQ(twin->Text, "Book");
    EXPECT_EQ(twin->cangle, -1);
    EXPECT_TRUE(twin->Done);
    // Comparing the raw pointers proves the twin shares the date object itself, not just an equal
    // date.
    EXPECT_EQ(twin->dateF.get(), book->dateF.get());
    const DragPicPtr pay = book->mPics->at(1);
    EXPECT_FALSE(pay->Done);
    EXPECT_EQ(pay->status, "grey");
    // Pay has no icon and no children: it keeps the grey default and is not linked.
    EXPECT_FALSE(pay->HasLink);
}

TEST(FreeMindMapTest, MapsAsMindMapProgramsSaveThem)
{
    // A map as each program saves it, without icons and with an icon put where the program puts
    // it: on the root node, or on a task. Freeplane keeps its styles inside the root node, its
    // "important" style with an icon of its own, which marks no node, and its attribute registry
    // before the root node. Formatted text ("Compare prices", and the root's in two rows) is an
    // XHTML document in a "richcontent" element in FreeMind's maps, an HTML document in "TEXT" in
    // Freeplane's.
    const QByteArray icon = "<icon BUILTIN=\"button_ok\"/>\n";
    // FreeMind-style formatted root: XHTML in a richcontent element of type NODE. The two
    // paragraphs must join with one blank, and &#252; must give ü.
    const QByteArray richRoot = "<richcontent TYPE=\"NODE\"><html>\n  <head>\n\n  </head>\n  <body>\n    <p>\n"
                                "      Trip to\n    </p>\n    <p>\n      Rome &amp; Z&#252;rich\n    </p>\n  </body>\n"
                                "</html>\n</richcontent>\n";
    // Freeplane-style formatted root, escaped twice. Reading the attribute turns &amp;amp; into
    // the HTML text &amp; and then into &. The style block in the head must add no words, and the
    // &#xa; line breaks collapse into the single blanks of "Trip to Rome & Zürich".
    const QByteArray htmlRoot = "TEXT=\"&lt;html&gt;&#xa;  &lt;head&gt;&#xa;    &lt;style type=&quot;text/css&quot;&gt;&#xa;"
                                "      &lt;!--&#xa;        p { margin-top: 0 }&#xa;      --&gt;&#xa;    &lt;/style&gt;&#xa;"
                                "  &lt;/head&gt;&#xa;  &lt;body&gt;&#xa;    &lt;p&gt;&#xa;      Trip to&#xa;    &lt;/p&gt;&#xa;"
                                "    &lt;p&gt;&#xa;      Rome &amp;amp; Z&amp;#252;rich&#xa;    &lt;/p&gt;&#xa;  &lt;/body&gt;&#xa;"
                                "&lt;/html&gt;&#xa;\"";
    struct Case {
        const char* file;
        QByteArray from, to; // the saved map with `from` made `to`
        QString tree;
        bool projectDone; // done, with due and start on the day the root was changed
    };
    // An empty from leaves the fixture as saved. The other cases put an icon on the root or on
    // Pay, or give the root formatted text instead of its plain TEXT.
    const std::vector<Case> cases = {
        { "exchange/freemind-1.0.mm", {}, {}, "Trip: Book flights[Compare prices,Pay],Visa", false },
        { "exchange/freemind-1.0.mm", "TEXT=\"Trip\">\n", "TEXT=\"Trip\">\n" + icon,
            "Trip*: Book flights[Compare prices,Pay],Visa", true },
        { "exchange/freemind-1.0.mm", "TEXT=\"Pay\"/>\n", "TEXT=\"Pay\">\n" + icon + "</node>\n",
            "Trip: Book flights[Compare prices,Pay*],Visa", false },
        { "exchange/freeplane-1.7.mm", {}, {}, "Trip: Book flights[Compare prices,Pay],Visa", false },
        { "exchange/freeplane-1.7.mm", "<hook NAME=\"AutomaticEdgeColor\"",
            icon + "<hook NAME=\"AutomaticEdgeColor\"", "Trip*: Book flights[Compare prices,Pay],Visa",
            true },
        { "exchange/freeplane-1.7.mm", "MODIFIED=\"1580551350000\"/>\n",
            "MODIFIED=\"1580551350000\">\n" + icon + "</node>\n",
            "Trip: Book flights[Compare prices,Pay*],Visa", false },
        { "exchange/freemind-1.0.mm", "TEXT=\"Trip\">\n", ">\n" + richRoot,
            QStringLiteral("Trip to Rome & Zürich: Book flights[Compare prices,Pay],Visa"), false },
        { "exchange/freeplane-1.7.mm", "TEXT=\"Trip\"", htmlRoot,
            QStringLiteral("Trip to Rome & Zürich: Book flights[Compare prices,Pay],Visa"), false },
    };
    // Both fixtures' roots are stamped on this day, as the two cases with a done project expect of
    // due and start.
    const double feb1 = static_cast<double>(kit::Date::daysFromCivil(2020, 2, 1)) * 86400.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.to.toStdString());
        QByteArray map = pftest::readBytes(qmtest::fixturePath(c.file));
        if (!c.from.isEmpty()) {
            // Requiring exactly one match makes an edited fixture fail here, rather than the
            // replacement silently touching nothing or several places.
            ASSERT_EQ(map.count(c.from), 1);
            map.replace(c.from, c.to);
        }
        const MapRead read = readMap(map);
        // The outline is compared before the assert, so a refused read still reports "no node" or
        // "not xml" before the test stops.
        EXPECT_EQ(outline(read), c.tree);
        ASSERT_EQ(read.refused, MapRead::Accepted);
        const DragPic& project = *read.top->front();
        EXPECT_EQ(project.status, c.projectDone ? "green" : "grey");
        // A missing date counts as 0, so an undone project passes only if it has neither due nor
        // start.
        EXPECT_EQ(project.dateD ? project.dateD->TotalSeconds() : 0.0, c.projectDone ? feb1 : 0.0);
        EXPECT_EQ(project.dateS ? project.dateS->TotalSeconds() : 0.0, c.projectDone ? feb1 : 0.0);
    }
}

TEST(FreeMindMapTest, OurMapsReadBackAsTheTreeTheyWereWrittenFrom)
{
    const LevelPtr top = websiteTree();
    // Deeper levels, captions with blanks, digits and characters to escape, and a done task with
    // tasks below it.
    const DragPicPtr review = top->at(1)->mPics->at(2);
    // Review gains a level of its own, so the map gets a third level below the root.
    qmtest::subLevel(review);
    // This caption starts with a digit and a blank, but it is not a top-level text. It must come
    // back with "2" kept, and its &, quotes and brackets unescaped.
    review->mPics->push_back(task(QStringLiteral("2 drafts & \"quotes\" <b>"), 100, QStringLiteral("green")));
    // Blanks at both ends are dropped on the way back, and the double blank inside stays: "Spaced
    // out".
    const DragPicPtr chain = task(QStringLiteral("  Spaced  out  "), 0);
    review->mPics->push_back(chain);
    qmtest::subLevel(chain);
    // A line break and a tab inside a caption must survive the write and the read.
    chain->mPics->push_back(task(QStringLiteral("Line\nbreak\tand tab"), 0));
    // The round trip writes the map bytes from the report rows and reads them straight back.
    const MapRead read = readMap(exchange::MapFileBytes(mapLines(rowsOf(top), 3)));
    ASSERT_EQ(read.refused, MapRead::Accepted);
    // Captions come back without the blanks at their ends, as the report shows them.
    EXPECT_EQ(outline(read), "Website: Plan[Draft*,Review[2 drafts & \"quotes\" <b>*,Spaced  out[Line\nbreak\tand tab]]],Build <A&B>");
}

TEST(FreeMindMapTest, AMapOfAnotherProgramGivesAsManyNodesAsAnXmlParserFinds)
{
    // Written the way mind-map programs save: attributes of every kind, rich text, hooks, links,
    // fonts, clouds and edges between the nodes, and nodes folded at several depths.
    QByteArray map = "<map version=\"freeplane 1.9.0\">\n<!--To view this file, download a mind-map program-->\n"
                     "<node TEXT=\"Garden\" FOLDED=\"false\" ID=\"ID_1\" CREATED=\"1\" MODIFIED=\"2\">\n"
                     "<hook NAME=\"MapStyle\"><properties show_icon_for_attributes=\"true\"/></hook>\n"
                     "<font NAME=\"SansSerif\" SIZE=\"12\"/>\n";
    // The root counts as the first node. Each bed adds 1, its five plants 5, and plants 0, 2 and 4
    // add Water and Weed each: 12 per bed, so 6 × 12 + 1 = 73.
    int nodes = 1;
    for (int a = 0; a < 6; ++a) {
        map += "<node TEXT=\"Bed " + QByteArray::number(a) + "\" POSITION=\"" + (a % 2 ? "left" : "right") + "\" FOLDED=\"true\">\n"
               "<edge COLOR=\"#808080\"/><cloud COLOR=\"#f0f0f0\"/><attribute NAME=\"soil\" VALUE=\"loam\"/>\n";
        ++nodes;
        for (int b = 0; b < 5; ++b) {
            // Plant nodes have no TEXT, so their caption must come from the NODE rich text alone.
            map += "<node ID=\"ID_" + QByteArray::number(a * 10 + b) + "\"><richcontent TYPE=\"NODE\"><html><body><p>Plant "
                + QByteArray::number(b) + "</p></body></html></richcontent>\n";
            ++nodes;
            if (b % 2 == 0) {
                // Water's icon is not button_ok, yet it is expected to mark Water done. Weed's
                // NOTE rich text must not caption it.
                map += "<node TEXT=\"Water\"><icon BUILTIN=\"yes\"/><arrowlink DESTINATION=\"ID_1\"/></node>\n"
                       "<node TEXT=\"Weed\"><richcontent TYPE=\"NOTE\"><html><body>by hand</body></html></richcontent></node>\n";
                nodes += 2;
            }
            map += "</node>\n";
        }
        map += "</node>\n";
    }
    map += "</node>\n</map>\n";

    int found = 0;
    // Qt's own parser counts the node elements, so the expected total does not rest on the loop's
    // arithmetic alone.
    QXmlStreamReader xml(map);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("node")) ++found;
    ASSERT_FALSE(xml.hasError());
    ASSERT_EQ(found, nodes);

    const MapRead read = readMap(map);
    ASSERT_EQ(read.refused, MapRead::Accepted);
    EXPECT_EQ(read.nodes, found);
    // 7 is the centre plus the six beds. Six below Bed 0 is its centre plus five plants.
    EXPECT_EQ(read.top->size(), 7u);
    EXPECT_EQ(read.top->at(1)->Text, "Bed 0"); // "Bed" is not an ordinal
    EXPECT_EQ(read.top->at(1)->mPics->size(), 6u);
    // at(1) is Bed 0, its at(1) is Plant 0, and Plant 0's at(1) is Water, because b = 0 is even.
    EXPECT_TRUE(read.top->at(1)->mPics->at(1)->mPics->at(1)->Done); // "Water"
}

TEST(FreeMindMapTest, DeepAndHugeMapsAreReadWithoutDeepCalls)
{
    // The root plus 10000 nested nodes, each a single child of the one above.
    const int depth = 10000;
    QByteArray chain = "<map><node TEXT=\"r\">";
    for (int i = 0; i < depth; ++i)
        chain += "<node TEXT=\"n\">";
    chain += QByteArray("</node>").repeated(depth) + "</node></map>";
    MapRead read = readMap(chain);
    ASSERT_EQ(read.refused, MapRead::Accepted);
    int levels = 0;
    const CanvasLevel* level = read.top.get();
    // The walk follows the last child down. The root's level holds n1, n1 through n9999 each have
    // a level, and n10000 has none, which gives depth − 1 levels.
    while (level->size() > 1 && level->back()->hasSubLevel()) {
        level = level->back()->mPics.get();
        ++levels;
    }
    EXPECT_EQ(levels, depth - 1);
    // Assigning an empty read releases the 10000-level tree before the next large maps are built.
    read = MapRead();

    // Formatted text nested deep, as an HTML document in TEXT and as rich text.
    const QByteArray rich = "<map><node TEXT=\"&lt;html&gt;" + QByteArray("&lt;div&gt;").repeated(50000)
        + "r\"><node><richcontent TYPE=\"NODE\">" + QByteArray("<div>").repeated(depth) + "a"
        + QByteArray("</div>").repeated(depth) + "</richcontent></node></node></map>";
    EXPECT_EQ(outline(readMap(rich)), "r: a");

    // 100 MB, most of it one comment between two nodes.
    QByteArray huge = "<map><node TEXT=\"r\"><!--";
    // The 100 MB of comment lies between the root's start tag and its only child. The child must
    // still be found after it, and the comment must add nothing to the tree.
    huge += QByteArray(100 * 1024 * 1024, 'x');
    huge += "--><node TEXT=\"a\"/></node></map>";
    EXPECT_EQ(outline(readMap(huge)), "r: a");
}

// The inputs the map reader's fuzzer kept: each is refused or read into a whole tree.
TEST(FreeMindMapTest, TheFuzzersInputsReadWithoutFault)
{
    // Every file in the corpus folder is read. Entries other than files are skipped by
    // QDir::Files.
    QDirIterator it(qmtest::sourcePath("fuzz/corpus/exchange_map"), QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        SCOPED_TRACE(file.toStdString());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const MapRead read = readMap(f.readAll());
        // A refused read only has to return. An accepted one must hold a non-empty tree and count
        // at least one node.
        if (read.refused == MapRead::Accepted) {
            ASSERT_TRUE(read.top && !read.top->empty());
            EXPECT_GE(read.nodes, 1);
        }
        ++files;
    }
    // More than ten files guards against a missing or moved corpus folder, which would let the
    // loop pass without reading anything.
    EXPECT_GT(files, 10);
}
