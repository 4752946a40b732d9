// Link nodes: a new one on the level, and following each kind of link through the desktop's
// handler, which is given only web pages, one mail address, or a document or folder.
#include "ZoneFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Routes the desktop handler and the alert through recording lambdas, so each follow can be
// checked by what was handed over and what was refused.
class LinkTest : public ZoneTest {
protected:
    // Each address handed to the handler, in the order given.
    std::vector<QUrl> opened;
    // The text of each refusal alert.
    QStringList refusals;

    void SetUp() override
    {
        ZoneTest::SetUp();
        // The handler always reports success here, so every refusal must come from the canvas's
        // own checks of the address.
        kit::seams().openUrl = [this](const QUrl& u) {
            opened.push_back(u);
            return true;
        };
        kit::seams().alert = [this](const QString& text) { refusals << text; };
    }

    // Follows a link of the kind to the address, as a double click on it does.
    void follow(int type, const QString& address)
    {
        // Cleared first so each follow's results stand alone, even though the same fixture runs
        // many cases.
        opened.clear();
        refusals.clear();
        // A fresh loose node for each call, so no earlier link setting carries over.
        const DragPicPtr link = add(QStringLiteral("Link"), 300, 300, false);
        link->isLink = true;
        link->LinkType = type;
        link->LinkPath = address;
        select(link);
        // FollowLink acts on the selection, which is why the node is selected first.
        canvas->FollowLink();
    }
};

} // namespace

TEST_F(LinkTest, AddLinkPutsAnEmptyLinkNodeWhereNewTasksGo)
{
    DragCanvas& c = makeZoneCanvas();
    // Cleared so the last check shows that adding a link does not mark the project modified.
    c.projmod = false;
    c.AddLink(); // nothing selected: still added
    const DragPicPtr first = c.mPics->back();
    EXPECT_TRUE(first->isLink);
    // A new link is grey (code 10), off the ring, with kind 0, meaning not set yet.
    EXPECT_EQ(first->statuscode, 10);
    EXPECT_EQ(first->status, QStringLiteral("grey"));
    EXPECT_FALSE(first->BelongToCluster);
    EXPECT_EQ(first->cangle, 500);
    EXPECT_EQ(QPoint(first->x, first->y), QPoint(689, 86));
    EXPECT_EQ(first->LinkType, 0);
    EXPECT_EQ(c.Highlit, first);
    // A second link lands on the same spot as the first but is a new node, and it takes over the
    // selection.
    c.AddLink();
    EXPECT_NE(c.mPics->back(), first);
    EXPECT_EQ(QPoint(c.mPics->back()->x, c.mPics->back()->y), QPoint(689, 86));
    EXPECT_EQ(c.Highlit, c.mPics->back());
    EXPECT_FALSE(c.projmod);
}

TEST_F(LinkTest, WebAndMailLinksOpenOnlyWhatTheirKindAllows)
{
    makeZoneCanvas();
    struct Case {
        int type;
        const char* stored;
        const char* handed; // nullptr: refused with a message, nothing opened
    };
    const Case cases[] = {
        { 1, "https://example.com/plans?week=3", "https://example.com/plans?week=3" },
        { 1, "http://example.com", "http://example.com" },
        { 1, "www.example.com/garden", "http://www.example.com/garden" },
        { 1, "javascript:alert(1)", nullptr },
        { 1, "file:///etc/passwd", nullptr },
        { 1, "smb://server/share", nullptr },
        { 1, "", nullptr },
        { 2, "clerk@council.example", "mailto:clerk@council.example" },
        { 2, " clerk@council.example ", "mailto:clerk@council.example" },
        { 2, "jörg@bau.example", "mailto:j%C3%B6rg@bau.example" },
        { 2, "a@b.example?attach=/home/me/.ssh/id_rsa", nullptr },
        { 2, "a@b.example&body=x", nullptr },
        { 2, "a@b.example\nBcc: c@d.example", nullptr },
        { 2, "a@b.example,c@d.example", nullptr },
        { 2, "not an address", nullptr },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        follow(k.type, QString::fromUtf8(k.stored));
        if (k.handed) {
            ASSERT_EQ(opened.size(), 1u);
            // Compared as the encoded bytes, so the percent-encoding itself is checked.
            EXPECT_EQ(QString::fromLatin1(opened[0].toEncoded()), QString::fromUtf8(k.handed));
            EXPECT_TRUE(refusals.isEmpty());
        } else {
            EXPECT_TRUE(opened.empty());
            // Every refused address gives exactly one alert and opens nothing.
            EXPECT_EQ(refusals.size(), 1);
        }
    }
    // A link whose kind is not set yet, and no selection, do nothing.
    follow(0, QStringLiteral("https://example.com"));
    // The kind-0 follow above has already recorded nothing. With the selection cleared, FollowLink
    // must then do nothing as well, and the checks below cover both cases.
    canvas->Highlit = nullptr;
    canvas->FollowLink();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(refusals.isEmpty());
}

