// The tree view's list: filling it from the project tree, opening it again along the canvas's
// level path, opening and closing rows, and the two walks that tie a list row to the canvas.
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "tasklists/TreeRows.h"
#include "util/rules/Module1.h"

#include <QMenu>

#include <exception>

namespace tasklists {

bool isListedNode(const CanvasLevel& level, size_t index)
{
    // Slot 0 and any index past the end answer false, so callers can loop from 1 over any level
    // without checking its bounds first.
    if (index < 1 || index >= level.size()) return false;
    const DragPicPtr& n = level[index];
    // Asked of every node of a level when a list is filled: whether the centre lives, without
    // taking hold of it.
    return n && !n->CentralNode.expired() && !n->isLink;
}

// A row's item is its node (the lists place nothing else), its depth the node's in the tree.
DragPicPtr rowNode(const kit::ListBox& list, int row)
{
    // The list keeps each row's item as a const pointer of a general type; the static cast assumes
    // the item is a DragPic, as placeRow stores it.
    return std::const_pointer_cast<DragPic>(std::static_pointer_cast<const DragPic>(list.RowItem(row)));
}

int rowLevel(const kit::ListBox& list, int row)
{
    return list.RowDepth(row);
}

void placeRow(kit::ListBox& list, int row, const DragPicPtr& node, int level)
{
    list.SetRowItem(row, node, level);
    // An unfilled row shows no cells until the list asks its filler for them, which for LB1 is
    // fillTreeRow as wired in WireTaskLists.
    list.SetRowUnfilled(row);
}

RowLook rowLook(const Window1& w, const kit::ListBox& list, int row, int column, DragPicPtr& holder)
{
    RowLook look;
    // look.node is a raw pointer, so the caller's holder keeps the node alive while the painters
    // use it.
    holder = rowNode(list, row);
    look.node = holder.get();
    look.level = rowLevel(list, row);
    look.selected = list.Selected(row);
    // Opened may be shorter than the list; a row past its end reads as closed.
    look.hasOpenedEntry = row < static_cast<int>(w.Opened.size());
    look.opened = look.hasOpenedEntry && w.Opened[static_cast<size_t>(row)];
    // True just for the one cell being edited while date mode is on.
    look.dateEdit = w.LBDateMode && column == w.LBcolumn && row == w.LBrow;
    return look;
}

QString cellDate(const kit::Date* date)
{
    return date ? Module1::GetDateShort(*date) : QString();
}

void fillTreeRow(Window1& w, int row)
{
    kit::ListBox& list = *w.LB1;
    const DragPicPtr n = rowNode(list, row);
    if (!n) return;
    const int level = rowLevel(list, row);
    // The indent is picked by the clamped depth: with InitSD(4), depth 3 gets 12 spaces, and depth
    // 50 gets sd[40], 160 spaces.
    list.SetCell(row, CaptionColumn, w.sd.at(indentLevel(level)) + n->Text);
    if (n->dateD) list.SetCell(row, DueColumn, cellDate(n->dateD.get()));
    if (n->dateS) list.SetCell(row, StartColumn, cellDate(n->dateS.get()));
    list.SetCell(row, StatusColumn, Module1::FormatN(n->PDone));
    // Only a done node writes the box, so a false Done leaves whatever tick the cell already has.
    if (n->Done) list.SetCellCheck(row, DoneColumn, true);
    if (n->dateF) list.SetCell(row, FinishColumn, cellDate(n->dateF.get()));
    if (!n->Notes.isEmpty()) list.SetCell(row, NotesColumn, n->Notes);
}

const NodeDate& ganttColumnDate(const Window1& w, const DragPic& n)
{
    // A mode of 1 shows due dates; any other value shows start dates.
    return w.Heading2Mode == 1 ? n.dateD : n.dateS;
}

void fillGanttRow(Window1& w, int row)
{
    kit::ListBox& list = *w.LB2;
    const DragPicPtr n = rowNode(list, row);
    if (!n) return;
    list.SetCell(row, GanttCaptionColumn, w.sd.at(indentLevel(rowLevel(list, row))) + n->Text);
    if (const kit::Date* d = ganttColumnDate(w, *n).get()) list.SetCell(row, GanttDateColumn, cellDate(d));
}

RowList treeRows(Window1& w)
{
    return { *w.LB1 };
}

RowList ganttRows(Window1& w)
{
    return { *w.LB2 };
}

void fillList(Window1& w, const RowList& rows)
{
    try {
        w.LBmpics = w.Pad1->mSavedPics;
        // A level of fewer than two entries holds nothing past slot 0, so the list and Opened are
        // left as they were.
        if (w.LBmpics->size() < 2) return;
        w.Opened.clear();
        {
            const kit::ListBox::HeldUpdates held(rows.list);
            const CanvasLevel& top = *w.LBmpics;
            // The rows at once, as many as the level could list, each made of its node and depth;
            // cells are made as rows are shown. Those left over (links) go again at the end.
            const int first = rows.list.ListCount();
            const int most = static_cast<int>(top.size()) - 1;
            // If the top level has 6 entries and one is a link, 5 rows go in, 4 are placed, and
            // RemoveRows(first + 4, 1) drops the spare one.
            rows.list.InsertRows(first, most);
            int row = first;
            for (size_t j = 1; j < top.size(); ++j)
                if (isListedNode(top, j)) placeRow(rows.list, row++, top[j], 0);
            rows.list.RemoveRows(row, first + most - row);
            w.Opened.assign(static_cast<size_t>(row - first), false);
        }
        // This runs after the held block closes, so the top-level rows are already shown when
        // child rows go in.
        reopenAlongPath(w, rows);
    } catch (const std::exception&) {
        // Rows already placed stay in the list, and the box is the only report of the fault.
        kit::alert(QStringLiteral("Low Memory Warning, Section # 4954"));
    }
}

void reopenAlongPath(Window1& w, const RowList& rows)
{
    const std::vector<Task>& path = w.Pad1->TaskList;
    if (path.empty()) return;
    kit::ListBox& list = rows.list;
    size_t k = 0;
    int fallback = 0;
    bool found = false;
    // One forward scan does the whole path: children go in just below their opened row, so the
    // next path node's row turns up later in the same scan. For a path A, B, A's row opens, and
    // B's row is found among the rows just inserted.
    for (int j = 0; j < list.ListCount(); ++j) {
        if (rowNode(list, j) != path[k].Node) continue;
        w.Opened[static_cast<size_t>(j)] = true;
        fallback = j + 1;
        // Passing Highlit lets the inserted children select the canvas's selected node and set
        // found.
        insertChildRows(w, rows, j + 1, path[k].Node, rowLevel(list, j) + 1, w.Pad1->Highlit, &found);
        if (++k >= path.size()) break;
    }
    // The row below the deepest open row; none when that row is the last.
    if (!found) list.SetListIndex(fallback < list.ListCount() ? fallback : -1);
}

int insertChildRows(Window1& w, const RowList& rows, int row, const DragPicPtr& owner, int level,
    const DragPicPtr& select, bool* selected)
{
    // owner must be non-null and have mPics.
    const CanvasLevel& children = *owner->mPics;
    int count = 0;
    // Counting first lets all the rows go in with a single InsertRows call.
    for (size_t i = 1; i < children.size(); ++i)
        if (isListedNode(children, i)) ++count;
    if (count == 0) return 0;
    // All rows at once: a level of thousands of children opens in one step.
    rows.list.InsertRows(row, count);
    // Opened is padded with closed entries so the insert position exists: size 3 and row 5 become
    // size 5, then the new entries go in at 5.
    if (static_cast<int>(w.Opened.size()) < row) w.Opened.resize(static_cast<size_t>(row), false);
    w.Opened.insert(w.Opened.begin() + row, static_cast<size_t>(count), false);
    // The new rows' cells reach the view at once.
    const kit::ListBox::HeldUpdates held(rows.list);
    int r = row;
    for (size_t i = 1; i < children.size(); ++i) {
        if (!isListedNode(children, i)) continue;
        placeRow(rows.list, r, children[i], level);
        // The match is by pointer, not by content.
        if (select && children[i] == select) {
            rows.list.SetListIndex(r);
            if (selected) *selected = true;
        }
        ++r;
    }
    return count;
}

void toggleRow(Window1& w, const RowList& rows, int row)
{
    kit::ListBox& list = rows.list;
    const DragPicPtr n = rowNode(list, row);
    if (!n) return;
    // Opened is grown so that the row's own entry can be flipped.
    if (static_cast<int>(w.Opened.size()) < list.ListCount())
        w.Opened.resize(static_cast<size_t>(list.ListCount()), false);
    const size_t at = static_cast<size_t>(row);
    w.Opened[at] = !w.Opened[at];
    // The expander cell is redrawn to show the new open or closed state.
    list.InvalidateCell(row, ExpanderColumn);
    const int level = rowLevel(list, row);
    if (w.Opened[at]) {
        // Only one level opens; the new child rows start closed.
        insertChildRows(w, rows, row + 1, n, level + 1);
        return;
    }
    // Closing drops the whole subtree, opened grandchildren included: with row 2 at depth 0, rows
    // 3 to 5 at depths 1, 2, 1 and row 6 at depth 0, end is 6 and rows 3 to 5 go.
    int end = row + 1;
    while (end < list.ListCount() && rowLevel(list, end) > level)
        ++end;
    const int count = end - row - 1;
    if (count <= 0) return;
    list.RemoveRows(row + 1, count);
    // The end of the erase is capped at Opened's size, which can be shorter than the list.
    w.Opened.erase(
        w.Opened.begin() + row + 1, w.Opened.begin() + std::min<int>(end, static_cast<int>(w.Opened.size())));
}

void forEachAncestorRow(
    const kit::ListBox& list, int row, const std::function<void(int row, const DragPic& node)>& visit)
{
    int level = rowLevel(list, row);
    // With depths 0, 1, 2, 1, 2 in rows 0 to 4, starting at row 4 visits row 3 and then row 0, and
    // the walk stops once depth 0 is reached.
    for (int r = row - 1; r >= 0 && level > 0; --r) {
        const int l = rowLevel(list, r);
        if (l >= level) continue;
        level = l;
        if (const DragPicPtr n = rowNode(list, r)) visit(r, *n);
    }
}

void emptyList(Window1& w, kit::ListBox& list)
{
    // The rows take their references to the nodes with them.
    list.DeleteAllRows();
    // Opened is cleared as well, so its entries stay matched to rows.
    w.Opened.clear();
}

std::vector<DragPicPtr> pathOfSelection(const kit::ListBox& list)
{
    std::vector<DragPicPtr> path;
    // A ListIndex of -1 means nothing is selected.
    const int row = list.ListIndex();
    if (row < 0) return path;
    DragPicPtr p = rowNode(list, row);
    while (p) {
        path.push_back(p);
        // The walk climbs through the node's centre and then that centre's parent, and ends when
        // either one is null; the selected node comes first and the top-level node last.
        const DragPicPtr centre = p->centralNode();
        p = centre ? centre->parentNode() : nullptr;
    }
    return path;
}

void takeCanvasAlong(Window1& w, std::vector<DragPicPtr>& path)
{
    DragCanvas& pad = *w.Pad1;
    // The walk starts again from the top level, whatever level the canvas showed before.
    pad.NavHome();
    pad.mPics = pad.mSavedPics;
    // The path is used from its back, top level first, and steps down after every node but the
    // last; the vector ends empty.
    while (!path.empty()) {
        pad.Highlit = path.back();
        path.pop_back();
        if (!path.empty()) pad.NavDownTmode();
    }
    if (pad.Highlit) masklook::select(pad, pad.Highlit);
}

} // namespace tasklists

