// The four save modes: which file each writes and when it asks, templates and their hyperlink
// question, the temporary copy, and saves that fail.
#include "projectfile/ProjectFiles.h"
#include "projectfile/ProjectFixture.h"

#include "kit/rules/Seams.h"

#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace pftest;

namespace {

// Fixture for the save tests: it replaces the file-dialog and alert hooks in kit::seams() with
// recorders, so each test can see what a save asked for and what it reported, with no real dialog
// or alert shown.
class SaveModes : public ProjectTest {
protected:
    // Each request made to the file-dialog hook, in order. Tests clear it between saves so that
    // they count the dialogs of one save only.
    QList<kit::FileDialogRequest> dialogs;
    // Alert texts, collected only after catchAlerts has installed its hook.
    QStringList alerts;

    // Every save dialog answers with `answer` (empty: cancelled).
    void answerDialogs(const QString& answer)
    {
        // The request is recorded before the answer is returned, so a cancelled dialog still
        // counts as one dialog. The hook captures this, and answer by value.
        kit::seams().fileDialog = [this, answer](const kit::FileDialogRequest& r) {
            dialogs << r;
            return answer;
        };
    }
    void catchAlerts()
    {
        // Alerts are kept as text rather than shown, so a failed save's message can be checked.
        kit::seams().alert = [this](const QString& text) { alerts << text; };
    }
    void answerHyperlinkQuestion(QMessageBox::StandardButton answer, QString* title, QString* text)
    {
        // The callback copies the question's title and text into the caller's strings before it
        // answers. A modal widget that is not a QMessageBox fails the test.
        qmtest::whenModal([=](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            *title = box->windowTitle();
            *text = box->text();
            // The click closes the question with the given answer, and that answer decides whether
            // link nodes go into the template.
            box->button(answer)->click();
        });
    }
};

// A project with link nodes at the top level and in a sub-level.
LevelPtr withLinks()
{
    // Starts from the website project and adds a mail link inside the sub-level of the second
    // top-level node. The website's own web link stays on the top level, so this tree has links on
    // two levels.
    LevelPtr top = websiteProject();
    auto design = top->at(1);
    // ring false, with angle and position -1, places the node loose rather than on the level's
    // ring.
    auto mail = qmtest::node(
        QStringLiteral("Mail"), { .ring = false, .x = 300, .y = 460, .angle = -1, .position = -1 });
    mail->isLink = true;
    // Type 2 is the mail kind, as in the links table of WriterTest.
    mail->LinkType = 2;
    mail->LinkPath = QStringLiteral("a@b.org");
    design->mPics->push_back(mail);
    // Done, notes and a finish date on the project node give a template save something to clear.
    // The test later checks that the project in memory still holds them.
    top->at(0)->Done = true;
    top->at(0)->Notes = QStringLiteral("secret");
    top->at(0)->dateF = kit::Date::make(day(2024, 3, 2));
    return top;
}

} // namespace

TEST_F(SaveModes, SaveWithoutAFileAsksForOneAndCancelWritesNothing)
{
    canvas->mSavedPics->at(0)->Text = QStringLiteral("Garden");
    // Only the full path is set, and PFileName stays empty. Mode 1 still asks for a file, so a
    // full path left over from another project is not reused.
    canvas->PFilenameLong = path(QStringLiteral("Earlier.qmx")); // left by an earlier project
    canvas->projmod = true;
    // An empty answer stands for a cancelled dialog.
    answerDialogs(QString());
    canvas->SaveProject(1);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, kit::FileDialogRequest::Save);
    // The default name is the top node's caption with the extension added: "Garden" gives
    // "Garden.qmx".
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("Garden.qmx"));
    EXPECT_EQ(dialogs[0].fileTypes, QStringList { QStringLiteral("Quillmere-Project") });
    // A cancel counts as a failed save: SaveErr is set, the changes stay marked, no name is bound
    // and no file appears.
    EXPECT_TRUE(canvas->SaveErr);
    EXPECT_TRUE(canvas->projmod);
    EXPECT_TRUE(canvas->PFileName.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(shownCode(), -1);
}

