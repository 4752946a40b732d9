// The project data file read back: the tree it gives, the files it refuses, and whole round trips
// through the canvas's export and import.
#include "export/ProjectData.h"
#include "export/ReportFormats.h"
#include "messages/MsgWin.h"
#include "status/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using namespace exportfile;
using statustest::fields;

const QString kHeader = kProjectDataHeader;

// The tree as captions in outline order, each with its depth ("Plan/1" is one level down).
QStringList shape(const LevelPtr& level, int depth = 0)
{
    QStringList out;
    for (size_t i = 0; i < level->size(); ++i) {
        const DragPicPtr& n = level->at(i);
        if (depth > 0 && i == 0) continue; // a sub-level's centre is its owner's twin
        out << n->Text + "/" + QString::number(depth);
        if (n->hasSubLevel()) out << shape(n->mPics, depth + 1);
    }
    return out;
}

TEST(ProjectDataRead, BuildsTheTreeWithTwinsAndValues)
{
    const ProjectDataRead r
        = ReadProjectData(kHeader + "\n" + R"("-1","Garden","06/30/09","05/01/09","1.000","")" + "\n"
            + R"("0","Beds","06/30/2009","","0.450","","Dig twice")" + "\n"
            + R"("1","Order soil","","05/01/09","0.290","05/09/09","")" + "\n"
            + R"("0","Tools","","","1.500","","")" + "\n");
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(shape(r.top), (QStringList { "Garden/0", "Beds/0", "Order soil/1", "Tools/0" }));
    const DragPicPtr project = r.top->at(0);
    EXPECT_EQ(project->cangle, -1);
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
    const DragPicPtr twin = beds->mPics->at(0);
    EXPECT_EQ(twin->Text, QStringLiteral("Beds"));
    EXPECT_EQ(twin->dateD, beds->dateD); // the same date object
    EXPECT_EQ(twin->cangle, -1);
    const DragPicPtr soil = beds->mPics->at(1);
    EXPECT_EQ(soil->PDone, 29); // rounded, not cut to 28
    EXPECT_EQ(soil->dateF->toQDate(), QDate(2009, 5, 9));
    const DragPicPtr tools = r.top->at(2);
    EXPECT_EQ(tools->PDone, 150);
    EXPECT_FALSE(tools->Done);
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
        { "a blank line is an empty task", project + "\n\n\"0\",\"A\"\n", false, 0, { "P/0", "/0", "A/0" } },
    };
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
    };
    const Case cases[] = {
        { "quoted, with a doubled quote", R"("0","a ""b"", c","05/20/09","","0.570","","x, y")", "a \"b\", c",
            "x, y", 57, QDate(2009, 5, 20) },
        { "an older writer's bare quotes", R"("0","say "hi"","","","0.580","","")", "say \"hi\"", "", 58,
            {} },
        { "a decimal comma", R"("0","A","","","0,450","","")", "A", "", 45, {} },
        { "unquoted cells, a four-digit year", "0,A,12/31/1999,,0.5,,n", "A", "n", 50, QDate(1999, 12, 31) },
        { "a date that is none", R"("0","A","xx/yy/zz","","","","")", "A", "", 0, {} },
        { "a day that does not exist", R"("0","A","02/30/09","","","","")", "A", "", 0, {} },
        { "a number too large", R"("0","A","","","1e300","","")", "A", "", 100000000, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ProjectDataRead r = ReadProjectData(R"("-1","P","","","0","")" + QStringLiteral("\n") + k.line);
        ASSERT_FALSE(r.refused);
        const DragPicPtr n = r.top->at(1);
        EXPECT_EQ(n->Text, k.caption);
        EXPECT_EQ(n->Notes, k.note);
        EXPECT_EQ(n->PDone, k.pdone);
        EXPECT_EQ(n->dateD ? n->dateD->toQDate() : QDate(), k.due);
    }
}

// Export and import through the canvas, as the commands run them.
class ProjectDataRoundTrip : public statustest::StatusTest {
protected:
    QTemporaryDir dir;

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
        if (QLatin1String(locale) != QLatin1String("en_US")) SetUp(); // a fresh canvas
        const QLocale l { QString::fromLatin1(locale) };
        kit::seams().shortDate = [l](const QDate& d) { return l.toString(d, QLocale::ShortFormat); };
        project()->Text = QStringLiteral("Road, \"east\" / west");
        const DragPicPtr a = add(top(), QStringLiteral("  Plan, phase 1 "), fields(29));
        a->dateD = kit::Date::make(1999, 12, 31);
        a->dateS = kit::Date::make(2100, 1, 2);
        a->Notes = QStringLiteral("line one\nline \"two\", and\tthree");
        const LevelPtr aLevel = sub(a);
        const DragPicPtr a1 = add(aLevel, QStringLiteral("57 days"), fields(57));
        const LevelPtr a1Level = sub(a1);
        add(a1Level, QStringLiteral("deep"), fields(100, 3));
        add(top(), QStringLiteral("last"), fields(58));

        const QString file = exportTo(QStringLiteral("road"));
        EXPECT_FALSE(QFile::exists(file)); // written with its extension at once
        QFile written(file + ".csv");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.contains("\"0.290\"")) << "a full stop in every locale";

        canvas->OpenXProjectFile(file + ".csv");
        EXPECT_FALSE(canvas->readerr);
        EXPECT_EQ(shape(top()),
            (QStringList { "Road, \"east\" / west/0", "Plan, phase 1/0", "57 days/1", "deep/2", "last/0" }));
        const DragPicPtr b = top()->at(1);
        EXPECT_EQ(b->PDone, 29);
        EXPECT_EQ(b->dateD->toQDate(), QDate(1999, 12, 31));
        EXPECT_EQ(b->dateS->toQDate(), QDate(2100, 1, 2));
        EXPECT_EQ(b->Notes, QStringLiteral("line one line \"two\", and\tthree"));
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

TEST_F(ProjectDataRoundTrip, RefusedFilesLeaveTheProjectAsItWas)
{
    project()->Text = QStringLiteral("Mine");
    add(top(), QStringLiteral("keep me"), fields(10));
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
    QByteArray noise(1 << 20, '\0');
    QRandomGenerator gen(7);
    for (char& c : noise)
        c = static_cast<char>(gen.bounded(256));
    binary.write(noise);
    binary.close();
    QFile big(dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray row = "\"0\",\"not a project row\",\"\",\"\",\"0.5\",\"\",\"\"\n";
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
            EXPECT_EQ(alerted,
                QString::fromLatin1(k.file)
                    + " seems to be locked by other application.\nPlease release the file or choose a "
                      "different "
                      "file name.");
        } else {
            MsgWin* box = MsgWin::existing();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->CurrentCode, k.message);
            EXPECT_EQ(canvas->readerrnum, k.message == 37 ? 1 : 0);
            if (k.message == 12) {
                EXPECT_EQ(box->Title(), QStringLiteral("Read Error"));
            }
            box->Close();
            qmtest::processEvents();
        }
    }
}

} // namespace
