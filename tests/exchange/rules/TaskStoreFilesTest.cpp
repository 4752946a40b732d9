// The task store on disk: iCalendar files written by other programs read without loss, items
// updated in place, folders named safely, and what cannot be read stopping the exchange instead
// of being overwritten.
#include "exchange/rules/TaskStoreFiles.h"
#include "support/rules/ProjectTrees.h"
#include "support/rules/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTimeZone>

namespace {

using exchange::CalComponent;

// A file as a calendar program writes it: folded lines, escapes, a time zone of its own, an alarm,
// properties this store does not know.
const QByteArray kForeign = "BEGIN:VCALENDAR\r\n"
                            "VERSION:2.0\r\n"
                            "PRODID:-//Elsewhere//Planner 3.1//EN\r\n"
                            "X-WR-CALNAME:Garden\\, back\r\n"
                            "BEGIN:VTIMEZONE\r\n"
                            "TZID:Home Zone\r\n"
                            "BEGIN:STANDARD\r\n"
                            "DTSTART:19701025T030000\r\n"
                            "TZOFFSETFROM:+0200\r\n"
                            "TZOFFSETTO:+0100\r\n"
                            "END:STANDARD\r\n"
                            "END:VTIMEZONE\r\n"
                            "BEGIN:VTODO\r\n"
                            "UID:a1@elsewhere\r\n"
                            "DTSTAMP:20090501T080000Z\r\n"
                            "SUMMARY:Dig\\; then rake\\, twice\r\n"
                            "DESCRIPTION:First line\\nsecond line with a long tail that a calendar p\r\n"
                            " rogram folds at seventy-five octets\\, as the standard asks\\N\\\\done\r\n"
                            "DUE;TZID=Europe/Paris:20090525T140000\r\n"
                            "DTSTART;VALUE=DATE:20090501\r\n"
                            "PERCENT-COMPLETE:30\r\n"
                            "CATEGORIES:OUTDOOR,SPRING\r\n"
                            "X-ELSEWHERE-COLOUR:green\r\n"
                            "BEGIN:VALARM\r\n"
                            "ACTION:DISPLAY\r\n"
                            "TRIGGER:-PT15M\r\n"
                            "END:VALARM\r\n"
                            "END:VTODO\r\n"
                            "BEGIN:VTODO\n"
                            "UID:a2@elsewhere\n"
                            "SUMMARY:So\n"
                            "\tw\n"
                            "DUE;TZID=Home Zone:20090526T090000\n"
                            "COMPLETED:20090520T220000Z\n"
                            "STATUS:COMPLETED\n"
                            "END:VTODO\n"
                            "END:VCALENDAR\n";

// Each test gets a store opened on a Tasks directory inside the fixture's own directory. The
// ASSERT in SetUp stops the test when the store cannot be opened.
class TaskStoreFilesTest : public pftest::FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        store = exchange::openTaskStore(path("Tasks"));
        ASSERT_TRUE(store);
    }
    QString folderFile(const QString& name) const { return path("Tasks/" + exchange::folderFileName(name)); }

    // The stray-byte test reassigns this after each rewrite of the file, so each case reads a
    // freshly opened store.
    std::unique_ptr<kit::TaskStore> store;
};

// Builds a QDateTime with no zone given, that is, local time. Whole-day values, and values in a
// zone only the file defines, are compared against it.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

