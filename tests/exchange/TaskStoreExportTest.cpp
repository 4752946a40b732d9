// "Export to Outlook" onto task files that other programs wrote: one row exported, and every item
// and property the row does not set stays as it stood; every file the store writes reads with
// Debian's python3-icalendar, run as a process of its own, with each task and property found.
#include "exchange/Exchange.h"
#include "exchange/rules/TaskStoreFiles.h"
#include "kit/rules/Seams.h"
#include "kit/rules/TextCodec.h"
#include "support/rules/ProjectTrees.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ctime>

namespace {

// Each task as python3-icalendar reads it: its property names (sorted), UID, subject, description
// and dates (a day as yyyy-mm-dd, a time as seconds since 1970). A file it cannot read, or a
// component it reads with errors, ends the script with a failure.
const char* const kReadTasks = R"(
import json, sys, icalendar
def walk(c, out):
    if c.errors:
        raise SystemExit('%s: %r' % (c.name, c.errors))
    if c.name == 'VTODO':
        dates = {}
        for n in ('DTSTART', 'DUE', 'COMPLETED', 'RECURRENCE-ID'):
            if n in c:
                d = c.decoded(n)
                dates[n] = d.isoformat() if not hasattr(d, 'hour') else int(d.timestamp())
        out.append({'names': sorted(n for n, v in c.property_items(recursive=False, sorted=False)
                                    if n not in ('BEGIN', 'END')),
                    'uid': str(c.get('UID', '')), 'summary': str(c.get('SUMMARY', '')),
                    'description': str(c.get('DESCRIPTION', '')), 'dates': dates})
    for s in c.subcomponents:
        walk(s, out)
out = []
with open(sys.argv[1], 'rb') as f:
    for cal in icalendar.Calendar.from_ical(f.read(), multiple=True):
        walk(cal, out)
print(json.dumps(out))
)";

QJsonArray pythonTasks(const QString& file)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromUtf8(kReadTasks), file });
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        ADD_FAILURE() << "python3-icalendar cannot read " << file.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

void collectTasks(const exchange::CalComponent& c, std::vector<const exchange::CalComponent*>& out)
{
    if (c.name == QLatin1String("VTODO")) out.push_back(&c);
    for (const exchange::CalComponent& child : c.children)
        collectTasks(child, out);
}

// Python reads the tasks this store reads, each with the same properties, texts and dates.
void pythonReadsAsWeDo(const QString& file)
{
    QString problem;
    const auto read = exchange::ReadCalendar(pftest::readBytes(file), &problem);
    ASSERT_TRUE(read) << problem.toStdString();
    std::vector<const exchange::CalComponent*> ours;
    for (const exchange::CalComponent& c : *read)
        collectTasks(c, ours);
    const QJsonArray theirs = pythonTasks(file);
    ASSERT_EQ(static_cast<size_t>(theirs.size()), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = theirs.at(static_cast<qsizetype>(i)).toObject();
        const exchange::CalComponent& todo = *ours[i];
        QStringList names;
        for (const QString& line : todo.lines)
            names << exchange::propertyName(line);
        names.sort();
        QStringList pythonNames;
        for (const QJsonValue& n : t.value("names").toArray())
            pythonNames << n.toString();
        EXPECT_EQ(pythonNames, names);
        EXPECT_EQ(t.value("uid").toString(), exchange::textValue(exchange::propertyLine(todo, "UID")));
        const kit::TaskItem item = exchange::readItem(todo, &problem);
        EXPECT_EQ(t.value("summary").toString(), item.Subject);
        EXPECT_EQ(t.value("description").toString(), item.Body);
        const QJsonObject dates = t.value("dates").toObject();
        const auto sameDate = [&dates](const char* name, const std::optional<kit::TaskDate>& date) {
            SCOPED_TRACE(name);
            ASSERT_EQ(dates.contains(name), date.has_value());
            if (!date) return;
            if (date->wholeDay)
                EXPECT_EQ(dates.value(name).toString(), date->at.date().toString(Qt::ISODate));
            else
                EXPECT_EQ(dates.value(name).toInteger(), date->at.toSecsSinceEpoch());
        };
        sameDate("DTSTART", item.StartDate);
        sameDate("DUE", item.DueDate);
        sameDate("COMPLETED", item.DateCompleted);
    }
}

