// The project navigator as a person uses it: opened from the Open menu over a folder of project
// files, sorted by its headings, a project opened by a double click, and its row brought up to date
// by a save. The day is fixed at 2024-03-13.
#include "views/ProjNav.h"
#include "app/AppFixture.h"
#include "commands/PendingWindows.h"
#include "messages/MsgWin.h"
#include "projectfile/rules/ProjectIO.h"
#include "report/Report.h"
#include "support/CanvasSupport.h"
#include "support/rules/ProjectTrees.h"
#include "views/GmapWin.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

constexpr double kDay = 86400;
const double kToday = pftest::day(2024, 3, 13);

// How a project node's own dates judge it on the fixed day.
enum class Kind { Red, Yellow, Blue, Grey, Green };

// A project of one node, judged `kind` by its own dates, with its percent.
LevelPtr project(const QString& caption, Kind kind, int percent = 0)
{
    LevelPtr top = newLevel();
    DragPicPtr p
        = qmtest::node(caption, { .word = QStringLiteral("deepblue"), .code = 0, .x = 400, .y = 300 });
    p->PDone = percent;
    switch (kind) {
    case Kind::Red:
        p->dateD.setSeconds(kToday - 3 * kDay);
        break;
    case Kind::Yellow:
        p->dateD.setSeconds(kToday + 3600);
        break;
    case Kind::Blue:
        p->dateS.setSeconds(kToday - kDay);
        p->PDone = std::max(percent, 1);
        break;
    case Kind::Grey:
        break;
    case Kind::Green:
        p->Done = true;
        p->status = QStringLiteral("green");
        break;
    }
    top->push_back(p);
    return top;
}

class ProjNavTest : public AppTest {
protected:
    QTemporaryDir dir;
    Window1* main = nullptr;
    QStringList alerts;

    void SetUp() override
    {
        AppTest::SetUp();
        commands::resetPendingWindows();
        ASSERT_TRUE(dir.isValid());
        main = &mainWindow();
        kit::seams().alert = [this](const QString& text) { alerts << text; };
    }

    QString folder() const { return dir.path(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    void write(const QString& name, const LevelPtr& top) const
    {
        ASSERT_TRUE(pftest::writeBytes(path(name), projectfile::writeProject(*top, 865, 545)));
    }

    // Chooses "Proj Nav" in the Open button's menu; the navigator opens and comes to the front.
    ProjNav& openNavigator() const
    {
        qmtest::chooseFromMenus(QStringLiteral("Proj Nav"));
        QTest::mouseMove(main->Button2, QPoint(10, 10));
        QTest::mouseClick(main->Button2, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
        ProjNav* nav = ProjNav::existing();
        EXPECT_NE(nav, nullptr);
        return *nav;
    }

    // The rows as "caption|code|percent".
    static QStringList rows(const ProjNav& nav)
    {
        QStringList out;
        for (int r = 0; r < nav.RowCount(); ++r)
            out << nav.RowName(r) + "|" + QString::number(nav.RowCode(r)) + "|" + nav.RowPercent(r);
        return out;
    }

    static void clickHeading(ProjNav& nav, int column)
    {
        QHeaderView* heads = nav.LBPN->header();
        QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
            QPoint(heads->sectionViewportPosition(column) + heads->sectionSize(column) / 2,
                heads->height() / 2));
    }

    // A person's double click: a click, then a second press that the system reports as a double
    // click, and its release.
    static void doubleClickAt(ProjNav& nav, QPoint p)
    {
        QWidget* list = nav.LBPN->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, p);
        QTest::mousePress(list, Qt::LeftButton, {}, p);
        QTest::mouseDClick(list, Qt::LeftButton, {}, p);
        QTest::mouseRelease(list, Qt::LeftButton, {}, p);
        qmtest::processEvents();
    }
    static void doubleClickRow(ProjNav& nav, int row)
    {
        doubleClickAt(nav, nav.LBPN->visualItemRect(nav.LBPN->topLevelItem(row)).center());
    }
};

} // namespace

