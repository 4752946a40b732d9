#pragma once
// The tree list's row model: which nodes get a row, what a row holds (its node in the tag of
// column 0, its depth in the tag of column 1) and how rows come and go when a row opens or closes.
// The Gantt list keeps rows of the same kind and uses the same helpers.
#include "model/DragPic.h"

#include <QString>
#include <algorithm>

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

// A date as the list cells show it, or the empty text.
QString cellDate(const kit::DatePtr& date);

// Fills the cells and tags of a row for a node at a depth. Absent values leave their cells as they
// are, and a box is never unticked here.
void fillTreeRow(Window1& w, int row, const DragPicPtr& node, int level);

// Inserts the rows of the listed children of `owner` (collapsed, at `level`) from `row` on, with
// their Opened entries; the row of `select`, when among them, becomes the selection. Answers the
// number of rows inserted.
int insertChildRows(Window1& w, int row, const DragPicPtr& owner, int level,
    const DragPicPtr& select = nullptr, bool* selected = nullptr);

// Opens a closed row (its children listed below it) or closes an open one (every deeper row below
// it goes).
void toggleTreeRow(Window1& w, int row);

} // namespace tasklists