TEST_F(SaveModes, SaveAsBindsTheFileAndSaveThenWritesThereWithoutAsking)
{
    canvas->projmod = true;
    // The extension is added to a typed name. PFileName holds the bare file name and PFilenameLong
    // holds the full path.
    answerDialogs(path(QStringLiteral("Plan"))); // typed without the extension
    canvas->SaveProject(2);
    EXPECT_FALSE(canvas->SaveErr);
    EXPECT_FALSE(canvas->projmod);
    EXPECT_EQ(canvas->PFileName, QStringLiteral("Plan.qmx"));
    EXPECT_EQ(canvas->PFilenameLong, path(QStringLiteral("Plan.qmx")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Plan.qmx"))));
    EXPECT_EQ(
        canvas->WindowTitleText(), QStringLiteral("Quillmere  -  [Plan.qmx]  -  MyProjectName: Top Level"));

    canvas->mSavedPics->at(0)->Text = QStringLiteral("Renamed");
    canvas->projmod = true;
    dialogs.clear();
    // With a file bound, mode 1 writes straight to it and opens no dialog.
    canvas->SaveProject(1);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_FALSE(canvas->SaveErr);
    EXPECT_FALSE(canvas->projmod);
    EXPECT_EQ(linesOf(path(QStringLiteral("Plan.qmx")))[15], QStringLiteral("Renamed"));
}

TEST_F(SaveModes, TemplatesAndRemoteProjectsAreSavedUnderANewName)
{
    // A name ending in _TEMPLATE.QMX makes mode 1 ask for a new file. The default name comes from
    // the project rather than the template, and the template keeps its bytes.
    const QString tmpl = fixture(QStringLiteral("a_TEMPLATE.QMX"), "untouched");
    canvas->PFileName = QStringLiteral("a_TEMPLATE.QMX");
    canvas->PFilenameLong = tmpl;
    answerDialogs(path(QStringLiteral("fresh.qmx")));
    canvas->SaveProject(1);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("MyProjectName.qmx"));
    EXPECT_EQ(readBytes(tmpl), QByteArray("untouched"));
    EXPECT_EQ(canvas->PFileName, QStringLiteral("fresh.qmx"));

    // A project from a remote server keeps asking.
    canvas->FTPproject = true;
    // Once FTPproject is set, each mode-1 save asks again even though a file is now bound. Two
    // saves give one dialog each.
    for (int i = 0; i < 2; ++i) {
        dialogs.clear();
        canvas->SaveProject(1);
        EXPECT_EQ(dialogs.size(), 1);
    }
}

TEST_F(SaveModes, TheTemporaryCopyIsPrivateAndLeavesTheNamesAlone)
{
    canvas->PFileName = QStringLiteral("Mine.qmx");
    canvas->PFilenameLong = path(QStringLiteral("Mine.qmx"));
    canvas->projmod = true;
    // Mode 4 writes the temporary copy only. The bound name and its file are left alone, and
    // Mine.qmx is never created.
    canvas->SaveProject(4);
    EXPECT_FALSE(canvas->SaveErr);
    const QString copy = projectfile::temporaryProjectCopy();
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("project.qmx"));
    EXPECT_EQ(QFileInfo(copy).absolutePath(), kit::folders::privateTempFolder());
    // Every group and other permission bit. Neither the copy nor its folder may carry any of them.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(copy) & others) << "only the user may read it";
    EXPECT_FALSE(QFile::permissions(QFileInfo(copy).absolutePath()) & others);
    // Twenty-three lines is the file of a project holding only its project node, which is what the
    // fixture's canvas starts with.
    EXPECT_EQ(linesOf(copy).size(), 23);
    EXPECT_EQ(canvas->PFileName, QStringLiteral("Mine.qmx"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Mine.qmx"))));
}

TEST_F(SaveModes, TemplateClearsProgressAndAsksAboutHyperlinksOnce)
{
    // The same template save runs twice on a fresh project, answering No and then Yes to the
    // hyperlink question.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        setProject(withLinks());
        canvas->PFileName = QStringLiteral("Site.qmx");
        canvas->PFilenameLong = path(QStringLiteral("Site.qmx"));
        canvas->projmod = true;
        // Separate targets keep the two runs' files apart for the checks that follow.
        const QString target = path(answer == QMessageBox::Yes ? "with.qmx" : "without.qmx");
        dialogs.clear();
        answerDialogs(target);
        QString title, text;
        answerHyperlinkQuestion(answer, &title, &text);
        canvas->SaveProject(3);
        // Pending events are processed so that anything the save queued has run before the checks.
        qmtest::processEvents();
        EXPECT_FALSE(canvas->SaveErr);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("Website_Template.qmx"));
        EXPECT_EQ(dialogs[0].fileTypes, QStringList { QStringLiteral("Quillmere-Template (*.qmx)") });
        EXPECT_EQ(title, QStringLiteral("Make Template - Hyperlink Objects"));
        EXPECT_EQ(
            text, QStringLiteral("Hyperlinks detected. Do you want to include the hyperlinks?            "));
        // The question text carries trailing blanks. Checking its length separately makes those
        // blanks count: 71 characters.
        EXPECT_EQ(text.size(), 71);
        // Code 45 with a message naming the target is the template notice. Dismissing it lets the
        // next run start with no message shown.
        EXPECT_EQ(shownCode(), 45);
        EXPECT_EQ(
            shownMessage(), QStringLiteral("Created Project Template file ") + QFileInfo(target).fileName());
        dismissMessage();
        // The project keeps its own file and its changes.
        EXPECT_EQ(canvas->PFileName, QStringLiteral("Site.qmx"));
        // A template save binds no file and clears no change mark. Only the written copy loses
        // progress and notes.
        EXPECT_TRUE(canvas->projmod);
        EXPECT_EQ(canvas->mSavedPics->at(0)->Notes, QStringLiteral("secret"));

        // Reading the target replaces the canvas tree, so the checks below look at the template as
        // it was written.
        read(target);
        EXPECT_FALSE(canvas->readerr);
        const CanvasLevel& top = *canvas->mSavedPics;
        const bool kept = answer == QMessageBox::Yes;
        // With Yes the top level keeps its link node (4 nodes) and the design sub-level keeps Mail
        // (3). With No both levels lose their link, giving 3 and 2.
        ASSERT_EQ(top.size(), kept ? 4u : 3u);
        ASSERT_EQ(top[1]->mPics->size(), kept ? 3u : 2u);
        // Focus-zone membership survives the template.
        EXPECT_EQ(top[2]->Text, QStringLiteral("Build"));
        EXPECT_TRUE(top[2]->Fernlock);
        if (kept) {
            EXPECT_EQ(top[3]->LinkPath, QStringLiteral("https://example.org/specs"));
            EXPECT_EQ(top[1]->mPics->at(2)->LinkType, 2);
        }
        const QStringList lines = linesOf(target);
        // Every record: grey, no dates, not done, 0 percent, no notes.
        int records = 0;
        // A record is 18 lines that start with a ring flag "1" or "0" and end with "eeEnNn". The
        // scan starts past the four header lines. Within a record, offsets 5–11 are the word,
        // three dates, done, percent and the caption (compared with itself), and offset 12 is the
        // notes.
        for (qsizetype i = 4; i + 18 <= lines.size(); ++i) {
            if (lines[i] != QStringLiteral("1") && lines[i] != QStringLiteral("0")) continue;
            if (lines[i + 17] != QStringLiteral("eeEnNn")) continue;
            EXPECT_EQ(
                lines.mid(i + 5, 7), (QStringList { "Z3JleQ==", "-1", "-1", "-1", "0", "0", lines[i + 11] }));
            EXPECT_EQ(lines[i + 12], QStringLiteral("MA=="));
            ++records;
            // With the loop's own ++i, i lands just past the record end, so the lines of a matched
            // record are not scanned again.
            i += 17;
        }
        // The two link nodes make the difference between 7 records and 5.
        EXPECT_EQ(records, kept ? 7 : 5);
    }

    // A tree without links asks nothing; a cancelled dialog writes nothing and shows nothing.
    setProject(websiteProject());
    // Dropping the last top-level node removes the website's only link. No answer to the question
    // is arranged here, because a tree without links asks nothing.
    setProject([] {
        LevelPtr top = websiteProject();
        top->pop_back();
        return top;
    }());
    answerDialogs(path(QStringLiteral("plain.qmx")));
    canvas->SaveProject(3);
    EXPECT_FALSE(canvas->SaveErr);
    // The successful save's notice is dismissed, so the -1 below belongs to the cancelled save
    // alone.
    dismissMessage();
    answerDialogs(QString());
    canvas->SaveProject(3);
    EXPECT_TRUE(canvas->SaveErr);
    EXPECT_EQ(shownCode(), -1);
}

