/*
 * Checks the file layer: line reading that accepts every line-end style and skips a byte order
 * mark, whole-file reads that give the system's reason on failure, block-wise reading whose lines
 * stay valid until released, and atomic writes that either replace a file whole or leave it
 * untouched. Failures are brought about through folder permissions, a lowered file-size limit and
 * the seams' file-fault hook, and each is undone before the test's checks. Folder lookups are
 * driven through overrides of the program folder, home and installed state, which are reset at the
 * end.
 */
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"

#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Writes the bytes unchanged into the temporary folder and returns the path; the QFile closes, and
// so flushes, as it goes out of scope on return, so the caller sees the whole contents.
QString writeRaw(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TextFiles, ReadsEveryLineEndAndSkipsTheByteOrderMark)
{
    // A final line end adds no empty line: "600\n" and "600" both end the list at "600", and an
    // empty file gives an empty list, not one empty line.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"LF", "qmxv1.7\n800\n\n600\n", {"qmxv1.7", "800", "", "600"}},
        {"CRLF", "qmxv1.7\r\n800\r\n\r\n600\r\n", {"qmxv1.7", "800", "", "600"}},
        {"CR", "qmxv1.7\r800\r\r600", {"qmxv1.7", "800", "", "600"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"BOM", "\xEF\xBB\xBFqmxv1.7\nZ\xC3\xBCrich", {"qmxv1.7", QString::fromUtf8("Z\xC3\xBCrich")}},
        {"empty", "", {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = writeRaw(dir, QString::fromLatin1(c.name), c.bytes);
        auto in = kit::TextInputStream::open(path);
        ASSERT_TRUE(in) << c.name;
        QStringList got;
        while (!in->AtEnd()) got.append(in->ReadLine());
        EXPECT_EQ(got, c.lines) << c.name;
        EXPECT_EQ(in->ReadLine(), QString()) << "reading past the end gives empty lines: " << c.name;
        // splitLines gets the same text with the mark stripped by hand, so both readers must agree
        // on every line-end style.
        EXPECT_EQ(kit::splitLines(QString::fromUtf8(c.bytes.startsWith("\xEF\xBB\xBF") ? c.bytes.mid(3) : c.bytes)),
                  c.lines)
            << c.name;
    }
    QString error;
    // A missing file gives no stream and fills the error text.
    EXPECT_FALSE(kit::TextInputStream::open(dir.filePath("missing"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A whole file read as its bytes, or the system's reason it cannot be: a folder is not read as an
// empty file.
TEST(TextFiles, AWholeFileIsReadAsItsBytesOrSaysWhyNot)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("folder"));
    // Eight bytes: the mark, "a", a zero byte, "b", CR, LF; the explicit length keeps the zero
    // from ending the literal, and the expected bytes keep the mark, so readFileBytes strips
    // nothing.
    writeRaw(dir, "bytes", QByteArray("\xEF\xBB\xBF" "a\0b\r\n", 8));
    writeRaw(dir, "empty", QByteArray());
    struct Case {
        const char* name;
        bool read;
        QByteArray bytes;
        QString reason; // empty: any text
    } cases[] = {
        {"bytes", true, QByteArray("\xEF\xBB\xBF" "a\0b\r\n", 8), {}},
        {"empty", true, QByteArray(), {}},
        {"folder", false, QByteArray(), QString::fromLocal8Bit(std::strerror(EISDIR))},
        {"missing", false, QByteArray(), {}},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        QString reason;
        // A failed read must leave the output array empty, and the reason is filled exactly when
        // the read fails.
        EXPECT_EQ(kit::readFileBytes(dir.filePath(QString::fromLatin1(c.name)), bytes, &reason), c.read) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(reason.isEmpty(), c.read) << c.name;
        // Only the folder case pins the exact text, the system's EISDIR message; a missing file
        // need only give some reason.
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(reason, c.reason) << c.name;
        }
        // Read into a table, the same.
        kit::LargeVector<char> table;
        QString tableReason;
        EXPECT_EQ(kit::readFileBytes(dir.filePath(QString::fromLatin1(c.name)), table, &tableReason), c.read)
            << c.name;
        // The table is compared through a byte array built from its data pointer and size, so both
        // overloads must yield the same bytes and the same reason.
        EXPECT_EQ(QByteArray(table.data(), static_cast<qsizetype>(table.size())), c.bytes) << c.name;
        EXPECT_EQ(tableReason, reason) << c.name;
    }
}

// Read a few bytes at a time, a file gives the same lines and the same text as read whole, wherever
// the blocks end: in a CRLF, inside a character, in lines longer than a block. A line stays intact
// while the lines after it are read, until a later line is released.
TEST(TextFiles, ReadInBlocksGivesTheLinesOfTheWholeFile)
{
    // The cases put block edges inside a CRLF, inside the marks and multi-byte characters, and
    // inside lines of 100 and 37 bytes; marks after the first and inside a later line show
    // whichever handling the whole-file stream has.
    const QByteArray cases[] = {
        "qmxv1.7\n800\n\n600\n",
        "qmxv1.7\r\n800\r\n\r\n600\r\nlast without an end",
        "a\rb\r\rc\r",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "first\n\xEF\xBB\xBF"
        "inner mark\nZ\xC3\xBCrich \xE2\x9C\x93\n",
        QByteArray("short\n") + QByteArray(100, 'x') + "\r\n" + QByteArray(37, 'y') + "\rend",
        "",
        "\n",
    };
    QTemporaryDir dir;
    int file = 0;
    for (const QByteArray& bytes : cases) {
        const QString path = writeRaw(dir, QString::number(++file), bytes);
        // The whole-file stream is the reference, so the block reader must match it rather than a
        // hand-written list.
        QStringList whole;
        for (auto in = kit::TextInputStream::open(path); !in->AtEnd();)
            whole.append(in->ReadLine());
        // Sizes 4, 5, 7 and 16 split lines and characters at different points; 1 << 20 holds each
        // file in a single block.
        for (const qsizetype block : { 4, 5, 7, 16, 1 << 20 }) {
            auto in = kit::TextInputStream::openInBlocks(path, nullptr, block);
            ASSERT_TRUE(in);
            QStringList lines;
            QByteArrayView held; // the line before, still in use
            QString heldText;
            while (!in->AtEnd()) {
                const QByteArrayView line = in->ReadLineBytes();
                lines.append(in->Decode(line));
                // The line before must still decode to the text saved for it, even after further
                // blocks were read in; Release(line) gives up only what came before line, so held
                // may be the very line just passed to Release.
                if (!held.isNull()) {
                    EXPECT_EQ(QString::fromUtf8(held), heldText) << file << " / " << block;
                }
                // Every other line lets go of what came before it.
                if (lines.size() % 2 == 0) in->Release(line);
                held = line;
                heldText = QString::fromUtf8(line);
            }
            EXPECT_EQ(lines, whole) << file << " / " << block;
            // failed() stays false through the read, so a block that could not be read was not
            // passed over silently.
            EXPECT_FALSE(in->failed());
        }
    }
    // Opening a missing file in blocks gives no stream.
    EXPECT_FALSE(kit::TextInputStream::openInBlocks(dir.filePath("missing")));
}

TEST(TextFiles, AtomicWriteReplacesWholeOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Plan.qmx");
    ASSERT_TRUE(kit::writeTextFileAtomically(path, "old\n"));

    {
        // The stream writes into a temporary file and puts it in place only at commit(), so until
        // then readRaw still finds the old text.
        kit::TextOutputStream out(path);
        ASSERT_TRUE(out.open());
        out.WriteLine("new");
        out.WriteLine(QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
        // Until the commit, the old file is what a reader sees.
        EXPECT_EQ(readRaw(path), QByteArray("old\n"));
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(readRaw(path), QByteArray("new\n\xC3\xA9t\xC3\xA9\n"));

    {
        kit::TextOutputStream out(path);
        ASSERT_TRUE(out.open());
        out.WriteLine("half");
        // cancel() drops what was written: the file keeps the last commit and the temporary file
        // is removed.
        out.cancel();
    }
    EXPECT_EQ(readRaw(path), QByteArray("new\n\xC3\xA9t\xC3\xA9\n"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Plan.qmx"});
}

TEST(TextFiles, AFailedWriteIsReportedNotAnnouncedAsSaved)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked");
    QDir().mkpath(locked);
    ASSERT_TRUE(kit::writeTextFileAtomically(locked + "/Plan.qmx", "kept\n"));
    ::chmod(QFile::encodeName(locked).constData(), 0500);
    if (::geteuid() == 0) {
        // root writes anyway; write into a folder that does not exist instead.
        QString error;
        EXPECT_FALSE(kit::writeTextFileAtomically(dir.filePath("no/such/folder/Plan.qmx"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
    } else {
        QString error;
        EXPECT_FALSE(kit::writeTextFileAtomically(locked + "/Plan.qmx", "lost\n", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readRaw(locked + "/Plan.qmx"), QByteArray("kept\n"));
    }
    ::chmod(QFile::encodeName(locked).constData(), 0700);

    // WriteLine after a failed open is still called, and commit must then report failure rather
    // than success.
    kit::TextOutputStream never(dir.filePath("no/such/folder/x"));
    EXPECT_FALSE(never.open());
    never.WriteLine("x");
    EXPECT_FALSE(never.commit());
}

TEST(TextFiles, AWriteThatFailsAfterTheFileOpenedSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Plan.qmx");
    ASSERT_TRUE(kit::writeTextFileAtomically(path, "kept\n"));

    // The system refuses the file beyond 4 KB, as a disk that fills mid-way does: the lines are
    // taken into the buffer, and the refusal comes when they reach the disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered, to 4096 bytes, so the original limits can be set again
    // afterwards.
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    kit::TextOutputStream out(path);
    const bool opened = out.open();
    // 200 lines of 40 bytes plus a newline come to 8200 bytes, twice the limit.
    for (int i = 0; i < 200; ++i)
        out.WriteLine(QStringLiteral("A line of the project, forty bytes long."));
    const bool committed = out.commit();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(opened);
    EXPECT_FALSE(committed);
    // The error text is the system's own EFBIG message.
    EXPECT_EQ(out.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readRaw(path), QByteArray("kept\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "Plan.qmx" });
}

// A file written a piece at a time: the pieces make the file, and a piece that cannot be written
// fails the whole file, which stays as it was, whatever the pieces after it.
TEST(TextFiles, AFileWrittenInPiecesIsWholeOrNotWrittenAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Report.csv");
    ASSERT_TRUE(kit::writeTextFileAtomically(path, "kept\n"));
    // Five pieces of 3000 bytes, each a different letter, 15000 bytes in all.
    const auto pieces = [](kit::TextOutputStream& out) {
        for (int i = 0; i < 5; ++i)
            out.WriteBytes(QByteArray(3000, static_cast<char>('a' + i)));
    };
    int writes = 0;
    // The hook is asked at each file step; ENOSPC on the third Write makes that piece fail as a
    // full disk, while 0 lets every other step go ahead.
    kit::seams().fileFault = [&writes](const QString&, kit::FileStep step) {
        return step == kit::FileStep::Write && ++writes == 3 ? ENOSPC : 0;
    };
    QString error;
    const bool failed = kit::writeFileAtomically(path, kit::FileBody(pieces), &error);
    // The hook is cleared at once so the second write below runs without faults.
    kit::seams().fileFault = nullptr;
    EXPECT_FALSE(failed);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(readRaw(path), QByteArray("kept\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "Report.csv" });

    // Without a fault the same body writes all five pieces, in order.
    ASSERT_TRUE(kit::writeFileAtomically(path, kit::FileBody(pieces)));
    EXPECT_EQ(readRaw(path),
        QByteArray(3000, 'a') + QByteArray(3000, 'b') + QByteArray(3000, 'c') + QByteArray(3000, 'd')
            + QByteArray(3000, 'e'));
}

TEST(Folders, SettingsFolderFollowsWhereTheProgramRuns)
{
    QTemporaryDir app, home;
    // The program folder and home point at temporary folders; setInstalledOverride then switches
    // between 0 and 1, and the last three calls reset the overrides with -1 and empty strings.
    kit::folders::setApplicationFolderOverride(app.path());
    kit::folders::setHomeOverride(home.path());

    // Not installed: the settings folder is the program's own folder.
    kit::folders::setInstalledOverride(0);
    EXPECT_EQ(kit::folders::SettingsFolder(), app.path());

    // Installed: a per-user folder under home's .config, made when it is missing.
    kit::folders::setInstalledOverride(1);
    const QString installed = kit::folders::SettingsFolder();
    EXPECT_EQ(installed, home.path() + "/.config/Quillmere");
    EXPECT_TRUE(QFileInfo(installed).isDir()) << "made when missing";

    kit::folders::setInstalledOverride(-1);
    kit::folders::setApplicationFolderOverride(QString());
    kit::folders::setHomeOverride(QString());
}

TEST(Folders, PrivateTemporaryFolderIsTheUsersAlone)
{
    // lstat does not follow links, so a symbolic link fails S_ISDIR; the folder must also have
    // mode 0700 and belong to the real user id.
    const QString tmp = kit::folders::privateTempFolder();
    ASSERT_FALSE(tmp.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(tmp).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}
