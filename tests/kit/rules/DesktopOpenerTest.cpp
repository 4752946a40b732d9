// The desktop's own handler: the opener program found on the PATH is run with the address and
// its exit status is the answer. The opener here is a small script in the test's folder, standing
// where the desktop's xdg-open stands; it notes the arguments it was given.
#include "kit/rules/Seams.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace {

class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = qgetenv("PATH");
        ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
        qputenv("PATH", QFile::encodeName(dir.filePath("bin")));
    }
    void TearDown() override { qputenv("PATH", path); }

    // An opener that writes each argument on a line of its own into "args", then runs `then`.
    void opener(const QString& then)
    {
        QFile script(dir.filePath("bin/xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.filePath("args")
            + "'\n" + then + "\n")
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Hands the address over and waits, on the event loop, for the answer.
    bool open(const QUrl& url)
    {
        std::optional<bool> answer;
        kit::openWithDesktop(url, [&answer](bool taken) { answer = taken; });
        EXPECT_TRUE(qmtest::runUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(true);
    }

    QString argsGiven()
    {
        QFile f(dir.filePath("args"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QByteArray path;
};

} // namespace

TEST_F(DesktopOpenerTest, TheOpenersStatusSaysWhetherAProgramTookTheAddress)
{
    const QString file = dir.filePath("Plan #2? $(touch pwned); a b.mm");
    struct Case {
        const char* what;
        QUrl url;
        const char* then; // how the opener ends
        bool taken;
        QString argument; // the one argument the opener was given
    };
    const Case cases[] = {
        { "a map a program took", QUrl::fromLocalFile(file), "exit 0", true, file },
        { "a map nothing opens", QUrl::fromLocalFile(file), "exit 3", false, file },
        { "a handler that failed", QUrl("https://example.com/a?b=1&c=2;d"), "exit 4", false,
            "https://example.com/a?b=1&c=2;d" },
        { "an opener that was killed", QUrl("mailto:ann@example.com"), "kill -9 $$", false,
            "mailto:ann@example.com" },
        { "a web page", QUrl("https://example.com/ä ö"), "exit 0", true,
            "https://example.com/%C3%A4%20%C3%B6" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath("args"));
        opener(QString::fromLatin1(c.then));
        EXPECT_EQ(open(c.url), c.taken);
        EXPECT_EQ(argsGiven(), c.argument + "\n");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST_F(DesktopOpenerTest, NoOpenerOnThisComputerIsNoProgram)
{
    EXPECT_FALSE(open(QUrl("https://example.com/")));
}

TEST_F(DesktopOpenerTest, TheCallReturnsBeforeTheOpenerHasEnded)
{
    // The opener waits until the test lets it end; the hand-over has long returned by then.
    opener("while [ ! -e '" + dir.filePath("go") + "' ]; do /bin/sleep 0.01; done\nexit 3");
    std::optional<bool> answer;
    kit::openWithDesktop(QUrl("https://example.com/"), [&answer](bool taken) { answer = taken; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer);
    QFile go(dir.filePath("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(qmtest::runUntil([&answer] { return answer.has_value(); }));
    EXPECT_EQ(answer, false);
}
