// The Software Integration menu's four exchange commands, driven as a person drives them: a click
// on the button, an item chosen, a file named in the dialog; real files, a real task store.
#include "ExchangeFixture.h"

#include "exchange/Exchange.h"
#include "messages/MsgWin.h"
#include "support/CanvasSupport.h"
#include "support/rules/ProjectTrees.h"
#include "support/rules/TestPaths.h"
#include "support/rules/Trees.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>

namespace {

class ExchangeCommandsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        kit::seams().openUrl = [this](const QUrl& url) {
            opened << url.toLocalFile();
            return openWorks && QFileInfo::exists(url.toLocalFile());
        };
    }

    // The Software Integration button clicked and the item chosen; the file dialog, if one opens,
    // answers with `file` (a path in the test's folder, or empty to cancel).
    void choose(const QString& item, const QString& file = QString())
    {
        Window1& w = mainWindow();
        menus.clear();
        qmtest::chooseFromMenus(item, &menus);
        kit::seams().fileDialog = [file](const kit::FileDialogRequest& r) {
            EXPECT_EQ(r.fileTypes, QStringList { "FreeMind Map" });
            return file;
        };
        QTest::mouseMove(w.SyncButton, QPoint(10, 10));
        QTest::mouseClick(w.SyncButton, Qt::LeftButton, {}, QPoint(10, 10));
        qmtest::processEvents();
    }

    DragCanvas& pad() { return *Window1::instance().Pad1; }

    // Website: Plan (Draft, done; Review), Build <A&B>, shown as a project read from elsewhere.
    void showWebsite()
    {
        LevelPtr top = newLevel();
        const auto add = [](const LevelPtr& level, const QString& caption, int pct) {
            auto n = std::make_shared<DragPic>();
            n->Text = caption;
            n->PDone = pct;
            n->Done = pct == 100;
            n->status = pct == 100 ? QStringLiteral("green") : QStringLiteral("grey");
            n->BelongToCluster = true;
            level->push_back(n);
            return n;
        };
        add(top, "Website", 0)->cangle = -1;
        const DragPicPtr plan = add(top, "Plan", 0);
        qmtest::subLevel(plan)->cangle = -1;
        const DragPicPtr draft = add(plan->mPics, "Draft", 100);
        draft->dateD = kit::Date::make(2024, 3, 10);
        draft->dateS = kit::Date::make(2024, 3, 1);
        draft->dateF = kit::Date::make(2024, 3, 9);
        draft->Notes = "Two\nlines";
        add(plan->mPics, "Review", 50)->dateD = kit::Date::make(2024, 3, 20);
        const DragPicPtr build = add(top, "Build <A&B>", 5);
        build->dateD = kit::Date::make(2024, 3, 15);
        build->dateS = kit::Date::make(2024, 3, 2);
        build->Notes = "Call Bob, Tue";
        exchange::showImportedProject(pad(), top, "website.csv");
    }

    DragPicPtr topTask(int i) { return pad().mSavedPics->at(i); }

    QStringList opened;
    QStringList menus;
    bool openWorks = true;
};

QStringList captions(const CanvasLevel& level)
{
    QStringList out;
    for (size_t i = 0; i < level.size(); ++i) {
        const DragPic& n = *level[i];
        if (n.isLink) continue;
        QString c = n.Text + (n.Done ? "*" : "");
        if (i > 0 && n.hasSubLevel()) c += "[" + captions(*n.mPics).join(",") + "]";
        out << c;
    }
    return out;
}

// Each node's caption, percent and status word, level by level.
QStringList progress(const CanvasLevel& level)
{
    QStringList out;
    for (size_t i = 0; i < level.size(); ++i) {
        const DragPic& n = *level[i];
        out << QString("%1 %2 %3").arg(n.Text).arg(n.PDone).arg(n.status);
        if (i > 0 && n.hasSubLevel()) out << "[" + progress(*n.mPics).join(",") + "]";
    }
    return out;
}

