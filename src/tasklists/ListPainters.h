#pragma once
// The task lists' owner drawing as free functions on a painter whose origin is the cell's top left,
// so they are drawn and checked without a list: cell backgrounds (depth tint, selected row, the
// date cell being picked, percent bar, status picture and expander, due-date warning), cell text
// colours, and the painted column header.
#include "model/rules/DragPic.h"
#include "tasklists/GanttTimeline.h"

#include <QSize>
#include <QStringList>
#include <vector>

class QPainter;
namespace kit {
class Graphics;
}

namespace tasklists {

// What the painters need of one row.
struct RowLook {
    const DragPic* node = nullptr; // null for a row without one
    int level = 0;
    bool selected = false;
    // The row has an Opened entry, and what it says.
    bool hasOpenedEntry = false;
    bool opened = false;
    // This cell is the date cell being edited through the date picker.
    bool dateEdit = false;
};

// The status picture's name for a status code: 5 "rcg", 2 "rcy", 3 "rcb", 1 "rcr", else "rcgy".
const char* statusPictureName(int statuscode);

// The x where a caption of that depth starts (and its tint): 0, 10, 24, then 12 a level.
int captionX(int level);

// The percent bar, 60 by 12 at (x, y): the status colour, grey or red by progress, and green from
// the left in proportion to the percent.
void paintPercentBar(QPainter& g, int x, int y, int statuscode, int percent);

// A tree-list cell's background; always draws (the caller answers for rows outside the list).
void paintTreeCellBackground(QPainter& g, QSize size, int column, const RowLook& row);
// A Gantt-list cell's background: the tree list's tint, selection and picked-date box (the box
// across the whole cell), the status picture and expander, and in the bar column the row's bar.
void paintGanttCellBackground(QPainter& g, QSize size, int column, const RowLook& row, const GanttBar* bar);

// Sets the text pen and bold of a tree-list cell; true when it drew the text itself (captions).
bool paintTreeCellText(QPainter& g, QSize size, int column, const RowLook& row);
// The same for any list; the due date in `dueColumn` (none: -1) stands out by its status.
bool paintListCellText(QPainter& g, QSize size, int column, const RowLook& row, int dueColumn);

// The tree list's header: the band, the edge lines, and each title with the line before it.
// Title 0 stands at xs[0] from the left, the others at xs[i] from the right edge.
void paintTreeHeader(kit::Graphics& g, const QStringList& titles, const std::vector<int>& xs);

// What the Gantt header shows.
struct GanttHeaderLook {
    QStringList titles;
    std::vector<int> headingx;
    Timeline timeline;
    QString monthTitle;
    // The day of the week of the month's first day (1 Sunday to 7 Saturday).
    int firstWeekday = 1;
    // Today's day of the month while the month shown is the current one, else 0.
    int today = 0;
};
// The Gantt header: the titles, the timeline with the month's title above the day numbers, grey
// boxes under weekend days and a yellow one under today, and the arrows.
void paintGanttHeader(kit::Graphics& g, const GanttHeaderLook& look);

} // namespace tasklists
