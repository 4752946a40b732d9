// The tree list's cell painting and its header, drawn by the free painters from the row's node.
#include "app/Window1.h"
#include "kit/ListBox.h"
#include "tasklists/ListPainters.h"
#include "tasklists/TreeRows.h"

#include <QDebug>

#include <exception>

using namespace tasklists;

bool Window1::LB1_CellBackgroundPaint(QPainter& g, int row, int column, QSize size)
{
    if (row < 0 || row >= LB1->ListCount()) return false;
    try {
        DragPicPtr holder;
        paintTreeCellBackground(g, size, column, rowLook(*this, *LB1, row, column, holder));
        return true;
    } catch (const std::exception& e) {
        // Painting never opens a box: a fault would come back with every repaint.
        qWarning("tree list cell %d,%d not painted: %s", row, column, e.what());
        return false;
    }
}

bool Window1::LB1_CellTextPaint(QPainter& g, int row, int column, QSize size)
{
    DragPicPtr holder;
    return paintTreeCellText(g, size, column, rowLook(*this, *LB1, row, column, holder));
}

void Window1::LBhd_Paint(kit::Graphics& g)
{
    paintTreeHeader(g, HeadingText, Headingx);
}
