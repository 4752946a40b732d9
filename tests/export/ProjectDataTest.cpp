// The project data file read back: the tree it gives, the files it refuses, and whole round trips
// through the canvas's export and import.
#include "dialogs/DateEntry.h"
#include "export/ProjectData.h"
#include "export/rules/ReportFormats.h"
#include "messages/MsgWin.h"
#include "status/TreeBuilder.h"
#include "support/rules/TestPaths.h"
#include "util/rules/Module1.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

using namespace exportfile;
using statustest::fields;

// The header line the writer puts first. Cases add it or leave it out to show that the reader
// accepts files both with and without it.
const QString kHeader = kProjectDataHeader;

// The tree as captions in outline order, each with its depth ("Plan/1" is one level down).
QStringList shape(const LevelPtr& level, int depth = 0)
{
    QStringList out;
    for (size_t i = 0; i < level->size(); ++i) {
        const DragPicPtr& n = level->at(i);
        // In a sub-level, index 0 is the owner's twin and is skipped. At depth 0, index 0 is the
        // project itself and is listed with depth 0.
        if (depth > 0 && i == 0) continue; // a sub-level's centre is its owner's twin
        out << n->Text + "/" + QString::number(depth);
        // Recursing once per level is enough for the shallow trees these tests compare.
        if (n->hasSubLevel()) out << shape(n->mPics, depth + 1);
    }
    return out;
}

TEST(ProjectDataRead, BuildsTheTreeWithTwinsAndValues)
{
    // Rows are the project at level -1, then two tasks at 0 with one task at 1 under Beds. Dates
    // are written with two-digit years here and with four-digit years on the Beds row; both forms
    // are read.
    const ProjectDataRead r
        = ReadProjectData(kHeader + "\n" + R"("-1","Garden","06/30/09","05/01/09","1.000","")" + "\n"
            + R"("0","Beds","06/30/2009","","0.450","","Dig twice")" + "\n"
            + R"("1","Order soil","","05/01/09","0.290","05/09/09","")" + "\n"
            + R"("0","Tools","","","1.500","","")" + "\n");
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(shape(r.top), (QStringList { "Garden/0", "Beds/0", "Order soil/1", "Tools/0" }));
    const DragPicPtr project = r.top->at(0);
    // The project row's level -1 becomes its cangle.
    EXPECT_EQ(project->cangle, -1);
    // A project row at 1.000 is read as done, and its centre card shows Done.
    EXPECT_EQ(project->centreCard, DragPic::CentreCard::Done);
    EXPECT_TRUE(project->Done);
    const DragPicPtr beds = r.top->at(1);
    EXPECT_TRUE(beds->HasLink);
    EXPECT_EQ(beds->PDone, 45);
    EXPECT_EQ(beds->status, QStringLiteral("grey"));
    EXPECT_EQ(beds->statuscode, 4);
    EXPECT_EQ(beds->Notes, QStringLiteral("Dig twice"));
    EXPECT_EQ(beds->dateD->toQDate(), QDate(2009, 6, 30));
    EXPECT_FALSE(beds->dateS);
    // A task with a sub-level gets a twin at index 0. The twin has the same caption, shares the
    // very same dateD pointer, and has cangle -1.
    const DragPicPtr twin = beds->mPics->at(0);
    EXPECT_EQ(twin->Text, QStringLiteral("Beds"));
    EXPECT_EQ(twin->dateD, beds->dateD); // the same date object
    EXPECT_EQ(twin->cangle, -1);
    const DragPicPtr soil = beds->mPics->at(1);
    // 0.290 × 100 is just under 29 in binary floating point, so cutting it would give 28; the
    // reader rounds it to 29.
    EXPECT_EQ(soil->PDone, 29); // rounded, not cut to 28
    EXPECT_EQ(soil->dateF->toQDate(), QDate(2009, 5, 9));
    const DragPicPtr tools = r.top->at(2);
    // Values above 1 are kept as they are: 1.500 gives 150, and such a task is not marked done.
    EXPECT_EQ(tools->PDone, 150);
    EXPECT_FALSE(tools->Done);
    // A task at 1.000 is done. The last row here has no line end after it and is still read.
    EXPECT_TRUE(ReadProjectData(
        kHeader + "\n" + R"("-1","P","","","0","")" + "\n" + R"("0","Soil","","","1.000","","")")
                    .top->at(1)
                    ->Done);
}

