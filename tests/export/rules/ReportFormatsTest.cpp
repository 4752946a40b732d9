// The report exports line by line, from the rows of one small project (Website: Plan with Draft
// and Review below it, and Build), and the rules they share.
#include "export/rules/ReportFormats.h"
#include "export/rules/ExportRows.h"
#include "support/rules/ModelTree.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

using namespace exportfile;

const QString T = QStringLiteral("\t");
const QString ND = QStringLiteral("     --    ");
const QString kToday = QStringLiteral("5/20/09");
// The line and paragraph separators that stand for line feeds and carriage returns in the data file.
const QString LS = QString(QChar(0x2028));
const QString PS = QString(QChar(0x2029));
const QString kLeaf = QStringLiteral("  "); // the markers of the rows
const QString kOwner = QStringLiteral("\u25BC");
const QString kSubLeaf = QStringLiteral("\u25CF   ");
const QString kSubOwner = QStringLiteral("\u25CF\u25BC");

// A row as the walk makes it: its name is the marker, the ordinal, a blank and the caption.
ReportRow row(int level, const QString& marker, int ordinal, const QString& caption, const QString& due = ND,
    const QString& start = ND, const QString& percent = QStringLiteral("    0"), const QString& finish = ND,
    const QString& note = QString())
{
    return ReportRow { level, marker + QString::number(ordinal) + QLatin1Char(' ') + caption, caption, due,
        start, percent, finish, note };
}

// The rows the canvas builds for Website, with their codes: Draft done, Review due today, Build
// overdue, Plan with tasks below it.
struct Website {
    ReportRows rows {
        row(0, kLeaf, 0, "Website", "05/20/09", "05/01/09", "  40"),
        row(0, kOwner, 1, "Plan", "05/20/09", "05/01/09", "  75"),
        row(1, kSubLeaf, 1, "Draft", "05/10/09", "05/01/09", "100", "05/09/09", "Two\nlines"),
        row(1, kSubLeaf, 2, "Review", "05/20/09", ND, "  50"),
        row(0, kLeaf, 2, "Build <A&B>", "05/15/09", "05/02/09", "    5", ND, "Call Bob, Tue"),
    };
    std::vector<int> codes { 1, 99, 5, 2, 1 };
    ReportInput input() const { return ReportInput { rows, codes, kToday }; }
};

// The head lines the text and CSV reports share.
#define kWebsiteHead                                                                                         \
    "Project Name: Website                                      Updated on 5/20/09\n"                        \
    "Due Date: 05/20/09\n"                                                                                   \
    "Start Date: 05/01/09\n"                                                                                 \
    "Status:   40% \n"                                                                                       \
    "Finish Date:     --    \n"

QStringList split(const char* text)
{
    QStringList l = QString::fromUtf8(text).split(QLatin1Char('\n'));
    l.removeLast(); // the text ends with a line end
    return l;
}

TEST(ReportFormats, TextReportOfWebsite)
{
    const Website w;
    const QStringList expected = split(
        kWebsiteHead "           Task Name                    Due Date   Start Date Status Finish Date\n"
                     "[ ]1 Plan                               05/20/09   05/01/09    75%     --    \n"
                     "  [X]1 Draft                            05/10/09   05/01/09   100%   05/09/09 \n"
                     "  [ ]2 Review                           05/20/09      --       50%     --    \n"
                     "[ ]2 Build <A&B>                        05/15/09   05/02/09     5%     --    \n");
    EXPECT_EQ(TextLines(w.input()), expected);

    // Any stretch of the lines is made alone as the whole report has it, also with a project caption
    // of two lines, which its head line writes as one.
    Website twoLines;
    twoLines.rows[0].caption = QStringLiteral("Web\nsite");
    twoLines.rows[0].name = QStringLiteral("  0 Web\nsite");
    for (const Website* report : std::initializer_list<const Website*> { &w, &twoLines }) {
        const QStringList all = TextLines(report->input());
        ASSERT_EQ(TextLineCount(report->input()), all.size());
        const struct {
            qsizetype first, count, from, taken;
        } stretches[] = { { 0, 3, 0, 3 }, { 4, 4, 4, 4 }, { 6, 4, 6, 4 }, { 9, 10, 9, 1 }, { 10, 1, 10, 0 },
            { -2, 3, 0, 1 }, { 3, 0, 3, 0 } };
        for (const auto& s : stretches) {
            SCOPED_TRACE(testing::Message() << s.first << "+" << s.count);
            EXPECT_EQ(TextLines(report->input(), s.first, s.count), all.mid(s.from, s.taken));
        }
    }
}