// The file's content lines unfolded as the standard says (a line end and the blank or tab after it
// taken out) and decoded, a line that is not UTF-8 as Windows-1252: block 0 holds the lines outside
// every task, then a block per task.
std::vector<QStringList> blocks(QByteArray bytes)
{
    bytes.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
    std::vector<QStringList> out(1);
    bool inTask = false;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QString text = line.isValidUtf8() ? QString::fromUtf8(line) : kit::fromWindows1252(line);
        if (text == QLatin1String("BEGIN:VTODO")) {
            out.emplace_back();
            inTask = true;
        } else if (text == QLatin1String("END:VTODO")) {
            inTask = false;
        } else {
            (inTask ? out.back() : out.front()) << text;
        }
    }
    return out;
}

QString nameOf(const QString& line)
{
    return line.left(line.indexOf(QRegularExpression("[;:]")));
}

QStringList without(QStringList lines, const QStringList& names)
{
    lines.removeIf([&names](const QString& line) { return names.contains(nameOf(line)); });
    return lines;
}

class TaskStoreExportTest : public pftest::FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        exchange::setTaskStoreFolderOverride(path("store"));
        kit::seams().alert = [this](const QString& text) { alerts << text; };
        // The files' times are in other zones than the person's clock.
        hadZone = qEnvironmentVariableIsSet("TZ");
        zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
    }
    void TearDown() override
    {
        if (hadZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
        exchange::setTaskStoreFolderOverride(QString());
        FileTest::TearDown();
    }

    QStringList alerts;
    bool hadZone = false;
    QByteArray zone;
};

exchange::OutlookTaskLine row(const QString& subject, int percent, const QString& body = QString(),
    std::optional<QDate> due = std::nullopt, std::optional<QDate> start = std::nullopt,
    std::optional<QDate> finish = std::nullopt)
{
    return exchange::OutlookTaskLine { subject, due, start, percent, finish, body };
}

const QByteArray kHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Elsewhere//Tasks 2.4//EN\r\n"
                         "X-WR-CALNAME:Garden\r\n";
const QByteArray kTail = "END:VCALENDAR\r\n";

// A subject of 66 "a" and an "ä": the line is folded after the first of the "ä"'s two octets.
const QByteArray kFoldedUtf8 = kHead
    + "BEGIN:VTODO\r\nUID:f1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:" + QByteArray(66, 'a')
    + "\xC3\r\n \xA4\r\nDESCRIPTION:Gr\xC3\xBC\xC3\x9F"
      "e\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:f2\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Weed\r\nPERCENT-COMPLETE:10\r\nEND:"
      "VTODO\r\n"
    + kTail;

const QByteArray kZones = kHead
    + "BEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Prune\r\n"
      "DTSTART;TZID=Europe/Berlin:20240301T090000\r\nDUE:20240401T120000Z\r\nPERCENT-COMPLETE:10\r\n"
      "END:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:t2\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Mulch\r\n"
      "DTSTART;TZID=Europe/Berlin:20240301T090000\r\nEND:VTODO\r\n"
    + kTail;

// A weekly task whose second occurrence was moved a day, as an item of its own.
const QByteArray kRecurring = kHead
    + "BEGIN:VTODO\r\nUID:r1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Water\r\n"
      "DTSTART;TZID=Europe/Berlin:20240304T090000\r\nDUE;TZID=Europe/Berlin:20240304T100000\r\n"
      "RRULE:FREQ=WEEKLY;COUNT=4\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:r1\r\nDTSTAMP:20240301T080000Z\r\n"
      "RECURRENCE-ID;TZID=Europe/Berlin:20240311T090000\r\nSUMMARY:Water (moved)\r\n"
      "DTSTART;TZID=Europe/Berlin:20240312T090000\r\nDUE;TZID=Europe/Berlin:20240312T100000\r\nEND:VTODO\r\n"
    + kTail;

// The same with the moved occurrence done by now.
const QByteArray kDoneOccurrence
    = QByteArray(kRecurring)
          .replace("(moved)\r\n", "(moved)\r\nSTATUS:COMPLETED\r\nCOMPLETED:20240312T170000Z\r\n");