double seconds(const QDateTime& at)
{
    return kit::Date::fromQDateTime(at)->TotalSeconds();
}

} // namespace

TEST_F(ExchangeCommandsTest, TheExampleProjectGoesOutAsAMapAndComesBack)
{
    pad().OpenDirect(qmtest::sourcePath("resources/Examples") + "/Product Launch.qmx");
    ASSERT_FALSE(pad().readerr);
    const QStringList before = captions(*pad().mSavedPics);
    pad().FillReportS();
    const qsizetype rows = pad().RepLine.size();

    // A name without a dot gets the map's extension before the map is written and opened.
    choose("Export to Freemind", dir.filePath("launch"));
    EXPECT_EQ(menus, QStringList { "Import from Freemind,Export to Freemind,Export to Outlook,Import from Outlook" });
    EXPECT_EQ(opened, QStringList { dir.filePath("launch.mm") });
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("launch")));
    QXmlStreamReader xml(pftest::readBytes(dir.filePath("launch.mm")));
    int nodes = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("node")) ++nodes;
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(nodes, rows);
    EXPECT_FALSE(pad().projmod); // the export changes nothing

    choose("Import from Freemind", dir.filePath("launch.mm"));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    EXPECT_FALSE(pad().readerr);
    // Captions, nesting and done marks come back; the map's name stands for the project's file.
    // A goal shows what its tasks add up to: Research was marked done over two open tasks.
    QStringList rolledUp = before;
    rolledUp[1].replace("Research*[Research*,", "Research[Research,");
    EXPECT_EQ(captions(*pad().mSavedPics), rolledUp);
    EXPECT_EQ(pad().mPics, pad().mSavedPics);
    EXPECT_TRUE(pad().PFileName.isEmpty());
    EXPECT_EQ(pad().PFilenameCSV, "launch.mm");
    EXPECT_FALSE(pad().projmod);
    EXPECT_FALSE(pad().mSavedPics->front()->image.isNull()); // the level shown is drawn
}

