// The head lines are made of many pieces: the pieces are gathered first and copied once.
#define QT_USE_QSTRINGBUILDER
#include "export/rules/ReportFormats.h"

#include "export/rules/ExportBuffer.h"
#include "export/rules/ExportRows.h"
#include "projectfile/rules/ProjectFormat.h"
#include "report/rules/TextReport.h"
#include "util/rules/Module1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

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


// In the text report a tab or a line end would break the columns or the line: each is written
// as a blank there.
QString oneLine(const QString& s)
{
    return ReplaceLineEnds(s, QStringLiteral(" ")).replace(kTab, QLatin1Char(' '));
}

// The project line and the four head lines of the text and CSV reports; the caption is padded by
// its characters, so that a character beyond the BMP does not shift "Updated on".
void writeHead(ExportBuffer& out, const ReportRow& row0, const QString& caption, const QString& today)
{
    const QString project = QStringLiteral("Project Name: ") + caption;
    const qsizetype pad = std::clamp<qsizetype>(59 - CharacterCount(project), 0, 40);
    const QString lines[] = { project + blanks(pad) + QStringLiteral("Updated on ") + today,
        QStringLiteral("Due Date: ") + row0.due, QStringLiteral("Start Date: ") + row0.start,
        QStringLiteral("Status: ") + row0.percent + QStringLiteral("% "),
        QStringLiteral("Finish Date:") + row0.finish };
    for (const QString& line : lines) {
        out.text(line);
        out.endLine();
    }
}

// ASCII text, and a line of it.
void put(ExportBuffer& out, const char* text)
{
    out.ascii(text, static_cast<qsizetype>(std::strlen(text)));
}

void line(ExportBuffer& out, const char* text)
{
    put(out, text);
    out.endLine();
}

void repeat(ExportBuffer& out, const char* text, int n)
{
    const auto size = static_cast<qsizetype>(std::strlen(text));
    for (int k = 0; k < n; ++k)
        out.ascii(text, size);
}

void statusSquares(ExportBuffer& out, int n)
{
    out.ascii("<span class=\"g\">");
    repeat(out, "&#9632;", n);
    out.ascii("</span>");
    if (n < 5) {
        out.ascii("<span class=\"r\">");
        repeat(out, "&#9632;", 5 - n);
        out.ascii("</span>");
    }
}

const char kHollowSquares[] = "&#9633;&#9633;&#9633;&#9633;&#9633;";

void htmlMark(ExportBuffer& out, int code)
{
    switch (code) {
    case 1:
        out.ascii("<span class=\"r\">&#9632</span>");
        break;
    case 2:
        out.ascii("<span class=\"y\">&#9632</span>");
        break;
    case 5:
        out.ascii("<span class=\"g\">&#9632</span>");
        break;
    default:
        out.ascii("&#9633; ");
    }
}

void htmlNameCell(ExportBuffer& out, const QString& f2, int level, int code)
{
    out.ascii("<td>");
    if (level != 0) repeat(out, "&nbsp;", 3 * level - 2);
    const auto bold = [&](QStringView x) {
        if (level == 0) out.ascii("<b>");
        out.markup(x);
        if (level == 0) out.ascii("</b>");
    };
    const QStringView name(f2);
    if (f2.startsWith(QStringLiteral("\u25BC"))) {
        out.ascii("&#9660; ");
        bold(name.sliced(1));
    } else if (f2.startsWith(QStringLiteral("\u25CF\u25BC"))) {
        out.ascii("&#9679;&#9660; ");
        bold(name.sliced(2));
    } else if (f2.startsWith(QStringLiteral("\u25CF "))) {
        out.ascii("&#9679;&nbsp;");
        htmlMark(out, code);
        bold(name.sliced(1));
    } else {
        out.ascii("&nbsp;");
        htmlMark(out, code);
        bold(name);
    }
    out.ascii("</td>");
}

// The percent cell of the text, CSV and XML reports (ReportPercentText): a full percent whole after
// one blank, any other in its last four characters; then "% ".
void percentCell(ExportBuffer& out, const ReportRow& row, bool markup)
{
    QStringView cell = QStringView(row.percent).right(4);
    if (projectfile::leadingNumber(row.percent) == 100) {
        out.ascii(' ');
        cell = QStringView(row.percent).trimmed();
    }
    if (markup)
        out.markup(cell);
    else
        out.text(cell);
    out.ascii("% ");
}