// The same with the occurrence under the series' own subject.
const QByteArray kRecurringOneSubject = QByteArray(kRecurring).replace("Water (moved)", "Water");
// The same with the occurrence listed before its series, as other programs may write them.
const QByteArray kOccurrenceFirst = [] {
    const qsizetype series = kRecurringOneSubject.indexOf("BEGIN:VTODO");
    const qsizetype occurrence = kRecurringOneSubject.indexOf("BEGIN:VTODO", series + 1);
    const qsizetype end = kRecurringOneSubject.indexOf("END:VCALENDAR");
    return kRecurringOneSubject.left(series) + kRecurringOneSubject.mid(occurrence, end - occurrence)
        + kRecurringOneSubject.mid(series, occurrence - series) + kRecurringOneSubject.mid(end);
}();

const QByteArray kCompleted = kHead
    + "BEGIN:VTODO\r\nUID:c1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Fence\r\nSTATUS:COMPLETED\r\n"
      "COMPLETED:20240302T170000Z\r\nPERCENT-COMPLETE:100\r\nLAST-MODIFIED:20240302T170000Z\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:c2\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Gate\r\nSTATUS:COMPLETED\r\n"
      "COMPLETED:20240302T170000Z\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:c3\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY:Shed\r\nSTATUS:NEEDS-ACTION\r\n"
      "DTSTART;VALUE=DATE:20240301\r\nEND:VTODO\r\n"
    + kTail;

const QByteArray kLanguage = kHead
    + "BEGIN:VTODO\r\nUID:l1\r\nDTSTAMP:20240301T080000Z\r\nSUMMARY;LANGUAGE=de:Rasen m\xC3\xA4hen\r\n"
      "DESCRIPTION;LANGUAGE=de;ALTREP=\"cid:part1@elsewhere\":Zweimal\\nim Monat\r\nPERCENT-COMPLETE:0\r\n"
      "END:VTODO\r\n"
    + kTail;

const QByteArray kWindows1252 = kHead
    + "BEGIN:VTODO\r\nUID:w1\r\nSUMMARY:Hedge\r\nDESCRIPTION:Gr\xFC\xDF"
      "e aus K\xF6ln\r\nPERCENT-COMPLETE:0\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:w2\r\nSUMMARY:Pond\r\nPERCENT-COMPLETE:0\r\nEND:VTODO\r\n"
    + kTail;

// The same note escaped otherwise than this store escapes it: a capital N for the line end, the
// comma as it is.
const QByteArray kOtherEscapes
    = QByteArray(kLanguage).replace("Zweimal\\nim Monat", "Zweimal\\Nim Monat, abends");

// A file in UTF-8 that a program of a single-byte encoding added one note to.
const QByteArray kStrayByte = kHead
    + "BEGIN:VTODO\r\nUID:s1\r\nSUMMARY:Gr\xC3\xBC\xC3\x9F"
      "e\r\nDESCRIPTION:aus K\xC3\xB6ln\r\nPERCENT-COMPLETE:0\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:s2\r\nSUMMARY:Hedge\r\nDESCRIPTION:caf\xE9\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:s3\r\nSUMMARY:Pond \xE2\x9C\x93\r\nEND:VTODO\r\n"
    + kTail;

// A subject in UTF-8 that a program of a single-byte encoding added a word to.
const QByteArray kStrayByteInALine = kHead
    + "BEGIN:VTODO\r\nUID:m1\r\nSUMMARY:Gr\xC3\xBC\xC3\x9F"
      "e caf\xE9\r\nPERCENT-COMPLETE:0\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:m2\r\nSUMMARY:Pond\r\nEND:VTODO\r\n"
    + kTail;

// Line feeds only, folded with a blank and with a tab.
const QByteArray kLineFeeds = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Elsewhere//EN\nX-WR-CALNAME:Garden\n"
                              "BEGIN:VTODO\nUID:n1\nSUMMARY:Compost\nDESCRIPTION:Turn it every week and keep "
                              "it\n  moist\\, not wet\nCATEGORIES:OUT\n\tDOOR\nEND:VTODO\n"
                              "BEGIN:VTODO\nUID:n2\nSUMMARY:Rake\nEND:VTODO\nEND:VCALENDAR\n";

} // namespace

