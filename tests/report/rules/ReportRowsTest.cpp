// The report rows built from the tree: row texts, companion arrays, note line count, the level
// shown and the dated-task lists.
#include "report/rules/ReportRows.h"
#include "kit/rules/Graphics.h"
#include "util/rules/MEnhancedDrawString.h"
#include "support/rules/ModelTree.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using statustest::fields;

const QString T = QStringLiteral("\t");
const QString CR = QString(QChar(13));
const QString ND = report::kNoDate;

// The rows' fields joined by tabs, each row closed by a carriage return.
QStringList texts(const report::ReportRows& rows)
{
    QStringList out;
    for (const report::ReportRow& r : rows)
        out << QString::number(r.level) + T + r.name + T + r.due + T + r.start + T + r.percent + T + r.finish
                + T + r.note + CR;
    return out;
}

class ReportRowsTest : public statustest::ModelTest {
protected:
    DragPicPtr a, link, b, b1, b2, c, d;
    LevelPtr bLevel;

    // Launch: A, a link, B (with B1 and B2), C, and D lying loose. Dates are days from today,
    // 13 March 2024.
    void buildLaunch()
    {
        project()->Text = QStringLiteral("Launch");
        project()->dateD = statustest::day(18);
        project()->dateS = statustest::day(-12);
        project()->PDone = 50;
        a = add(top(), QStringLiteral("A"), fields(100, -2, -10));
        a->statuscode = 5;
        link = add(top(), QStringLiteral("L"), fields(0, 3, {}, true, true));
        link->statuscode = 10;
        link->Notes = QStringLiteral("a link's note");
        b = add(top(), QStringLiteral("B"), fields(50));
        bLevel = sub(b);
        bLevel->front()->dateD = statustest::day(8);
        b1 = add(bLevel, QStringLiteral("B1"), fields(100, 2, -8));
        b1->statuscode = 5;
        b1->Fernlock = true;
        b2 = add(bLevel, QStringLiteral("B2"), fields(0, 8));
        b2->statuscode = 1;
        c = add(top(), QStringLiteral("C"));
        c->statuscode = 4;
        d = add(top(), QStringLiteral("D"), fields(0, 17, {}, false));
        d->statuscode = 4;
    }

    static QStringList names(std::span<const DateInfo> list)
    {
        QStringList out;
        for (const DateInfo& i : list)
            out << i.Name;
        return out;
    }
};

TEST_F(ReportRowsTest, WalkGivesOneRowPerTaskInOutlineOrder)
{
    buildLaunch();
    canvas->FillReportS();

    const QStringList expected {
        "0" + T + "  0 Launch" + T + "03/31/24" + T + "03/01/24" + T + "  50" + T + ND + T + CR,
        "0" + T + "  1 A" + T + "03/11/24" + T + ND + T + "100" + T + "03/03/24" + T + CR,
        "0" + T + QStringLiteral("\u25BC2 B") + T + ND + T + ND + T + "  50" + T + ND + T + CR,
        "1" + T + QStringLiteral("\u25CF   1 B1") + T + "03/15/24" + T + ND + T + "100" + T + "03/05/24" + T
            + CR,
        "1" + T + QStringLiteral("\u25CF   2 B2") + T + "03/21/24" + T + ND + T + "    0" + T + ND + T + CR,
        "0" + T + "  3 C" + T + ND + T + ND + T + "    0" + T + ND + T + CR,
        "0" + T + "  4 D" + T + "03/30/24" + T + ND + T + "    0" + T + ND + T + CR,
    };
    EXPECT_EQ(texts(canvas->RepLine.texts()), expected);
    EXPECT_EQ(canvas->RepLineCode, (std::vector<int> { project()->statuscode, 5, 99, 5, 1, 4, 4 }));
    EXPECT_EQ(canvas->RepLineFL, (std::vector<bool> { false, false, false, true, false, false, false }));
    EXPECT_EQ(canvas->RepLineSel, std::vector<bool>(7, true)); // the top level is shown
    EXPECT_EQ(canvas->RepLineTotal, 7); // the link's note is not counted
    EXPECT_FALSE(canvas->ReportHasNotes);
    EXPECT_EQ(canvas->MapViewName, QStringLiteral("Launch"));
    EXPECT_EQ(canvas->NodeLevel, 0);
    EXPECT_FALSE(canvas->SelectedView);

    // Every task without sub-tasks, the project, and B through its sub-level's centre.
    EXPECT_EQ(names(canvas->DueDates), (QStringList { "Launch", "A", "B", "B1", "B2", "D" }));
    EXPECT_EQ(names(canvas->StartDates), QStringList { "Launch" });
    EXPECT_EQ(names(canvas->FinishDates), (QStringList { "A", "B1" }));
    // The node's own date objects, not copies.
    EXPECT_EQ(canvas->DueDates[2].Date, &bLevel->front()->dateD);
    EXPECT_EQ(canvas->FinishDates[1].Date, &b1->dateF);

    // A second fill replaces everything rather than appending.
    canvas->FillReportS();
    EXPECT_EQ(canvas->RepLine.size(), 7);
    EXPECT_EQ(canvas->DueDates.size(), 6u);
}