TEST_F(SaveModes, AFailedSaveSaysSoAndKeepsTheOldFileTheNamesAndTheChanges)
{
    catchAlerts();
    const QString plan = fixture(QStringLiteral("Plan.qmx"), "old contents");
    canvas->PFileName = QStringLiteral("Plan.qmx");
    canvas->PFilenameLong = plan;
    canvas->projmod = true;
    const QString before = canvas->WindowTitleText();

    // A folder in the way of the file, a file in the way of the folder, and a folder that is gone;
    // then a disk that fills after the file opened, and a replacing of the old file that fails.
    QDir(dir.path()).mkdir(QStringLiteral("Taken.qmx"));
    // A plain file used as a folder in the paths of later cases, so that creating anything under
    // it fails.
    const QString blocker = fixture(QStringLiteral("notafolder"), "x");
    // Each case gives a save mode, the dialog's answer, and optionally the FileStep at which the
    // fault hook returns an error number. With no step set, the real file system does the failing.
    const struct {
        int mode;
        QString answer;
        std::optional<kit::FileStep> failing = {};
        int error = 0;
    } cases[] = { { 2, path(QStringLiteral("Taken.qmx")) }, { 2, blocker + QStringLiteral("/x.qmx") },
        { 3, blocker + QStringLiteral("/t.qmx") }, { 2, plan, kit::FileStep::Write, ENOSPC },
        { 2, plan, kit::FileStep::Replace, EIO } };
    for (const auto& c : cases) {
        alerts.clear();
        answerDialogs(c.answer);
        // The project goes out in one write once the file is open; that write or the replacing fails.
        kit::seams().fileFault = [&](const QString&, kit::FileStep step) {
            // Returns the error only at the chosen step and 0 at every other step. With no step
            // chosen it returns 0 each time.
            return c.failing == step ? c.error : 0;
        };
        canvas->SaveProject(c.mode);
        EXPECT_TRUE(canvas->SaveErr) << c.answer.toStdString();
        ASSERT_EQ(alerts.size(), 1) << c.answer.toStdString();
        EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("The project could not be saved as")));
        if (c.failing) {
            // An injected fault is reported with the system's text for its error number.
            EXPECT_TRUE(alerts[0].contains(QString::fromLocal8Bit(std::strerror(c.error))))
                << alerts[0].toStdString();
            // A write that fails, or a replace that fails, leaves the existing file with its old
            // contents.
            EXPECT_EQ(readBytes(plan), QByteArray("old contents"));
        }
        EXPECT_TRUE(canvas->projmod);
        EXPECT_EQ(canvas->PFileName, QStringLiteral("Plan.qmx"));
        EXPECT_EQ(canvas->PFilenameLong, plan);
        EXPECT_EQ(canvas->WindowTitleText(), before);
        // A failed mode-3 save shows no template notice.
        EXPECT_EQ(shownCode(), -1) << "no template notice";
    }
    // Removing the hook makes the last save fail on the real file system.
    kit::seams().fileFault = nullptr;
    // The folder "gone" does not exist. With PFileName still set, mode 1 writes there without
    // asking, fails with one alert, and leaves Plan.qmx as it was.
    canvas->PFilenameLong = dir.filePath(QStringLiteral("gone/Plan.qmx"));
    alerts.clear();
    canvas->SaveProject(1);
    EXPECT_TRUE(canvas->SaveErr);
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(readBytes(plan), QByteArray("old contents"));
}

