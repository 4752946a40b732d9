#pragma once
// The status report's rows: one row per task in outline order (report/ReportRow.h), with its
// level, marker + ordinal + " " + caption, due date, start date, percent done, finish date and
// note. The walk over the tree is DragCanvas::FillReportS.
#include "model/rules/DragPic.h"
#include "report/rules/ReportRow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <vector>

namespace report {

// The name field's marker: "▼" / two blanks on the top level, "●▼" / "●" and three blanks below,
// for a task with and without sub-tasks.
QString RowMarker(int depth, bool hasSubTasks);

// The short date texts (kNoDate for an absent date) of one fill: tasks share few distinct days,
// so each day's text is made once. The same for the percent texts (Module1::FormatN), of which
// there are about a hundred.
class DateTexts {
public:
    QString operator()(const NodeDate& date);
    QString percent(int value);

private:
    QHash<qint64, QString> byDay_;
    std::vector<QString> percents_; // by value 0 to 100; made on first use
};

// The row of a node at the depth with its ordinal among its level's tasks.
ReportRow ReportLine(const DragPic& node, int depth, int ordinal, DateTexts& dates);
ReportRow ReportLine(const DragPic& node, int depth, int ordinal);

// Text widths in one font, as drawing the text gives them, for measuring many texts quickly: where
// the shaped width is the sum of the characters' advances (no joining scripts, marks, surrogates
// or control characters) the advances are summed from a table, otherwise the text is shaped.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);
    double operator()(const QString& text) const;

private:
    QFontMetricsF metrics_;
    mutable std::vector<double> advances_; // by character code; negative: not measured yet
};

// The lines beyond the first that a note takes in the report, wrapped as "* Note: " + note at
// width 350 with indent 1 in the plain default font.
class NoteMeasure {
public:
    NoteMeasure();
    int ExtraLines(const QString& note) const;

private:
    TextWidths widths_;
};

} // namespace report
