#pragma once
// The known example project and its file, deep chains of levels, and helpers to write, read and
// compare project files: for the reader's and writer's tests (no window needed) and the
// open and save commands' tests alike.
#include "kit/rules/Date.h"
#include "kit/rules/Files.h"
#include "model/rules/DragPic.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace pftest {

// Midnight of the day, in the seconds of a node's dates.
inline double day(int y, int m, int d)
{
    return static_cast<double>(kit::Date::daysFromCivil(y, m, d)) * 86400.0;
}

// A project whose last task on each level owns the next level, `depth` levels below the top.
LevelPtr nestedProject(int depth);
// The levels below the top, counted without following them recursively.
int depthOf(const CanvasLevel& top);

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

inline QStringList linesOf(const QString& path)
{
    return kit::splitLines(QString::fromUtf8(readBytes(path)));
}

// Every stored field of two trees, level by level; a failure names the path of the node.
void expectSameTree(const CanvasLevel& a, const CanvasLevel& b, const QString& path = QStringLiteral("top"));

// The project of the format's example: "Website" with "Design" (notes, a sub-level holding
// "Sketch"), "Build" (in the focus zone) and a loose web link "Specs", on an 865 x 545 canvas.
LevelPtr websiteProject();

// The example file exactly as the writer produces it.
QByteArray websiteFile();

// The inputs the project reader's fuzzers kept, in name order.
QStringList fuzzCorpus();

// A test with a temporary folder for its files, on a fixed clock.
class FileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        ASSERT_TRUE(dir.isValid());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the bytes to a file of the folder and returns its path.
    QString fixture(const QString& name, const QByteArray& bytes)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeBytes(p, bytes));
        return p;
    }
};

} // namespace pftest