TEST_F(SaveModes, NodesParkedWhileTheFocusZoneIsShownAreSavedAndStayParked)
{
    setProject(websiteProject());
    auto parked = qmtest::node(
        QStringLiteral("parked"), { .ring = false, .x = 865 - 100, .y = 300, .angle = -1, .position = -1 });
    // The twin gives the parked node a centre, so with the task pushed below it, its sub-level
    // holds 2 nodes.
    qmtest::subLevel(parked, {}, { .twin = true, .centreAngle = -1, .centreX = 312, .centreY = 272 });
    parked->mPics->push_back(
        qmtest::node(QStringLiteral("under parked"), { .x = 512, .y = 272, .angle = 0 }));
    // The parked node sits on the clipboard while the canvas shows the focus zone rather than the
    // saved tree.
    canvas->mClipBoard = { parked };
    const LevelPtr zone = newLevel();
    zone->push_back(qmtest::node(QStringLiteral("Fernlock Zone"), { .x = 312, .y = 272, .angle = 0 }));
    canvas->mPics = zone;
    canvas->FocusOn = true;
    saveAs(path(QStringLiteral("focus.qmx")));
    EXPECT_FALSE(canvas->SaveErr);
    // Saving leaves the tree in memory, the clipboard and the shown zone as they were. The parked
    // node is added to the file only.
    EXPECT_EQ(canvas->mSavedPics->size(), 4u);
    EXPECT_EQ(canvas->mClipBoard.size(), 1u);
    EXPECT_EQ(canvas->mPics, zone);
    EXPECT_EQ(zone->size(), 1u);

    read(path(QStringLiteral("focus.qmx")));
    // The file holds the four saved nodes plus the parked one last, with its sub-level of centre
    // and task.
    ASSERT_EQ(canvas->mSavedPics->size(), 5u);
    EXPECT_EQ(canvas->mSavedPics->back()->Text, QStringLiteral("parked"));
    EXPECT_EQ(canvas->mSavedPics->back()->mPics->size(), 2u);
}