TEST_F(TaskStoreExportTest, OneRowChangesWhatItSetsAndNothingElse)
{
    struct Case {
        const char* what;
        QByteArray file;
        exchange::OutlookTaskLine row;
        size_t task; // the task the row reaches, counted from 1 in the file; one past the last: a new one
        QStringList lines; // lines that task has afterwards
        QStringList gone; // properties it has no more
    };
    const QString longNote = QStringLiteral("Cut back to a hand above the ground, ").repeated(6);
    const std::vector<Case> cases = {
        { "a line folded inside a character", kFoldedUtf8, row("Weed", 60), 2, { "PERCENT-COMPLETE:60" },
            {} },
        { "dates of a time zone and of UTC, the row without dates", kZones, row("Prune", 40), 1,
            { "DTSTART;TZID=Europe/Berlin:20240301T090000", "DUE:20240401T120000Z", "PERCENT-COMPLETE:40" },
            {} },
        { "a new day keeps the form and the time of day of the date it replaces", kZones,
            row("Prune", 40, {}, QDate(2024, 4, 5)), 1, { "DUE:20240405T120000Z" }, {} },
        { "a due date beside a timed start is a time too", kZones, row("Mulch", 0, {}, QDate(2024, 4, 5)), 2,
            { "DTSTART;TZID=Europe/Berlin:20240301T090000", "DUE;TZID=Europe/Berlin:20240405T060000" }, {} },
        { "a subject only an occurrence has is a new task, the occurrence stays as it was", kDoneOccurrence,
            row("Water (moved)", 50, "Hose", QDate(2024, 3, 13)), 3,
            { "SUMMARY:Water (moved)", "DUE;VALUE=DATE:20240313", "PERCENT-COMPLETE:50", "DESCRIPTION:Hose" },
            { "RECURRENCE-ID", "RRULE", "COMPLETED" } },
        { "the series of a recurring task", kRecurring, row("Water", 25), 1, { "PERCENT-COMPLETE:25" },
            { "RECURRENCE-ID" } },
        { "the series of a recurring task, its occurrence of the same subject", kRecurringOneSubject,
            row("Water", 25), 1, { "PERCENT-COMPLETE:25" }, {} },
        { "the series of a recurring task, its occurrence of the same subject listed first", kOccurrenceFirst,
            row("Water", 25), 2, { "PERCENT-COMPLETE:25" }, { "RECURRENCE-ID" } },
        { "a completed task below 100 %", kCompleted, row("Fence", 50), 1,
            { "PERCENT-COMPLETE:50", "STATUS:IN-PROCESS" }, { "COMPLETED" } },
        { "a completed task without a percent at 0 %", kCompleted, row("Gate", 0), 2,
            { "PERCENT-COMPLETE:0", "STATUS:NEEDS-ACTION" }, { "COMPLETED" } },
        { "an open task done", kCompleted, row("Shed", 100, {}, {}, {}, QDate(2024, 3, 6)), 3,
            { "STATUS:COMPLETED", "COMPLETED:20240306T050000Z", "DTSTART;VALUE=DATE:20240301" }, {} },
        { "texts with a language, the same texts (a note's line end of another kind)", kLanguage,
            row("Rasen mähen", 20, "Zweimal\r\nim Monat"), 1,
            { "SUMMARY;LANGUAGE=de:Rasen mähen",
                "DESCRIPTION;LANGUAGE=de;ALTREP=\"cid:part1@elsewhere\":Zweimal\\nim Monat" },
            {} },
        { "texts with a language, a new note", kLanguage, row("Rasen mähen", 20, "Einmal; im Monat"), 1,
            { "SUMMARY;LANGUAGE=de:Rasen mähen", "DESCRIPTION;LANGUAGE=de:Einmal\\; im Monat" }, {} },
        { "a note escaped otherwise, the same note", kOtherEscapes,
            row("Rasen mähen", 20, "Zweimal\nim Monat, abends"), 1,
            { "DESCRIPTION;LANGUAGE=de;ALTREP=\"cid:part1@elsewhere\":Zweimal\\Nim Monat, abends" }, {} },
        { "a long note of plain text", kZones, row("Mulch", 0, longNote), 2,
            { "DESCRIPTION:" + QString(longNote).replace(",", "\\,") }, {} },
        { "Windows-1252", kWindows1252, row("Pond", 30), 2, { "PERCENT-COMPLETE:30" }, {} },
        { "Windows-1252, the same note", kWindows1252, row("Hedge", 10, "Grüße aus Köln"), 1,
            { "DESCRIPTION:Grüße aus Köln" }, {} },
        { "UTF-8 with one stray byte, a subject beyond ASCII", kStrayByte, row("Grüße", 40, "aus Köln"), 1,
            { "SUMMARY:Grüße", "DESCRIPTION:aus Köln", "PERCENT-COMPLETE:40" }, {} },
        { "UTF-8 with one stray byte, that task's note the same", kStrayByte, row("Hedge", 10, "café"), 2,
            { "DESCRIPTION:café", "PERCENT-COMPLETE:10" }, {} },
        { "UTF-8 and a stray byte in one line, that task's subject", kStrayByteInALine, row("Grüße café", 40),
            1, { "SUMMARY:Grüße café", "PERCENT-COMPLETE:40" }, {} },
        { "line feeds, folded with blanks and tabs", kLineFeeds, row("Rake", 70), 2,
            { "PERCENT-COMPLETE:70" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("store")).removeRecursively();
        QDir().mkpath(path("store"));
        const QString file = fixture("store/from-elsewhere.ics", c.file);
        alerts.clear();
        exchange::OutlookExport({ row("Garden", 0), c.row });
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join('|').toStdString();

        // The file is written in UTF-8, every line within 75 octets: a line of the file that is
        // UTF-8 and is read the same afterwards is the same bytes.
        const QByteArray written = pftest::readBytes(file);
        EXPECT_TRUE(written.isValidUtf8());
        for (const QByteArray& line : written.split('\n'))
            EXPECT_LE(line.size(), 76) << line.toStdString(); // with its CR
        const std::vector<QStringList> before = blocks(c.file);
        const std::vector<QStringList> after = blocks(written);
        const bool added = c.task == before.size();
        ASSERT_EQ(after.size(), before.size() + (added ? 1 : 0));
        // What the row sets, and when the task was changed.
        QStringList set = { "SUMMARY", "DESCRIPTION", "PERCENT-COMPLETE", "STATUS", "COMPLETED", "DTSTAMP",
            "LAST-MODIFIED" };
        if (c.row.start) set << "DTSTART";
        if (c.row.due) set << "DUE";
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            if (i != c.task) {
                EXPECT_EQ(after[i], before[i]);
                continue;
            }
            if (!added) {
                EXPECT_EQ(without(after[i], set), without(before[i], set));
            }
            for (const QString& line : c.lines)
                EXPECT_TRUE(after[i].contains(line))
                    << line.toStdString() << " in " << after[i].join('|').toStdString();
            for (const QString& name : c.gone)
                EXPECT_EQ(without(after[i], { name }), after[i]) << name.toStdString();
        }
        pythonReadsAsWeDo(file);
    }
}

