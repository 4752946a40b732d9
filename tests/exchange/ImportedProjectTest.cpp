// What the imports leave on the screen and around the project: every view (map, tree, Gantt) shows
// the figures of the tree as rolled up, the recipients stay with a project no import replaced, and
// a map handed to a desktop where no program opens maps is said to be so.
#include "ExchangeFixture.h"

#include "exchange/Exchange.h"
#include "kit/ListBox.h"
#include "support/rules/FtpServer.h"
#include "support/rules/ProjectTrees.h"
#include "support/rules/TestPaths.h"
#include "support/rules/Trees.h"
#include "tasklists/TreeRows.h"
#include "util/rules/Module1.h"

using namespace tasklists;

namespace {

// A map as Freeplane saves it: "Tiles" carries a done mark but neither of its tasks does; the one
// task of "Plumbing" is done, its goal carries no mark.
const QByteArray kHouseMap = R"(<map version="freeplane 1.7.0">
<!--To view this file, download free mind mapping software Freeplane from http://freeplane.sourceforge.net -->
<node TEXT="House" FOLDED="false" ID="ID_1" CREATED="1709287200000" MODIFIED="1709287200000">
<hook NAME="MapStyle"><properties fit_to_viewport="false"/></hook>
<node TEXT="Tiles" POSITION="right" ID="ID_2" CREATED="1709287200000" MODIFIED="1709287200000">
<icon BUILTIN="button_ok"/>
<node TEXT="Buy tiles" ID="ID_3" CREATED="1709287200000" MODIFIED="1709287200000"/>
<node TEXT="Lay tiles" ID="ID_4" CREATED="1709287200000" MODIFIED="1709287200000"/>
</node>
<node TEXT="Plumbing" POSITION="left" ID="ID_5" CREATED="1709287200000" MODIFIED="1709287200000">
<node TEXT="Pipes" ID="ID_6" CREATED="1709287200000" MODIFIED="1709287200000">
<icon BUILTIN="button_ok"/>
</node>
</node>
</node>
</map>
)";

// A project node and its top-level tasks.
LevelPtr project(const QString& caption, const std::vector<DragPicPtr>& tasks)
{
    LevelPtr top = newLevel();
    top->push_back(qmtest::node(caption, { .word = status::kWordDeepBlue, .code = 0, .angle = -1 }));
    top->insert(top->end(), tasks.begin(), tasks.end());
    return top;
}

class ImportedProjectTest : public ExchangeTest {
protected:
    Window1& win() { return Window1::instance(); }
    DragCanvas& pad() { return *win().Pad1; }

    // The view switch's button for the view: 0 map, 1 tree, 2 Gantt.
    void showView(int mode)
    {
        kit::Canvas* button = mode == 0 ? win().Mode1 : mode == 1 ? win().Mode2 : win().Mode3;
        mainWindow();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(13, 13));
        qmtest::processEvents();
        ASSERT_EQ(win().viewmode, mode);
    }

    // An item of the Software Integration menu; a file dialog, if one opens, answers `file`.
    void integrate(const QString& item, const QString& file = QString())
    {
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        win().ContextualMenu7_Action(item);
        qmtest::processEvents();
    }

    // The cells of a column of the list shown, row by row.
    QStringList column(int c)
    {
        kit::ListBox& list = win().viewmode == 1 ? *win().LB1 : *win().LB2;
        QStringList out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.Cell(r, c);
        return out;
    }

    static QString percent(int p) { return Module1::FormatN(p); }
    static QString day(int y, int m, int d) { return Module1::GetDateShort(*kit::Date::make(y, m, d)); }
};

} // namespace

TEST_F(ImportedProjectTest, AMapImportedIsRolledUpAndShownSoInEveryView)
{
    const QString map = dir.filePath("house.mm");
    ASSERT_TRUE(pftest::writeBytes(map, kHouseMap));
    for (int view : { 0, 1, 2 }) {
        SCOPED_TRACE(view);
        showView(view);
        // Another project's rows were listed before.
        exchange::showImportedProject(
            pad(), project("Old", { qmtest::node("A"), qmtest::node("B") }), "old.csv");
        integrate("Import from Freemind", map);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
        ASSERT_EQ(pad().mSavedPics->size(), 3u);
        const DragPic& project = *pad().mSavedPics->at(0);
        const DragPic& tiles = *pad().mSavedPics->at(1);
        const DragPic& plumbing = *pad().mSavedPics->at(2);
        // A goal is what its tasks add up to, whatever mark it carried in the map.
        EXPECT_EQ(tiles.PDone, 0);
        EXPECT_FALSE(tiles.Done);
        EXPECT_EQ(tiles.statuscode, 4);
        EXPECT_EQ(plumbing.PDone, 100);
        EXPECT_TRUE(plumbing.Done);
        EXPECT_EQ(plumbing.statuscode, 5);
        EXPECT_EQ(project.PDone, 50);
        EXPECT_EQ(tiles.mPics->front()->PDone, 0); // the twin of the goal agrees
        if (view == 0) {
            EXPECT_EQ(pad().mPics, pad().mSavedPics);
        } else if (view == 1) {
            EXPECT_EQ(column(CaptionColumn), QStringList({ "Tiles", "Plumbing" }));
            EXPECT_EQ(column(StatusColumn), QStringList({ percent(0), percent(100) }));
            EXPECT_FALSE(win().LB1->CellCheck(0, DoneColumn));
            EXPECT_TRUE(win().LB1->CellCheck(1, DoneColumn));
        } else {
            EXPECT_EQ(column(GanttCaptionColumn), QStringList({ "Tiles", "Plumbing" }));
            EXPECT_EQ(rowNode(*win().LB2, 1).get(), &plumbing);
        }
    }
}

