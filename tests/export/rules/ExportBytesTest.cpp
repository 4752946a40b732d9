// The bytes of every report export and of the project data file, on the example projects and on a
// generated tree of 10,000 nodes whose notes hold line feeds, against the digests of the files as
// they were written before the exports were made to write their bytes directly. A change to any
// byte of any format fails here; a deliberate change of a format updates its digest.
#include "export/rules/ExportBuffer.h"
#include "export/rules/ReportFormats.h"
#include "kit/rules/Date.h"
#include "kit/rules/Files.h"
#include "model/rules/CanvasModel.h"
#include "projectfile/rules/ProjectIO.h"
#include "rules/GeneratedProject.h"
#include "support/rules/RulesSupport.h"
#include "support/rules/TestPaths.h"
#include "support/rules/Trees.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

using namespace exportfile;

const QString kToday = QStringLiteral("12/14/26");

// The rows the canvas builds for the tree, as the exports find them.
struct Built {
    CanvasModel model;
    explicit Built(const LevelPtr& top)
    {
        model.mSavedPics = top;
        model.mPics = top;
        model.FillReportS();
    }
    ReportInput input() const { return ReportInput { model.RepLine, model.RepLineCode, kToday }; }
};

LevelPtr example(const char* name)
{
    const QString path = qmtest::sourcePath("resources/Examples/") + QString::fromUtf8(name);
    projectfile::ReadResult read = projectfile::readProjectFile(path, 865, 545);
    EXPECT_FALSE(read.error) << name;
    return read.top;
}

// Texts each format has to escape, quote, drop or keep apart, in captions and notes, with every
// status code, on three levels, dated and undated.
LevelPtr awkwardTexts()
{
    const QString texts[] = {
        QStringLiteral("  A & B <c> \"quoted\", 'single'  "),
        QStringLiteral("cr\rlf\ncrlf\r\nend\n"),
        QStringLiteral("tab\there, bell\a, vt\v, del\x7f"),
        QString::fromUtf16(u"caf\u00e9 \u2028 \u25BC\u25CF \U0001F600 \uFFFE \uFFFF"),
        QString(QChar(0xD800)) + QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" surrogates"),
        QStringLiteral("\u25BC1 looks like a marker"),
        QString(),
        QStringLiteral("100,5%,\"\",,"),
    };
    LevelPtr top = newLevel();
    auto project = std::make_shared<DragPic>();
    project->Text = texts[0] + texts[3];
    project->Notes = texts[1];
    project->PDone = 37;
    project->BelongToCluster = true;
    top->push_back(project);
    int serial = 0;
    const auto task = [&](const LevelPtr& level) {
        auto n = std::make_shared<DragPic>();
        const QString& t = texts[serial % std::size(texts)];
        n->Text = t;
        n->Notes = texts[(serial + 3) % std::size(texts)];
        n->PDone = (serial * 23) % 101;
        n->statuscode = serial % 6;
        n->BelongToCluster = true;
        if (serial % 3 != 0) n->dateD = kit::Date::make(1999 + serial, 1 + serial % 12, 1 + serial % 28);
        if (serial % 2 == 0) n->dateS = kit::Date::make(2026, 2, 28);
        if (serial % 5 == 1) n->dateF = kit::Date::make(2101, 12, 31, 23, 59);
        ++serial;
        level->push_back(n);
        return n;
    };
    for (int i = 0; i < 4; ++i) {
        const DragPicPtr goal = task(top);
        if (i % 2 != 0) continue;
        qmtest::subLevel(goal);
        for (int j = 0; j < 5; ++j) {
            const DragPicPtr sub = task(goal->mPics);
            if (j != 2) continue;
            qmtest::subLevel(sub);
            for (int k = 0; k < 8; ++k)
                task(sub->mPics);
        }
    }
    return top;
}

