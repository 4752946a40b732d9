#pragma once
// The report rows as the exports take them apart, and the rules all report exports share: the
// level, the project caption, the task name without its marker, the done mark and the percent text.
//
// Pure functions of the row texts (DragCanvas::RepLine, DragCanvas::RepLineCode): no window and no
// file, so every format can be checked line by line.
#include <QString>
#include <QStringList>
#include <vector>

namespace exportfile {

// The seven fields of one report row. The note has lost the line end that closes the row.
struct RowFields {
    QString level;
    QString name; // marker, ordinal, one blank, caption
    QString due;
    QString start;
    QString percent;
    QString finish;
    QString note;
};

// Takes a row apart at its tabs. A tab typed into a caption or a note stays in that text: the
// date and percent fields are found by their shape, so no field moves.
RowFields SplitRow(const QString& row);

// The row's depth, 0 to 7 (deeper rows are written as 7, a negative or missing level as 0).
int ReportRowLevel(const RowFields& row);

// The project caption of row 0: its name field after the marker, "0" and the blank.
QString ReportProjectCaption(const RowFields& row0);

// How each format drops the marker before the ordinal.
enum class MarkerRule {
    Text, // the text report and its e-mail lines: the two blanks of a top-level leaf go too
    CsvXml, // the CSV and XML reports: the two blanks stay
    Data, // the project data file: the ordinal goes as well, the caption is trimmed
};
QString ReportTaskName(const QString& name, MarkerRule rule);

// "[X]" for a done task (code 5), "[ ]" for any other code (99, a task with sub-tasks, included).
QString ReportDoneMark(int code);

// The percent right-aligned in four characters, followed by "% ".
QString ReportPercentText(const RowFields& row);

// The unset-date text of the rows, and a row date with it replaced.
bool IsUnsetDate(const QString& text);
QString DateOrEmpty(const QString& text);

// Every line end (CR, LF or CRLF) in the text replaced.
QString ReplaceLineEnds(const QString& text, const QString& by);

} // namespace exportfile
