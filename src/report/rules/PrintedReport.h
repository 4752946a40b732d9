#pragma once
// The text status report on paper: every report row, page after page, each page under a header
// with the project's caption, dates, percent and squares and the column titles, each page that
// holds rows numbered at its foot.
//
// The layout is fixed in points from the top-left of the printable area (the rows stand on
// positions 20 points apart, the first row of a page at position 7) and a page ends by counting:
// a row counts one line, a wrapped caption its extra lines, a note its lines and more. A row that
// does not fit on the rest of a page is erased and printed again at the top of the next one; a row
// that overflows even a fresh page stays whole on it, only its caption or note text being cut at
// the page's end.
//
// It draws through a PageSink, so that the same layout goes to a printer or to a test's record.
#include "report/rules/ReportRow.h"

#include <QColor>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// A printed page, in points: text in "Arial" 12 (bold or plain) with its baseline's left end at
// the point given, filled rectangles and pictures at their own size. A page is begun by the first
// drawing after nextPage (or after the start), so that no sheet stays blank.
class PageSink {
public:
    virtual ~PageSink() = default;
    // The printable area's size, in the points the layout draws in.
    virtual QSizeF pageSize() const = 0;
    virtual double textWidth(const QString& text, bool bold) const = 0;
    // The distance between the baselines of wrapped lines.
    virtual int lineHeight(bool bold) const = 0;
    virtual void text(const QString& text, double x, double y, bool bold, const QColor& colour) = 0;
    virtual void fillRect(const QRect& r, const QColor& colour) = 0;
    // Makes the rectangle the paper's white again.
    virtual void clearRect(const QRect& r) = 0;
    virtual void picture(const QString& name, int x, int y) = 0;
    // Ends the page: what is drawn next goes on a new one.
    virtual void nextPage() = 0;
};

// The header's texts, taken once per print from the project row.
struct PrintedHeader {
    QString caption;
    QString due;
    QString start;
    QString finish;
    QString percent;
    int squares = 0;

    static PrintedHeader of(const ReportRow& project);
};

// The page header and the column titles; `stg` holds the filled-square strings by count.
void PrnHeader(PageSink& page, const PrintedHeader& header, const QStringList& stg);

// The column titles of the printed report (wider than the screen's).
QString PrintedColumnTitles();

// Prints rows 1 on (row 0 is the project) with their status codes; notes go with their rows when
// showNotes is set. Returns the number of pages numbered (0 when there was no row).
int PrintReport(PageSink& page, RowSpan rows, const std::vector<int>& codes, bool showNotes,
    const QStringList& stg);

// The layout's extent: what a page must hold at full size (the page number aside).
inline constexpr int kPrintedReportWidth = 680;
inline constexpr int kPrintedReportHeight = 745;

} // namespace report