TEST_F(TaskStoreExportTest, AFolderTheStoreMakesReadsElsewhere)
{
    // Texts with the characters a content line escapes, and lines long enough to be folded inside
    // characters of two, three and four octets.
    std::vector<exchange::OutlookTaskLine> rows = { row("Website", 0),
        row("Bob's \"list\"; a, b\\c", 100, "Two\nlines; with, commas\\ and a backslash", QDate(2024, 3, 10),
            QDate(2024, 3, 1), QDate(2024, 3, 9)),
        row(QString(40, QChar(0xE4)) + QString(20, QChar(0x2713)) + QStringLiteral("🌱🌱🌱"), 50,
            QString(100, QChar(0xDF)), QDate(2024, 3, 20)),
        row("No dates", 0) };
    const QString file = path("store/" + exchange::folderFileName("Website"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        exchange::OutlookExport(rows);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join('|').toStdString();
        pythonReadsAsWeDo(file);
        const QJsonArray tasks = pythonTasks(file);
        ASSERT_EQ(tasks.size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            const QJsonObject t = tasks.at(i).toObject();
            EXPECT_EQ(t.value("summary").toString(), rows[i + 1].subject);
            EXPECT_EQ(t.value("description").toString(), rows[i + 1].body);
        }
        const QJsonObject dates = tasks.at(0).toObject().value("dates").toObject();
        EXPECT_EQ(dates.value("DTSTART").toString(), "2024-03-01");
        EXPECT_EQ(dates.value("DUE").toString(), "2024-03-10");
        if (round == 0)
            EXPECT_EQ(dates.value("COMPLETED").toInteger(),
                QDateTime(QDate(2024, 3, 9), QTime(0, 0)).toSecsSinceEpoch());
        else
            EXPECT_FALSE(dates.contains("COMPLETED"));
        // The second time onto the store's own file, the first task reopened.
        rows[1].percent = 40;
        rows[1].finish.reset();
        rows[1].body = "Reopened";
    }
}