TEST_F(ProjNavTest, ListsTheFolderFromTheOpenMenu)
{
    write(QStringLiteral("b.QMX"), project(QStringLiteral("Beta"), Kind::Blue, 75));
    write(QStringLiteral("a.qmx"), project(QStringLiteral("Alpha"), Kind::Red));
    ASSERT_TRUE(pftest::writeBytes(path(QStringLiteral("notes.txt")), "qmxv1.7"));
    ASSERT_TRUE(pftest::writeBytes(path(QStringLiteral("c.qmx")), "not a project"));
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("dir.qmx")));
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("sub")));
    write(QStringLiteral("sub/d.qmx"), project(QStringLiteral("Deeper"), Kind::Green));
    // A pipe would block a reader for ever; a link to nothing has nothing to read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("f.qmx"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone.qmx")), path(QStringLiteral("link.qmx"))));
    App::instance().Mfolder = folder();
    // The project shown and its selection are not the navigator's to touch.
    const DragPicPtr selected = main->Pad1->mSavedPics->front();
    main->Pad1->Highlit = selected;

    ProjNav& nav = openNavigator();

    EXPECT_EQ(
        rows(nav), QStringList({ "Alpha|1|0 %", "Beta|3|75 %", "|4|0 %", "|4|0 %", "|4|0 %", "|4|0 %" }));
    EXPECT_EQ(QFileInfo(nav.RowFile(0)).fileName(), QStringLiteral("a.qmx"));
    EXPECT_EQ(nav.EF1->text(), QFileInfo(folder()).absoluteFilePath());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(App::instance().ProjNavOpen);
    EXPECT_TRUE(nav.ProgressBar1->isHidden());
    EXPECT_TRUE(nav.StaticText3->isHidden());
    EXPECT_EQ(main->Pad1->Highlit, selected);
    EXPECT_EQ(main->Pad1->mSavedPics->front(), selected);
    // The selected row keeps its status bar.
    nav.LBPN->setCurrentItem(nav.LBPN->topLevelItem(1));
    const QImage shown = qmtest::grab(&nav);
    const QRect bar = nav.LBPN->visualItemRect(nav.LBPN->topLevelItem(1));
    const QPoint inBar = nav.LBPN->viewport()->mapTo(
        &nav, QPoint(nav.LBPN->header()->sectionViewportPosition(1) + 37, bar.top() + 8));
    EXPECT_EQ(shown.pixelColor(inBar * shown.devicePixelRatio()).name(),
        pictures::named(QStringLiteral("rcb")).composite().pixelColor(5, 6).name());

    // Coming back to the front reads nothing again.
    write(QStringLiteral("e.qmx"), project(QStringLiteral("Echo"), Kind::Grey));
    main->activateWindow();
    qmtest::processEvents();
    nav.activateWindow();
    qmtest::processEvents();
    EXPECT_EQ(nav.RowCount(), 6);
    // Closed and opened again, it lists the folder afresh.
    nav.Close();
    qmtest::processEvents();
    EXPECT_FALSE(App::instance().ProjNavOpen);
    EXPECT_EQ(openNavigator().RowCount(), 7);
}

TEST_F(ProjNavTest, MessagesOfFilesThatCannotBeRead)
{
    // Sub-level markers out of place: message 19, and the row of a file that gave no project.
    ASSERT_TRUE(pftest::writeBytes(
        path(QStringLiteral("broken.qmx")), "qmxv1.7\n800\n600\n1400\nEENXX\nRW5kT2ZQcm9qZWN0RmlsZQ==\n"));
    write(QStringLiteral("fine.qmx"), project(QStringLiteral("Fine"), Kind::Yellow, 20));
    App::instance().Mfolder = folder();

    ProjNav& nav = openNavigator();

    EXPECT_EQ(rows(nav), QStringList({ "|4|0 %", "Fine|2|20 %" }));
    MsgWin* box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), QStringLiteral("Read Error"));
    EXPECT_EQ(box->CurrentCode, 19);
}