QStringView dateOrEmpty(const QString& text)
{
    return IsUnsetDate(text) ? QStringView() : QStringView(text);
}

// The fraction done of a percent text, always with a full stop and three decimals.
void fraction(ExportBuffer& out, const QString& percent)
{
    const double v = projectfile::leadingNumber(percent);
    // Whole percents (all the program writes) are written digit by digit; anything else as the
    // number formatting gives it.
    if (v == std::trunc(v) && std::abs(v) < 1e9 && !(v == 0 && std::signbit(v))) {
        const auto n = static_cast<long long>(v);
        const unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
        if (n < 0) out.ascii('-');
        out.number(static_cast<long long>(a / 100));
        const char decimals[4] = { static_cast<char>('0' + a % 100 / 10), static_cast<char>('0' + a % 10), '0',
            '\0' };
        out.ascii('.');
        out.ascii(decimals, 3);
        return;
    }
    out.text(QString::number(v / 100.0, 'f', 3));
}

} // namespace

void WriteHtml(ExportBuffer& out, const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL)
{
    const ReportRow row0 = in.rows.at(0);
    const QString& caption = ReportProjectCaption(row0);
    const int squares0 = report::StatusSquareCount(row0.percent);
    line(out,
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">");
    line(out, "<!-- Quillmere status report -->");
    line(out, "<html>");
    line(out, "<head>");
    out.ascii("<title>");
    out.markup(caption);
    out.ascii("</title>");
    out.endLine();
    for (const char* text : { "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
             "<style type=\"text/css\">", "body {font-family: Arial;}", "span.g {color: #00FF00;}",
             "span.r {color: #FF0000;}", "span.y {color: #FFFF00;}", "span.by {background-color: #FFFF00;}",
             "span.gry {color: #cccccc;}", "tr.odd td {background-color: #dddddd;}",
             "tr.odd th {background-color: #dddddd;}",
             "span.wmk {position: absolute;right: 20px;color: #cccccc;}", " ", "</style>", "</head>",
             "<body>" })
        line(out, text);
    out.ascii("<b>Project Name: ");
    out.markup(caption);
    out.ascii("</b><span class=\"wmk\">Updated on ");
    out.markup(in.today);
    out.ascii("</span><br>");
    out.endLine();
    for (const char* text : { "<table border=0 cellspacing=0>", "<colgroup>", "<col>", "<col>", "<col>",
             "<col width=\"100\">", "<col>" })
        line(out, text);
    out.ascii("<tr><td>Due Date:</td><td>");
    out.markup(row0.due);
    out.ascii("</td><td></td><td></td><td><span class=\"g\">&#9632;</span>Completed, <span "
              "class=\"r\">&#9632;</span>Overdue, <span class=\"y\">&#9632;</span>Due Today or "
              "Running Behind</span></td><tr>");
    out.endLine();
    out.ascii("<tr><td>Start Date:</td><td>");
    out.markup(row0.start);
    out.ascii("</td><td></td><td></td><td>&#9633;Not Due Yet</td><tr>");
    out.endLine();
    out.ascii("<tr><td>Status:</td><td>");
    out.markup(row0.percent);
    out.ascii("%  </td><td>");
    if (squares0 >= 1)
        statusSquares(out, squares0);
    else
        out.ascii(kHollowSquares);
    out.ascii("</td><tr>");
    out.endLine();
    out.ascii("<tr><td>Finish Date:</td><td>");
    out.markup(row0.finish);
    if (withChartLink) {
        out.ascii("</td><td></td><td></td><td><a href=\"");
        out.markup(chartURL, ExportBuffer::Markup::Attribute);
        out.ascii("\">View Progress Chart</a>");
    }
    out.ascii("</td><tr>");
    out.endLine();
    for (const char* text : { "</table>", "<br><br>", "<table border=0 cellspacing=0>", "<tbody>", "<colgroup>",
             "<col width=\"300\">", "<col width=\"100\" align=\"center\">", "<col width=\"100\" align=\"center\">",
             "<col width=\"110\" align=\"right\">", "<col width=\"100\" align=\"center\">",
             "<tr class=\"odd\"><th>Task Name</th><th>Due Date</th><th>Start Date</th><th>Status</"
             "th><th>Finish Date</th></tr>" })
        line(out, text);

    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow r = in.rows.at(i);
        const int level = ReportRowLevel(r);
        const int code = codeOf(in, i);
        const bool odd = i % 2 == 0;
        const bool dueUnset = IsUnsetDate(r.due);
        if (odd)
            out.ascii("<tr class=\"odd\">");
        else
            out.ascii("<tr>");
        htmlNameCell(out, r.name, level, code);
        if (code == 1)
            out.ascii("<td align=\"center\"><span class=\"r\">");
        else if (code == 2 && !dueUnset)
            out.ascii("<td align=\"center\"><span class=\"by\">");
        else
            out.ascii("<td align=\"center\">");
        out.markup(r.due);
        if (code == 1 || (code == 2 && !dueUnset))
            out.ascii("</span></td>");
        else
            out.ascii("</td>");
        if (code == 2 && dueUnset) {
            out.ascii("<td align=\"center\"><span class=\"by\">");
            out.markup(r.start);
            out.ascii("</span></td>");
        } else {
            out.ascii("<td align=\"center\">");
            out.markup(r.start);
            out.ascii("</td>");
        }
        out.ascii("<td align=\"right\">");
        out.markup(r.percent);
        out.ascii("% ");
        const int n = report::StatusSquareCount(r.percent);
        if (n >= 1) {
            statusSquares(out, n);
            out.ascii("</td><td align=\"center\">");
            out.markup(r.finish);
            out.ascii("</td>");
        } else {
            out.ascii("<span>");
            out.ascii(kHollowSquares);
            out.ascii("</span></td><td align=\"center\">--</td>");
        }
        out.ascii("</tr>");
        out.endLine();
        if (showNotes && !r.note.isEmpty()) {
            if (odd)
                out.ascii("<tr class=\"odd\">");
            else
                out.ascii("<tr>");
            out.ascii("<td></td><td  align=\"left\" colspan=\"4\">* Note: ");
            out.markup(r.note, ExportBuffer::Markup::Breaks);
            out.ascii("</td></tr>");
            out.endLine();
        }
    }
    for (const char* text : { "</tbody>", "</table>", "</body>", "</html>" })
        line(out, text);
}