TEST(ReportFormats, CsvReportOfWebsite)
{
    const Website w;
    const QStringList expected = split(
        kWebsiteHead "           Task Name                    ,Due Date   ,Start Date ,Status ,Finish Date\n"
                     "\".[ ]1 Plan\",05/20/09,05/01/09,  75% , \n"
                     "\".  [X]1 Draft\",05/10/09,05/01/09, 100% ,05/09/09 \n"
                     "\".  [ ]2 Review\",05/20/09,,  50% , \n"
                     "\".[ ]  2 Build <A&B>\",05/15/09,05/02/09,   5% , \n");
    EXPECT_EQ(CsvLines(w.input()), expected);
}

TEST(ReportFormats, XmlReportOfWebsiteIsWellFormed)
{
    const Website w;
    const QStringList lines = XmlLines(w.input());
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // 45 lines of head and titles, seven per task (a task's five cells are one entry).
    EXPECT_EQ(text.count(QLatin1Char('\n')), 45 + 4 * 7);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n <row>\n"
                       "  <col0>Project Name: Website</col0>\n  <col1></col1>\n"
                       "  <col2></col2>\n  <col3></col3>\n  <col4>Updated on 5/20/09</col4>\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral(" <row>\n   <col0>Task Name</col0>\n   <col1>Due Date</col1>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" <row>\n  <col0>Status: </col0>\n  <col1>  40% </col1>\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral(" <row>\n  <col0>Finish Date: </col0>\n  <col1>     --    </col1>\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        " <row>\n  <col0>\".[ ]  2 Build &lt;A&amp;B&gt;\"</col0>\n  <col1>05/15/09</col1>\n"
        "  <col2>05/02/09</col2>\n  <col3>   5% </col3>\n  <col4></col4> \n </row>\n</document>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  <col0>\".  [X]1 Draft\"</col0>\n  <col1>05/10/09</col1>\n"
                                             "  <col2>05/01/09</col2>\n  <col3> 100% </col3>\n"
                                             "  <col4>05/09/09</col4> \n")));

    QXmlStreamReader xml(text);
    int rows = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("row")) ++rows;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(rows, 6 + 4);
}