// Folder and item indices start at 1. The calendar name, with its escaped comma undone, becomes
// the folder's name.
TEST_F(TaskStoreFilesTest, AFileOfAnotherProgramReadsWithoutLoss)
{
    fixture("Tasks/garden.ics", kForeign);
    ASSERT_EQ(store->FoldersCount(), 1);
    EXPECT_EQ(store->FolderName(1), "Garden, back");
    const std::unique_ptr<kit::TaskFolder> folder = store->Folder("Garden, back");
    ASSERT_EQ(folder->count(), 2);

    const kit::TaskItem dig = folder->item(1);
    EXPECT_EQ(dig.Subject, "Dig; then rake, twice");
    EXPECT_EQ(dig.Body, "First line\nsecond line with a long tail that a calendar program folds at seventy-five "
                        "octets, as the standard asks\n\\done");
    ASSERT_TRUE(dig.DueDate && dig.StartDate);
    // A due date in a named zone is converted to local time for comparison.
    EXPECT_EQ(dig.DueDate->at, QDateTime(QDate(2009, 5, 25), QTime(14, 0), QTimeZone("Europe/Paris")).toLocalTime());
    EXPECT_EQ(dig.StartDate->at, local(2009, 5, 1));
    // A VALUE=DATE start reads as local midnight and is marked whole-day.
    EXPECT_TRUE(dig.StartDate->wholeDay);
    // Without a COMPLETED property the completion date stays empty.
    EXPECT_FALSE(dig.DateCompleted);
    EXPECT_EQ(dig.PercentComplete, 30);

    // A zone only the file defines keeps its hour on the local clock; a completed task without a
    // percent counts as done.
    const kit::TaskItem sow = folder->item(2);
    ASSERT_TRUE(sow.DueDate && sow.DateCompleted);
    // This item's summary "So" is continued by a tab-folded line, so the subject reads "Sow"; the
    // later Find by "Sow" relies on that. Its file-only zone leaves the due time at 09:00 on the
    // local clock.
    EXPECT_EQ(sow.DueDate->at, local(2009, 5, 26, 9));
    EXPECT_EQ(sow.DateCompleted->at, QDateTime(QDate(2009, 5, 20), QTime(22, 0), QTimeZone::utc()).toLocalTime());
    EXPECT_EQ(sow.PercentComplete, 100);
}

