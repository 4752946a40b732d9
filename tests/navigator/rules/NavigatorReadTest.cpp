// The navigator's reading of project files into rows: the project node's caption, word, percent and
// code after the roll-up against a fixed day, every version's layout, and the files that give no
// row or a message.
#include "navigator/rules/Navigator.h"
#include "support/rules/ProjectTrees.h"

#include <QDir>

#include <sys/stat.h>

using namespace pftest;
using navigator::ProjRow;
using navigator::ReadOutcome;

namespace {

// Today is 2024-03-05; the reader is handed 10:00 of it.
const double kNow = day(2024, 3, 5) + 10 * 3600;
const QString kEnd = QStringLiteral("RW5kT2ZQcm9qZWN0RmlsZQ==");

QString seconds(double s)
{
    return QString::number(s, 'g', 12);
}

// One node in the 1.7 layout.
struct Rec {
    QString caption;
    QString word = QStringLiteral("Z3JleQ=="); // grey
    QString due = QStringLiteral("-1");
    QString start = QStringLiteral("-1");
    int pct = 0;
    bool done = false;
    bool sub = false;
    bool ring = true;
    QString linkType = QStringLiteral("0");

    QStringList lines17() const
    {
        return { ring ? "1" : "0", "0", "0", "400", "300", word, due, start, "-1", done ? "1" : "0",
            QString::number(pct), caption, "MA==", sub ? "1" : "0", "MA==", linkType, "0", "eeEnNn" };
    }
    // Version 1.4: lines 1 to 11, the caption, the sub-level flag.
    QStringList lines14() const { return lines17().mid(0, 12) << (sub ? "1" : "0"); }
};

QString header(const QString& version = QStringLiteral("1.7"))
{
    return QStringLiteral("qmxv%1\n800\n600\n1400\n").arg(version);
}

QString body(const QList<QStringList>& parts)
{
    QStringList lines;
    for (const QStringList& p : parts)
        lines += p;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QStringList kOpen { QStringLiteral("SSXNNX") };
const QStringList kClose { QStringLiteral("EENXX") };

// The project of the format notes: "Alpha" with one task overdue since 2024-01-01.
QString alpha()
{
    const Rec project { "Alpha", QStringLiteral("ZGVlcGJsdWU=") };
    const Rec task { "Task one", QStringLiteral("Z3JleQ=="), seconds(day(2024, 1, 1)) };
    return header() + body({ project.lines17(), task.lines17(), { kEnd } });
}

class NavigatorRead : public FileTest {
protected:
    // What a row looks like before the reader: the reader must leave it as it is or fill it.
    static ProjRow given() { return ProjRow { "before", "before", 7, 9 }; }

    ReadOutcome read(const QByteArray& bytes, ProjRow& row)
    {
        return navigator::readProjectRow(fixture(QStringLiteral("p.qmx"), bytes), kNow, row);
    }
};

} // namespace

TEST_F(NavigatorRead, RowsOfFiles)
{
    const Rec late { "Late", QStringLiteral("Z3JleQ=="), seconds(day(2024, 1, 1)) };
    const Rec doneRed { "Done", QStringLiteral("cmVk"), seconds(day(2024, 1, 1)), "-1", 100, true };
    // Started five days ago, due in five: half the span gone.
    const Rec ahead { "Ahead", QStringLiteral("Z3JleQ=="), seconds(day(2024, 3, 10)),
        seconds(day(2024, 2, 29)), 60 };
    const Rec project { "Alpha", QStringLiteral("ZGVlcGJsdWU=") };
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7);