TEST_F(ImportedProjectTest, EachCentreShowsTheCardOfItsRolledUpState)
{
    // The emblem above the caption: a ring on the open card, a check on the done one.
    const auto showsCard = [](const DragPic& centre, bool done) {
        const QImage& want = pictures::named(done ? "deepblueOK" : "deepblue").image();
        if (centre.image.isNull()) return false;
        for (int y = 17; y <= 39; ++y) {
            for (int x = 44; x <= 66; ++x) {
                if (centre.image.image().pixel(x, y) != want.pixel(x, y)) return false;
            }
        }
        return true;
    };
    showView(0);

    // Maps as each program saves them, with a done mark on the root that none of its tasks has.
    const QByteArray icon = "<icon BUILTIN=\"button_ok\"/>\n";
    const std::pair<const char*, QByteArray> saved[] = {
        { "exchange/freemind-1.0.mm", "TEXT=\"Trip\">\n" },
        { "exchange/freeplane-1.7.mm", "<hook NAME=\"AutomaticEdgeColor\"" },
    };
    for (const auto& [file, before] : saved) {
        SCOPED_TRACE(file);
        QByteArray bytes = pftest::readBytes(qmtest::fixturePath(file));
        ASSERT_EQ(bytes.count(before), 1);
        bytes.replace(before, before.endsWith('\n') ? before + icon : icon + before);
        const QString map = dir.filePath("saved.mm");
        ASSERT_TRUE(pftest::writeBytes(map, bytes));
        integrate("Import from Freemind", map);
        ASSERT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
        ASSERT_EQ(pad().mPics, pad().mSavedPics);
        const DragPicPtr project = pad().mPics->front();
        EXPECT_EQ(project->Text, "Trip");
        EXPECT_EQ(project->PDone, 0);
        EXPECT_TRUE(showsCard(*project, false));
    }

    // The done marks of the project and "Book" are outweighed by their open tasks; "Visa" carries
    // none but its one task is done.
    const QString map = dir.filePath("trip.mm");
    ASSERT_TRUE(pftest::writeBytes(map,
        "<map><node TEXT=\"Trip\"><icon BUILTIN=\"button_ok\"/>"
        "<node TEXT=\"Book\"><icon BUILTIN=\"button_ok\"/><node TEXT=\"Compare\"/>"
        "<node TEXT=\"Pay\"><icon BUILTIN=\"button_ok\"/></node></node>"
        "<node TEXT=\"Visa\"><node TEXT=\"Form\"><icon BUILTIN=\"button_ok\"/></node></node></node></map>"));
    integrate("Import from Freemind", map);
    ASSERT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    ASSERT_EQ(pad().mPics, pad().mSavedPics);
    ASSERT_EQ(pad().mPics->size(), 3u);
    const DragPicPtr project = pad().mPics->front();
    EXPECT_EQ(project->PDone, 75);
    EXPECT_TRUE(showsCard(*project, false));
    // Each sub-level's centre as its level is shown, and the project's again on the way back.
    for (const auto& [index, done] : { std::pair { 1, false }, std::pair { 2, true } }) {
        const DragPicPtr owner = pad().mSavedPics->at(index);
        SCOPED_TRACE(owner->Text.toStdString());
        pad().Highlit = owner;
        pad().NavDown();
        ASSERT_EQ(pad().mPics, owner->mPics);
        EXPECT_TRUE(showsCard(*pad().mPics->front(), done));
        pad().NavUp();
        ASSERT_EQ(pad().mPics, pad().mSavedPics);
        EXPECT_TRUE(showsCard(*project, false));
    }
}

