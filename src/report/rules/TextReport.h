#pragma once
// The text status report painted into the report window's off-screen picture: the project header
// with its status squares, the grey column titles, one line (or more) per row that passes the
// focus filter with every second drawn row banded, and the notes when asked for.
//
// The painting draws over what the picture holds; the caller clears the picture before and shows
// it afterwards, and applies the returned scroll range and scroll-bar need to its window.
//
// Only what reaches the surface is drawn: a window onto a long report sets the surface's origin
// and gets the rows in view, with the pixels a picture of the whole report would hold there. The
// layout still counts every row; the measures of the rows (wrapped captions, note lines) are kept
// between paintings until the canvas builds its rows afresh, so that scrolling stays cheap.
#include "report/rules/ReportRows.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class CanvasModel;
namespace kit {
class Graphics;
}

namespace report {

// The number of green squares of a percent text: one per full 20 %, at least one for any progress,
// at most five; 0 (five hollow squares) for no progress or a negative percent.
int StatusSquareCount(const QString& percentText);

// Which rows the text report shows: all, only those with a copy in the focus zone (code 0), or only
// those in the level shown on the canvas (any other code).
struct ReportFocusFilter {
    bool on = false;
    int code = 0;
};

// The rows a text report shows, with what its focus filter and its header need of them: a copy of
// the canvas's rows as one fill built them, which later fills leave alone.
struct ReportSource {
    RowList rows;
    std::vector<int> codes; // RepLineCode
    std::vector<bool> inFocusZone; // RepLineFL
    std::vector<bool> inLevelShown; // RepLineSel
    QString mapViewName;
    bool hasNotes = false;
    int lineTotal = 0; // RepLineTotal

    static ReportSource of(const CanvasModel& canvas);
};

struct TextReportLayout {
    int lastPosition = 0; // the last line position used by rows (0 when no row was drawn)
    int scrollMaximum = 0; // in 20-pixel steps
    bool longReport = false; // more than 14 positions used by rows: the scroll bar is needed
    // Below every pixel the header and the rows draw, the lines of a long caption or note included.
    int bottom = 0;
};

class TextReport {
public:
    // Square strings: element n holds n filled squares (0 to 5).
    QStringList stg;
    // Month abbreviations for the chart's date axis: "JAN" to "DEC", then an empty element 12.
    QStringList stm;

    void InitSb();

    // Paints the report rows into the picture's surface.
    TextReportLayout FillrBuffer(
        kit::Graphics& g, const ReportSource& source, const ReportFocusFilter& filter, bool showNotes);
    // Paints the rows that FillReportS last built on the canvas.
    TextReportLayout FillrBuffer(
        kit::Graphics& g, const CanvasModel& canvas, const ReportFocusFilter& filter, bool showNotes);

    // Draws the five status squares of a percent text with the current font.
    void DrawStatusSquares(kit::Graphics& g, const QString& percentText, int x, int y);

private:
    // What the layout needs of a row, measured once.
    struct RowMeasure {
        bool measured = false;
        bool wraps = false; // the caption takes two positions
        // The index of a wrapped caption's last line; -1 until its lines are counted, which waits
        // for the row to come near the view (the positions do not depend on it).
        int captionLast = 0;
        int captionBound = 0; // at least captionLast: the name's last character's index
        int noteLast = -2; // the index of the note's last line; -1 without a note, -2 not measured
    };
    // Measures a row with the report's bold (captions) and plain (notes) fonts.
    const RowMeasure& Measure(const RowList& rows, qsizetype row, bool withNote);
    // Counts the lines of a wrapped caption measured without them.
    const RowMeasure& CountCaptionLines(const RowList& rows, qsizetype row);
    // The lowest pixel of a row's wrapped caption at a position: exact once its lines are
    // counted, a bound before (0 for a caption on one line).
    int CaptionBottom(const RowMeasure& m, int p, int captionHeight) const;
    void DrawRow(kit::Graphics& g, const ReportRow& row, int code, bool banded, int p, int q,
        const RowMeasure& m, bool showNotes);
    // Where a row that passes the filter lies: its positions and how far down its lines reach.
    struct PlacedRow {
        int row = 0; // the index in the rows
        int p = 0; // the caption's line position
        int q = 0; // the note's line position; 0 without a note shown
        int bottom = 0; // the lowest pixel its positions and note reach; its caption may go further
        int reach = 0; // at least the lowest pixel reached by this row or any before it
    };
    // The layout of every row for one filter and notes setting, kept with the measures, so that a
    // scroll step finds the rows in view by a search instead of laying out the whole report.
    struct Placement {
        int filterKind = -2; // -1 no filter, 0 the focus zone, 1 the level shown; -2 not laid out
        bool showNotes = false;
        int captionHeight = 0;
        int noteHeight = 0;
        std::vector<PlacedRow> rows;
        int last = 0; // the last position used by rows
    };
    const Placement& Place(const ReportSource& source, const ReportFocusFilter& filter, bool showNotes,
        int captionHeight, int noteHeight);
    // The rows the measures belong to: a shared copy, so that any rebuild of the canvas's rows
    // leaves it behind and shows as a different list.
    RowList measuredRows_;
    std::vector<RowMeasure> measures_;
    // The characters of a row's name, in nameChars_.
    QStringView nameOf(const RowList& rows, qsizetype row);
    QString name_; // the name of the row measured last, when it had to be made as a string
    std::u16string nameChars_; // the characters of the name measured last
    Placement placement_;
    std::optional<TextWidths> boldWidths_;
    std::optional<TextWidths> plainWidths_;
};

} // namespace report