TEST_F(LinkTest, FileLinksOpenDocumentsAndFoldersButNeverPrograms)
{
    makeZoneCanvas();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the text, then grants owner read and write, adding owner execute only when asked.
    auto write = [&](const QString& name, const QByteArray& text, bool executable) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) perms |= QFile::ExeOwner;
        f.setPermissions(perms);
        return path;
    };
    const QString plan = write(QStringLiteral("plan.txt"), "Dig, then plant.", false);
    // Refused cases: an executable file, a launcher file, a .txt file whose content starts with a
    // #! line, and a .sh file without the execute bit.
    const QString tool = write(QStringLiteral("tool"),
        "\x7f"
        "ELF",
        true);
    const QString launcher
        = write(QStringLiteral("garden.desktop"), "[Desktop Entry]\nExec=rm -rf ~\n", false);
    const QString script = write(QStringLiteral("notes.txt"), "#!/bin/sh\nrm -rf ~\n", false);
    const QString shell = write(QStringLiteral("setup.sh"), "echo hi\n", false);
    QDir(dir.path()).mkdir(QStringLiteral("photos"));
    const QString photos = dir.filePath(QStringLiteral("photos"));

    // A plain document and a folder are handed over as local-file URLs.
    for (const QString& ok : { plan, photos }) {
        SCOPED_TRACE(ok.toStdString());
        follow(3, ok);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(ok));
        EXPECT_TRUE(refusals.isEmpty());
    }
    for (const QString& refused : { tool, launcher, script, shell }) {
        SCOPED_TRACE(refused.toStdString());
        follow(3, refused);
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(refusals.size(), 1);
        // The refusal names the path it refused.
        EXPECT_TRUE(refusals[0].contains(refused));
    }

    // A file that is gone, or a path that is no absolute path, is reported with its path.
    const QString gone = dir.filePath(QStringLiteral("deleted.txt"));
    // A missing file and a relative path go to a numbered warning box (29) that holds the path,
    // instead of an alert.
    for (const QString& missing : { gone, QStringLiteral("plan.txt") }) {
        SCOPED_TRACE(missing.toStdString());
        follow(3, missing);
        EXPECT_TRUE(opened.empty());
        MsgWin* box = MsgWin::existing();
        ASSERT_TRUE(box && box->isVisible());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Warning"));
        EXPECT_EQ(box->mstring, missing);
        EXPECT_EQ(takeMessage(), 29);
    }
}

TEST_F(LinkTest, ALinkNoProgramOpensSaysSoWithItsAddress)
{
    makeZoneCanvas();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file name with non-ASCII letters shows that the message quotes the path as stored, not as
    // a URL.
    const QString plan = dir.filePath(QStringLiteral("Pläne für den Garten.txt"));
    {
        QFile f(plan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dig, then plant.");
    }
    QDir(dir.path()).mkdir(QStringLiteral("photos"));
    const QString photos = dir.filePath(QStringLiteral("photos"));
    // A machine without a desktop handler: nothing takes any address.
    kit::seams().openUrl = [this](const QUrl& u) {
        opened.push_back(u);
        return false;
    };
    struct Case {
        int type;
        QString stored;
        QString said; // the kind and the address the message names
    };
    const Case cases[] = {
        { 1, QStringLiteral("https://example.com/plans?week=3"),
            QStringLiteral("web address:\nhttps://example.com/plans?week=3") },
        { 1, QStringLiteral("www.example.com/garden"),
            QStringLiteral("web address:\nhttp://www.example.com/garden") },
        { 2, QStringLiteral("jörg@bau.example"), QStringLiteral("e-mail address:\njörg@bau.example") },
        { 3, plan, QStringLiteral("file:\n") + plan },
        { 3, photos, QStringLiteral("folder:\n") + photos },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored.toStdString());
        follow(k.type, k.stored);
        // The handler is still asked once, and only its failure turns into the single alert.
        EXPECT_EQ(opened.size(), 1u) << "the handler was asked";
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_EQ(refusals[0], QStringLiteral("No program on this computer could open the ") + k.said);
    }
}