// The same file is rewritten and the store reopened for each case. The calendar name and subject
// are pure UTF-8 and must read the same whichever note sits beside them.
TEST_F(TaskStoreFilesTest, OneStrayByteChangesNoOtherLine)
{
    // A file in UTF-8 whose one note a program of a single-byte encoding wrote, or added to: the
    // bytes that are no part of a UTF-8 character are Windows-1252, the characters are UTF-8.
    struct Case {
        QByteArray note;
        QString read;
    };
    const std::vector<Case> cases = {
        { "caf\xE9", "café" },
        { "Gr\xC3\xBC\xC3\x9F"
          "e caf\xE9",
            "Grüße café" },
        { "\xE9\x80x \xC3\xA4", "é€x ä" }, // a character cut short after its second byte
        { "\xED\xA0\x80 \xC3\xA4", "í\u00A0€ ä" }, // the bytes of a surrogate are no character
        { "\xC0\xAF \xC3\xA4", "À¯ ä" }, // nor is a character written long
        { "\xF0\x9F\x8C\xB1\x92", "🌱’" },
    };
    for (const Case& c : cases) {
        // The trace uses the expected text because the raw note bytes may not print.
        SCOPED_TRACE(c.read.toStdString());
        fixture("Tasks/g.ics",
            "BEGIN:VCALENDAR\r\nX-WR-CALNAME:G\xC3\xA4rten\r\nBEGIN:VTODO\r\nSUMMARY:Gr\xC3\xBC\xC3\x9F"
            "e\r\nDESCRIPTION:"
                + c.note + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        store = exchange::openTaskStore(path("Tasks"));
        EXPECT_EQ(store->FolderName(1), "Gärten");
        const kit::TaskItem item = store->Folder("Gärten")->item(1);
        EXPECT_EQ(item.Subject, "Grüße");
        EXPECT_EQ(item.Body, c.read);
    }
}

TEST_F(TaskStoreFilesTest, SavingAnItemKeepsEverythingElseOfTheFile)
{
    fixture("Tasks/garden.ics", kForeign);
    std::unique_ptr<kit::TaskFolder> folder = store->Folder("Garden, back");
    // Items are looked up with a filter of the form [Subject] = 'text'.
    std::optional<kit::TaskItem> dig = folder->Find("[Subject] = 'Dig; then rake, twice'");
    ASSERT_TRUE(dig);
    dig->PercentComplete = 80;
    // Setting a day keeps the line's zone parameter and its original 14:00, as the kept DUE line
    // below expects, with only the date changed.
    dig->DueDate = kit::TaskDate::day(QDate(2009, 6, 1));
    dig->Body = QString();
    // The saved item is written to the file by commit.
    folder->save(*dig);
    folder->commit();

    QString problem;
    const auto reread = exchange::ReadCalendar(pftest::readBytes(path("Tasks/garden.ics")), &problem);
    ASSERT_TRUE(reread) << problem.toStdString();
    const auto original = exchange::ReadCalendar(kForeign, &problem);
    const CalComponent& before = original->front();
    const CalComponent& after = reread->front();
    // The file is compared by parsed components, not bytes. The calendar's own lines and both
    // untouched children must be identical, and the file still holds exactly three children: the
    // zone and two tasks.
    EXPECT_EQ(after.lines, before.lines);
    ASSERT_EQ(after.children.size(), 3u);
    EXPECT_EQ(after.children[0].lines, before.children[0].lines); // the time zone
    EXPECT_EQ(after.children[2].lines, before.children[2].lines); // the other task, its folded tab line too
    const CalComponent& todo = after.children[1];
    // The edited task keeps the properties the store does not know and its original escaping, and
    // carries the changed values.
    for (const char* kept : { "UID:a1@elsewhere", "DTSTART;VALUE=DATE:20090501", "CATEGORIES:OUTDOOR,SPRING",
             "X-ELSEWHERE-COLOUR:green", "SUMMARY:Dig\\; then rake\\, twice",
             "DUE;TZID=Europe/Paris:20090601T140000", "PERCENT-COMPLETE:80" })
        EXPECT_TRUE(todo.lines.contains(QString::fromLatin1(kept))) << kept;
    EXPECT_TRUE(exchange::propertyLine(todo, "DESCRIPTION").isEmpty()); // an empty body empties it
    ASSERT_EQ(todo.children.size(), 1u);
    EXPECT_EQ(todo.children[0].lines, before.children[1].children[0].lines); // the alarm

    // Written lines are at most 75 octets, folded without cutting a character.
    std::optional<kit::TaskItem> sow = folder->Find("[Subject] = 'Sow'");
    // The 60 é characters take 120 UTF-8 octets, more than one 75-octet line, so the body must be
    // folded. Each é is two octets, so a fold must not fall between them. The semicolon must be
    // escaped.
    sow->Body = QString(60, QChar(0x00E9)) + QStringLiteral(" and; more");
    folder->save(*sow);
    folder->commit();
    const QByteArray bytes = pftest::readBytes(path("Tasks/garden.ics"));
    for (const QByteArray& line : bytes.split('\n')) {
        // The limit is 76 because splitting on '\n' leaves the CR on each line.
        EXPECT_LE(line.size(), 76); // with its CR
        EXPECT_TRUE(line.isValidUtf8());
    }
    // Reading the refolded body back gives exactly what was saved.
    EXPECT_EQ(store->Folder("Garden, back")->item(2).Body, sow->Body);
}

TEST_F(TaskStoreFilesTest, ItemsAddedFoundAndRead)
{
    std::unique_ptr<kit::TaskFolder> folder = store->AddFolder("Bob's list");
    kit::TaskItem item = folder->Add();
    // This subject holds an apostrophe, double quotes and a trailing backslash, and the body holds
    // a newline, a semicolon, a backslash and a tab. All of them must survive a write and a read.
    item.Subject = "Bob's \"task\"\\";
    item.StartDate = kit::TaskDate::day(QDate(2009, 5, 1));
    item.DueDate = kit::TaskDate::day(QDate(2009, 5, 20));
    item.DateCompleted = kit::TaskDate::day(QDate(2009, 5, 9));
    item.PercentComplete = 100;
    item.Body = "Two\nlines, a; b\\c\tand a tab";
    folder->save(item);
    folder->commit();

    // Found by exactly its subject, apostrophes doubled in the filter; nothing else matches.
    const std::unique_ptr<kit::TaskFolder> again = store->Folder("Bob's list");
    // Find is exact: the same subject with a lower-case first letter matches nothing.
    EXPECT_FALSE(again->Find("[Subject] = 'bob''s \"task\"\\'"));
    // The apostrophe is doubled inside the quoted filter value.
    const std::optional<kit::TaskItem> found = again->Find("[Subject] = 'Bob''s \"task\"\\'");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Body, item.Body);
    // Whole-day dates read back as local midnight.
    EXPECT_EQ(found->StartDate->at, local(2009, 5, 1));
    EXPECT_EQ(found->DueDate->at, local(2009, 5, 20));
    EXPECT_EQ(found->DateCompleted->at, local(2009, 5, 9));
    EXPECT_EQ(found->PercentComplete, 100);
    EXPECT_EQ(again->count(), 1);
}