TEST_F(ReportRowsTest, ProjectAloneIsRowZero)
{
    project()->Text = QStringLiteral("Solo");
    project()->dateF = statustest::day(0);
    project()->statuscode = 0;
    canvas->FillReportS();

    ASSERT_EQ(canvas->RepLine.size(), 1);
    EXPECT_EQ(texts(canvas->RepLine.texts()),
        QStringList { "0" + T + "  0 Solo" + T + ND + T + ND + T + "    0" + T + "03/13/24" + T + CR });
    EXPECT_EQ(canvas->RepLine[0].caption, QStringLiteral("Solo"));
    EXPECT_EQ(canvas->RepLineCode, std::vector<int> { 0 });
    EXPECT_EQ(canvas->RepLineSel, std::vector<bool> { true });
    EXPECT_EQ(canvas->RepLineTotal, 1);
    EXPECT_TRUE(canvas->DueDates.empty());
    EXPECT_EQ(names(canvas->FinishDates), QStringList { "Solo" });
}

TEST_F(ReportRowsTest, MarkersLevelsAndOrdinalsBelowTheTop)
{
    // A > A1 > (A1a, A1b); A2 has a sub-level holding only its centre; depth runs to 12.
    const DragPicPtr taskA = add(top(), QStringLiteral("A"));
    const LevelPtr l1 = sub(taskA);
    const DragPicPtr a1 = add(l1, QStringLiteral("A1"));
    const DragPicPtr a2 = add(l1, QStringLiteral("A2"));
    sub(a2);
    const LevelPtr l2 = sub(a1);
    add(l2, QStringLiteral("A1a"));
    DragPicPtr deepest = add(l2, QStringLiteral("A1b"));
    for (int depth = 3; depth <= 12; ++depth)
        deepest = add(sub(deepest), QStringLiteral("D%1").arg(depth));
    canvas->FillReportS();

    QStringList field2, field1;
    for (const report::ReportRow& row : canvas->RepLine) {
        field1 << QString::number(row.level);
        field2 << row.name;
    }
    // Project, A, A1, A1a, A1b, D3 .. D12, A2.
    ASSERT_EQ(field2.size(), 16);
    EXPECT_EQ(field1.mid(0, 6), (QStringList { "0", "0", "1", "2", "2", "3" }));
    EXPECT_EQ(field2.mid(1, 4),
        (QStringList { QStringLiteral("\u25BC1 A"), QStringLiteral("\u25CF\u25BC1 A1"),
            QStringLiteral("\u25CF   1 A1a"), QStringLiteral("\u25CF\u25BC2 A1b") }));
    EXPECT_EQ(field1[14], QStringLiteral("12"));
    EXPECT_EQ(field2[14], QStringLiteral("\u25CF   1 D12"));
    // A2's sub-level holds its centre alone: still a task with sub-tasks, followed by no rows.
    EXPECT_EQ(field1[15], QStringLiteral("1"));
    EXPECT_EQ(field2[15], QStringLiteral("\u25CF\u25BC2 A2"));
    EXPECT_EQ(canvas->RepLineCode[15], 99);
    EXPECT_EQ(canvas->RepLineCode[1], 99);
    EXPECT_EQ(canvas->NodeLevel, 0);
}