TEST(ReportFormats, HtmlPageOfWebsiteWithNotes)
{
    const Website w;
    const QStringList page = HtmlLines(w.input(), true, false, QString());
    ASSERT_EQ(page.size(), 53);
    EXPECT_EQ(page.at(4), QStringLiteral("<title>Website</title>"));
    EXPECT_EQ(page.at(20),
        QStringLiteral("<b>Project Name: Website</b><span class=\"wmk\">Updated on 5/20/09</span><br>"));
    EXPECT_EQ(page.at(30),
        QStringLiteral("<tr><td>Status:</td><td>  40%  </td><td><span class=\"g\">&#9632;&#9632;</span><span "
                       "class=\"r\">&#9632;&#9632;&#9632;</span></td><tr>"));
    EXPECT_EQ(page.at(31), QStringLiteral("<tr><td>Finish Date:</td><td>     --    </td><tr>"));
    const QStringList tasks = page.mid(43, 6);
    const QStringList expected {
        "<tr><td>&#9660; <b>1 Plan</b></td><td align=\"center\">05/20/09</td><td "
        "align=\"center\">05/01/09</td><td "
        "align=\"right\">  75% <span class=\"g\">&#9632;&#9632;&#9632;</span><span "
        "class=\"r\">&#9632;&#9632;</span></td><td align=\"center\">     --    </td></tr>",
        "<tr class=\"odd\"><td>&nbsp;&#9679;&nbsp;<span class=\"g\">&#9632</span>   1 Draft</td><td "
        "align=\"center\">05/10/09</td><td align=\"center\">05/01/09</td><td align=\"right\">100% <span "
        "class=\"g\">&#9632;&#9632;&#9632;&#9632;&#9632;</span></td><td align=\"center\">05/09/09</td></tr>",
        "<tr class=\"odd\"><td></td><td  align=\"left\" colspan=\"4\">* Note: Two<br>lines</td></tr>",
        "<tr><td>&nbsp;&#9679;&nbsp;<span class=\"y\">&#9632</span>   2 Review</td><td "
        "align=\"center\"><span "
        "class=\"by\">05/20/09</span></td><td align=\"center\">     --    </td><td align=\"right\">  50% "
        "<span "
        "class=\"g\">&#9632;&#9632;</span><span class=\"r\">&#9632;&#9632;&#9632;</span></td><td "
        "align=\"center\">  "
        "   --    </td></tr>",
        "<tr class=\"odd\"><td>&nbsp;<span class=\"r\">&#9632</span><b>  2 Build &lt;A&amp;B&gt;</b></td><td "
        "align=\"center\"><span class=\"r\">05/15/09</span></td><td align=\"center\">05/02/09</td><td "
        "align=\"right\">    5% <span class=\"g\">&#9632;</span><span "
        "class=\"r\">&#9632;&#9632;&#9632;&#9632;</span></td><td align=\"center\">     --    </td></tr>",
        "<tr class=\"odd\"><td></td><td  align=\"left\" colspan=\"4\">* Note: Call Bob, Tue</td></tr>",
    };
    EXPECT_EQ(tasks, expected);
    EXPECT_EQ(page.mid(49), (QStringList { "</tbody>", "</table>", "</body>", "</html>" }));
    // Without notes the page has no note rows.
    EXPECT_EQ(HtmlLines(w.input(), false, false, QString()).size(), 51);
}

TEST(ReportFormats, HtmlEscapesProjectTextAndTheChartLink)
{
    const ReportRows rows { row(0, kLeaf, 0, "R&D <\"x\">"),
        row(0, kLeaf, 1, "a<b", ND, ND, "    0", ND, "x < y & z\r\nnext") };
    const std::vector<int> codes { 4, 4 };
    const QStringList page = HtmlLines(ReportInput { rows, codes, kToday }, true, true, "a\"b<c>.png");
    EXPECT_EQ(page.at(4), QStringLiteral("<title>R&amp;D &lt;\"x\"&gt;</title>"));
    EXPECT_EQ(page.at(31),
        QStringLiteral("<tr><td>Finish Date:</td><td>     --    </td><td></td><td></td><td><a "
                       "href=\"a&quot;b&lt;c&gt;.png\">View Progress Chart</a></td><tr>"));
    EXPECT_TRUE(page.at(43).contains(QStringLiteral("<b>  1 a&lt;b</b>")));
    EXPECT_TRUE(
        page.at(43).contains(QStringLiteral("<span>&#9633;&#9633;&#9633;&#9633;&#9633;</span></td><td "
                                            "align=\"center\">--</td>")));
    EXPECT_EQ(page.at(44),
        QStringLiteral(
            "<tr><td></td><td  align=\"left\" colspan=\"4\">* Note: x &lt; y &amp; z<br>next</td></tr>"));
}

TEST(ReportFormats, EmptyProjectGivesOnlyTheHeads)
{
    const ReportRows rows { row(0, kLeaf, 0, "Solo") };
    const std::vector<int> codes { 4 };
    const ReportInput in { rows, codes, kToday };
    const QStringList text = TextLines(in);
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text.at(0),
        QStringLiteral("Project Name: Solo") + QString(40, QLatin1Char(' ')) + "Updated on 5/20/09");
    EXPECT_EQ(text.at(1), "Due Date: " + ND);
    EXPECT_EQ(CsvLines(in).size(), 6);
    EXPECT_EQ(XmlLines(in).size(), 45);
    EXPECT_EQ(HtmlLines(in, true, false, QString()).size(), 47);
    EXPECT_EQ(
        ProjectDataLines(rows), (QStringList { kProjectDataHeader, R"("-1","Solo","","","0.000","","")" }));
    // Without any row (never built so), the dates the canvas gives are not looked for.
    EXPECT_EQ(ProjectDataLines(ReportRows {}, std::vector<RowDates> {}),
        (QStringList { kProjectDataHeader, R"("-1","","","","0.000","","")" }));
}

