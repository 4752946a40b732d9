// The report exports line by line, from the rows of one small project (Website: Plan with Draft
// and Review below it, and Build), and the rules they share.
#include "export/ReportFormats.h"
#include "export/ExportRows.h"
#include "support/RulesSupport.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

using namespace exportfile;

const QString T = QStringLiteral("\t");
const QString CR = QString(QChar(13));
const QString ND = QStringLiteral("     --    ");
const QString kToday = QStringLiteral("5/20/09");

// The rows the canvas builds for Website, with their codes: Draft done, Review due today, Build
// overdue, Plan with tasks below it.
struct Website {
    QStringList rows {
        "0" + T + "  0 Website" + T + "05/20/09" + T + "05/01/09" + T + "  40" + T + ND + T + CR,
        "0" + T + QStringLiteral("\u25BC1 Plan") + T + "05/20/09" + T + "05/01/09" + T + "  75" + T + ND + T
            + CR,
        "1" + T + QStringLiteral("\u25CF   1 Draft") + T + "05/10/09" + T + "05/01/09" + T + "100" + T
            + "05/09/09" + T + "Two\nlines" + CR,
        "1" + T + QStringLiteral("\u25CF   2 Review") + T + "05/20/09" + T + ND + T + "  50" + T + ND + T
            + CR,
        "0" + T + "  2 Build <A&B>" + T + "05/15/09" + T + "05/02/09" + T + "    5" + T + ND + T
            + "Call Bob, Tue" + CR,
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
    const QStringList rows { "0" + T + "  0 R&D <\"x\">" + T + ND + T + ND + T + "    0" + T + ND + T + CR,
        "0" + T + "  1 a<b" + T + ND + T + ND + T + "    0" + T + ND + T + "x < y & z\r\nnext" + CR };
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
    const QStringList rows { "0" + T + "  0 Solo" + T + ND + T + ND + T + "    0" + T + ND + T + CR };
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
        ProjectDataLines(rows), (QStringList { kProjectDataHeader, R"("-1","Solo","","","0.000","")" }));
}

TEST(ReportFormats, TaskCellsByLevelPercentAndCode)
{
    struct Case {
        const char* what;
        QString level, name, percent;
        int code;
        QString text, csv, data;
    };
    const Case cases[] = {
        { "deeper than 7 is written at 7", "9", QStringLiteral("\u25CF   1 Deep"), "    7", 4,
            QString(14, ' ') + "[ ]1 Deep", "\"." + QString(14, ' ') + "[ ]1 Deep\"", R"("7","Deep")" },
        { "a negative level is the top", "-2", "  3 Plan", "  42", 4, "[ ]3 Plan", "\".[ ]  3 Plan\"",
            R"("0","Plan")" },
        { "done with tasks below is never ticked", "0", QStringLiteral("\u25BC1 Beds"), "100", 99,
            "[ ]1 Beds", "\".[ ]1 Beds\"", R"("0","Beds")" },
        { "a caption starting with a number keeps it", "1", QStringLiteral("\u25CF\u25BC2 10 days"), "    0",
            5, "  [X]2 10 days", "\".  [X]2 10 days\"", R"("1","10 days")" },
        { "a task without a caption", "0", "  4 ", "    0", 4, "[ ]4 ", "\".[ ]  4 \"", R"("0","")" },
        { "quotes double in quoted cells", "0", "  1 say \"hi\", now", "    0", 4, "[ ]1 say \"hi\", now",
            "\".[ ]  1 say \"\"hi\"\", now\"", R"("0","say ""hi"", now")" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QStringList rows { "0" + T + "  0 P" + T + ND + T + ND + T + "    0" + T + ND + T + CR,
            k.level + T + k.name + T + ND + T + ND + T + k.percent + T + ND + T + CR };
        const std::vector<int> codes { 4, k.code };
        const ReportInput in { rows, codes, kToday };
        const QString percent = ReportPercentText(SplitRow(rows.at(1)));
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
"-1","Website","05/20/09","05/01/09","0.400",""
"0","Plan","05/20/09","05/01/09","0.750","",""
"1","Draft","05/10/09","05/01/09","1.000","05/09/09","Two lines"
"1","Review","05/20/09","","0.500","",""
"0","Build <A&B>","05/15/09","05/02/09","0.050","","Call Bob, Tue"
)");
    EXPECT_EQ(ProjectDataLines(w.rows), expected);
    // Dates the canvas gives with their full years take the place of the rows' texts.
    std::vector<RowDates> dates(5);
    dates[2] = { "05/10/1999", "", "05/09/2101" };
    EXPECT_EQ(ProjectDataLines(w.rows, dates).at(3),
        R"("1","Draft","05/10/1999","","1.000","05/09/2101","Two lines")");
}

TEST(ReportFormats, TabsInCaptionsAndNotesKeepTheColumns)
{
    const QStringList rows { "0" + T + "  0 A" + T + "B" + T + ND + T + ND + T + "    0" + T + ND + T + CR,
        "0" + T + "  1 x" + T + "y" + T + "05/10/09" + T + ND + T + "  50" + T + ND + T + "n" + T + "o"
            + CR };
    const std::vector<int> codes { 4, 3 };
    const ReportInput in { rows, codes, kToday };
    const RowFields r = SplitRow(rows.at(1));
    EXPECT_EQ(r.name, "  1 x" + T + "y");
    EXPECT_EQ(r.due, QStringLiteral("05/10/09"));
    EXPECT_EQ(r.note, "n" + T + "o");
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

} // namespace