namespace {

// A report's expected size: a few hundred bytes a row.
qsizetype expectedSize(report::RowSpan rows, qsizetype perRow)
{
    return (rows.size() + 16) * perRow;
}

// A format's file, written into a buffer of the expected size, as bytes or as lines.
template <typename Write> QByteArray bytesOf(qsizetype expected, const Write& write)
{
    ExportBuffer out(expected);
    write(out);
    return out.takeBytes();
}

template <typename Write> QStringList linesOf(qsizetype expected, const Write& write)
{
    ExportBuffer out(expected, true);
    write(out);
    return out.lines();
}

} // namespace

namespace {

// The text report's head: five lines of the project, then the column titles.
void writeTextHead(ExportBuffer& out, const ReportInput& in)
{
    const ReportRow row0 = in.rows.at(0);
    writeHead(out, row0, oneLine(ReportProjectCaption(row0)), in.today);
    line(out, "           Task Name                    Due Date   Start Date Status Finish Date");
}

// The text report's line of the task in row `i` (from 1).
void writeTextRow(ExportBuffer& out, const ReportInput& in, qsizetype i)
{
    const auto date8 = [&out](const QString& d) {
        if (IsUnsetDate(d))
            out.ascii("   --   ");
        else
            out.text(d);
    };
    const ReportRow r = in.rows.at(i);
    const int level = ReportRowLevel(r);
    out.blanks(2 * level);
    out.ascii(codeOf(in, i) == 5 ? "[X]" : "[ ]", 3);
    const qsizetype name = out.oneLine(ReportTaskNameView(r, MarkerRule::Text));
    out.blanks(40 - (2 * level + 3 + name));
    date8(r.due);
    out.blanks(3);
    date8(r.start);
    out.blanks(2);
    percentCell(out, r, false);
    out.blanks(2);
    if (IsUnsetDate(r.finish))
        out.ascii("  --   ");
    else
        out.text(r.finish);
    out.ascii(' ');
    out.endLine();
}

} // namespace