TEST(ProjectDataRead, BadInputEndsInATreeOrARefusal)
{
    const QString project = R"("-1","P","","","0.000","")";
    struct Case {
        const char* what;
        QString text;
        bool refused;
        int reason;
        QStringList shape; // when read
    };
    // Refusals: an empty file, a project row alone, a first row that is not level -1 (reason 0),
    // and a status report (reason 1). Levels are clamped to at most one below the row before and
    // at least 0. So 0, 2, -3 give depths 0, 1, 0. A first task at 2 followed by 3 gives depths 0
    // and 1.
    const Case cases[] = {
        { "empty", "", true, 0, {} },
        { "one line, even a project row", project, true, 0, {} },
        { "no project row", kHeader + "\n\"0\",\"A\"\n", true, 0, {} },
        { "an exported status report", "Project Name: P     Updated on 5/20/09\nDue Date: 05/20/09\n", true,
            1, {} },
        { "no header", project + "\n\"0\",\"A\"\n", false, 0, { "P/0", "A/0" } },
        { "header and project only", kHeader + "\n" + project, false, 0, { "P/0" } },
        { "CR line ends", kHeader + "\r" + project + "\r\"0\",\"A\"\r\"1\",\"B\"\r", false, 0,
            { "P/0", "A/0", "B/1" } },
        { "CRLF line ends", kHeader + "\r\n" + project + "\r\n\"0\",\"A\"\r\n\"1\",\"B\"\r\n", false, 0,
            { "P/0", "A/0", "B/1" } },
        { "a jump of two levels and a negative level", project + "\n\"0\",\"A\"\n\"2\",\"B\"\n\"-3\",\"C\"\n",
            false, 0, { "P/0", "A/0", "B/1", "C/0" } },
        { "a first task below the top, then a climb past it",
            project + "\n\"2\",\"A\"\n\"3\",\"B\"\n\"0\",\"C\"\n", false, 0, { "P/0", "A/0", "B/1", "C/0" } },
        { "commas and quotes inside cells", project + "\n\"0\",\"Plan, phase \"\"1\"\"\"\n", false, 0,
            { "P/0", "Plan, phase \"1\"/0" } },
        { "missing and extra fields", project + "\n0\n\"0\",\"B\",\"\",\"\",\"0\",\"\",\"n\",\"x\",\"y\"\n",
            false, 0, { "P/0", "/0", "B/0" } },
        { "blank lines are skipped, at the end too",
            kHeader + "\n\n" + project + "\n\n\"0\",\"A\"\n \t\n\r\n\n", false, 0, { "P/0", "A/0" } },
        { "a project row and blank lines is one row", project + "\n\n\n", true, 0, {} },
        { "a quoted cell over several lines is one task",
            project + "\n\"0\",\"Two\nlines\",\"\",\"\",\"0\",\"\",\"a\r\n\r\nb\"\n\"1\",\"C\"\n", false, 0,
            { "P/0", "Two\nlines/0", "C/1" } },
        { "a quote left open is an older writer's",
            project + "\n\"0\",\"A\",\"\",\"\",\"0\",\"\",\"says \"\"\n\"0\",\"B\"\n", false, 0,
            { "P/0", "A/0", "B/0" } },
        { "a quote left open to the end of the file", project + "\n\"0\",\"B\"\n\"0\",\"A \"\"x", false, 0,
            { "P/0", "B/0", "A x/0" } },
    };
    // The shape is compared only for files that were read; a refused read has no tree to compare.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ProjectDataRead r = ReadProjectData(k.text);
        EXPECT_EQ(r.refused, k.refused);
        EXPECT_EQ(r.reason, k.reason);
        if (!k.refused) {
            EXPECT_EQ(shape(r.top), k.shape);
        }
    }
}