    struct Case {
        const char* what;
        QByteArray file;
        ReadOutcome outcome;
        ProjRow row; // the row after the read
    };
    const Case cases[] = {
        { "the notes' project", alpha().toUtf8(), ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "CR line ends read as LF", alpha().replace(QLatin1Char('\n'), QLatin1Char('\r')).toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "CRLF line ends", alpha().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        // Thirteen-line records: a misaligned read would take the task's lines for other fields.
        { "version 1.4", (header("1.4") + body({ project.lines14(), late.lines14(), { kEnd } })).toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "a newer version in the 1.7 layout",
            (header("2.0") + body({ project.lines17(), late.lines17(), { kEnd } })).toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "version 1.6 with extra lines before the record end",
            (header("1.6")
                + body({ project.lines17().mid(0, 14) << "x"
                                                      << "y"
                                                      << "eeEnNn",
                    late.lines17().mid(0, 14) << "eeEnNn", { kEnd } }))
                .toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "a done node reads green whatever its word",
            (header() + body({ doneRed.lines17(), { kEnd } })).toUtf8(), ReadOutcome::Filled,
            { "Done", "green", 100, 0 } },
        // The project node itself is judged by its dates.
        { "the project node's own dates", (header() + body({ ahead.lines17(), { kEnd } })).toUtf8(),
            ReadOutcome::Filled, { "Ahead", "blue", 60, 3 } },
        { "no end marker", (header() + body({ project.lines17(), late.lines17() })).toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "one sub-level left open",
            (header() + body({ project.lines17(), late.lines17(), kOpen, late.lines17(), { kEnd } }))
                .toUtf8(),
            ReadOutcome::Filled, { "Alpha", "red", 0, 1 } },
        { "an unknown status word",
            (header()
                + body({ project.lines17(), Rec { "Odd", QStringLiteral("d2hhdA==") }.lines17(), { kEnd } }))
                .toUtf8(),
            ReadOutcome::Filled, { "Alpha", "grey", 0, 4 } },
        // Message 19: the row stays as it was.
        { "the end marker right after the header", (header() + body({ { kEnd } })).toUtf8(),
            ReadOutcome::Damaged, given() },
        { "one close too many", (header() + body({ project.lines17(), kClose, { kEnd } })).toUtf8(),
            ReadOutcome::Damaged, given() },
        { "a sub-level opened before any node",
            (header() + body({ kOpen, project.lines17(), kClose, { kEnd } })).toUtf8(), ReadOutcome::Damaged,
            given() },
        // No project: nothing said, the row as it was.
        { "an empty file", QByteArray(), ReadOutcome::NoProject, given() },
        { "a binary file", binary, ReadOutcome::NoProject, given() },
        { "check value not the sum", QByteArray("qmxv1.7\n800\n600\n1401\n"), ReadOutcome::NoProject,
            given() },
        { "another format's name", QByteArray("qmxw1.7\n800\n600\n1400\n"), ReadOutcome::NoProject, given() },
        { "a negative width", QByteArray("qmxv1.7\n-800\n2200\n1400\n"), ReadOutcome::NoProject, given() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjRow row = given();
        EXPECT_EQ(read(c.file, row), c.outcome);
        EXPECT_EQ(row.Name, c.row.Name);
        EXPECT_EQ(row.Status, c.row.Status);
        EXPECT_EQ(row.Pdone, c.row.Pdone);
        EXPECT_EQ(row.Scode, c.row.Scode);
    }
}

// A version line with letters in capitals still names the format.
TEST_F(NavigatorRead, HeaderNameInAnyCase)
{
    ProjRow row;
    EXPECT_EQ(read(alpha().replace(0, 4, QStringLiteral("QMXV")).toUtf8(), row), ReadOutcome::Filled);
    EXPECT_EQ(row.Name, QStringLiteral("Alpha"));
}

TEST_F(NavigatorRead, CaptionThatIsNotUtf8)
{
    ProjRow row;
    QByteArray file = alpha().toUtf8();
    file.replace("Alpha", "Al\xe9pha\xff");
    EXPECT_EQ(read(file, row), ReadOutcome::Filled);
    EXPECT_TRUE(row.Name.startsWith(QStringLiteral("Al"))) << row.Name.toStdString();
    EXPECT_EQ(row.Status, QStringLiteral("red"));
}

TEST_F(NavigatorRead, MissingFolderAndHugeFiles)
{
    ProjRow row = given();
    EXPECT_EQ(navigator::readProjectRow(path(QStringLiteral("gone.qmx")), kNow, row), ReadOutcome::NoProject);
    // A folder is there but is no file to read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.qmx")));
    EXPECT_EQ(navigator::readProjectRow(path(QStringLiteral("d.qmx")), kNow, row), ReadOutcome::Unreadable);
    EXPECT_EQ(row.Name, QStringLiteral("before"));

    // Eight megabytes of one line without an end, and a project whose last line is that long.
    const QByteArray noLineEnds(8 * 1024 * 1024, 'x');
    EXPECT_EQ(read(noLineEnds, row), ReadOutcome::NoProject);
    EXPECT_EQ(read(alpha().toUtf8() + noLineEnds, row), ReadOutcome::Filled);
    EXPECT_EQ(row.Name, QStringLiteral("Alpha"));
}
