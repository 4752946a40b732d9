// The Gantt view's list: its rows (filled from the project tree, opened again along the canvas's
// level path, tied back to the canvas when the view is left) and its painting, a bar per task under
// the month timeline of the header.
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/rules/Date.h"
#include "kit/ListBox.h"
#include "tasklists/GanttTimeline.h"
#include "tasklists/ListPainters.h"
#include "tasklists/TreeRows.h"

#include <QDebug>

#include <exception>

using namespace tasklists;

void Window1::WireGanttList()
{
    // The column setup, header titles, month window and header menu come first, so the callbacks
    // wired below find them ready.
    LB2_Open();
    LBhd2_Open();
    ContextualMenu9_Open();
    LB2->onCellClick = [this](int row, int column, int x, int y) { return LB2_CellClick(row, column, x, y); };
    LB2->onCellAction = [this](int row, int column) { LB2_CellAction(row, column); };
    LB2->onCellKeyDown
        = [this](int row, int column, QKeyEvent* key) { return LB2_CellKeyDown(row, column, key); };
    LB2->onChange = [this] { LB2_Change(); };
    LB2->onMouseDown = [this](int x, int y) { return LB2_MouseDown(x, y); };
    LB2->onMouseMove = [this](int x, int y) { LB2_MouseMove(x, y); };
    LB2->onCellBackgroundPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB2_CellBackgroundPaint(g, row, column, size);
    };
    LB2->onCellTextPaint = [this](QPainter& g, int row, int column, QSize size) {
        return LB2_CellTextPaint(g, row, column, size);
    };
    // Rows are filled on demand: the list asks for a row only when it needs one, which is why
    // LB2RefreshDateColumn skips unfilled rows.
    LB2->onFillRow = [this](int row) { fillGanttRow(*this, row); };
    LBhd2->onPaint = [this](kit::Graphics& g) { LBhd2_Paint(g); };
    LBhd2->onMouseDown = [this](int x, int y) { return LBhd2_MouseDown(x, y); };
}

void Window1::LB2_Open()
{
    LB2->SetColumnType(GanttCaptionColumn, kit::ListBox::TextField);
    LB2->SetColumnAlignment(GanttDateColumn, Qt::AlignHCenter);
    // The list's rows are all the same standard height, kept in rowHeight.
    InitSD(4);
    rowHeight = kit::ListBox::kRowHeight;
}

// --- Rows ----------------------------------------------------------------------------------------

void Window1::LBinit2()
{
    fillList(*this, ganttRows(*this));
}

void Window1::NavOpen2()
{
    reopenAlongPath(*this, ganttRows(*this));
}

void Window1::LBreset2()
{
    emptyList(*this, *LB2);
}

void Window1::NavClose2()
{
    // The path to the selected row is kept in nodelist; BuildTaskList2 and takeCanvasAlong use it
    // to tie the canvas back to the list.
    nodelist = pathOfSelection(*LB2);
}

void Window1::BuildTaskList2()
{
    // The path is read from the list before takeCanvasAlong uses it, so it must run first.
    NavClose2();
    takeCanvasAlong(*this, nodelist);
}

void Window1::LB2redraw()
{
    // Row -1 invalidates the bar column on every row, so a month step or date change redraws all
    // bars against the new window.
    LB2->InvalidateCell(-1, GanttBarColumn);
}

void Window1::LB2RefreshDateColumn()
{
    // Updates are held while every row's date cell is rewritten, so the list does not repaint once
    // per row.
    const kit::ListBox::HeldUpdates held(*LB2);
    for (int r = 0; r < LB2->ListCount(); ++r) {
        // A row not filled yet takes the column's date when it is.
        if (!LB2->RowFilled(r)) continue;
        const DragPicPtr n = rowNode(*LB2, r);
        LB2->SetCell(r, GanttDateColumn, n ? cellDate(ganttColumnDate(*this, *n).get()) : QString());
    }
}

// --- Painting ------------------------------------------------------------------------------------

bool Window1::LB2_CellBackgroundPaint(QPainter& g, int row, int column, QSize size)
{
    if (row < 0 || row >= LB2->ListCount()) return false;
    try {
        DragPicPtr holder;
        const RowLook look = rowLook(*this, *LB2, row, column, holder);
        std::optional<GanttBar> bar;
        // Only the bar column draws a bar, and only for a row with a node once the month window
        // exists; a node without dates gets no bar.
        if (column == GanttBarColumn && look.node && GCdata) {
            const Timeline t = ganttTimeline(LBhd2->Width(), Headingx2, *GCdata);
            bar = ganttBar(*look.node, *GCdata, t.dayWidth, kit::Date().TotalSeconds());
        }
        paintGanttCellBackground(g, size, column, look, bar ? &*bar : nullptr);
        // True tells the list the cell background is already painted.
        return true;
    } catch (const std::exception& e) {
        // Painting never opens a box: a fault would come back with every repaint.
        qWarning("Gantt list cell %d,%d not painted: %s", row, column, e.what());
        // False leaves the cell to the list's own painting.
        return false;
    }
}

bool Window1::LB2_CellTextPaint(QPainter& g, int row, int column, QSize size)
{
    DragPicPtr holder;
    return paintListCellText(g, size, column, rowLook(*this, *LB2, row, column, holder), -1);
}