TEST(ReportFormats, TaskCellsByLevelPercentAndCode)
{
    struct Case {
        const char* what;
        int level;
        QString marker;
        int ordinal;
        QString caption, percent;
        int code;
        QString text, csv, data;
    };
    const Case cases[] = {
        { "deeper than 7 is indented as 7 and written as it is", 9, kSubLeaf, 1, "Deep", "    7", 4,
            QString(14, ' ') + "[ ]1 Deep", "\"." + QString(14, ' ') + "[ ]1 Deep\"", R"("9","Deep")" },
        { "a negative level is the top", -2, kLeaf, 3, "Plan", "  42", 4, "[ ]3 Plan", "\".[ ]  3 Plan\"",
            R"("0","Plan")" },
        { "done with tasks below is never ticked", 0, kOwner, 1, "Beds", "100", 99, "[ ]1 Beds",
            "\".[ ]1 Beds\"", R"("0","Beds")" },
        { "a caption starting with a number keeps it", 1, kSubOwner, 2, "10 days", "    0", 5,
            "  [X]2 10 days", "\".  [X]2 10 days\"", R"("1","10 days")" },
        { "a task without a caption", 0, kLeaf, 4, "", "    0", 4, "[ ]4 ", "\".[ ]  4 \"", R"("0","")" },
        { "quotes double in quoted cells", 0, kLeaf, 1, "say \"hi\", now", "    0", 4, "[ ]1 say \"hi\", now",
            "\".[ ]  1 say \"\"hi\"\", now\"", R"("0","say ""hi"", now")" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ReportRows rows { row(0, kLeaf, 0, "P"),
            row(k.level, k.marker, k.ordinal, k.caption, ND, ND, k.percent) };
        const std::vector<int> codes { 4, k.code };
        const ReportInput in { rows, codes, kToday };
        const QString percent = ReportPercentText(rows.at(1));
        EXPECT_EQ(percent.size(), 6);
        EXPECT_EQ(TextLines(in).at(6),
            k.text.leftJustified(40) + "   --   " + "   " + "   --   " + "  " + percent + "  " + "  --   "
                + " ");
        EXPECT_EQ(CsvLines(in).at(6), k.csv + ",,," + percent + ", ");
        EXPECT_TRUE(ProjectDataLines(rows).at(2).startsWith(k.data + ",\"\",\"\",\""))
            << ProjectDataLines(rows).at(2).toStdString();
    }
}

TEST(ReportFormats, ProjectDataFileOfWebsite)
{
    const Website w;
    const QStringList expected
        = split(R"("Level","Task Name","Due Date","Start Date","Status","Finish Date","Notes"
"-1","Website","05/20/09","05/01/09","0.400","",""
"0","Plan","05/20/09","05/01/09","0.750","",""
"1","Draft","05/10/09","05/01/09","1.000","05/09/09","Two<LS>lines"
"1","Review","05/20/09","","0.500","",""
"0","Build <A&B>","05/15/09","05/02/09","0.050","","Call Bob, Tue"
)")
              .replaceInStrings(QStringLiteral("<LS>"), LS);
    EXPECT_EQ(ProjectDataLines(w.rows), expected);
    // Dates the canvas gives with their full years take the place of the rows' texts.
    std::vector<RowDates> dates(5);
    dates[2] = { "05/10/1999", "", "05/09/2101" };
    EXPECT_EQ(ProjectDataLines(w.rows, dates).at(3),
        R"("1","Draft","05/10/1999","","1.000","05/09/2101","Two)" + LS + R"(lines")");
}

TEST(ReportFormats, TabsInCaptionsAndNotesKeepTheColumns)
{
    const ReportRows rows { row(0, kLeaf, 0, "A" + T + "B"),
        row(0, kLeaf, 1, "x" + T + "y", "05/10/09", ND, "  50", ND, "n" + T + "o") };
    const std::vector<int> codes { 4, 3 };
    const ReportInput in { rows, codes, kToday };
    // Where tabs separate columns they become blanks; elsewhere they stay inside the cell.
    EXPECT_EQ(TextLines(in).at(0).left(20), QStringLiteral("Project Name: A B   "));
    EXPECT_EQ(TextLines(in).at(6),
        QStringLiteral("[ ]1 x y").leftJustified(40) + "05/10/09      --       50%     --    ");
    EXPECT_EQ(CsvLines(in).at(6), "\".[ ]  1 x" + T + "y\",05/10/09,,  50% , ");
    EXPECT_EQ(ProjectDataLines(rows).at(2),
        "\"0\",\"x" + T + "y\",\"05/10/09\",\"\",\"0.500\",\"\",\"n" + T + "o\"");
    EXPECT_TRUE(
        XmlLines(in).at(45).startsWith("  <col0>\".[ ]  1 x" + T + "y\"</col0>\n  <col1>05/10/09</col1>"));
}

// Captions that hold tabs and texts shaped like the other fields, as the walk over the tree writes
// them: every format keeps the caption whole and the fields in their places.
class ReportFormatsOfTheWalk : public statustest::ModelTest { };

TEST_F(ReportFormatsOfTheWalk, CaptionsShapedLikeFieldsMoveNoField)
{
    const QString captions[] = {
        "Budget" + T + "2024" + T + "10" + T + "5",
        "a" + T + "05/10/09" + T + "05/01/09" + T + "  50" + T + "05/11/09" + T + "note",
    };
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        top()->resize(1);
        const DragPicPtr task = add(top(), caption, statustest::fields(20, 5));
        task->Notes = QStringLiteral("n");
        canvas->FillReportS();
        const ReportInput in { canvas->RepLine, canvas->RepLineCode, kToday };
        const QString due = QStringLiteral("03/18/24");
        const QString inText = QString(caption).replace(T, QStringLiteral(" "));

        EXPECT_EQ(TextLines(in).at(6),
            ("[ ]1 " + inText).leftJustified(40) + due + "      --       20%     --    ");
        EXPECT_EQ(CsvLines(in).at(6), "\".[ ]  1 " + caption + "\"," + due + ",,  20% , ");
        EXPECT_TRUE(XmlLines(in).at(45).startsWith("  <col0>\".[ ]  1 " + caption + "\"</col0>\n  <col1>"
            + due + "</col1>\n  <col2></col2>\n  <col3>  20% </col3>"));
        const QStringList page = HtmlLines(in, true, false, QString());
        EXPECT_TRUE(page.at(43).contains("<b>  1 " + caption + "</b></td><td align=\"center\">" + due));
        EXPECT_TRUE(page.at(43).contains(QStringLiteral("<td align=\"right\">  20% ")));
        EXPECT_EQ(page.at(44), "<tr><td></td><td  align=\"left\" colspan=\"4\">* Note: n</td></tr>");
        EXPECT_EQ(ProjectDataLines(canvas->RepLine).at(2),
            "\"0\",\"" + caption + "\",\"" + due + "\",\"\",\"0.200\",\"\",\"n\"");
    }
}