TEST(ProjectDataRead, CellsOfNewAndOlderWriters)
{
    struct Case {
        const char* what;
        QString line;
        QString caption, note;
        int pdone;
        QDate due;
        // The number of dates the row holds that could not be read; 0 when every date was read.
        int unreadDates = 0;
    };
    // A bare quote inside a quoted cell stays as text, and a decimal comma reads like a point.
    // 1e300 stops at 100000000. U+2028 reads as a line end and U+2029 followed by U+2028 as CR LF.
    // In the last case, 2026-13-01, 1.2 and "soon" each count as a date that could not be read: 3.
    const Case cases[] = {
        { "quoted, with a doubled quote", R"("0","a ""b"", c","05/20/09","","0.570","","x, y")", "a \"b\", c",
            "x, y", 57, QDate(2009, 5, 20) },
        { "an older writer's bare quotes", R"("0","say "hi"","","","0.580","","")", "say \"hi\"", "", 58,
            {} },
        { "a decimal comma", R"("0","A","","","0,450","","")", "A", "", 45, {} },
        { "unquoted cells, a four-digit year", "0,A,12/31/1999,,0.5,,n", "A", "n", 50, QDate(1999, 12, 31) },
        { "a date that is none", R"("0","A","xx/yy/zz","","","","")", "A", "", 0, {}, 1 },
        { "a day that does not exist", R"("0","A","02/30/09","","","","")", "A", "", 0, {}, 1 },
        { "a number too large", R"("0","A","","","1e300","","")", "A", "", 100000000, {} },
        { "line ends written as separators",
            QStringLiteral("\"0\",\"a\u2028b\",\"\",\"\",\"0\",\"\",\"c\u2029\u2028d\""), "a\nb", "c\r\nd", 0,
            {} },
        { "a cell over two lines", "\"0\",\"A\",\"05/20/09\",\"\",\"0\",\"\",\"first\r\nsecond\"", "A",
            "first\nsecond", 0, QDate(2009, 5, 20) },
        { "an ISO date", R"("0","A","2026-05-13","","","","")", "A", "", 0, QDate(2026, 5, 13) },
        { "an ISO date with short parts, before 2000", R"("0","A","1999-1-2","","","","")", "A", "", 0,
            QDate(1999, 1, 2) },
        { "an ISO date that does not exist", R"("0","A","2026-02-30","","","","")", "A", "", 0, {}, 1 },
        { "dates that are none in three cells", R"("0","A","2026-13-01","1.2","","soon","")", "A", "", 0, {},
            3 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ProjectDataRead r = ReadProjectData(R"("-1","P","","","0","")" + QStringLiteral("\n") + k.line);
        ASSERT_FALSE(r.refused);
        ASSERT_EQ(r.top->size(), 2u);
        const DragPicPtr n = r.top->at(1);
        EXPECT_EQ(n->Text, k.caption);
        EXPECT_EQ(n->Notes, k.note);
        EXPECT_EQ(n->PDone, k.pdone);
        EXPECT_EQ(n->dateD ? n->dateD->toQDate() : QDate(), k.due);
        EXPECT_EQ(r.unreadDates, k.unreadDates);
        EXPECT_EQ(r.firstUnreadDateLine, k.unreadDates > 0 ? 2 : 0);
    }
}

// The system's order, whichever it is, and yyyy-mm-dd in any system: a date in another order is
// read as no date and counted, or, where it can be read both ways, read in the system's order.
TEST(ProjectDataRead, DatesInTheSystemsOrderOrAsIsoDates)
{
    const QString file = kHeader + "\n" + R"("-1","P","2024-12-31","","0","")" + "\n"
        + R"("0","A","12/31/2024","","0","","")" + "\n" + R"("0","B","31.12.2024","","0","","")" + "\n"
        + R"("0","C","2026-05-13","01/02/2025","0","","")" + "\n";
    const struct {
        const char* locale;
        QDate a, b, cStart;
        int unread, firstLine;
    } cases[] = {
        { "en_US", QDate(2024, 12, 31), QDate(), QDate(2025, 1, 2), 1, 4 },
        { "de_DE", QDate(), QDate(2024, 12, 31), QDate(2025, 2, 1), 1, 3 },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.locale);
        const QLocale l { QString::fromLatin1(k.locale) };
        // The order the reader expects follows this seam's short date, so swapping the seam
        // between cases switches month-first and day-first.
        kit::seams().shortDate = [l](const QDate& d) { return l.toString(d, QLocale::ShortFormat); };
        const ProjectDataRead r = ReadProjectData(file);
        ASSERT_FALSE(r.refused);
        const auto due
            = [&](size_t i) { return r.top->at(i)->dateD ? r.top->at(i)->dateD->toQDate() : QDate(); };
        EXPECT_EQ(due(0), QDate(2024, 12, 31));
        EXPECT_EQ(due(1), k.a);
        EXPECT_EQ(due(2), k.b);
        EXPECT_EQ(due(3), QDate(2026, 5, 13));
        EXPECT_EQ(r.top->at(3)->dateS->toQDate(), k.cStart);
        EXPECT_EQ(r.unreadDates, k.unread);
        EXPECT_EQ(r.firstUnreadDateLine, k.firstLine);
    }
}

// A file that is not UTF-8 is what older spreadsheets write: Windows-1252. One byte that UTF-8
// cannot read makes the whole file Windows-1252.
TEST(ProjectDataRead, BytesThatAreNotUtf8AreReadAsWindows1252)
{
    // In the last case, one byte that UTF-8 cannot read (0xE9) turns the whole file to
    // Windows-1252. The caption's valid UTF-8 pairs then read as two characters each: C3 BC
    // becomes U+00C3 U+00BC.
    const struct {
        const char* what;
        QByteArray caption, note;
        QString expectedCaption, expectedNote;
    } cases[] = {
        { "Latin-1 letters",
            "Gr\xFC\xDF"
            "e",
            "caf\xE9", QStringLiteral("Gr\u00FC\u00DFe"), QStringLiteral("caf\u00E9") },
        { "the euro and curly quotes", "\x80 5", "\x93quoted\x94 \x96 \x85", QStringLiteral("\u20AC 5"),
            QStringLiteral("\u201Cquoted\u201D \u2013 \u2026") },
        { "UTF-8 stays UTF-8",
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            "\xE6\x9D\xB1\xE4\xBA\xAC", QStringLiteral("Gr\u00FC\u00DFe"), QStringLiteral("\u6771\u4EAC") },
        { "UTF-8 beside a byte it cannot read",
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            "\xE9", QStringLiteral("Gr\u00C3\u00BC\u00C3\u0178e"), QStringLiteral("\u00E9") },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case runs without and with a leading UTF-8 byte order mark. The mark never ends up
        // in the project's caption.
        for (const QByteArray& bom : { QByteArray(), QByteArray("\xEF\xBB\xBF") }) {
            const QByteArray bytes = bom + kHeader.toUtf8()
                + "\r\n\"-1\",\"P\",\"\",\"\",\"0\",\"\"\r\n\"0\",\"" + k.caption
                + "\",\"\",\"\",\"0\",\"\",\"" + k.note + "\"\r\n";
            const ProjectDataRead r = ReadProjectData(bytes);
            ASSERT_FALSE(r.refused);
            ASSERT_EQ(r.top->size(), 2u);
            EXPECT_EQ(r.top->at(0)->Text, QStringLiteral("P"));
            EXPECT_EQ(r.top->at(1)->Text, k.expectedCaption);
            EXPECT_EQ(r.top->at(1)->Notes, k.expectedNote);
        }
    }
}