using namespace tasklists;

void Window1::WireTaskLists()
{
    // LB1_Open sets the column types and the indent strings before any row is filled.
    LB1_Open();
    LBhd_Open();
    ContextualMenu8_Open();
    // Each handler captures this, so they work only while this window lives.
    LB1->onCellClick = [this](int row, int column, int x, int y) { return LB1_CellClick(row, column, x, y); };
    LB1->onCellAction = [this](int row, int column) { LB1_CellAction(row, column); };
    LB1->onCellTextChange = [this](int row, int column) { LB1_CellTextChange(row, column); };
    LB1->onCellKeyDown
        = [this](int row, int column, QKeyEvent* key) { return LB1_CellKeyDown(row, column, key); };
    LB1->onChange = [this] { LB1_Change(); };
    LB1->onMouseDown = [this](int x, int y) { return LB1_MouseDown(x, y); };
    LB1->onMouseDrag = [this](int x, int y) { LB1_MouseDrag(x, y); };
    LB1->onMouseUp = [this](int x, int y) { LB1_MouseUp(x, y); };
    LB1->onMouseMove = [this](int x, int y) { LB1_MouseMove(x, y); };
    LB1->onCellBackgroundPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB1_CellBackgroundPaint(g, row, column, size);
    };
    LB1->onCellTextPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB1_CellTextPaint(g, row, column, size);
    };
    LB1->onFillRow = [this](int row) { fillTreeRow(*this, row); };
    LBhd->onPaint = [this](kit::Graphics& g) { LBhd_Paint(g); };
    WireGanttList();
}