TEST_F(ImportedProjectTest, TheTaskStoresProgressIsShownInEveryView)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("store")));
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/House.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another program//EN\r\nX-WR-CALNAME:House\r\n"
        "BEGIN:VTODO\r\nUID:buy@example.com\r\nSUMMARY:Buy tiles\r\nPERCENT-COMPLETE:100\r\n"
        "COMPLETED:20240312T170000\r\nEND:VTODO\r\n"
        "BEGIN:VTODO\r\nUID:paint@example.com\r\nSUMMARY:Paint\r\nPERCENT-COMPLETE:60\r\n"
        "DTSTART;VALUE=DATE:20240305\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
    for (int view : { 0, 1, 2 }) {
        SCOPED_TRACE(view);
        showView(0);
        // House: Tiles (Buy tiles 10 %, Lay tiles), Paint 10 %.
        const DragPicPtr tiles = qmtest::node("Tiles", { .pct = 5 });
        qmtest::subLevel(
            tiles, { qmtest::node("Buy tiles", { .pct = 10 }), qmtest::node("Lay tiles") }, { .twin = true });
        const DragPicPtr paint = qmtest::node("Paint", { .pct = 10 });
        const LevelPtr top = project("House", { tiles, paint });
        exchange::showImportedProject(pad(), top, "house.csv");
        showView(view);
        // What the list shows before: the rows are filled.
        if (view == 1) {
            EXPECT_EQ(column(StatusColumn), QStringList({ percent(5), percent(10) }));
        } else if (view == 2) {
            EXPECT_EQ(column(GanttDateColumn), QStringList({ "", "" }));
        }

        integrate("Import from Outlook");
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
        EXPECT_EQ(tiles->PDone, 50);
        EXPECT_EQ(paint->PDone, 60);
        EXPECT_EQ(top->front()->PDone, 55);
        if (view == 0) {
            EXPECT_EQ(pad().mPics, top);
        } else if (view == 1) {
            EXPECT_EQ(column(CaptionColumn), QStringList({ "Tiles", "Paint" }));
            EXPECT_EQ(column(StatusColumn), QStringList({ percent(50), percent(60) }));
            EXPECT_EQ(column(StartColumn), QStringList({ "", day(2024, 3, 5) }));
        } else {
            EXPECT_EQ(column(GanttDateColumn), QStringList({ "", day(2024, 3, 5) }));
        }
    }
}

TEST_F(ImportedProjectTest, RecipientsStayWithAProjectNoImportReplaced)
{
    const QString map = dir.filePath("house.mm");
    ASSERT_TRUE(pftest::writeBytes(map, kHouseMap));
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("broken.mm"), "<map><node TEXT=\"x\">"));
    struct Case {
        const char* what;
        std::function<void()> run;
        bool replaced;
    };
    const Case cases[] = {
        { "map dialog cancelled", [&] { integrate("Import from Freemind"); }, false },
        { "map refused", [&] { integrate("Import from Freemind", dir.filePath("broken.mm")); }, false },
        { "project data dialog cancelled",
            [&] {
                kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
                App::instance()._FileImport_Action();
            },
            false },
        { "map imported", [&] { integrate("Import from Freemind", map); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mainWindow();
        // A project without a file of its own: its recipients are kept nowhere else.
        exchange::showImportedProject(pad(), project("Garden", { qmtest::node("Dig") }), "garden.csv");
        win().EmailNameList = QStringList { "ann@example.com", "bob@example.com" };
        win().SaveList = true;
        c.run();
        alerts.clear();
        if (c.replaced) {
            EXPECT_TRUE(win().EmailNameList.isEmpty());
            EXPECT_FALSE(win().SaveList);
        } else {
            EXPECT_EQ(pad().PFilenameCSV, "garden.csv");
            EXPECT_EQ(win().EmailNameList, QStringList({ "ann@example.com", "bob@example.com" }));
            EXPECT_TRUE(win().SaveList);
        }
    }
}

TEST_F(ImportedProjectTest, AMapNoProgramOpensIsSaidOnceTheDesktopAnswered)
{
    // The desktop's own opener runs; standing in for xdg-open, a script that ends as a desktop
    // without a program for maps ends (status 3), or as one that opened the map (0).
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    // The program's PATH comes back however the test ends.
    const struct RestorePath {
        QByteArray path = qgetenv("PATH");
        ~RestorePath() { qputenv("PATH", path); }
    } restorePath;
    qputenv("PATH", QFile::encodeName(dir.filePath("bin")));
    bool answered = false;
    kit::seams().openUrl = [&answered](const QUrl& url, const kit::UrlHandlerSeam::Answer& answer) {
        kit::openWithDesktop(url, [&answered, answer](bool taken) {
            answer(taken);
            answered = true;
        });
    };
    mainWindow();
    for (int status : { 3, 0 }) {
        SCOPED_TRACE(status);
        ASSERT_TRUE(pftest::writeBytes(
            dir.filePath("bin/xdg-open"), "#!/bin/sh\nexit " + QByteArray::number(status) + "\n"));
        QFile(dir.filePath("bin/xdg-open"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        alerts.clear();
        answered = false;
        integrate("Export to Freemind", dir.filePath("house.mm"));
        ASSERT_TRUE(qmtest::runUntil([&answered] { return answered; }));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("house.mm")));
        if (status == 0) {
            EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
        } else {
            EXPECT_EQ(alerts,
                QStringList { "Project exported, but the Freemind application could not be opened." });
        }
    }
}