TEST_F(ProjNavTest, WithoutAFolderAndATypedPath)
{
    ProjNav& nav = openNavigator();
    EXPECT_EQ(nav.EF1->text(), QStringLiteral("<Select Master Project Folder>"));
    EXPECT_TRUE(App::instance().ProjNavOpen);

    // A path that names nothing, or a file: nothing changes.
    for (const QString& typed : { path(QStringLiteral("nowhere")), path(QStringLiteral("x.qmx")) }) {
        write(QStringLiteral("x.qmx"), project(QStringLiteral("X"), Kind::Grey));
        nav.EF1->setText(typed);
        QTest::keyClick(nav.EF1, Qt::Key_Return);
        EXPECT_EQ(nav.EF1->text(), typed);
        EXPECT_EQ(nav.RowCount(), 0);
        EXPECT_TRUE(App::instance().Mfolder.isEmpty());
    }
    EXPECT_EQ(alerts, QStringList({ "Cannot find folder", "Cannot find folder" }));

    // The folder typed is listed and becomes the master folder; the field keeps what was typed.
    nav.EF1->setText(folder());
    QTest::keyClick(nav.EF1, Qt::Key_Enter);
    EXPECT_EQ(rows(nav), QStringList({ "X|4|0 %" }));
    EXPECT_EQ(App::instance().Mfolder, QFileInfo(folder()).absoluteFilePath());

    // The folder dialog starts there next time; a cancelled dialog changes nothing.
    kit::FileDialogRequest asked;
    kit::seams().fileDialog = [&asked](const kit::FileDialogRequest& r) {
        asked = r;
        return QString();
    };
    QTest::mouseClick(nav.PushButton1, Qt::LeftButton);
    EXPECT_EQ(asked.kind, kit::FileDialogRequest::Folder);
    EXPECT_EQ(asked.title, QStringLiteral("Multi-Project Folder"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Select folder containing Quillmere Projects"));
    EXPECT_EQ(asked.acceptLabel, QStringLiteral("Select"));
    EXPECT_EQ(asked.folder, QFileInfo(folder()).absoluteFilePath());
    EXPECT_EQ(nav.RowCount(), 1);
}

// The folder dialog hands the keyboard back to the navigator when it closes: the activation that
// follows, taken while the scan runs, leaves the folder chosen in the field.
TEST_F(ProjNavTest, TheFolderChosenShowsInTheField)
{
    write(QStringLiteral("a.qmx"), project(QStringLiteral("Alpha"), Kind::Red));
    ProjNav& nav = openNavigator();
    ASSERT_EQ(nav.EF1->text(), QStringLiteral("<Select Master Project Folder>"));
    kit::seams().fileDialog = [&](const kit::FileDialogRequest&) {
        main->activateWindow();
        nav.activateWindow();
        return folder();
    };
    QTest::mouseClick(nav.PushButton1, Qt::LeftButton);
    qmtest::processEvents();
    EXPECT_EQ(rows(nav), QStringList({ "Alpha|1|0 %" }));
    EXPECT_EQ(nav.EF1->text(), QFileInfo(folder()).absoluteFilePath());
    EXPECT_EQ(App::instance().Mfolder, QFileInfo(folder()).absoluteFilePath());
    EXPECT_TRUE(nav.isActiveWindow());
}

// The grid: along the rows' top and left edges, and on below the last row to the list's bottom as
// if empty rows went on, in an empty list too.
TEST_F(ProjNavTest, TheGridRunsBelowTheLastRow)
{
    const QColor grid(200, 200, 200);
    for (int listed : { 2, 0 }) {
        SCOPED_TRACE(listed);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (int i = 0; i < listed; ++i)
            write(QStringLiteral("p%1.qmx").arg(i), project(QStringLiteral("P%1").arg(i), Kind::Grey));
        App::instance().Mfolder = folder();
        ProjNav& nav = openNavigator();
        ASSERT_EQ(nav.RowCount(), listed);
        QWidget* list = nav.LBPN->viewport();
        const QImage shown = qmtest::grab(list, QString::number(listed));
        const auto at
            = [&](int x, int y) { return shown.pixelColor(QPoint(x, y) * shown.devicePixelRatio()); };
        QHeaderView* heads = nav.LBPN->header();
        const int bottom = list->height() - 2;
        const int pitch = listed > 0 ? nav.LBPN->visualItemRect(nav.LBPN->topLevelItem(0)).height() : 0;
        if (listed > 0) {
            EXPECT_EQ(at(100, 0), grid) << "the first row's top edge";
            const int below = nav.LBPN->visualItemRect(nav.LBPN->topLevelItem(listed - 1)).bottom() + 1;
            EXPECT_EQ(at(100, below), grid) << "the top edge of the first empty row";
            EXPECT_EQ(at(100, below + pitch), grid) << "and of the next";
            EXPECT_NE(at(100, below + pitch / 2), grid) << "no line inside a row";
        } else {
            EXPECT_EQ(at(100, 0), grid);
        }
        for (int column : { 1, 2 })
            EXPECT_EQ(at(heads->sectionViewportPosition(column), bottom), grid) << "column " << column;
        nav.Close();
        qmtest::processEvents();
    }
}

TEST_F(ProjNavTest, HeadingsSortByCodeAndPercent)
{
    // In folder order the codes and percents are mixed; two rows share each key.
    const std::tuple<const char*, Kind, int> projects[]
        = { { "a.qmx", Kind::Green, 100 }, { "b.qmx", Kind::Grey, 20 }, { "c.qmx", Kind::Red, 5 },
              { "d.qmx", Kind::Blue, 20 }, { "e.qmx", Kind::Yellow, 100 }, { "f.qmx", Kind::Red, 9 } };
    for (const auto& [name, kind, pct] : projects)
        write(QString::fromLatin1(name), project(QString::fromLatin1(name).left(1), kind, pct));
    App::instance().Mfolder = folder();
    ProjNav& nav = openNavigator();

    clickHeading(nav, 1);
    // Red, yellow, blue, grey, green; rows of one code keep their order.
    EXPECT_EQ(
        rows(nav), QStringList({ "c|1|5 %", "f|1|9 %", "e|2|100 %", "d|3|20 %", "b|4|20 %", "a|5|100 %" }));
    clickHeading(nav, 1);
    EXPECT_EQ(rows(nav).first(), QStringLiteral("a|5|100 %"));
    // Percents as numbers: 9 before 20 before 100; equal percents keep the order by status just
    // shown (green, grey, blue, yellow, red).
    clickHeading(nav, 2);
    EXPECT_EQ(
        rows(nav), QStringList({ "c|1|5 %", "f|1|9 %", "b|4|20 %", "d|3|20 %", "a|5|100 %", "e|2|100 %" }));
}

TEST_F(ProjNavTest, DoubleClickOpensTheProjectAndClosesTheReportAndMap)
{
    write(QStringLiteral("a.qmx"), project(QStringLiteral("Alpha"), Kind::Red));
    write(QStringLiteral("b.qmx"), project(QStringLiteral("Beta"), Kind::Grey));
    App::instance().Mfolder = folder();
    ProjNav& nav = openNavigator();
    main->KDreport();
    main->GmapButton_MouseUp(0, 0);
    qmtest::processEvents();
    ASSERT_NE(Report::existing(), nullptr);
    ASSERT_NE(GmapWin::existing(), nullptr);

    // Below the last row nothing happens.
    doubleClickAt(nav, QPoint(100, nav.LBPN->viewport()->height() - 5));
    EXPECT_NE(Report::existing(), nullptr);

    doubleClickRow(nav, 1);
    EXPECT_EQ(Report::existing(), nullptr);
    EXPECT_EQ(GmapWin::existing(), nullptr);
    EXPECT_FALSE(main->ReportOpen);
    EXPECT_FALSE(main->GmapWinOpen);
    EXPECT_EQ(main->Pad1->mSavedPics->front()->Text, QStringLiteral("Beta"));
    EXPECT_EQ(main->Pad1->PFileName, QStringLiteral("b.qmx"));
    EXPECT_FALSE(main->Pad1->projmod);
    EXPECT_EQ(main->Pad1->mPics, main->Pad1->mSavedPics);
    EXPECT_EQ(ProjNav::existing(), &nav);

    // A file deleted since the scan: nothing happens and nothing is said.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("a.qmx"))));
    doubleClickRow(nav, 0);
    EXPECT_EQ(main->Pad1->PFileName, QStringLiteral("b.qmx"));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ProjNavTest, DamagedFileOpenedByDoubleClickGivesMessage12)
{
    // A project node followed by a record cut short: listed, but the open path refuses it.
    QByteArray bytes = projectfile::writeProject(*project(QStringLiteral("Cut"), Kind::Grey), 865, 545);
    bytes.chop(bytes.size() - bytes.lastIndexOf("eeEnNn") - 7);
    bytes += "1\n0\n";
    ASSERT_TRUE(pftest::writeBytes(path(QStringLiteral("cut.qmx")), bytes));
    App::instance().Mfolder = folder();
    ProjNav& nav = openNavigator();
    ASSERT_EQ(nav.RowName(0), QStringLiteral("Cut"));

    doubleClickRow(nav, 0);
    MsgWin* box = MsgWin::existing();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), QStringLiteral("Read Error"));
    EXPECT_EQ(box->CurrentCode, 12);
    EXPECT_TRUE(main->Pad1->PFileName.isEmpty());
}