void WriteText(ExportBuffer& out, const ReportInput& in)
{
    writeTextHead(out, in);
    for (qsizetype i = 1; i < in.rows.size(); ++i)
        writeTextRow(out, in, i);
}

void WriteCsv(ExportBuffer& out, const ReportInput& in)
{
    const ReportRow row0 = in.rows.at(0);
    writeHead(out, row0, ReplaceLineEnds(ReportProjectCaption(row0), QStringLiteral(" ")), in.today);
    line(out, "           Task Name                    ,Due Date   ,Start Date ,Status ,Finish Date");
    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow r = in.rows.at(i);
        out.ascii("\".");
        out.blanks(2 * ReportRowLevel(r));
        out.ascii(codeOf(in, i) == 5 ? "[X]" : "[ ]", 3);
        out.quotedInside(ReportTaskNameView(r, MarkerRule::CsvXml));
        out.ascii("\",");
        out.text(dateOrEmpty(r.due));
        out.ascii(',');
        out.text(dateOrEmpty(r.start));
        out.ascii(',');
        percentCell(out, r, false);
        out.ascii(',');
        out.text(dateOrEmpty(r.finish));
        out.ascii(' ');
        out.endLine();
    }
}

void WriteXml(ExportBuffer& out, const ReportInput& in)
{
    const ReportRow row0 = in.rows.at(0);
    // A cell on a line of its own: the label as it is, then the value as markup.
    const auto cell = [&out](char k, const char* indent, const char* label, QStringView value = {}) {
        put(out, indent);
        out.ascii("<col");
        out.ascii(k);
        out.ascii('>');
        put(out, label);
        out.markup(value);
        out.ascii("</col");
        out.ascii(k);
        out.ascii('>');
        out.endLine();
    };
    // A summary row: the label and its value in the first cells, "Updated on" in the last.
    const auto summary = [&](const char* label, QStringView labelValue, QStringView value,
                             bool percent = false, const char* lastLabel = "", QStringView last = {}) {
        line(out, " <row>");
        cell('0', "  ", label, labelValue);
        put(out, "  <col1>");
        out.markup(value);
        if (percent) out.ascii("% ");
        line(out, "</col1>");
        cell('2', "  ", "");
        cell('3', "  ", "");
        cell('4', "  ", lastLabel, last);
        line(out, " </row>");
    };
    line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(out, "<document>");
    summary("Project Name: ", ReportProjectCaption(row0), {}, false, "Updated on ", in.today);
    summary("Due Date: ", {}, row0.due);
    summary("Start Date: ", {}, row0.start);
    summary("Status: ", {}, row0.percent, true);
    summary("Finish Date: ", {}, row0.finish);
    line(out, " <row>");
    cell('0', "   ", "Task Name");
    cell('1', "   ", "Due Date");
    cell('2', "   ", "Start Date");
    cell('3', "   ", "Status");
    cell('4', "   ", "Finish Date");
    line(out, " </row>");
    for (qsizetype i = 1; i < in.rows.size(); ++i) {
        const ReportRow r = in.rows.at(i);
        line(out, " <row>");
        // The five cells are one line of the list, each on a line of its own in the file.
        out.ascii("  <col0>\".");
        out.blanks(2 * ReportRowLevel(r));
        out.ascii(codeOf(in, i) == 5 ? "[X]" : "[ ]", 3);
        out.markup(ReportTaskNameView(r, MarkerRule::CsvXml));
        out.ascii("\"</col0>\n  <col1>");
        out.markup(dateOrEmpty(r.due));
        out.ascii("</col1>\n  <col2>");
        out.markup(dateOrEmpty(r.start));
        out.ascii("</col2>\n  <col3>");
        percentCell(out, r, true);
        out.ascii("</col3>\n  <col4>");
        out.markup(dateOrEmpty(r.finish));
        out.ascii("</col4> ");
        out.endLine();
        line(out, " </row>");
    }
    line(out, "</document>");
}

