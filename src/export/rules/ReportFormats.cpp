// Lines are made of many pieces: the pieces are gathered first and copied once.
#define QT_USE_QSTRINGBUILDER
#include "export/rules/ReportFormats.h"

#include "export/rules/ExportRows.h"
#include "projectfile/rules/ProjectFormat.h"
#include "report/rules/TextReport.h"

#include <algorithm>

namespace exportfile {

namespace {

const QChar kTab(9);

QString blanks(qsizetype n)
{
    return QString(std::max<qsizetype>(n, 0), QLatin1Char(' '));
}

int codeOf(const ReportInput& in, qsizetype i)
{
    return i < static_cast<qsizetype>(in.codes.size()) ? in.codes[static_cast<size_t>(i)] : 0;
}

const ReportRow& rowAt(const ReportRows& rows, qsizetype i)
{
    static const ReportRow none;
    return i < rows.size() ? rows.at(i) : none;
}

// In the text report a tab or a line end would break the columns or the line: each is written
// as a blank there.
QString oneLine(const QString& s)
{
    return ReplaceLineEnds(s, QStringLiteral(" ")).replace(kTab, QLatin1Char(' '));
}

// The project line and the four head lines of the text and CSV reports; the caption is padded by
// its characters, so that a character beyond the BMP does not shift "Updated on".
void appendHead(QStringList& lines, const ReportRow& row0, const QString& caption, const QString& today)
{
    const QString project = QStringLiteral("Project Name: ") + caption;
    const qsizetype pad = std::clamp<qsizetype>(59 - CharacterCount(project), 0, 40);
    lines << project + blanks(pad) + QStringLiteral("Updated on ") + today;
    lines << QStringLiteral("Due Date: ") + row0.due;
    lines << QStringLiteral("Start Date: ") + row0.start;
    lines << QStringLiteral("Status: ") + row0.percent + QStringLiteral("% ");
    lines << QStringLiteral("Finish Date:") + row0.finish;
}

// The text escaped for HTML and XML, without the characters neither can hold (a bell or a
// vertical tab from an imported caption would make the XML file ill-formed).
QString htmlText(const QString& text)
{
    const QString s = WithoutXmlForbidden(text);
    // Most texts need nothing escaped: they are handed on without a copy.
    const auto special
        = [](QChar c) { return c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>'); };
    if (std::none_of(s.cbegin(), s.cend(), special)) return s;
    QString out;
    out.reserve(s.size() + 8);
    for (const QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString htmlAttribute(const QString& s)
{
    return htmlText(s).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

const QString kFilledSquare = QStringLiteral("&#9632;");
const QString kHollowSquares = QStringLiteral("&#9633;&#9633;&#9633;&#9633;&#9633;");

QString statusSquares(int n)
{
    QString s = QStringLiteral("<span class=\"g\">") + kFilledSquare.repeated(n) + QStringLiteral("</span>");
    if (n < 5)
        s += QStringLiteral("<span class=\"r\">") + kFilledSquare.repeated(5 - n) + QStringLiteral("</span>");
    return s;
}

QString htmlMark(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("<span class=\"r\">&#9632</span>");
    case 2:
        return QStringLiteral("<span class=\"y\">&#9632</span>");
    case 5:
        return QStringLiteral("<span class=\"g\">&#9632</span>");
    default:
        return QStringLiteral("&#9633; ");
    }
}

QString htmlNameCell(const QString& f2, int level, int code)
{
    const QString indent = level == 0 ? QString() : QStringLiteral("&nbsp;").repeated(3 * level - 2);
    const auto bold = [level](const QString& x) -> QString {
        return level == 0 ? QStringLiteral("<b>") + x + QStringLiteral("</b>") : x;
    };
    QString cell = QStringLiteral("<td>") + indent;
    if (f2.startsWith(QStringLiteral("\u25BC")))
        cell += QStringLiteral("&#9660; ") + bold(htmlText(f2.mid(1)));
    else if (f2.startsWith(QStringLiteral("\u25CF\u25BC")))
        cell += QStringLiteral("&#9679;&#9660; ") + bold(htmlText(f2.mid(2)));
    else if (f2.startsWith(QStringLiteral("\u25CF ")))
        cell += QStringLiteral("&#9679;&nbsp;") + htmlMark(code) + bold(htmlText(f2.mid(1)));
    else
        cell += QStringLiteral("&nbsp;") + htmlMark(code) + bold(htmlText(f2));
    return cell + QStringLiteral("</td>");
}

QString xmlText(const QString& s)
{
    return htmlText(s);
}

QString csvCell(QString s)
{
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A caption or note of the project data file on one line: its line feeds and carriage returns
// become the line and paragraph separators, which the reader turns back.
QString dataText(const QString& s)
{
    if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))) return s;
    QString out = s;
    for (QChar& c : out) {
        if (c == QLatin1Char('\n'))
            c = QChar(0x2028);
        else if (c == QLatin1Char('\r'))
            c = QChar(0x2029);
    }
    return out;
}

// The fraction done of a percent text, always with a full stop.
QString fraction(const QString& percent)
{
    return QString::number(projectfile::leadingNumber(percent) / 100.0, 'f', 3);
}

} // namespace

QStringList HtmlLines(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL)
{
    const ReportRow& row0 = rowAt(in.rows, 0);
    const QString caption = htmlText(ReportProjectCaption(row0));
    const int squares0 = report::StatusSquareCount(row0.percent);
    QStringList lines;
    lines.reserve(in.rows.size() * (showNotes ? 2 : 1) + 48);
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                            "\"http://www.w3.org/TR/html4/loose.dtd\">")
          << QStringLiteral("<!-- Quillmere status report -->") << QStringLiteral("<html>")
          << QStringLiteral("<head>") << QStringLiteral("<title>") + caption + QStringLiteral("</title>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">")
          << QStringLiteral("<style type=\"text/css\">") << QStringLiteral("body {font-family: Arial;}")
          << QStringLiteral("span.g {color: #00FF00;}") << QStringLiteral("span.r {color: #FF0000;}")
          << QStringLiteral("span.y {color: #FFFF00;}")
          << QStringLiteral("span.by {background-color: #FFFF00;}")
          << QStringLiteral("span.gry {color: #cccccc;}")
          << QStringLiteral("tr.odd td {background-color: #dddddd;}")
          << QStringLiteral("tr.odd th {background-color: #dddddd;}")
          << QStringLiteral("span.wmk {position: absolute;right: 20px;color: #cccccc;}")
          << QStringLiteral(" ") << QStringLiteral("</style>") << QStringLiteral("</head>")
          << QStringLiteral("<body>")
          << QStringLiteral("<b>Project Name: ") + caption
            + QStringLiteral("</b><span class=\"wmk\">Updated on ") + htmlText(in.today)
            + QStringLiteral("</span><br>")
          << QStringLiteral("<table border=0 cellspacing=0>") << QStringLiteral("<colgroup>")
          << QStringLiteral("<col>") << QStringLiteral("<col>") << QStringLiteral("<col>")
          << QStringLiteral("<col width=\"100\">") << QStringLiteral("<col>")
          << QStringLiteral("<tr><td>Due Date:</td><td>") + htmlText(row0.due)
            + QStringLiteral(
                "</td><td></td><td></td><td><span class=\"g\">&#9632;</span>Completed, <span "
                "class=\"r\">&#9632;</span>Overdue, <span class=\"y\">&#9632;</span>Due Today or "
                "Running Behind</span></td><tr>")
          << QStringLiteral("<tr><td>Start Date:</td><td>") + htmlText(row0.start)
            + QStringLiteral("</td><td></td><td></td><td>&#9633;Not Due Yet</td><tr>")
          << QStringLiteral("<tr><td>Status:</td><td>") + htmlText(row0.percent)
            + QStringLiteral("%  </td><td>") + (squares0 >= 1 ? statusSquares(squares0) : kHollowSquares)
            + QStringLiteral("</td><tr>");
    QString finish = QStringLiteral("<tr><td>Finish Date:</td><td>") + htmlText(row0.finish);
    if (withChartLink)
        finish += QStringLiteral("</td><td></td><td></td><td><a href=\"") + htmlAttribute(chartURL)
            + QStringLiteral("\">View Progress Chart</a>");
    lines << finish + QStringLiteral("</td><tr>");
    lines << QStringLiteral("</table>") << QStringLiteral("<br><br>")
          << QStringLiteral("<table border=0 cellspacing=0>") << QStringLiteral("<tbody>")
          << QStringLiteral("<colgroup>") << QStringLiteral("<col width=\"300\">")
          << QStringLiteral("<col width=\"100\" align=\"center\">")
          << QStringLiteral("<col width=\"100\" align=\"center\">")
          << QStringLiteral("<col width=\"110\" align=\"right\">")
          << QStringLiteral("<col width=\"100\" align=\"center\">")
          << QStringLiteral(
                 "<tr class=\"odd\"><th>Task Name</th><th>Due Date</th><th>Start Date</th><th>Status</"
                 "th><th>Finish Date</th></tr>");

    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow& r = in.rows.at(i);
        const int level = ReportRowLevel(r);
        const int code = codeOf(in, i);
        const QString open = i % 2 == 0 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr>");
        const bool dueUnset = IsUnsetDate(r.due);
        QString line;
        line.reserve(480 + 2 * (r.name.size() + r.due.size() + r.start.size() + r.finish.size()));
        line += open;
        line += htmlNameCell(r.name, level, code);
        if (code == 1)
            line += QStringLiteral("<td align=\"center\"><span class=\"r\">") + htmlText(r.due)
                + QStringLiteral("</span></td>");
        else if (code == 2 && !dueUnset)
            line += QStringLiteral("<td align=\"center\"><span class=\"by\">") + htmlText(r.due)
                + QStringLiteral("</span></td>");
        else
            line += QStringLiteral("<td align=\"center\">") + htmlText(r.due) + QStringLiteral("</td>");
        if (code == 2 && dueUnset)
            line += QStringLiteral("<td align=\"center\"><span class=\"by\">") + htmlText(r.start)
                + QStringLiteral("</span></td>");
        else
            line += QStringLiteral("<td align=\"center\">") + htmlText(r.start) + QStringLiteral("</td>");
        line += QStringLiteral("<td align=\"right\">") + htmlText(r.percent) + QStringLiteral("% ");
        const int n = report::StatusSquareCount(r.percent);
        if (n >= 1)
            line += statusSquares(n) + QStringLiteral("</td><td align=\"center\">") + htmlText(r.finish)
                + QStringLiteral("</td>");
        else
            line += QStringLiteral("<span>") + kHollowSquares
                + QStringLiteral("</span></td><td align=\"center\">--</td>");
        line += QStringLiteral("</tr>");
        lines << line;
        if (showNotes && !r.note.isEmpty())
            lines << open + QStringLiteral("<td></td><td  align=\"left\" colspan=\"4\">* Note: ")
                    + ReplaceLineEnds(htmlText(r.note), QStringLiteral("<br>"))
                    + QStringLiteral("</td></tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return lines;
}

QStringList TextLines(const ReportInput& in)
{
    const ReportRow& row0 = rowAt(in.rows, 0);
    QStringList lines;
    lines.reserve(in.rows.size() + 6);
    appendHead(lines, row0, oneLine(ReportProjectCaption(row0)), in.today);
    lines << QStringLiteral(
        "           Task Name                    Due Date   Start Date Status Finish Date");
    const auto date8
        = [](const QString& d) -> QString { return IsUnsetDate(d) ? QStringLiteral("   --   ") : d; };
    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow& r = in.rows.at(i);
        QString line = blanks(2 * ReportRowLevel(r)) + ReportDoneMark(codeOf(in, i))
            + oneLine(ReportTaskName(r, MarkerRule::Text));
        line += blanks(40 - CharacterCount(line));
        line += date8(r.due) + blanks(3) + date8(r.start) + blanks(2) + ReportPercentText(r) + blanks(2)
            + (IsUnsetDate(r.finish) ? QStringLiteral("  --   ") : r.finish) + QLatin1Char(' ');
        lines << line;
    }
    return lines;
}

QStringList CsvLines(const ReportInput& in)
{
    const ReportRow& row0 = rowAt(in.rows, 0);
    QStringList lines;
    lines.reserve(in.rows.size() + 6);
    appendHead(lines, row0, ReplaceLineEnds(ReportProjectCaption(row0), QStringLiteral(" ")), in.today);
    lines << QStringLiteral(
        "           Task Name                    ,Due Date   ,Start Date ,Status ,Finish Date");
    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow& r = in.rows.at(i);
        const QString name = QLatin1Char('.') + blanks(2 * ReportRowLevel(r)) + ReportDoneMark(codeOf(in, i))
            + ReportTaskName(r, MarkerRule::CsvXml);
        lines << csvCell(name) + QLatin1Char(',') + DateOrEmpty(r.due) + QLatin1Char(',')
                + DateOrEmpty(r.start) + QLatin1Char(',') + ReportPercentText(r) + QLatin1Char(',')
                + DateOrEmpty(r.finish) + QLatin1Char(' ');
    }
    return lines;
}

QStringList XmlLines(const ReportInput& in)
{
    const ReportRow& row0 = rowAt(in.rows, 0);
    QStringList lines;
    lines.reserve(in.rows.size() * 3 + 45);
    const auto cell
        = [](int k, const QString& text, const QString& indent = QStringLiteral("  ")) -> QString {
        const QString tag = QStringLiteral("col") + QString::number(k);
        return indent + QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag
            + QLatin1Char('>');
    };
    const auto summary = [&](const QString& label, const QString& value, const QString& last = QString()) {
        lines << QStringLiteral(" <row>") << cell(0, label) << cell(1, value) << cell(2, QString())
              << cell(3, QString()) << cell(4, last) << QStringLiteral(" </row>");
    };
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<document>");
    summary(QStringLiteral("Project Name: ") + xmlText(ReportProjectCaption(row0)), QString(),
        QStringLiteral("Updated on ") + xmlText(in.today));
    summary(QStringLiteral("Due Date: "), xmlText(row0.due));
    summary(QStringLiteral("Start Date: "), xmlText(row0.start));
    summary(QStringLiteral("Status: "), xmlText(row0.percent) + QStringLiteral("% "));
    summary(QStringLiteral("Finish Date: "), xmlText(row0.finish));
    const QString three = QStringLiteral("   ");
    lines << QStringLiteral(" <row>") << cell(0, QStringLiteral("Task Name"), three)
          << cell(1, QStringLiteral("Due Date"), three) << cell(2, QStringLiteral("Start Date"), three)
          << cell(3, QStringLiteral("Status"), three) << cell(4, QStringLiteral("Finish Date"), three)
          << QStringLiteral(" </row>");
    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow& r = in.rows.at(i);
        const QString name = QStringLiteral("\".") + blanks(2 * ReportRowLevel(r))
            + ReportDoneMark(codeOf(in, i)) + ReportTaskName(r, MarkerRule::CsvXml) + QLatin1Char('"');
        const QStringList cells { cell(0, xmlText(name)), cell(1, xmlText(DateOrEmpty(r.due))),
            cell(2, xmlText(DateOrEmpty(r.start))), cell(3, xmlText(ReportPercentText(r))),
            cell(4, xmlText(DateOrEmpty(r.finish))) + QLatin1Char(' ') };
        lines << QStringLiteral(" <row>") << cells.join(QLatin1Char('\n')) << QStringLiteral(" </row>");
    }
    lines << QStringLiteral("</document>");
    return lines;
}

