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

// The day number of a node's date, RowFacts::kNoDay when it has none.
std::int64_t DayNumberOf(const NodeDate& date);
// What the row of a node at the depth with its ordinal among its level's tasks is made from.
RowFacts RowFactsOf(const DragPic& node, int depth, int ordinal);
// The row of a node at the depth with its ordinal among its level's tasks.
ReportRow ReportLine(const DragPic& node, int depth, int ordinal);

// Text widths in one font, as drawing the text gives them, for measuring many texts quickly: where
// the shaped width is the sum of the characters' advances (no joining scripts, marks, surrogates
// or control characters) the advances are summed from a table, otherwise the text is shaped.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);
    double operator()(const QString& text) const;
    // The width of a text whose characters all have advances of their own, summed as operator()
    // sums them; negative when one has none (the text must be shaped: operator() does that).
    double summedWidth(QStringView text) const
    {
        const double* table = advances_.data();
        double width = 0;
        const char16_t* const end = text.utf16() + text.size();
        for (const char16_t* at = text.utf16(); at != end; ++at) {
            const char16_t c = *at;
            if (c >= kTableEnd) return -1.0;
            double a = table[c];
            if (a < 0) {
                if (a != -1.0) return -1.0;
                a = measuredAdvance(c);
                if (a < 0) return -1.0;
            }
            width += a;
        }
        return width;
    }
    // The number of lines MEnhancedDrawString::ParagraphLineList(text, width, indent, *this) gives,
    // without making them: for a text whose width is its characters' advances the breaks are found
    // from running sums of the advances, as the wrapping's measurements of its prefixes would give.
    qsizetype paragraphLines(const QString& text, int width, int indent) const;
    // paragraphLines for a text whose summedWidth is not negative, read in place.
    qsizetype summedParagraphLines(QStringView text, int width, int indent) const;

private:
    static constexpr char16_t kTableEnd = 0x2C00;
    // The advance of a character that has its own, measured at its first use and kept in the
    // table; negative for one that has none (the text must be shaped).
    double measuredAdvance(char16_t c) const;
    QFontMetricsF metrics_;
    mutable std::vector<double> advances_; // by character code; -1: not measured yet, -2: shaped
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