// What the file holds besides its cells, byte for byte: marks, spaces beyond ASCII, cells that run
// over lines, and the line each row stands on, which the count of unread dates names.
// Notes repeated from row to row, or changed, empty, quoted or over lines in between: each row
// reads its own.
TEST(ProjectDataRead, EachRowReadsItsOwnNoteWhenRowsRepeatOne)
{
    // Notes repeat, change, go empty, carry doubled quotes, run over lines, or end in a space.
    // Repeated and alternating values show that nothing carries over from the row before.
    const struct {
        const char* cell;
        QString note;
    } rows[] = {
        { "\"a\"", "a" },
        { "\"a\"", "a" },
        { "\"says \"\"hi\"\"\"", "says \"hi\"" },
        { "\"says \"\"hi\"\"\"", "says \"hi\"" },
        { "\"\"", "" },
        { "\"a\"", "a" },
        { "\"two\nlines\"", "two\nlines" },
        { "\"two\nlines\"", "two\nlines" },
        { "\"one\xE2\x80\xA8more\"", QStringLiteral("one\nmore") },
        { "\"one\xE2\x80\xA8more\"", QStringLiteral("one\nmore") },
        { "\"a \"", "a " },
        { "\"a\"", "a" },
    };
    // The project row here has all seven cells, an empty note included.
    QByteArray file = kHeader.toUtf8() + "\n\"-1\",\"P\",\"\",\"\",\"0\",\"\",\"\"\n";
    for (const auto& row : rows)
        file += QByteArray("\"0\",\"T\",\"\",\"\",\"0\",\"\",") + row.cell + "\n";
    const ProjectDataRead r = ReadProjectData(file);
    ASSERT_FALSE(r.refused);
    // The project plus one task per row.
    ASSERT_EQ(r.top->size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(r.top->at(i + 1)->Notes, rows[i].note) << "row " << i;
}

TEST(ProjectDataRead, MarksSpacesAndLinesAsTheFileHoldsThem)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray project = "\"-1\",\"P\",\"\",\"\",\"0\",\"\",\"\"\n";
    // U+FEFF, the character a byte order mark decodes to, expected wherever a mark is kept as
    // text.
    const QString mark = QStringLiteral("\uFEFF");
    // Two marks at the very start are both dropped. A mark that starts a later line, an unquoted
    // cell, or the text of a quoted cell is kept. In the last-note check the mark is followed by
    // the quotes as written, because that cell does not open with a quote.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList captions; // of the top level after the project's
        QString lastNote;
        int unread, firstLine;
    } cases[] = {
        { "two marks before the first row", bom + bom + project + "\"0\",\"A\"\n", { "A" }, "", 0, 0 },
        { "a mark that starts a later line or a cell is text",
            project + bom + "0,\"A\"\n\"0\",\"B\",\"\",\"\",\"0\",\"\"," + bom + "\"n\"\n", { "A", "B" },
            mark + "\"n\"", 0, 0 },
        { "a mark that starts a quoted cell is text", project + "\"0\",\"" + bom + "A\"\n", { mark + "A" }, "",
            0, 0 },
        { "lines of no-break spaces are blank", project + "\xC2\xA0\n \xC2\xA0\t\n\"0\",\"A\",\"x\"\n", { "A" },
            "", 1, 4 },
        { "and so in Windows-1252", project + "\xA0\n\"0\",\"\xE9\",\"x\"\n", { QStringLiteral("\u00E9") }, "",
            1, 3 },
        { "the same unread date on several rows counts on each",
            project + "\"0\",\"A\",\"soon\"\n\"0\",\"B\",\"soon\",\"soon\"\n\"0\",\"C\",\"01/02/2025\"\n"
                      "\"0\",\"D\",\"soon\"\n",
            { "A", "B", "C", "D" }, "", 4, 2 },
        { "a row after cells over lines stands on its own line",
            project + "\"0\",\"A\",\"\",\"\",\"0\",\"\",\"a\r\n\r\nb\"\r\n\"0\",\"B\",\"soon\"\n", { "A", "B" }, "",
            1, 5 },
        { "a cell past the seventh over lines",
            project + "\"0\",\"A\",\"\",\"\",\"0\",\"\",\"n\",\"x\ny\"\n\"0\",\"B\",\"soon\"\n", { "A", "B" }, "",
            1, 4 },
        { "lines read past an open quote keep their numbers",
            project + "\"0\",\"A\",\"soon\",\"\",\"0\",\"\",\"says \"\"\n\n\"0\",\"B\",\"soon\"\n", { "A", "B" }, "",
            2, 2 },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const ProjectDataRead r = ReadProjectData(k.bytes);
        ASSERT_FALSE(r.refused);
        EXPECT_EQ(r.top->at(0)->Text, QStringLiteral("P"));
        QStringList captions;
        for (size_t i = 1; i < r.top->size(); ++i)
            captions << r.top->at(i)->Text;
        EXPECT_EQ(captions, k.captions);
        // The last top-level task's note shows what became of a mark or quote in its note cell.
        EXPECT_EQ(r.top->back()->Notes, k.lastNote);
        EXPECT_EQ(r.unreadDates, k.unread);
        EXPECT_EQ(r.firstUnreadDateLine, k.firstLine);
    }
}

