#pragma once
// The task lists' row model: which nodes get a row, what a row holds (its node and depth, kept as
// the row's item) and how rows come and go when a row opens or closes.
// The tree list and the Gantt list keep rows of the same kind and share these helpers; each fills
// the cells of a row in its own way, when the row is first shown or read (a list of a million rows
// makes the cells of the rows on screen only).
#include "model/rules/DragPic.h"
#include "tasklists/ListPainters.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

class Window1;
namespace kit {
class ListBox;
}

namespace tasklists {

// The tree list's columns.
enum TreeColumn {
    ExpanderColumn = 0,
    CaptionColumn = 1,
    DueColumn = 2,
    StartColumn = 3,
    StatusColumn = 4,
    DoneColumn = 5,
    FinishColumn = 6,
    NotesColumn = 7,
};

// The Gantt list's columns.
enum GanttColumn {
    GanttExpanderColumn = 0,
    GanttCaptionColumn = 1,
    GanttBarColumn = 2,
    GanttDateColumn = 3,
};

// Deeper rows indent (and limit their caption) as this depth; their depth tag keeps counting.
constexpr int kIndentLevels = 40;
inline int indentLevel(int level)
{
    return std::clamp(level, 0, kIndentLevels);
}

// Captions may be this long after the indent.
constexpr int kCaptionLimit = 45;

// A node of a level array gets a row: it stands after the centre, on the ring, and is no link.
bool isListedNode(const CanvasLevel& level, size_t index);

// The row's node and depth; null and 0 for a row outside the list or without them.
DragPicPtr rowNode(const kit::ListBox& list, int row);
int rowLevel(const kit::ListBox& list, int row);

// What the painters need of a cell of a list's row; `holder` keeps the row's node alive.
RowLook rowLook(const Window1& w, const kit::ListBox& list, int row, int column, DragPicPtr& holder);

// A date as the list cells show it, or the empty text.
QString cellDate(const kit::Date* date);

// A row of `node` at a depth; its cells are made by the list's filler when first needed.
void placeRow(kit::ListBox& list, int row, const DragPicPtr& node, int level);
// Fills the cells of a tree-list row from its node and depth. Absent values leave their cells as
// they are, and a box is never unticked here.
void fillTreeRow(Window1& w, int row);
// Fills a Gantt-list row: the indented caption, the start or due date the date column shows.
void fillGanttRow(Window1& w, int row);
// The date the Gantt list's date column shows for a node (start or due by the header's mode).
const NodeDate& ganttColumnDate(const Window1& w, const DragPic& node);

// A list of rows (each list fills its rows' cells through its own filler).
struct RowList {
    kit::ListBox& list;
};
RowList treeRows(Window1& w);
RowList ganttRows(Window1& w);

// Lists the project's top level (collapsed rows at depth 0), then opens the rows along the canvas's
// level path. An error ends the fill with the low-memory box; the rows listed so far stay.
void fillList(Window1& w, const RowList& rows);

// Opens the rows along the canvas's level path and selects the canvas's selected node's row, or
// else the row below the deepest opened row.
void reopenAlongPath(Window1& w, const RowList& rows);

// Inserts the rows of the listed children of `owner` (collapsed, at `level`) from `row` on, with
// their Opened entries; the row of `select`, when among them, becomes the selection. Answers the
// number of rows inserted.
int insertChildRows(Window1& w, const RowList& rows, int row, const DragPicPtr& owner, int level,
    const DragPicPtr& select = nullptr, bool* selected = nullptr);

// Opens a closed row (its children listed below it) or closes an open one (every deeper row below
// it goes).
void toggleRow(Window1& w, const RowList& rows, int row);

// Calls `visit` for each row that heads a group above `row` (each of a lower depth than the one
// before), nearest first: every ancestor of the row's node.
void forEachAncestorRow(
    const kit::ListBox& list, int row, const std::function<void(int row, const DragPic& node)>& visit);

// Empties a list, giving up its references to the nodes.
void emptyList(Window1& w, kit::ListBox& list);

// The path from the selected row's node up to its top-level ancestor; empty without a selection.
std::vector<DragPicPtr> pathOfSelection(const kit::ListBox& list);

// Takes the canvas down `path` (as pathOfSelection gives it) to the level holding its first node,
// which ends selected and drawn so.
void takeCanvasAlong(Window1& w, std::vector<DragPicPtr>& path);

} // namespace tasklists