TEST_F(ReportRowsTest, PercentField)
{
    const struct {
        int pct;
        const char* text;
    } cases[] = { { 5, "    5" }, { 42, "  42" }, { 100, "100" }, { -3, "    -3" } };
    for (const auto& c : cases)
        add(top(), QStringLiteral("T"), fields(c.pct));
    canvas->FillReportS();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(canvas->RepLine[static_cast<qsizetype>(i + 1)].percent, QLatin1String(cases[i].text))
            << cases[i].pct;
}

TEST_F(ReportRowsTest, NotesAddTheirExtraLinesAndAreWrittenUnchanged)
{
    const struct {
        QString note;
        int extra;
    } cases[] = {
        { QString(), 0 },
        { QStringLiteral("one line"), 0 },
        { QStringLiteral("first") + CR + "second" + CR + "third", 2 },
        { QStringLiteral("ends with a line end") + CR, 1 },
        // Notes as people type them: line feeds, and a CR LF as one line end.
        { QStringLiteral("first\nsecond\r\nthird"), 2 },
        { QStringLiteral("typed\n"), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        top()->resize(1);
        add(top(), QStringLiteral("T"))->Notes = c.note;
        canvas->FillReportS();
        EXPECT_EQ(canvas->RepLineTotal, 2 + c.extra);
        EXPECT_EQ(canvas->ReportHasNotes, !c.note.isEmpty());
        EXPECT_EQ(canvas->RepLine[1].note, c.note);

        // Rows for a file are the same rows; their notes are not measured.
        const report::ReportRows shown = canvas->RepLine.texts();
        canvas->FillReportS(true);
        EXPECT_EQ(canvas->RepLine, shown);
        EXPECT_EQ(canvas->RepLineTotal, 2);
        EXPECT_EQ(canvas->ReportHasNotes, !c.note.isEmpty());
    }
}

TEST_F(ReportRowsTest, LongNoteWrapsAtTheNoteWidth)
{
    add(top(), QStringLiteral("T"))->Notes
        = QString(40, QLatin1Char('w')).append(QStringLiteral(" word")).repeated(4);
    canvas->FillReportS();
    EXPECT_GE(canvas->RepLineTotal, 2 + 3);
}

TEST_F(ReportRowsTest, NoteOnASubLevelCentreCounts)
{
    const DragPicPtr owner = add(top(), QStringLiteral("Owner"));
    sub(owner)->front()->Notes = QStringLiteral("one") + CR + "two";
    canvas->FillReportS();
    EXPECT_TRUE(canvas->ReportHasNotes);
    EXPECT_EQ(canvas->RepLine.size(), 2);
    EXPECT_EQ(canvas->RepLineTotal, 2 + 1);
}

TEST_F(ReportRowsTest, LevelShownMarksItsRowsAndFocusZoneMarksNone)
{
    buildLaunch();
    b1->mPics = newLevel();
    const LevelPtr deeper = sub(b1);
    add(deeper, QStringLiteral("B1x"));
    goDown(b);
    canvas->FillReportS();

    EXPECT_EQ(canvas->MapViewName, QStringLiteral("B"));
    // Rows: Launch, A, B, B1, B1x, B2, C, D: B's sub-level and the level beneath it, not B itself.
    EXPECT_EQ(
        canvas->RepLineSel, (std::vector<bool> { false, false, false, true, true, true, false, false }));

    // The focus zone's level belongs to no node of the tree.
    canvas->mPics = newLevel();
    canvas->mPics->push_back(std::make_shared<DragPic>());
    canvas->mPics->front()->Text = QStringLiteral("Focus");
    canvas->FillReportS();
    EXPECT_EQ(canvas->RepLineSel, std::vector<bool>(8, false));
    EXPECT_EQ(canvas->MapViewName, QStringLiteral("B"));
}

TEST_F(ReportRowsTest, TabInACaptionIsWrittenUnchanged)
{
    add(top(), QStringLiteral("left\tright"));
    canvas->FillReportS();
    const report::ReportRow& row = canvas->RepLine[1];
    EXPECT_EQ(row.name, "  1 left" + T + "right");
    EXPECT_EQ(row.caption, "left" + T + "right");
    EXPECT_EQ(row.due, ND);
    EXPECT_EQ(row.percent, QStringLiteral("    0"));
}

// The quick widths that lay the report out are the widths drawing gives, in the report's fonts,
// for every kind of text: where summing advances would differ, the text is shaped.
TEST(TextWidths, AreTheShapedWidths)
{
    const char* const texts[] = { "office fluffy affine ffi ffl", "AVATAR To Ty Wa LT",
        "\u25BC12 Caf\u00e9 na\u00efve \u00c5ngstr\u00f6m", "\u25CF   3 \u0141\u00f3d\u017a \u0160koda",
        "e\u0301 and a combining accent", "\u0645\u0631\u062d\u0628\u0627", "tab\tx",
        "\u05e9\u05dc\u05d5\u05dd", "" };
    for (const bool bold : { false, true }) {
        kit::Graphics g;
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 14;
        g.Bold = bold;
        const report::TextWidths widths(g.font());
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            EXPECT_EQ(widths(text), g.StringWidth(text)) << t;
            EXPECT_EQ(widths(text), g.StringWidth(text)) << t << " (measured twice)";
        }
    }
}

} // namespace

