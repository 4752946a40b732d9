// The backup folder beside the program and the recipient list file beside the project file.
#include "app/Window1.h"
#include "projectfile/ProjectFixture.h"

using namespace pftest;

namespace {

// Each test gets a fresh temporary folder and makes it the application folder, so the Backup
// folder is created inside it; the main window is the one shared instance, so its fields carry
// over between tests unless a test sets them.
class BackupAndRecipients : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Window1* main = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kit::folders::setApplicationFolderOverride(dir.path());
        main = &Window1::instance();
    }
    void TearDown() override { kit::folders::setApplicationFolderOverride(QString()); }

    // Sets the short name to the last path part and the full path inside the temporary folder;
    // "gone/Plan.qmx" gives "Plan.qmx" in a subfolder that does not exist.
    void project(const QString& name)
    {
        main->Pad1->PFileName = QFileInfo(name).fileName();
        main->Pad1->PFilenameLong = dir.filePath(name);
    }
};

} // namespace

TEST_F(BackupAndRecipients, TheBackupFolderIsMadeWhenMissingAndStaysEmpty)
{
    const QString backup = dir.filePath(QStringLiteral("Backup"));
    // The first call creates the missing folder and succeeds; the second finds it and succeeds
    // again.
    EXPECT_TRUE(main->CheckBackUp());
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_TRUE(main->CheckBackUp());
    main->UpdateBackUp();
    EXPECT_TRUE(QDir(backup).isEmpty());

    QDir(backup).removeRecursively();
    // A plain file named Backup in the folder's place makes the check fail, and the file keeps its
    // bytes.
    ASSERT_TRUE(writeBytes(backup, "a file"));
    EXPECT_FALSE(main->CheckBackUp());
    EXPECT_EQ(readBytes(backup), QByteArray("a file"));
}

TEST_F(BackupAndRecipients, TheListIsWrittenBesideTheProjectWhenItChanged)
{
    project(QStringLiteral("Plan.qmx"));
    main->EmailNameList = { QStringLiteral("a@x.org"), QStringLiteral("Bé <b@y.org>") };
    main->SaveList = true;
    // The list name is the short name less its last four characters plus "_email.lst": "Plan.qmx"
    // gives "Plan_email.lst", one line per entry.
    main->UpdateEmailList();
    EXPECT_EQ(
        readBytes(dir.filePath(QStringLiteral("Plan_email.lst"))), QByteArray("a@x.org\nBé <b@y.org>\n"));
    EXPECT_TRUE(main->SaveList) << "clearing is the caller's step";

    main->EmailNameList.clear();
    // An empty list with SaveList still set empties the file rather than leaving the old lines.
    main->UpdateEmailList();
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("Plan_email.lst"))), QByteArray());

    // Unchanged: nothing written.
    main->EmailNameList = { QStringLiteral("c@z.org") };
    main->SaveList = false;
    main->UpdateEmailList();
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("Plan_email.lst"))), QByteArray());

    // Four characters are cut whatever they are.
    project(QStringLiteral("MyPlan"));
    main->SaveList = true;
    main->UpdateEmailList();
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("My_email.lst"))), QByteArray("c@z.org\n"));
}

TEST_F(BackupAndRecipients, NoListForAProjectWithoutAFileOrAFolder)
{
    main->SaveList = true;
    main->EmailNameList = { QStringLiteral("new@x.org") };
    // A new project still carrying the path of the earlier one.
    main->Pad1->PFileName.clear();
    main->Pad1->PFilenameLong = dir.filePath(QStringLiteral("Earlier.qmx"));
    main->UpdateEmailList();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Earlier_email.lst"))));

    // A missing project folder gets no list, and the folder is not created.
    project(QStringLiteral("gone/Plan.qmx"));
    main->UpdateEmailList();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}
