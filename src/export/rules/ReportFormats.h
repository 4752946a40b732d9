#pragma once
// The report exports, built from the report rows (DragCanvas::RepLine) and their status codes
// (DragCanvas::RepLineCode): the HTML page, the fixed-column text report (also the plain-text
// e-mail body), the CSV and XML reports and the project data file.
//
// Each format gives the file's bytes (UTF-8, every line followed by a line end), written from the
// rows' fields in one pass, or the same file as a list of lines. `today` is the system's short date
// text of the day of the export. Nothing here looks at a window or a file.
#include "report/rules/ReportRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace exportfile {

class ExportBuffer;

struct ReportInput {
    report::RowSpan rows; // row 0 is the project
    const std::vector<int>& codes; // one status code per row, 99 for a task with sub-tasks
    QString today;
};

// The HTML status report. Notes rows are written when `showNotes` is set; the summary's finish
// row links to `chartURL` when `withChartLink` is set.
QByteArray HtmlBytes(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL);
QStringList HtmlLines(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL);
// The HTML e-mail body: the page's bytes as written, without notes and without its last two lines,
// which the mail program closes.
QByteArray HtmlEmailBytes(const ReportInput& in, bool withChartLink, const QString& chartURL);

// The five head lines, the column titles and one fixed-column line per task. The text report
// keeps its columns by characters: a tab or a line end in a caption is written as a blank.
QByteArray TextBytes(const ReportInput& in);
QStringList TextLines(const ReportInput& in);
// The text report's lines from `first` (from 0), at most `count` of them, made without the others;
// and how many lines the whole report has (kTextHeadLines, then one a task).
constexpr qsizetype kTextHeadLines = 6;
QStringList TextLines(const ReportInput& in, qsizetype first, qsizetype count);
qsizetype TextLineCount(const ReportInput& in);
QByteArray CsvBytes(const ReportInput& in);
QStringList CsvLines(const ReportInput& in);
// Each row's five cells are one line of the list, the cells on lines of their own in the file.
QByteArray XmlBytes(const ReportInput& in);
QStringList XmlLines(const ReportInput& in);

// A task's dates as the project data file writes them (four-digit years), empty when unset. When
// none are given for a row, the row's own date texts are written.
struct RowDates {
    QString due;
    QString start;
    QString finish;
};
// The project data file: the header, the project row and one row per task, seven quoted cells
// each. Levels are written as they are, however deep. No cell holds a raw line end, so that every
// row is one line: a line feed in a caption or a note is written as U+2028 (line separator) and a
// carriage return as U+2029 (paragraph separator), which the reader turns back.
QByteArray ProjectDataBytes(report::RowSpan rows, const std::vector<RowDates>& dates = {});
QStringList ProjectDataLines(report::RowSpan rows, const std::vector<RowDates>& dates = {});

// Each file written into a buffer, which may hand it on to a file as it grows, so that no copy of
// the whole file is held. The project data file asks `dates` for a row's dates as it writes the
// row (the rows' own date texts when it is empty).
void WriteHtml(ExportBuffer& out, const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL);
void WriteText(ExportBuffer& out, const ReportInput& in);
void WriteCsv(ExportBuffer& out, const ReportInput& in);
void WriteXml(ExportBuffer& out, const ReportInput& in);
using RowDatesAt = std::function<RowDates(qsizetype row)>;
void WriteProjectData(ExportBuffer& out, report::RowSpan rows, const RowDatesAt& dates = {});
// The same with the tasks' dates given as day numbers (report::RowFacts::kNoDay when unset): `days`
// fills in the days of the rows from `first` on, a stretch of rows at a time, and `dayText` makes a
// day's text, once for each distinct day of the file.
struct RowDays {
    std::int64_t due = report::RowFacts::kNoDay;
    std::int64_t start = report::RowFacts::kNoDay;
    std::int64_t finish = report::RowFacts::kNoDay;
};
using RowDaysAt = std::function<void(qsizetype first, std::span<RowDays> days)>;
using DayText = std::function<QString(std::int64_t day)>;
void WriteProjectData(ExportBuffer& out, const report::RowList& rows, const RowDaysAt& days, const DayText& dayText);

// The project data file's header row.
inline const QString kProjectDataHeader = QStringLiteral(
    "\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"");

} // namespace exportfile