namespace {

// One row of the project data file: the level, the caption, the cells between them and the note
// (`middle` writes the dates and the percent done).
template <typename Middle>
void writeDataRow(ExportBuffer& out, bool project, int level, QStringView caption, QStringView note, Middle&& middle)
{
    out.ascii('"');
    if (project)
        out.ascii("-1");
    else
        out.number(std::max(level, 0));
    out.ascii("\",");
    out.quoted(caption, true);
    middle();
    out.ascii(',');
    out.quoted(note, true);
    out.endLine();
}

// The quoted date cells of one file, each day's made once: a project's tasks share few days.
class DayCells {
public:
    explicit DayCells(const DayText& text)
        : text_(text)
    {
    }
    // The cell's bytes, the comma before it included.
    QByteArrayView operator()(std::int64_t day)
    {
        if (day == report::RowFacts::kNoDay) return ",\"\"";
        if (day == lastDay_) return last_;
        auto [at, made] = cells_.try_emplace(day);
        if (made) {
            ExportBuffer cell(32);
            cell.ascii(',');
            cell.quoted(text_(day));
            at->second = cell.takeBytes();
        }
        lastDay_ = day;
        last_ = at->second;
        return last_;
    }

private:
    const DayText& text_;
    std::unordered_map<std::int64_t, QByteArray> cells_;
    std::int64_t lastDay_ = report::RowFacts::kNoDay;
    QByteArrayView last_;
};

} // namespace

void WriteProjectData(ExportBuffer& out, report::RowSpan rows, const RowDatesAt& dates)
{
    const bool ownDates = !rows.isEmpty() && dates;
    out.text(kProjectDataHeader);
    out.endLine();
    const auto writeRow = [&](qsizetype i, const ReportRow& r, QStringView caption) {
        writeDataRow(out, i == 0, r.level, caption, r.note, [&] {
            const RowDates d = ownDates ? dates(i) : RowDates();
            const auto date = [&](const QString& own, const QString& text) {
                out.ascii(',');
                out.quoted(ownDates ? QStringView(own) : dateOrEmpty(text));
            };
            date(d.due, r.due);
            date(d.start, r.start);
            out.ascii(",\"");
            fraction(out, r.percent);
            out.ascii('"');
            date(d.finish, r.finish);
        });
    };
    const ReportRow row0 = rows.at(0);
    writeRow(0, row0, ReportProjectCaption(row0));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const ReportRow r = rows.at(i);
        writeRow(i, r, ReportTaskNameView(r, MarkerRule::Data));
    }
}

void WriteProjectData(ExportBuffer& out, const report::RowList& rows, const RowDaysAt& days, const DayText& dayText)
{
    if (rows.isEmpty()) {
        WriteProjectData(out, rows);
        return;
    }
    // The row texts are not made: the cells are written from what each row is made from, the
    // percent cells (of which there are about a hundred) and the date cells each made once.
    DayCells cells(dayText);
    std::unordered_map<int, QByteArray> percents;
    const auto percentCell = [&percents](int value) -> const QByteArray& {
        auto [at, made] = percents.try_emplace(value);
        if (made) {
            ExportBuffer cell(16);
            cell.ascii(",\"");
            fraction(cell, Module1::FormatN(value));
            cell.ascii('"');
            at->second = cell.takeBytes();
        }
        return at->second;
    };
    const auto put = [&out](QByteArrayView cell) { out.ascii(cell.data(), cell.size()); };
    // The days are asked for a stretch of rows at a time, not row by row.
    std::array<RowDays, 1024> stretch;
    out.text(kProjectDataHeader);
    out.endLine();
    for (qsizetype first = 0; first < rows.size(); first += stretch.size()) {
        const qsizetype n = std::min<qsizetype>(stretch.size(), rows.size() - first);
        days(first, std::span<RowDays>(stretch.data(), static_cast<size_t>(n)));
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = first + k;
            const report::RowFacts& f = rows.facts(i);
            const RowDays& d = stretch[static_cast<size_t>(k)];
            const QStringView caption = i == 0 ? QStringView(f.caption) : Module1::TrimBlanksView(f.caption);
            writeDataRow(out, i == 0, f.level, caption, f.note, [&] {
                put(cells(d.due));
                put(cells(d.start));
                put(percentCell(f.percent));
                put(cells(d.finish));
            });
        }
    }
}