void Window1::LB1_Open()
{
    LB1->SetColumnType(DoneColumn, kit::ListBox::CheckBox);
    LB1->SetColumnType(CaptionColumn, kit::ListBox::TextField);
    // Four spaces per depth level.
    InitSD(4);
    rowHeight = kit::ListBox::kRowHeight;
}

void Window1::LBhd_Open()
{
    HeadingText = QStringList { QStringLiteral("Goals/Tasks"), QStringLiteral("Due Date"),
        QStringLiteral("Start Date"), QStringLiteral("Status"), QStringLiteral("Done"),
        QStringLiteral("Finish Date"), QStringLiteral("Notes") };
    // Seven positions, one for each of the seven heading labels above.
    Headingx = { 90, 440, 370, 300, 200, 160, 90 };
}

void Window1::InitSD(int n)
{
    const QString unit(n, QLatin1Char(' '));
    // The list holds kIndentLevels + 1 entries, with sd[0] empty and sd[i] holding i × n spaces.
    sd = QStringList(kIndentLevels + 1);
    for (int i = 1; i <= kIndentLevels; ++i)
        sd[i] = sd[i - 1] + unit;
}

void Window1::LBinit()
{
    fillList(*this, treeRows(*this));
}

void Window1::NavOpen()
{
    reopenAlongPath(*this, treeRows(*this));
}

void Window1::LBreset()
{
    emptyList(*this, *LB1);
}

void Window1::NavClose()
{
    // The path is kept in nodelist so that takeCanvasAlong can use it up.
    nodelist = pathOfSelection(*LB1);
}

void Window1::BuildTaskList()
{
    NavClose();
    // This empties nodelist as the canvas follows the path.
    takeCanvasAlong(*this, nodelist);
}
