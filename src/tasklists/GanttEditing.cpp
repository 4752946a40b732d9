// Editing in the Gantt list: the expander and date-cell clicks, the caption typed in place, the
// cells' clipboard menu, and the start or due date picked for a row, checked, rolled up the tree and
// shown in the rows of the node's ancestors.
#include "app/Window1.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "status/rules/DateRules.h"
#include "tasklists/ListEditing.h"
#include "tasklists/TreeRows.h"

#include <QAction>
#include <QMenu>

#include <exception>
#include <stdexcept>

using namespace tasklists;

bool Window1::LB2_CellClick(int row, int column, int, int)
{
    try {
        // Row and column are kept for the later handlers: LB2_Change, LBSetDate2, LBDateUpdate2
        // and the cells' menu all read them.
        LBrow = row;
        LBcolumn = column;
        const DragPicPtr n = rowNode(*LB2, row);
        if (column == GanttExpanderColumn && n && n->hasSubLevel()) {
            toggleRow(*this, ganttRows(*this), row);
        } else if (column == GanttDateColumn) {
            // A click on the date cell of an unselected row only leaves date mode; the picker
            // opens on a second click, once the row is selected.
            if (!LB2->Selected(row)) {
                LBDateMode = false;
            } else if (n && n->hasSubLevel()) {
                // A node with a sub-level has dates set by the roll-up, so its date cell is not
                // edited here.
                showMessage(50);
            } else {
                LBDateMode = true;
                // The cell's text is kept so LBDateUpdate2 can write it back into the edited row.
                LBCellText = LB2->Cell(row, GanttDateColumn);
            }
        } else {
            LBDateMode = false;
        }
    } catch (const std::exception&) {
        lowMemory();
    }
    return false;
}

void Window1::LB2_Change()
{
    // A click that opened the caption editor: the limit holds before anything reaches it.
    limitCaptionEditor(*LB2, LB2->ListIndex());
    if (LBDateMode) LBSetDate2();
    // LBSetDate2 has already read LBrow as the click set it; only then does it follow the list's
    // selection.
    LBrow = LB2->ListIndex();
}

bool Window1::LB2_CellKeyDown(int row, int column, QKeyEvent*)
{
    guardCaptionEditor(*LB2, row, column);
    return false;
}

void Window1::LB2_CellAction(int row, int column)
{
    try {
        if (column == GanttCaptionColumn) commitCaption(*this, *LB2, row);
    } catch (const std::exception&) {
        lowMemory();
    }
}

bool Window1::LB2_MouseDown(int x, int y)
{
    // The cells' menu serves the caption editor only; there is no percent to drag here.
    if (LB2->IsContextualClick() && LBcolumn == GanttCaptionColumn) {
        if (QAction* chosen = kit::popupMenu(ContextualMenu8, LB2->mapToGlobal(QPoint(x, y))))
            ContextualMenu8_Action(chosen->text());
    }
    return false;
}

void Window1::LB2_MouseMove(int, int) { }

// --- Dates -------------------------------------------------------------------------------------

void Window1::LBSetDate2()
{
    try {
        const DragPicPtr n = rowNode(*LB2, LBrow);
        openListPicker(*this,
            Heading2Mode == 1 ? QStringLiteral("Set Due Date") : QStringLiteral("Set Start Date"),
            n ? ganttColumnDate(*this, *n).get() : nullptr);
    } catch (const std::exception&) {
        lowMemory();
    }
}

bool Window1::LBCheckPDone2(const DragPicPtr& n)
{
    try {
        const double now = kit::Date().TotalSeconds();
        std::optional<double> start;
        std::optional<double> finish;
        const kit::DatePtr picked = pickedDate(*this);
        // Mode 1 is the due-date column: the picked date is checked as the finish against the
        // node's start. In mode 0 it is checked as the start against the node's finish date. A
        // missing date stays empty.
        if (Heading2Mode == 1) {
            if (picked) finish = picked->TotalSeconds();
            if (n->dateS) start = n->dateS->TotalSeconds();
        } else {
            if (picked) start = picked->TotalSeconds();
            if (n->dateF) finish = n->dateF->TotalSeconds();
        }
        return checkStartAndFinish(
            *n, start, finish, now, Heading2Mode == 1 ? PickedDate::Finish : PickedDate::Start);
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}

bool Window1::LBDateUpdate2()
{
    const FlagSet updating(LBDateUpdateFlag);
    try {
        const DragPicPtr n = rowNode(*LB2, LBrow);
        if (!n) throw std::runtime_error("list row without a node");
        EditedNode edited(*Pad1, n);
        const QString oldWord = n->status;
        Pad1->EditingText = false;
        Pad1->JustCompleted = false;
        // A rejected date returns before the node or any row has changed.
        if (!LBCheckPDone2(n)) return true;

        const double now = kit::Date().TotalSeconds();
        // A reference into the node, so both the picked value and a cleared date land on the node
        // itself.
        NodeDate& field = Heading2Mode == 1 ? n->dateD : n->dateS;
        if (const kit::DatePtr picked = pickedDate(*this))
            status::setDateValue(field, picked->TotalSeconds());
        else
            field = nullptr;
        // Each date the node still holds is trimmed to midnight, so the date rules compare whole
        // days.
        for (NodeDate* d : { &n->dateD, &n->dateS, &n->dateF })
            if (*d) status::setDateValue(*d, midnight((*d)->TotalSeconds()));
        if (!n->Done) {
            Pad1->SetStatus(status::editDateWord(*n, now));
            // A node with a sub-level ends with the word it had before the edit; only an open leaf
            // keeps the word its dates give.
            if (n->hasSubLevel()) Pad1->SetStatus(oldWord);
        }
        // In the focus zone the tree roll-up is skipped; otherwise BuildTaskList2 is handed to
        // rollUp.
        if (!Pad1->FocusOn) rollUp(*this, &Window1::BuildTaskList2);
        // The ancestors show their rolled-up dates and bars; a date the roll-up took away empties
        // its cell.
        forEachAncestorRow(*LB2, LBrow, [this](int r, const DragPic& a) {
            LB2->SetCell(r, GanttDateColumn, cellDate(ganttColumnDate(*this, a).get()));
            LB2->InvalidateCell(r, -1);
        });
        // The edited row takes the text kept at the click instead of a date read back from the
        // node.
        LB2->SetCell(LBrow, GanttDateColumn, LBCellText);
        LB2->InvalidateCell(LBrow, -1);
        return false;
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}
