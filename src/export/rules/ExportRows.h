#pragma once
// The rules all report exports share, applied to the report rows (DragCanvas::RepLine): the level,
// the project caption, the task name without its marker and the percent text; and
// the text rules of the formats (line ends, widths in characters).
//
// Pure functions of the rows: no window and no file, so every format can be checked line by line.
#include "report/rules/ReportRow.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace exportfile {

using report::ReportRow;
using report::ReportRows;

// The row's depth as the report formats indent it, 0 to 7 (deeper rows are indented as 7, a
// negative level as 0).
int ReportRowLevel(const ReportRow& row);

// The project caption of row 0.
QString ReportProjectCaption(const ReportRow& row0);

// How each format drops the marker before the ordinal.
enum class MarkerRule {
    Text, // the text report and its e-mail lines: the two blanks of a top-level leaf go too
    CsvXml, // the CSV and XML reports: the two blanks stay
    Data, // the project data file: the caption alone, without its leading and trailing blanks
};
// The task name as a view into the row.
QStringView ReportTaskNameView(const ReportRow& row, MarkerRule rule);

// The percent right-aligned in four characters, followed by "% ".
QString ReportPercentText(const ReportRow& row);

// The unset-date text of the rows.
bool IsUnsetDate(const QString& text);

// Every line end (CR, LF or CRLF) in the text replaced.
QString ReplaceLineEnds(const QString& text, const QString& by);

// The number of characters of a text (a character beyond the BMP counts once, not twice).
qsizetype CharacterCount(const QString& text);

} // namespace exportfile