QByteArray HtmlBytes(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL)
{
    return bytesOf(expectedSize(in.rows, showNotes ? 400 : 360),
        [&](ExportBuffer& out) { WriteHtml(out, in, showNotes, withChartLink, chartURL); });
}

QStringList HtmlLines(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL)
{
    return linesOf(expectedSize(in.rows, showNotes ? 400 : 360),
        [&](ExportBuffer& out) { WriteHtml(out, in, showNotes, withChartLink, chartURL); });
}

QByteArray TextBytes(const ReportInput& in)
{
    return bytesOf(expectedSize(in.rows, 90), [&](ExportBuffer& out) { WriteText(out, in); });
}

QStringList TextLines(const ReportInput& in)
{
    return linesOf(expectedSize(in.rows, 90), [&](ExportBuffer& out) { WriteText(out, in); });
}

qsizetype TextLineCount(const ReportInput& in)
{
    return in.rows.size() == 0 ? 0 : kTextHeadLines + in.rows.size() - 1;
}

QStringList TextLines(const ReportInput& in, qsizetype first, qsizetype count)
{
    const qsizetype end = std::min(TextLineCount(in), first + std::max<qsizetype>(count, 0));
    first = std::max<qsizetype>(first, 0);
    if (first >= end) return {};
    ExportBuffer out(90 * (end - first), true);
    // The head's lines are made together, those before `first` dropped.
    if (first < kTextHeadLines) writeTextHead(out, in);
    for (qsizetype line = std::max(first, kTextHeadLines); line < end; ++line)
        writeTextRow(out, in, line - kTextHeadLines + 1);
    QStringList lines = out.lines();
    if (first < kTextHeadLines) {
        lines.remove(0, first);
        lines.resize(end - first);
    }
    return lines;
}

QByteArray HtmlEmailBytes(const ReportInput& in, bool withChartLink, const QString& chartURL)
{
    // The page without its closing lines, which the mail program adds: up to the end of the third
    // line from the end, cut off in place.
    QByteArray page = HtmlBytes(in, false, withChartLink, chartURL);
    qsizetype end = page.size();
    for (int lineEnds = 0; end > 0; --end) {
        if (page.at(end - 1) == '\n' && ++lineEnds == 3) break;
    }
    page.truncate(end);
    return page;
}

QByteArray CsvBytes(const ReportInput& in)
{
    return bytesOf(expectedSize(in.rows, 80), [&](ExportBuffer& out) { WriteCsv(out, in); });
}

QStringList CsvLines(const ReportInput& in)
{
    return linesOf(expectedSize(in.rows, 80), [&](ExportBuffer& out) { WriteCsv(out, in); });
}

QByteArray XmlBytes(const ReportInput& in)
{
    return bytesOf(expectedSize(in.rows, 160), [&](ExportBuffer& out) { WriteXml(out, in); });
}

QStringList XmlLines(const ReportInput& in)
{
    return linesOf(expectedSize(in.rows, 160), [&](ExportBuffer& out) { WriteXml(out, in); });
}

namespace {

// The dates of a list holding one entry per row, or none when it does not.
RowDatesAt datesOf(report::RowSpan rows, const std::vector<RowDates>& dates)
{
    if (static_cast<qsizetype>(dates.size()) != rows.size()) return {};
    return [&dates](qsizetype i) { return dates[static_cast<size_t>(i)]; };
}

} // namespace

QByteArray ProjectDataBytes(report::RowSpan rows, const std::vector<RowDates>& dates)
{
    return bytesOf(
        expectedSize(rows, 120), [&](ExportBuffer& out) { WriteProjectData(out, rows, datesOf(rows, dates)); });
}

QStringList ProjectDataLines(report::RowSpan rows, const std::vector<RowDates>& dates)
{
    return linesOf(
        expectedSize(rows, 120), [&](ExportBuffer& out) { WriteProjectData(out, rows, datesOf(rows, dates)); });
}

} // namespace exportfile
