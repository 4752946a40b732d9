#pragma once
// The report exports as lists of lines, built from the report rows (DragCanvas::RepLine) and their
// status codes (DragCanvas::RepLineCode): the HTML page, the fixed-column text report (also the
// plain-text e-mail body), the CSV and XML reports and the project data file.
//
// Each line is written followed by a line end; `today` is the system's short date text of the day
// of the export. Nothing here looks at a window or a file.
#include <QString>
#include <QStringList>
#include <vector>

namespace exportfile {

struct ReportInput {
    const QStringList& rows; // row 0 is the project
    const std::vector<int>& codes; // one status code per row, 99 for a task with sub-tasks
    QString today;
};

// The HTML status report. Notes rows are written when `showNotes` is set; the summary's finish
// row links to `chartURL` when `withChartLink` is set.
QStringList HtmlLines(const ReportInput& in, bool showNotes, bool withChartLink, const QString& chartURL);

// The five head lines, the column titles and one fixed-column line per task.
QStringList TextLines(const ReportInput& in);
QStringList CsvLines(const ReportInput& in);
QStringList XmlLines(const ReportInput& in);

// A task's dates as the project data file writes them (four-digit years), empty when unset. When
// none are given for a row, the row's own date texts are written.
struct RowDates {
    QString due;
    QString start;
    QString finish;
};
QStringList ProjectDataLines(const QStringList& rows, const std::vector<RowDates>& dates = {});

// The project data file's header row.
inline const QString kProjectDataHeader = QStringLiteral(
    "\"Level\",\"Task Name\",\"Due Date\",\"Start Date\",\"Status\",\"Finish Date\",\"Notes\"");

} // namespace exportfile