namespace {

// The line count the report lays captions out by is the number of lines the wrapping makes, for
// texts that break at blanks, in long words, right at the limit, with an indent after the first
// break, and texts that have to be shaped.
TEST(TextWidths, ParagraphLineCountIsTheWrappingsCount)
{
    kit::Graphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 14;
    g.Bold = true;
    const report::TextWidths widths(g.font());
    const QString exact = QStringLiteral("iiii iiii iiii iiii iiii iiii");
    const int exactWidth = static_cast<int>(widths(exact.left(14)));
    struct Case {
        QString text;
        int width;
        int indent;
    };
    const Case cases[] = {
        { QStringLiteral("\u25CF   12 Prepare warehouse shelving before the trade fair"), 295 - 24, 14 },
        { QStringLiteral("  3 Draft supplier contract"), 285, 0 },
        { QStringLiteral("\u25CF\u25BC7 ") + QString(90, QLatin1Char('W')), 200, 40 }, // no blank
        { QStringLiteral(" leading blank then a long run of words to break"), 60, 0 },
        { QStringLiteral("a  double  blank  run  of  words  that  breaks"), 50, 30 },
        { exact, exactWidth, 0 }, // the first break lands exactly on the limit
        { exact, exactWidth - 1, 0 },
        { QStringLiteral("x"), 0, 0 },
        { QStringLiteral("xy"), 0, 0 }, // nothing fits: one character a line
        { QString(), 100, 0 },
        { QStringLiteral("Caf\u00e9 na\u00efve \u00c5ngstr\u00f6m and more words"), 70, 5 },
        // Shaped: a line end, a tab and a joining script.
        { QStringLiteral("first line\nsecond line that is long enough"), 80, 10 },
        { QStringLiteral("tab\tand words after it"), 60, 0 },
        { QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u0645\u0631\u062d\u0628\u0627 \u0645\u0631"), 30, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.width));
        EXPECT_EQ(widths.paragraphLines(c.text, c.width, c.indent),
            MEnhancedDrawString::ParagraphLineList(c.text, c.width, c.indent, std::cref(widths)).size());
    }
}

// A copy of the canvas's rows (the report window's) keeps the texts of the filling it was taken
// from, node edits and later fillings aside; the rows read one at a time are the rows of the list.
TEST_F(ReportRowsTest, ACopyOfTheRowsKeepsItsFilling)
{
    buildLaunch();
    b->dateD = kit::Date::make(2024, 3, 11);
    b->Notes = QStringLiteral("kept");
    canvas->FillReportS();
    const report::RowList kept = canvas->RepLine;
    report::ReportRows before;
    for (qsizetype i = 0; i < kept.size(); ++i)
        before.append(kept.row(i));
    ASSERT_EQ(before.at(2).name, QStringLiteral("\u25BC2 B"));

    b->Text = QStringLiteral("Renamed");
    b->Notes = QStringLiteral("changed");
    b->dateD = kit::Date::make(2025, 1, 2);
    canvas->FillReportS();
    // Read for the first time after the edits, the copy's texts are those of its filling.
    EXPECT_EQ(kept, before);
    EXPECT_EQ(before.at(2).caption, QStringLiteral("B"));
    EXPECT_EQ(before.at(2).note, QStringLiteral("kept"));
    EXPECT_NE(canvas->RepLine, before);
    EXPECT_EQ(canvas->RepLine.at(2).caption, QStringLiteral("Renamed"));
}

} // namespace