// Export and import through the canvas, as the commands run them.
class ProjectDataRoundTrip : public statustest::StatusTest {
protected:
    QTemporaryDir dir;

    // FillReportS runs before GenRData because the file is written from the report rows (compare
    // RepLine below). The dialog must offer CSV only.
    QString exportTo(const QString& name)
    {
        const QString path = dir.filePath(name);
        kit::seams().fileDialog = [path](const kit::FileDialogRequest& r) {
            EXPECT_EQ(r.fileTypes, QStringList { "CSV" });
            return path;
        };
        canvas->FillReportS();
        canvas->GenRData();
        return path;
    }
};

TEST_F(ProjectDataRoundTrip, ShapeCaptionsDatesPercentsAndNotesComeBack)
{
    for (const char* locale : { "en_US", "de_DE" }) {
        SCOPED_TRACE(locale);
        // The first locale uses the canvas from the fixture's own SetUp. Each later one calls
        // SetUp again to start from an empty project.
        if (QLatin1String(locale) != QLatin1String("en_US")) SetUp(); // a fresh canvas
        const QLocale l { QString::fromLatin1(locale) };
        kit::seams().shortDate = [l](const QDate& d) { return l.toString(d, QLocale::ShortFormat); };
        project()->Text = QStringLiteral("Road, \"east\" / west");
        // The caption's spaces before and after are not kept: it comes back as "Plan, phase 1".
        const DragPicPtr a = add(top(), QStringLiteral("  Plan, phase 1 "), fields(29));
        a->dateD = kit::Date::make(1999, 12, 31);
        a->dateS = kit::Date::make(2100, 1, 2);
        a->Notes = QStringLiteral("line one\nline \"two\", and\tthree");
        const LevelPtr aLevel = sub(a);
        const DragPicPtr a1 = add(aLevel, QStringLiteral("57 days"), fields(57));
        const LevelPtr a1Level = sub(a1);
        add(a1Level, QStringLiteral("deep"), fields(100, 3));
        add(top(), QStringLiteral("last"), fields(58));

        // The dialog answers without an extension; the writer adds ".csv" and writes only that
        // file.
        const QString file = exportTo(QStringLiteral("road"));
        EXPECT_FALSE(QFile::exists(file)); // written with its extension at once
        QFile written(file + ".csv");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // A percent of 29 is written as 0.290 with a full stop, even under de_DE.
        EXPECT_TRUE(bytes.contains("\"0.290\"")) << "a full stop in every locale";

        canvas->OpenXProjectFile(file + ".csv");
        EXPECT_FALSE(canvas->readerr);
        EXPECT_EQ(shape(top()),
            (QStringList { "Road, \"east\" / west/0", "Plan, phase 1/0", "57 days/1", "deep/2", "last/0" }));
        const DragPicPtr b = top()->at(1);
        EXPECT_EQ(b->PDone, 29);
        EXPECT_EQ(b->dateD->toQDate(), QDate(1999, 12, 31));
        EXPECT_EQ(b->dateS->toQDate(), QDate(2100, 1, 2));
        EXPECT_EQ(b->Notes, a->Notes);
        EXPECT_EQ(b->mPics->at(1)->PDone, 57);
        EXPECT_EQ(top()->at(2)->PDone, 58);
        const DragPicPtr deep = b->mPics->at(1)->mPics->at(1);
        EXPECT_TRUE(deep->Done);
        EXPECT_EQ(statustest::daysOf(deep->dateD), 3);
        // The imported file names the project in the title; saving asks for a project file.
        EXPECT_TRUE(canvas->PFileName.isEmpty());
        EXPECT_EQ(canvas->PFilenameCSV, QStringLiteral("road.csv"));
        EXPECT_TRUE(canvas->WindowTitleText().contains(QStringLiteral("[road.csv]")));
        EXPECT_EQ(canvas->mPics, canvas->mSavedPics);
        EXPECT_TRUE(canvas->TaskList.empty());
        EXPECT_FALSE(canvas->paintskip);
        EXPECT_EQ(deep->statuscode, 5);
    }
}