TEST_F(TaskStoreFilesTest, FolderNamesNeverLeaveTheStore)
{
    // The names include path traversal, an absolute path, dot names, an empty name, an encoded
    // slash, two names differing only in case, and non-ASCII text.
    const QStringList names = { "../../escape", "/etc/passwd", ".", "..", "", "a%2Fb", "Website", "website", "Ünïcode ✓" };
    for (const QString& name : names)
        store->AddFolder(name);
    // There is one file per name, counting hidden ones, so even the empty name, the dot names and
    // the two case variants each get their own file.
    const QStringList files = QDir(path("Tasks")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), names.size());
    // Nothing is created in the test directory outside Tasks.
    EXPECT_EQ(QDir(path("")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { "Tasks" });
    ASSERT_EQ(store->FoldersCount(), names.size());
    QStringList read;
    for (int k = 1; k <= store->FoldersCount(); ++k)
        read << store->FolderName(k);
    for (const QString& name : names) {
        EXPECT_TRUE(read.contains(name)) << name.toStdString();
        // Every name reads back exactly and opens its own folder.
        EXPECT_EQ(store->Folder(name)->Name(), name);
    }
    // Lookup is case-sensitive: "WEBSITE" throws, although "Website" and "website" both exist.
    EXPECT_THROW(store->Folder("WEBSITE"), kit::TaskStoreError);
}