QByteArray LinesAsText(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

std::string digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

// A format's file as its bytes, as its list of lines, and written into a buffer.
struct Format {
    const char* name;
    std::function<QByteArray(const Built&)> bytes;
    std::function<QStringList(const Built&)> lines;
    std::function<void(ExportBuffer&, const Built&)> write;
};

const Format kFormats[] = {
    { "html", [](const Built& b) { return HtmlBytes(b.input(), false, false, QString()); },
        [](const Built& b) { return HtmlLines(b.input(), false, false, QString()); },
        [](ExportBuffer& out, const Built& b) { WriteHtml(out, b.input(), false, false, QString()); } },
    { "html-notes-chart", [](const Built& b) { return HtmlBytes(b.input(), true, true, QStringLiteral("a&b.png")); },
        [](const Built& b) { return HtmlLines(b.input(), true, true, QStringLiteral("a&b.png")); },
        [](ExportBuffer& out, const Built& b) { WriteHtml(out, b.input(), true, true, QStringLiteral("a&b.png")); } },
    { "text", [](const Built& b) { return TextBytes(b.input()); }, [](const Built& b) { return TextLines(b.input()); },
        [](ExportBuffer& out, const Built& b) { WriteText(out, b.input()); } },
    { "csv", [](const Built& b) { return CsvBytes(b.input()); }, [](const Built& b) { return CsvLines(b.input()); },
        [](ExportBuffer& out, const Built& b) { WriteCsv(out, b.input()); } },
    { "xml", [](const Built& b) { return XmlBytes(b.input()); }, [](const Built& b) { return XmlLines(b.input()); },
        [](ExportBuffer& out, const Built& b) { WriteXml(out, b.input()); } },
    { "data", [](const Built& b) { return ProjectDataBytes(b.model.RepLine); },
        [](const Built& b) { return ProjectDataLines(b.model.RepLine); },
        [](ExportBuffer& out, const Built& b) { WriteProjectData(out, b.model.RepLine); } },
};

TEST(ExportBytes, EveryFormatKeepsItsBytesOnTheExamplesAndALargeTree)
{
    const struct {
        const char* tree;
        std::function<LevelPtr()> make;
        // One digest per format, in the order of kFormats.
        const char* digests[std::size(kFormats)];
    } cases[] = {
        { "Garden", [] { return example("Garden.qmx"); },
            { "81b0e571276b1a78", "9c73995418e85490", "f070d5844bfeff33",
                "ce265349bce2c1ea", "ae1dbe0b12caf07d", "e74b39f5af1392f3" } },
        { "Product Launch", [] { return example("Product Launch.qmx"); },
            { "f066ed75b434055d", "63db9810c169eb22", "86da4fe10b6a45c0",
                "0d7bb0f7c3f4433b", "f9e3113db15821cd", "2246b620ac5e9a8a" } },
        { "awkward texts", awkwardTexts,
            { "a4c390b9e04644fb", "b0208c831fc07c5e", "722a522cb9dbf460",
                "14076d06482f2510", "efe0fd254d2126c2", "7ef79a227ecdbdee" } },
        { "generated 10k", [] { return benchsupport::generateProject(10000); },
            { "a6be88643ec182db", "2e06d7b21480f36a", "8803477c5b9b25d5",
                "a901c27e717cf238", "4141b680e3623529", "6e7c8a55533c9ec1" } },
    };
    for (const auto& c : cases) {
        const Built built(c.make());
        ASSERT_GT(built.model.RepLine.size(), 1) << c.tree;
        if (c.tree == std::string("generated 10k")) {
            // What the digests are meant to cover: notes with line feeds, on many rows.
            const auto& rows = built.model.RepLine;
            EXPECT_GT(std::count_if(rows.cbegin(), rows.cend(),
                          [](const report::ReportRow& r) { return r.note.contains(QLatin1Char('\n')); }),
                100);
        }
        for (size_t k = 0; k < std::size(kFormats); ++k) {
            SCOPED_TRACE(std::string(c.tree) + " / " + kFormats[k].name);
            const QByteArray bytes = kFormats[k].bytes(built);
            EXPECT_EQ(digest(bytes), c.digests[k]);
            // The lines are the file's, so that an e-mail body made of them reads as the file does.
            EXPECT_TRUE(LinesAsText(kFormats[k].lines(built)) == bytes);
        }
    }
}

// The file written as it is made, in chunks far smaller than the file and than its longest note,
// holds the same bytes as the file made whole in memory.
TEST(ExportBytes, AFileWrittenAsItIsMadeHoldsTheSameBytes)
{
    const struct {
        const char* tree;
        std::function<LevelPtr()> make;
    } cases[] = {
        { "awkward texts", awkwardTexts },
        { "a note longer than a chunk",
            [] {
                LevelPtr top = awkwardTexts();
                top->back()->Notes = QString(3000, QChar(0x00e9)) + QStringLiteral("\n")
                    + QString(2000, QLatin1Char('&'));
                return top;
            } },
        { "generated 10k", [] { return benchsupport::generateProject(10000); } },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export"));
    for (const auto& c : cases) {
        const Built built(c.make());
        for (const Format& format : kFormats) {
            SCOPED_TRACE(std::string(c.tree) + " / " + format.name);
            const kit::FileBody body
                = streamedBody([&](ExportBuffer& out) { format.write(out, built); }, 4096);
            ASSERT_TRUE(kit::writeFileAtomically(path, body));
            QByteArray written;
            ASSERT_TRUE(kit::readFileBytes(path, written));
            EXPECT_TRUE(written == format.bytes(built)) << written.size();
        }
    }
}

} // namespace