TEST_F(ExchangeCommandsTest, AMapThatCannotBeUsedLeavesTheProjectAsItWas)
{
    showWebsite();
    const LevelPtr top = pad().mSavedPics;
    struct Case {
        const char* what;
        QByteArray bytes; // null: no such file
        int readerrnum;
        const char* told;
    };
    const std::vector<Case> cases = {
        { "no such file", QByteArray(), 1, "could not be read" },
        { "not XML", "Task;Due\n", 0, "is not a mind map" },
        { "no node", "<map><!--only a comment--></map>", 2, "holds no node to import" },
        { "a root without nodes", "<map><node TEXT=\"r\"/></map>", 2, "holds no node to import" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        const QString file = dir.filePath("bad.mm");
        QFile::remove(file);
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(pftest::writeBytes(file, c.bytes));
        }
        choose("Import from Freemind", file);
        EXPECT_TRUE(pad().readerr);
        EXPECT_EQ(pad().readerrnum, c.readerrnum);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.front().contains(c.told)) << alerts.front().toStdString();
        EXPECT_EQ(pad().mSavedPics, top);
        EXPECT_EQ(pad().PFilenameCSV, "website.csv");
        EXPECT_FALSE(pad().projmod);
    }
    // Cancelling the dialog does nothing at all.
    alerts.clear();
    choose("Import from Freemind", QString());
    EXPECT_EQ(pad().mSavedPics, top);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ExchangeCommandsTest, AMapWrittenButNotOpenedIsSaid)
{
    showWebsite();
    openWorks = false;
    choose("Export to Freemind", dir.filePath("site.mind.mm"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("site.mind.mm")));
    EXPECT_EQ(alerts, QStringList { "Project exported, but the Freemind application could not be opened." });
    alerts.clear();
    choose("Export to Freemind", QString());
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ExchangeCommandsTest, TasksGoToTheStoreAndProgressComesBack)
{
    showWebsite();
    choose("Export to Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    std::unique_ptr<kit::TaskStore> store = exchange::openTaskStore();
    ASSERT_TRUE(store);
    {
        std::unique_ptr<kit::TaskFolder> folder = store->Folder("Website");
        ASSERT_EQ(folder->count(), 3);
        const kit::TaskItem draft = folder->item(1);
        EXPECT_EQ(draft.Subject, "Draft");
        EXPECT_EQ(draft.StartDate->at, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        EXPECT_EQ(draft.DateCompleted->at, QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
        EXPECT_EQ(draft.DueDate->at, QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
        EXPECT_EQ(draft.PercentComplete, 100);
        EXPECT_EQ(draft.Body, "Two\nlines");
        const kit::TaskItem build = folder->item(3);
        EXPECT_EQ(build.Subject, "Build <A&B>");
        EXPECT_FALSE(build.DateCompleted);
        EXPECT_EQ(build.PercentComplete, 5);

        // Another program records progress: Review done on the 12th, Build at 30 % due on the 25th
        // at 14:00 without a start, a new task, and Draft's dates taken away ("none").
        kit::TaskItem review = folder->item(2);
        review.PercentComplete = 100;
        review.DateCompleted = kit::TaskDate { QDateTime(QDate(2024, 3, 12), QTime(17, 30)), false };
        folder->save(review);
        folder->commit();
        QString ics = QString::fromUtf8(pftest::readBytes(dir.filePath("store/Website.ics")));
        ics.replace("DTSTART;VALUE=DATE:20240302\r\n", "");
        ics.replace("PERCENT-COMPLETE:5\r\n", "PERCENT-COMPLETE:30\r\nDUE:20240325T140000\r\n");
        ics.replace("DUE;VALUE=DATE:20240315\r\n", "");
        ics.replace("DUE;VALUE=DATE:20240310\r\n", "DUE:45010101T000002\r\n");
        ics.replace("END:VCALENDAR", "BEGIN:VTODO\r\nSUMMARY:Call vendor\r\nPERCENT-COMPLETE:20\r\nEND:VTODO\r\n"
                                     "BEGIN:VTODO\r\nSUMMARY:Website\r\nEND:VTODO\r\nEND:VCALENDAR");
        ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/Website.ics"), ics.toUtf8()));
    }
    const DragPicPtr plan = topTask(1);
    const DragPicPtr draft = plan->mPics->at(1);
    const DragPicPtr review = plan->mPics->at(2);
    const DragPicPtr build = topTask(2);
    const QString notes = build->Notes;

    choose("Import from Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    const double now = seconds(QDateTime(QDate(2024, 3, 13), QTime(14, 0)));
    EXPECT_TRUE(review->Done);
    EXPECT_EQ(review->status, "green");
    EXPECT_EQ(review->dateF->TotalSeconds(), seconds(QDateTime(QDate(2024, 3, 12), QTime(17, 30))));
    EXPECT_EQ(build->PDone, 30);
    EXPECT_FALSE(build->Done);
    ASSERT_TRUE(build->dateS && build->dateD);
    EXPECT_EQ(build->dateS->TotalSeconds(), now); // progress without a start starts now
    EXPECT_EQ(build->dateD->TotalSeconds(), seconds(QDateTime(QDate(2024, 3, 25), QTime(14, 0))));
    EXPECT_EQ(build->Notes, notes); // an empty body leaves the notes
    EXPECT_FALSE(draft->dateD); // past the store's last date: no date
    EXPECT_TRUE(draft->dateS);
    // Plan's level is rolled up: both its tasks are done.
    EXPECT_TRUE(plan->Done);
    EXPECT_EQ(plan->PDone, 100);
    // Two new loose nodes of the level shown, one below the other; the project node itself is
    // never updated by an item.
    ASSERT_EQ(pad().mSavedPics->size(), 5u);
    const DragPicPtr vendor = topTask(3);
    const DragPicPtr website = topTask(4);
    EXPECT_EQ(vendor->Text, "Call vendor");
    EXPECT_EQ(website->Text, "Website");
    EXPECT_FALSE(vendor->BelongToCluster);
    EXPECT_EQ(vendor->x, static_cast<int>((pad().Width() - 30) * 0.9));
    EXPECT_EQ(vendor->y, static_cast<int>(pad().Height() * 0.2));
    EXPECT_EQ(website->y, vendor->y + 5);
    EXPECT_EQ(vendor->PDone, 20);
    EXPECT_EQ(vendor->dateS->TotalSeconds(), now);
    EXPECT_EQ(pad().Highlit, website);
    // The project is at the mean of its two ring tasks; loose nodes do not count.
    EXPECT_EQ(pad().mSavedPics->front()->PDone, (100 + 30) / 2);
    EXPECT_TRUE(pad().projmod);
}

TEST_F(ExchangeCommandsTest, TheStoreFailingIsToldAndStopsTheCommand)
{
    showWebsite();
    // A store folder that cannot be made.
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("file"), "x"));
    exchange::setTaskStoreFolderOverride(dir.filePath("file/store"));
    // The message says which folder and why, under the kept text.
    const QString said
        = "You need to have Microsoft Outlook installed on your computer.\nThe task store's folder \""
        + dir.filePath("file/store") + "\" cannot be made: " + QString::fromLocal8Bit(std::strerror(ENOTDIR))
        + ".";
    for (const char* item : { "Export to Outlook", "Import from Outlook" }) {
        alerts.clear();
        choose(item);
        EXPECT_EQ(alerts, QStringList { said });
    }
    exchange::setTaskStoreFolderOverride(dir.filePath("store"));
    alerts.clear();
    choose("Import from Outlook");
    EXPECT_EQ(alerts, QStringList { "Cannot find Website folder in Outlook. Please export data first, or create a "
                                    "Website folder in Outlook." });
    EXPECT_FALSE(pad().projmod);

    // An unreadable file is never written over by an export.
    choose("Export to Outlook");
    const QByteArray before = pftest::readBytes(dir.filePath("store/Website.ics")) + "BEGIN:VTODO\r\n";
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/Website.ics"), before));
    alerts.clear();
    choose("Export to Outlook");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.front().contains("cannot be read")) << alerts.front().toStdString();
    EXPECT_EQ(pftest::readBytes(dir.filePath("store/Website.ics")), before);
}

TEST_F(ExchangeCommandsTest, AnItemThatCannotBeReadIsSkippedAndTheRestTaken)
{
    showWebsite();
    choose("Export to Outlook");
    const QString file = dir.filePath("store/Website.ics");
    const QByteArray exported = pftest::readBytes(file);
    const DragPicPtr plan = topTask(1);
    const DragPicPtr draft = plan->mPics->at(1);
    const DragPicPtr build = topTask(2);

    // Review's due date is no date: Draft before it and Build after it are taken, and the level is
    // rolled up.
    QByteArray ics = exported;
    ics.replace("PERCENT-COMPLETE:100\r\n", "PERCENT-COMPLETE:40\r\n");
    ics.replace("DUE;VALUE=DATE:20240320\r\n", "DUE;VALUE=DATE:20240231\r\n");
    ics.replace("PERCENT-COMPLETE:5\r\n", "PERCENT-COMPLETE:30\r\n");
    ASSERT_TRUE(pftest::writeBytes(file, ics));
    choose("Import from Outlook");
    EXPECT_EQ(alerts,
        QStringList { "Task 2 (\"Review\") of the task folder \"Website\" cannot be read: DUE "
                      "\"20240231\" is no date\nSkipped: \"Review\"; the other tasks were taken." });
    EXPECT_EQ(draft->PDone, 40);
    EXPECT_FALSE(draft->Done);
    EXPECT_EQ(build->PDone, 30);
    EXPECT_EQ(plan->mPics->front()->PDone, (40 + 50) / 2);
    EXPECT_TRUE(pad().projmod);

    // No item can be read: each is named, by its subject, else its UID, else its number, and the
    // project stays as it was.
    showWebsite();
    const QByteArray head = exported.left(exported.indexOf("BEGIN:VTODO"));
    ASSERT_TRUE(pftest::writeBytes(file,
        head
            + "BEGIN:VTODO\r\nUID:d1\r\nSUMMARY:Draft\r\nPERCENT-COMPLETE:abc\r\nEND:VTODO\r\n"
              "BEGIN:VTODO\r\nUID:r1@elsewhere\r\nDUE:2024-03-20\r\nEND:VTODO\r\n"
              "BEGIN:VTODO\r\nCOMPLETED:yesterday\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
    const QStringList before = captions(*pad().mSavedPics);
    const int percent = topTask(1)->PDone;
    alerts.clear();
    choose("Import from Outlook");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.front().startsWith("Task 1 (\"Draft\") of the task folder \"Website\" cannot be read: "
                                          "PERCENT-COMPLETE \"abc\" is no percent\n"))
        << alerts.front().toStdString();
    EXPECT_TRUE(alerts.front().endsWith(
        "\nSkipped: \"Draft\", UID r1@elsewhere, task 3; no task could be taken, the project is unchanged."))
        << alerts.front().toStdString();
    EXPECT_EQ(captions(*pad().mSavedPics), before);
    EXPECT_EQ(topTask(1)->mPics->at(1)->PDone, 100);
    EXPECT_EQ(topTask(1)->PDone, percent);
    EXPECT_FALSE(pad().projmod);
}

TEST_F(ExchangeCommandsTest, ARecurringTaskIsUpdatedByItsSeriesAlone)
{
    showWebsite();
    // Review repeats weekly in another program: its series at 30 %, one occurrence completed and
    // one moved under a subject of its own with a due date this store cannot read, each after the
    // series.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("store")));
    const QByteArray head
        = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Elsewhere//Tasks 2.4//EN\r\nX-WR-CALNAME:Website\r\n";
    const QByteArray done
        = "BEGIN:VTODO\r\nUID:r1\r\nDTSTAMP:20240312T170000Z\r\nRECURRENCE-ID;VALUE=DATE:20240311\r\n"
          "SUMMARY:Review\r\nDTSTART;VALUE=DATE:20240312\r\nDUE;VALUE=DATE:20240313\r\n"
          "STATUS:COMPLETED\r\nCOMPLETED:20240312T170000Z\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n";
    const QByteArray moved
        = "BEGIN:VTODO\r\nUID:r1\r\nDTSTAMP:20240312T170000Z\r\nRECURRENCE-ID;VALUE=DATE:20240318\r\n"
          "SUMMARY:Review (moved)\r\nDUE:next week\r\nPERCENT-COMPLETE:50\r\nEND:VTODO\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/Website.ics"),
        head
            + "BEGIN:VTODO\r\nUID:r1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Review\r\n"
              "DTSTART;VALUE=DATE:20240304\r\nDUE;VALUE=DATE:20240305\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
              "PERCENT-COMPLETE:30\r\nEND:VTODO\r\n"
            + done + moved + end));
    const DragPicPtr review = topTask(1)->mPics->at(2);
    choose("Import from Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    EXPECT_EQ(review->PDone, 30);
    EXPECT_FALSE(review->Done);
    EXPECT_FALSE(review->dateF);
    ASSERT_TRUE(review->dateD);
    EXPECT_EQ(review->dateD->TotalSeconds(), seconds(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    EXPECT_EQ(pad().mSavedPics->size(), 3u); // no new loose node
    EXPECT_EQ(topTask(1)->mPics->front()->PDone, (100 + 30) / 2);

    // A folder of occurrences alone, or of nothing, holds no task: the project is not even rolled
    // up, and nothing is said.
    for (const QByteArray& items : { done + moved, moved, QByteArray() }) {
        SCOPED_TRACE(items.size());
        showWebsite();
        ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/Website.ics"), head + items + end));
        const QStringList before = progress(*pad().mSavedPics);
        alerts.clear();
        choose("Import from Outlook");
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
        EXPECT_EQ(progress(*pad().mSavedPics), before);
        EXPECT_FALSE(pad().projmod);
    }
}

TEST_F(ExchangeCommandsTest, ASecondExportUpdatesTheSameItems)
{
    showWebsite();
    topTask(2)->Text = "Bob's list";
    choose("Export to Outlook");
    topTask(2)->PDone = 60;
    choose("Export to Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    std::unique_ptr<kit::TaskFolder> folder = exchange::openTaskStore()->Folder("Website");
    ASSERT_EQ(folder->count(), 3);
    EXPECT_EQ(folder->item(3).Subject, "Bob's list");
    EXPECT_EQ(folder->item(3).PercentComplete, 60);
}

TEST_F(ExchangeCommandsTest, AnItemReachesTheLaterOfTwoTasksOfItsCaption)
{
    showWebsite();
    const DragPicPtr review = topTask(1)->mPics->at(2);
    const DragPicPtr build = topTask(2);
    build->Text = "Review";
    choose("Export to Outlook");
    // The two rows of one caption made one item, the later row's values last.
    std::unique_ptr<kit::TaskFolder> folder = exchange::openTaskStore()->Folder("Website");
    ASSERT_EQ(folder->count(), 2);
    kit::TaskItem item = folder->item(2);
    EXPECT_EQ(item.PercentComplete, 5);
    item.PercentComplete = 70;
    folder->save(item);
    folder->commit();

    choose("Import from Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    EXPECT_EQ(build->PDone, 70);
    EXPECT_EQ(review->PDone, 50);
}

TEST_F(ExchangeCommandsTest, AnotherFoldersFileThatCannotBeReadStopsNothing)
{
    showWebsite();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("store")));
    const QByteArray broken = "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Other\r\nBEGIN:VTODO\r\nSUMMARY:never closed\r\n";
    ASSERT_TRUE(pftest::writeBytes(dir.filePath("store/Other.ics"), broken));
    choose("Export to Outlook");
    choose("Import from Outlook");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
    EXPECT_EQ(exchange::openTaskStore()->Folder("Website")->count(), 3);
    EXPECT_EQ(pftest::readBytes(dir.filePath("store/Other.ics")), broken);
}

TEST_F(ExchangeCommandsTest, TheWindowIsServedBetweenTasks)
{
    showWebsite();
    // A timer due at once fires whenever a command lets the window's events through.
    int served = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&served] { ++served; });
    timer.start();
    exchange::exportTasks(pad());
    EXPECT_GE(served, 3); // after each of the three tasks
    served = 0;
    exchange::importTasks(pad());
    EXPECT_GE(served, 3);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
}

TEST_F(ExchangeCommandsTest, AProjectThatArrivesDuringAnImportIsLeftAsItCame)
{
    showWebsite();
    choose("Export to Outlook");
    topTask(2)->Text = "Build it"; // the item of its old caption would become a new task
    // A download that finishes while the window is served replaces the project.
    LevelPtr downloaded = newLevel();
    downloaded->push_back(std::make_shared<DragPic>());
    downloaded->front()->Text = "Downloaded";
    downloaded->front()->BelongToCluster = true;
    QTimer::singleShot(0, [this, downloaded] { exchange::showImportedProject(pad(), downloaded, "downloaded.qmx"); });
    exchange::importTasks(pad());
    EXPECT_EQ(pad().mSavedPics, downloaded);
    EXPECT_EQ(downloaded->size(), 1u);
    EXPECT_FALSE(pad().projmod);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
}