TEST_F(TaskStoreFilesTest, WhatCannotBeReadIsSaidAndNeverWritten)
{
    struct Case {
        const char* what;
        QByteArray file;
        // A badItem of 0 means Folder itself must throw TaskStoreError. Otherwise item 1 must
        // read, and item badItem must throw UnreadableTaskItem.
        int badItem; // 0: the file itself cannot be read
        QString name = "task 2"; // how the item that cannot be read is named
    };
    const QByteArray head = "BEGIN:VCALENDAR\r\nX-WR-CALNAME:F\r\n";
    const QByteArray good = "BEGIN:VTODO\r\nSUMMARY:fine\r\nEND:VTODO\r\n";
    // A value of a megabyte on one line: what is said of it quotes its head alone.
    const QByteArray mega(1 << 20, '7');
    const QString megaHead = QString(40, '7') + QChar(0x2026);
    // Builds a file whose first task is readable and whose second task holds the given lines.
    const auto second = [&](const QByteArray& lines) {
        return head + good + "BEGIN:VTODO\r\n" + lines + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    };
    // In the long-subject and long-UID cases, "DUE:x" is what makes the item unreadable. The item
    // is then named by its quoted subject head, or by "UID " and the UID head, instead of by its
    // place.
    const std::vector<Case> cases = {
        { "a task never closed", head + good + "BEGIN:VTODO\r\nSUMMARY:x\r\nEND:VCALENDAR\r\n", 0 },
        { "a line outside the calendar", "SUMMARY:x\r\n" + head + "END:VCALENDAR\r\n", 0 },
        { "not a calendar", "<map/>", 0 },
        { "no calendar at all", "", 0 },
        { "a day that does not exist", head + good + "BEGIN:VTODO\r\nDUE:20090231\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 2 },
        { "an hour that does not exist", head + good + "BEGIN:VTODO\r\nDTSTART:20090201T250000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 2 },
        { "a date in words", head + good + "BEGIN:VTODO\r\nCOMPLETED:yesterday\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 2 },
        { "a percent past 100", head + good + "BEGIN:VTODO\r\nPERCENT-COMPLETE:150\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 2 },
        { "a long due date", second("DUE:" + mega), 2 },
        { "a long percent", second("PERCENT-COMPLETE:" + mega), 2 },
        { "a long subject", second("SUMMARY:" + mega + "\r\nDUE:x"), 2, '"' + megaHead + '"' },
        { "a long UID", second("UID:" + mega + "\r\nDUE:x"), 2, "UID " + megaHead },
        { "a long line outside the calendar", "X:" + mega + "\r\n" + head + "END:VCALENDAR\r\n", 0 },
        { "a long line closing nothing", head + "END:" + mega + "\r\n", 0 },
        { "a long component never closed", head + "BEGIN:" + mega + "\r\n", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the case's bytes under the folder's file name and returns that file's path.
        const QString file = fixture("Tasks/" + exchange::folderFileName("F"), c.file);
        // The folder keeps its name, so that it stops only its own commands.
        EXPECT_EQ(store->FolderName(1), "F");
        try {
            const std::unique_ptr<kit::TaskFolder> folder = store->Folder("F");
            // When the whole file should be refused, Folder must already have thrown; getting here
            // fails the case.
            ASSERT_NE(c.badItem, 0) << "read";
            EXPECT_EQ(folder->item(1).Subject, "fine");
            // This call must throw; ADD_FAILURE records a failure if it returns.
            folder->item(c.badItem);
            ADD_FAILURE() << "read";
        } catch (const kit::UnreadableTaskItem& e) {
            // The folder's other items still read; this one is named by its subject, else its UID,
            // else its place.
            EXPECT_NE(c.badItem, 0);
            EXPECT_TRUE(e.text().contains("cannot be read")) << e.text().toStdString();
            EXPECT_EQ(e.name(), c.name);
            EXPECT_LT(e.text().size(), 200) << e.text().left(300).toStdString();
        } catch (const kit::TaskStoreError& e) {
            EXPECT_EQ(c.badItem, 0);
            EXPECT_TRUE(e.text().contains("cannot be read")) << e.text().toStdString();
            EXPECT_LT(e.text().size(), 200) << e.text().left(300).toStdString();
        }
        // A failed read must leave the file's bytes exactly as they were.
        EXPECT_EQ(pftest::readBytes(file), c.file);
        // The file is removed so the next case starts from its own file alone.
        QFile::remove(file);
    }
}

TEST_F(TaskStoreFilesTest, AStoreThatCannotBeMadeIsNone)
{
    // A regular file stands where the store directory would be, so neither a path below it nor the
    // file itself can become a store, and both opens return nothing.
    fixture("file", "x");
    EXPECT_FALSE(exchange::openTaskStore(path("file/Tasks")));
    EXPECT_FALSE(exchange::openTaskStore(path("file")));
}

// The inputs the task-file reader's fuzzer kept: each is refused with a reason or read into tasks.
TEST(TaskStoreFilesFuzzTest, TheFuzzersInputsReadWithoutFault)
{
    // Walks the fuzzer's kept inputs in the source tree.
    QDirIterator it(qmtest::sourcePath("fuzz/corpus/exchange_taskfile"), QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        SCOPED_TRACE(file.toStdString());
        QString problem;
        const auto read = exchange::ReadCalendar(pftest::readBytes(file), &problem);
        // Every refusal must come with a non-empty reason.
        if (!read) {
            EXPECT_FALSE(problem.isEmpty());
        } else {
            for (const CalComponent& c : *read)
                for (const CalComponent& todo : c.children) {
                    QString why;
                    // For every task component, the percent read is within 0 to 100.
                    const kit::TaskItem item = exchange::readItem(todo, &why);
                    EXPECT_TRUE(item.PercentComplete >= 0 && item.PercentComplete <= 100);
                }
            // Writing what was read and reading it again must succeed and give the same number of
            // top-level components.
            const auto again = exchange::ReadCalendar(exchange::WriteCalendar(*read), &problem);
            ASSERT_TRUE(again);
            EXPECT_EQ(again->size(), read->size());
        }
        ++files;
    }
    // Requiring more than five files keeps a missing or empty corpus directory from passing with
    // nothing checked.
    EXPECT_GT(files, 5);
}