TEST_F(ProjNavTest, SaveRefreshesTheSavedFilesRowsOnly)
{
    write(QStringLiteral("Plan.qmx"), project(QStringLiteral("Plan"), Kind::Grey));
    write(QStringLiteral("plan.qmx"), project(QStringLiteral("Other plan"), Kind::Grey));
    // The same file under a second name is the same project.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Plan.qmx")), path(QStringLiteral("same.qmx"))));
    App::instance().Mfolder = folder();
    ProjNav& nav = openNavigator();
    // The rows by file name, whatever order names equal but for letter case come in.
    const auto row = [&nav](const char* name) {
        for (int r = 0; r < nav.RowCount(); ++r) {
            if (QFileInfo(nav.RowFile(r)).fileName() == QLatin1String(name))
                return nav.RowName(r) + "|" + QString::number(nav.RowCode(r)) + "|" + nav.RowPercent(r);
        }
        return QString();
    };
    const auto all = [&row] { return QStringList({ row("Plan.qmx"), row("plan.qmx"), row("same.qmx") }); };
    ASSERT_EQ(all(), QStringList({ "Plan|4|0 %", "Other plan|4|0 %", "Plan|4|0 %" }));
    int planRow = 0;
    while (QFileInfo(nav.RowFile(planRow)).fileName() != QStringLiteral("Plan.qmx"))
        ++planRow;
    doubleClickRow(nav, planRow);
    ASSERT_EQ(main->Pad1->PFileName, QStringLiteral("Plan.qmx"));

    DragPic& p = *main->Pad1->mSavedPics->front();
    p.PDone = 40;
    p.status = QStringLiteral("Blue");
    nav.EF1->setText(QStringLiteral("typed"));
    main->Pad1->SaveProject(1);
    ASSERT_FALSE(main->Pad1->SaveErr);

    EXPECT_EQ(all(), QStringList({ "Plan|3|40 %", "Other plan|4|0 %", "Plan|3|40 %" }));
    EXPECT_EQ(nav.EF1->text(), QFileInfo(folder()).absoluteFilePath());

    // Saved elsewhere: no row changes.
    p.PDone = 90;
    main->Pad1->PFilenameLong = path(QStringLiteral("sub.qmx"));
    main->Pad1->SaveProject(1);
    EXPECT_EQ(row("Plan.qmx"), QStringLiteral("Plan|3|40 %"));

    // With the navigator closed a save touches nothing of it.
    nav.Close();
    qmtest::processEvents();
    main->Pad1->SaveProject(1);
    EXPECT_EQ(ProjNav::existing(), nullptr);
}