// The text report (and the e-mail text made of its lines) keeps its columns by characters: a
// caption's line end or tab is a blank there, and a character beyond the BMP counts once.
TEST(ReportFormats, TextColumnsCountCharactersOnOneLine)
{
    const struct {
        const char* what;
        QString caption, shown;
    } cases[] = {
        { "a line feed", "Line one\nLine two", "Line one Line two" },
        { "a CRLF", "Call\r\nback", "Call back" },
        { "a carriage return", "old\rMac", "old Mac" },
        { "a tab", "tab" + T + "here", "tab here" },
        { "an emoji", QStringLiteral("Launch \U0001F680"), QStringLiteral("Launch \U0001F680") },
        { "an emoji and a line end", QStringLiteral("\U0001F389\nParty"),
            QStringLiteral("\U0001F389 Party") },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const ReportRows rows { row(0, kLeaf, 0, k.caption), row(0, kLeaf, 1, k.caption, "05/10/09") };
        const std::vector<int> codes { 4, 4 };
        const QStringList lines = TextLines(ReportInput { rows, codes, kToday });
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
            EXPECT_FALSE(line.contains(T));
        }
        // The CSV report's head lines are not quoted: a line end would start another row there.
        for (const QString& line : CsvLines(ReportInput { rows, codes, kToday }).mid(0, 5))
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
        // "Updated on" stands at character 59 and the due date at character 40, whatever the caption.
        const QString head = "Project Name: " + k.shown;
        EXPECT_EQ(lines.at(0), head + QString(59 - k.shown.toUcs4().size() - 14, ' ') + "Updated on 5/20/09");
        const QString name = "[ ]1 " + k.shown;
        EXPECT_EQ(lines.at(6),
            name + QString(40 - name.toUcs4().size(), ' ') + "05/10/09      --        0%     --    ");
    }
    // Counted out for one case: 13 characters, 14 UTF-16 units.
    const ReportRows rows { row(0, kLeaf, 0, "P"),
        row(0, kLeaf, 1, QStringLiteral("Launch \U0001F680"), "05/10/09") };
    const std::vector<int> codes { 4, 4 };
    EXPECT_EQ(TextLines(ReportInput { rows, codes, kToday }).at(6),
        QStringLiteral("[ ]1 Launch \U0001F680") + QString(27, ' ')
            + "05/10/09      --        0%     --    ");
}