QStringList ProjectDataLines(const ReportRows& rows, const std::vector<RowDates>& dates)
{
    const bool ownDates = !rows.isEmpty() && static_cast<qsizetype>(dates.size()) == rows.size();
    const auto datesOf = [&](qsizetype i, const ReportRow& r) {
        if (ownDates) return dates[static_cast<size_t>(i)];
        return RowDates { DateOrEmpty(r.due), DateOrEmpty(r.start), DateOrEmpty(r.finish) };
    };
    QStringList lines;
    lines.reserve(rows.size() + 1);
    lines << kProjectDataHeader;
    const ReportRow& row0 = rowAt(rows, 0);
    const RowDates d0 = datesOf(0, row0);
    const QChar comma(',');
    lines << csvCell(QStringLiteral("-1")) + comma + csvCell(dataText(ReportProjectCaption(row0))) + comma
            + csvCell(d0.due) + comma + csvCell(d0.start) + comma + csvCell(fraction(row0.percent)) + comma
            + csvCell(d0.finish) + comma + csvCell(dataText(row0.note));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const ReportRow& r = rows.at(i);
        const RowDates d = datesOf(i, r);
        lines << csvCell(QString::number(std::max(r.level, 0))) + comma
                + csvCell(dataText(ReportTaskName(r, MarkerRule::Data))) + comma + csvCell(d.due) + comma
                + csvCell(d.start) + comma + csvCell(fraction(r.percent)) + comma + csvCell(d.finish) + comma
                + csvCell(dataText(r.note));
    }
    return lines;
}

} // namespace exportfile