// The date cells are the nodes' dates as the date field writes them (four-digit years), however
// many rows share a day, across more rows than the export takes at a time, and for a date changed
// after the rows were built; captions, percents and notes as every other row. The reference writes
// every row's texts one by one.
TEST_F(ProjectDataRoundTrip, DateCellsAreTheNodesDatesAsTheDateFieldWritesThem)
{
    struct Case {
        const char* locale;
        const char* before1904; // 1899-12-31 23:59:59 as the file writes it
        const char* changed; // 2031-07-04, set after the rows were built
    };
    const Case cases[] = { { "en_US", "\"12/31/1899\"", "\"07/04/2031\"" },
        { "de_DE", "\"31.12.1899\"", "\"04.07.2031\"" } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale);
        // True for every case but the first, which keeps the canvas from the fixture's SetUp.
        if (&k != cases) SetUp(); // a fresh canvas
        const QLocale l { QString::fromLatin1(k.locale) };
        kit::seams().shortDate = [l](const QDate& d) { return l.toString(d, QLocale::ShortFormat); };
        project()->Text = QStringLiteral(" Dates, \"all\" ");
        project()->dateD = kit::Date::make(2030, 1, 1);
        // Runs of one day, days taking turns, days before 1904 and late in the evening, none.
        const kit::DatePtr shared = kit::Date::make(2029, 3, 9);
        DragPicPtr last;
        // 2600 tasks. Every fourth caption has a comma, quotes, a line end and outer spaces, and
        // every sixth task has a two-line note. Every seventh task has no due date; the others
        // fall in 1899, 1943, 1987 or 2031 by i % 4, at 23:59:59. Every third task gets a finish
        // date.
        for (int i = 0; i < 2600; ++i) {
            last = add(top(), i % 4 == 0 ? QStringLiteral(" t%1, \"q\"\nx ").arg(i) : QStringLiteral("t%1").arg(i),
                fields(i % 103 - 1));
            if (i % 6 == 0) last->Notes = QStringLiteral("a \"note\"\r\nline two");
            last->dateD = i % 7 == 0 ? nullptr
                                     : kit::Date::make(1899 + 44 * (i % 4), 1 + i % 12, 1 + i % 28, 23, 59, 59);
            last->dateS = i % 5 == 0 ? shared : kit::Date::make(2000 + i % 2, 2, 28 + i % 2);
            if (i % 3 == 0) last->dateF = kit::Date::make(2028, 12, 28);
        }
        // The last task's start, 1899-12-31 at 23:59:59, is the before1904 cell checked on the
        // file's last row.
        last->dateS = kit::Date::make(1899, 12, 31, 23, 59, 59);
        canvas->FillReportS();
        // Changed after FillReportS, so the file must take the date from the node itself. It is
        // the first task's row, line index 2 after the header and the project.
        top()->at(1)->dateF = kit::Date::make(2031, 7, 4);

        kit::seams().fileDialog = [this](const kit::FileDialogRequest&) { return dir.filePath("dates"); };
        canvas->GenRData();
        QFile written(dir.filePath("dates.csv"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();

        // The reference: each report row's node dates are turned into text with dateFieldText in
        // the system's pattern. ProjectDataBytes of the rows and those texts must equal the
        // written bytes exactly.
        const QString pattern = Module1::GetDateFormat();
        const auto text = [&pattern](const NodeDate& d) { return d ? dialogs::dateFieldText(*d, pattern) : QString(); };
        std::vector<RowDates> dates;
        for (const std::weak_ptr<DragPic>& row : canvas->RepLineNode) {
            const DragPicPtr node = row.lock();
            dates.push_back({ text(node->dateD), text(node->dateS), text(node->dateF) });
        }
        // The project plus 2600 tasks.
        ASSERT_EQ(dates.size(), 2601U);
        EXPECT_EQ(bytes, ProjectDataBytes(canvas->RepLine, dates));
        const QList<QByteArray> lines = bytes.split('\n');
        // Task t0 has a note (0 % 6 == 0), so its changed finish cell is directly followed by the
        // note cell.
        EXPECT_TRUE(lines.at(2).contains(QByteArray(",") + k.changed + ",\"a \"\"note")) << lines.at(2).toStdString();
        EXPECT_TRUE(lines.at(2601).contains(QByteArray(",") + k.before1904 + ",")) << lines.at(2601).toStdString();
    }
}

TEST_F(ProjectDataRoundTrip, RefusedFilesLeaveTheProjectAsItWas)
{
    project()->Text = QStringLiteral("Mine");
    add(top(), QStringLiteral("keep me"), fields(10));
    // A file name is set so the check below shows that a refused open keeps it.
    canvas->PFileName = QStringLiteral("mine.qmx");
    const QStringList before = shape(top());

    // A status report exported as CSV, empty, binary and very large files, a folder, a missing file.
    QFile report(dir.filePath("Report.csv"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("Project Name: Mine\nDue Date:      --    \nStart Date:      --    \n");
    report.close();
    QFile empty(dir.filePath("empty.csv"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile binary(dir.filePath("binary.csv"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // 1 MiB of random bytes from a fixed seed, so every run reads the same noise.
    QByteArray noise(1 << 20, '\0');
    QRandomGenerator gen(7);
    for (char& c : noise)
        c = static_cast<char>(gen.bounded(256));
    binary.write(noise);
    binary.close();
    QFile big(dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray row = "\"0\",\"not a project row\",\"\",\"\",\"0.5\",\"\",\"\"\n";
    // About 1 MiB of rows with no project row, written 50 times: over 50 MB in all.
    const QByteArray chunk = row.repeated((1 << 20) / row.size());
    for (int i = 0; i < 50; ++i)
        big.write(chunk);
    big.close();
    ASSERT_GE(big.size(), 50 * 1000 * 1000);
    QDir(dir.path()).mkdir("folder.csv");

    struct Case {
        const char* file;
        int message; // -1: the locked-file box
    };
    // The report, the empty, the binary and the big file each bring up a message box with the code
    // given. Only the report sets readerrnum to 1, and the empty, binary and big files show the
    // title "Read Error". A folder and a missing file get an alert with the system's reason
    // instead of a box.
    const Case cases[] = { { "Report.csv", 37 }, { "empty.csv", 12 }, { "binary.csv", 12 }, { "big.csv", 12 },
        { "folder.csv", -1 }, { "missing.csv", -1 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        QString alerted;
        kit::seams().alert = [&alerted](const QString& text) { alerted = text; };
        canvas->OpenXProjectFile(dir.filePath(k.file));
        EXPECT_EQ(shape(top()), before);
        EXPECT_EQ(canvas->PFileName, QStringLiteral("mine.qmx"));
        EXPECT_FALSE(canvas->paintskip);
        if (k.message < 0) {
            // Neither is held by another program: the system says what is wrong.
            const int error = QLatin1String(k.file) == QLatin1String("folder.csv") ? EISDIR : ENOENT;
            EXPECT_EQ(alerted,
                "The file \"" + QString::fromLatin1(k.file)
                    + "\" could not be read: " + QString::fromLocal8Bit(std::strerror(error)) + ".");
        } else {
            MsgWin* box = MsgWin::existing();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->CurrentCode, k.message);
            EXPECT_EQ(canvas->readerrnum, k.message == 37 ? 1 : 0);
            if (k.message == 12) {
                EXPECT_EQ(box->Title(), QStringLiteral("Read Error"));
            }
            // The box is closed and events processed, so the next case finds only its own box
            // through MsgWin::existing.
            box->Close();
            qmtest::processEvents();
        }
    }
}

// What the data file carries of each node, in outline order: the project first (level -1), then
// every task with its level; a sub-level's centre is its owner's twin and carries nothing more.
QStringList carried(const LevelPtr& top)
{
    QStringList out;
    const auto day
        = [](const NodeDate& d) { return d ? d->toQDate().toString(Qt::ISODate) : QStringLiteral("-"); };
    // One line per node: level, caption, notes, percent, done or open, and the three dates as ISO
    // text or "-", joined with '|'.
    const auto add = [&](const DragPic& n, int level) {
        out << QStringList { QString::number(level), n.Text, n.Notes, QString::number(n.PDone),
            n.Done ? QStringLiteral("done") : QStringLiteral("open"), day(n.dateD), day(n.dateS),
            day(n.dateF) }
                   .join(QLatin1Char('|'));
    };
    // An explicit stack of frames walks the tree without recursion. Each frame holds its level,
    // the next index to visit and its depth.
    struct Frame {
        LevelPtr level;
        size_t next;
        int depth;
    };
    std::vector<Frame> open { { top, 0, 0 } };
    while (!open.empty()) {
        // f is not used after the push_back below, which can move the stack's elements.
        Frame& f = open.back();
        if (f.next >= f.level->size()) {
            open.pop_back();
            continue;
        }
        const size_t i = f.next++;
        const DragPicPtr n = f.level->at(i);
        if (n->isLink) continue;
        // Index 0 is the project at depth 0, recorded as level -1. In a sub-level it is the
        // owner's twin and adds nothing.
        if (i == 0) {
            if (f.depth == 0) add(*n, -1);
            continue;
        }
        add(*n, f.depth);
        if (n->hasSubLevel()) open.push_back({ n->mPics, 0, f.depth + 1 });
    }
    return out;
}

// Every field the data file carries comes back as it was: the examples, and a tree with tabs, line
// ends, quotes, text beyond Latin, 0 and 100 %, dates before 2000 and after 2099 and nine levels,
// under a month-first and a day-first system.
TEST_F(ProjectDataRoundTrip, EveryFieldComesBack)
{
    // Returns a closure that loads an example project from the sources into an emptied canvas; a
    // read error stops the case.
    const auto example = [this](const char* name) {
        return [this, name] {
            canvas->readerr = false;
            canvas->mPics = newLevel();
            canvas->TaskList.clear();
            canvas->OpenProjectFile(qmtest::sourcePath("resources/Examples") + "/" + QLatin1String(name));
            ASSERT_FALSE(canvas->readerr) << name;
        };
    };
    const auto built = [this] {
        project()->Text = QStringLiteral("Road, \"east\"\t/ west");
        project()->Notes = QStringLiteral("Project notes\nover two lines");
        project()->dateD = kit::Date::make(2101, 3, 4);
        const DragPicPtr a = add(top(), QStringLiteral("Plan\tphase \"1\", then 2"), fields(0));
        a->dateD = kit::Date::make(1999, 12, 31);
        a->dateS = kit::Date::make(1899, 1, 2);
        a->dateF = kit::Date::make(2100, 1, 2);
        // The note holds LF, CR LF, a lone CR and a trailing line end, all of which must come back
        // unchanged.
        a->Notes = QStringLiteral("line one\nline \"two\", and\tthree\r\nfour\rfive\n");
        const DragPicPtr b = add(top(),
            QStringLiteral(
                "Gr\u00FC\u00DFe, \u6771\u4EAC \u2014 \u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \U0001F680"),
            fields(100));
        b->Done = true;
        b->Notes = QStringLiteral("\u05E9\u05DC\u05D5\u05DD\t\u0645\u0631\u062D\u0628\u0627");
        // A note that is only a line end must not come back empty.
        add(top(), QStringLiteral("Line one\nLine two"), fields(45))->Notes = QStringLiteral("\n");
        // Nine levels below the project, each task the only one of its level.
        DragPicPtr owner = add(top(), QStringLiteral("Level 0"), fields(10));
        for (int level = 1; level < 9; ++level) {
            // Each level's due year rises by 20, reaching 2160 at level 8, beyond 2099.
            owner = add(sub(owner), QStringLiteral("Level %1").arg(level), fields(10 * level));
            owner->dateD = kit::Date::make(2000 + 20 * level, 2, 28);
        }
        add(top(), QStringLiteral("after the chain"), fields(7));
    };
    const struct {
        const char* what;
        const char* locale;
        std::function<void()> make;
    } cases[] = {
        { "Garden", "en_US", example("Garden.qmx") },
        { "Product Launch", "en_US", example("Product Launch.qmx") },
        { "a tree of awkward texts", "en_US", built },
        { "a tree of awkward texts, day first", "de_DE", built },
    };
    bool first = true;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case but the first starts from a fresh canvas.
        if (!first) SetUp(); // a fresh canvas
        first = false;
        const QLocale l { QString::fromLatin1(k.locale) };
        kit::seams().shortDate = [l](const QDate& d) { return l.toString(d, QLocale::ShortFormat); };
        k.make();
        const QStringList before = carried(top());
        ASSERT_GT(before.size(), 3);

        // The name already ends in ".csv", so the returned path is the written file.
        const QString file = exportTo(QStringLiteral("round trip.csv"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The header plus one line per row. Line ends inside captions and notes must therefore be
        // written as something other than '\n'.
        EXPECT_EQ(written.readAll().count('\n'), before.size() + 1) << "one line per row";
        written.close();
        QString alerted;
        kit::seams().alert = [&alerted](const QString& text) { alerted = text; };
        canvas->OpenXProjectFile(file);
        EXPECT_FALSE(canvas->readerr);
        EXPECT_EQ(alerted, QString()) << "every date was read";
        EXPECT_EQ(carried(top()), before);
    }
}

// Dates the reader could not read are left empty and the user hears how many, and where.
TEST_F(ProjectDataRoundTrip, UnreadDatesAreToldWithTheirCountAndFirstLine)
{
    kit::seams().shortDate
        = [](const QDate& d) { return QLocale(QStringLiteral("en_US")).toString(d, QLocale::ShortFormat); };
    const QString project = R"("-1","P","","","0","")";
    const struct {
        const char* what;
        QString rows;
        size_t tasks;
        QString told;
    } cases[] = {
        { "every date read", R"("0","A","12/31/2024","2024-01-02","0","","")", 1, QString() },
        { "one in another system's order, after blank lines",
            "\n\n"
            R"("0","A","31.12.2024","","0","","")",
            1,
            "1 date in \"dates.csv\" could not be read and was left empty: it is on line 5.\n"
            "Dates are read as mm/dd/yyyy or as yyyy-mm-dd." },
        { "three, the first on line 3",
            R"("0","A","","","0","13/13/13","")"
            "\n"
            R"("0","B","soon","later","0","","")",
            2,
            "3 dates in \"dates.csv\" could not be read and were left empty; the first is on line 3.\n"
            "Dates are read as mm/dd/yyyy or as yyyy-mm-dd." },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString path = dir.filePath(QStringLiteral("dates.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((kHeader + "\n" + project + "\n" + k.rows + "\n").toUtf8());
        f.close();
        QStringList alerts;
        kit::seams().alert = [&alerts](const QString& text) { alerts << text; };
        canvas->OpenXProjectFile(path);
        EXPECT_FALSE(canvas->readerr);
        EXPECT_EQ(top()->size(), k.tasks + 1);
        // At most one alert per open, naming the count and the first line, and none when every
        // date was read.
        EXPECT_EQ(alerts, k.told.isEmpty() ? QStringList() : QStringList { k.told });
    }
}

} // namespace