// A control character (from an import or an older file) in a caption, a note or the project
// caption is left out of the XML and HTML texts; everything else stays.
TEST(ReportFormats, XmlAndHtmlLeaveOutWhatXmlCannotHold)
{
    const char16_t forbidden[] = { 0x0, 0x7, 0xB, 0xC, 0x1B, 0x1F, 0xD800, 0xDFFF, 0xFFFE, 0xFFFF };
    for (const char16_t c : forbidden) {
        SCOPED_TRACE(static_cast<int>(c));
        const QString bad = QStringLiteral("a") + QChar(c) + QStringLiteral("b \U0001F680");
        const ReportRows rows { row(0, kLeaf, 0, bad), row(0, kLeaf, 1, bad, ND, ND, "    0", ND, bad) };
        const std::vector<int> codes { 4, 4 };
        const ReportInput in { rows, codes, kToday };
        const QString xml = XmlLines(in).join(QLatin1Char('\n'));
        const QString html = HtmlLines(in, true, true, bad).join(QLatin1Char('\n'));
        for (const QString& text : { xml, html }) {
            EXPECT_FALSE(text.contains(QChar(c)));
            EXPECT_TRUE(text.contains(QStringLiteral("ab \U0001F680")));
        }
        QXmlStreamReader reader(xml);
        QStringList names;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("col0"))
                names << reader.readElementText();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(names.value(0), QStringLiteral("Project Name: ab \U0001F680"));
        EXPECT_EQ(names.value(6), QStringLiteral("\".[ ]  1 ab \U0001F680\""));
    }
}

// The data file writes every row on a line of its own: line ends in captions and notes (the
// project's too) are written as separators, and levels as deep as they are.
TEST(ReportFormats, ProjectDataRowsStayOnTheirLines)
{
    const ReportRows rows { row(0, kLeaf, 0, "Plan\nB", ND, ND, "    0", ND, "Why:\r\nbecause"),
        row(0, kOwner, 1, "one\rtwo"), row(12, kSubLeaf, 1, "deep", ND, ND, "    0", ND, "a\nb\n") };
    const QStringList lines = ProjectDataLines(rows);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1), R"("-1","Plan)" + LS + R"(B","","","0.000","","Why:)" + PS + LS + R"(because")");
    EXPECT_EQ(lines.at(2), R"("0","one)" + PS + R"(two","","","0.000","","")");
    EXPECT_EQ(lines.at(3), R"("12","deep","","","0.000","","a)" + LS + "b" + LS + "\"");
}

} // namespace