TEST_F(ProjNavTest, ClosingDuringAScanStopsIt)
{
    const QByteArray bytes = projectfile::writeProject(*project(QStringLiteral("P"), Kind::Grey), 865, 545);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(
            pftest::writeBytes(path(QStringLiteral("p%1.qmx").arg(i, 3, 10, QLatin1Char('0'))), bytes));
    // The last file would raise message 19 if the scan reached it.
    ASSERT_TRUE(pftest::writeBytes(path(QStringLiteral("p499.qmx")), "qmxv1.7\n800\n600\n1400\nEENXX\n"));
    ProjNav& nav = openNavigator();
    QPointer<ProjNav> held(&nav);
    nav.EF1->setText(folder());
    // The window is closed while the scan is under way: the close waits in the queue until the
    // scan lets the system's events through after its first file.
    QCoreApplication::postEvent(&nav, new QCloseEvent);
    QTest::keyClick(nav.EF1, Qt::Key_Return);

    ASSERT_FALSE(held.isNull());
    EXPECT_TRUE(held->isClosed());
    EXPECT_EQ(MsgWin::existing(), nullptr) << "the scan went on after the close";
    EXPECT_EQ(ProjNav::existing(), nullptr);
    EXPECT_FALSE(App::instance().ProjNavOpen);
    qmtest::processEvents();
    EXPECT_TRUE(held.isNull());
    // A save afterwards finds no navigator.
    main->Pad1->ProjNavRefresh(path(QStringLiteral("p000.qmx")));
}
