// Editing in the tree list: what a click on each cell does, the caption typed in place, the dates
// picked for a row, the Done box, the percent dragged across the Status cell and the cells'
// Cut/Copy/Paste menu. Every committed change goes to the row's node, rolls up the tree and shows
// in the rows of the node's ancestors.
#include "app/Window1.h"
#include "calendar/CalWin.h"
#include "dialogs/DialogParts.h"
#include "dialogs/NotesWin.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "status/rules/DateRules.h"
#include "tasklists/ListEditing.h"
#include "tasklists/TreeRows.h"
#include "util/rules/Module1.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

using namespace tasklists;

namespace {

// Shows the rolled-up values of the edited row's ancestors. Only cells change; no node is written.
void refreshAncestorRows(Window1& w, int row)
{
    // Works on the tree list only. Each visited ancestor row's cells are rewritten from its node's
    // current values.
    kit::ListBox& list = *w.LB1;
    forEachAncestorRow(list, row, [&list](int r, const DragPic& n) {
        list.SetCellCheck(r, DoneColumn, n.PDone == 100);
        list.SetCell(r, StatusColumn, Module1::FormatN(n.PDone));
        list.SetCell(r, DueColumn, cellDate(n.dateD.get()));
        list.SetCell(r, StartColumn, cellDate(n.dateS.get()));
        // A finish date belongs to a finished goal only.
        list.SetCell(r, FinishColumn, n.Done ? cellDate(n.dateF.get()) : QString());
        list.InvalidateCell(r, -1);
    });
}

// The node's date field a date column edits.
NodeDate* dateField(DragPic& n, int column)
{
    // Any column other than the three date columns gives null, which callers read as "not a date
    // column".
    switch (column) {
    case DueColumn:
        return &n.dateD;
    case StartColumn:
        return &n.dateS;
    case FinishColumn:
        return &n.dateF;
    default:
        return nullptr;
    }
}

bool inStatusBand(const Window1& w, int x)
{
    // The band is 70 pixels wide, both ends excluded: a width of 800 gives x 521 to 589. The drag
    // below maps the same 70 pixels onto 100 percent.
    const int width = w.LB1->width();
    return x > width - 280 && x < width - 210;
}

int rowUnder(const Window1& w, int y)
{
    // A row height of 0 leaves the row at the scroll position. Otherwise y 45 with a row height of
    // 20 gives step 2, plus the scroll position.
    const int step = w.rowHeight > 0 ? y / w.rowHeight : 0;
    return step + w.LB1->ScrollPosition();
}

} // namespace

// --- Clicks and keys ---------------------------------------------------------------------------

bool Window1::LB1_CellClick(int row, int column, int, int)
{
    try {
        // The clicked cell is recorded first: LBSetDate, LBDateUpdate and LBCheckMark all read
        // LBrow and LBcolumn.
        LBrow = row;
        LBcolumn = column;
        const DragPicPtr n = rowNode(*LB1, row);
        // A row without a node ends in the low-memory box, and the click answers false.
        if (!n) throw std::runtime_error("list row without a node");
        const bool hasSubTasks = n->hasSubLevel();
        switch (column) {
        case ExpanderColumn:
            if (hasSubTasks)
                toggleRow(*this, treeRows(*this), row);
            else
                LBDateMode = false;
            return false;
        case DueColumn:
        case StartColumn:
        case FinishColumn:
            // A first click on an unselected row only selects it. On a selected row with
            // sub-tasks, the cell is made Normal and message 50 shows. Otherwise date mode starts,
            // and LB1_Change then opens the picker on the kept cell text.
            if (!LB1->Selected(row)) {
                LBDateMode = false;
            } else if (hasSubTasks) {
                LB1->SetCellType(row, column, kit::ListBox::Normal);
                showMessage(50);
            } else {
                LBDateMode = true;
                LBCellText = LB1->Cell(row, column);
            }
            return false;
        case DoneColumn:
            LB1->SetListIndex(row);
            LBDateMode = false;
            if (hasSubTasks) {
                showMessage(50);
            } else {
                // The box is read and flipped here. LBCheckMark writes into row LBrow and
                // refreshes the ancestors only while LBcolumn is DoneColumn, which is why both are
                // set again.
                const bool ticked = !LB1->CellCheck(row, DoneColumn);
                LB1->SetCellCheck(row, DoneColumn, ticked);
                LBrow = row;
                LBcolumn = DoneColumn;
                LBCheckMark(n, ticked);
                LB1->InvalidateCell(row, ExpanderColumn);
            }
            // The Done column is the only case that answers true.
            return true;
        case NotesColumn: {
            NotesWin& notes = NotesWin::instance();
            notes.TargetPic = n;
            notes.SetTitle(QStringLiteral("Notes - ") + n->Text);
            notes.TargetCellRow = row;
            if (!n->Notes.isEmpty()) notes.NotesField->setPlainText(n->Notes);
            // The callback keeps a guarded window pointer, the node and the row. It does nothing
            // once the window is gone. It selects the node on the canvas only around
            // TextPicRefresh, then puts the earlier selection back.
            notes.onNotesWritten = [window = QPointer<Window1>(this), n, row](bool changed) {
                if (!window) return;
                DragCanvas& pad = *window->Pad1;
                window->LB1->SetCell(row, NotesColumn, n->Notes);
                const DragPicPtr kept = pad.Highlit;
                pad.Highlit = n;
                pad.TextPicRefresh();
                pad.Highlit = kept;
                if (changed) pad.ProjectEdited(DragCanvas::Edit::Mark);
            };
            return false;
        }
        // The Status column is edited by the percent drag, not by clicks.
        case StatusColumn:
            return false;
        default:
            LBDateMode = false;
            return false;
        }
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}

void Window1::LB1_CellAction(int row, int column)
{
    try {
        // Only the caption column commits anything when an edit ends.
        if (column == CaptionColumn) commitCaption(*this, *LB1, row);
    } catch (const std::exception&) {
        lowMemory();
    }
}

void Window1::LB1_CellTextChange(int, int)
{
    // The caption reaches its node when the edit ends.
}

bool Window1::LB1_CellKeyDown(int row, int column, QKeyEvent*)
{
    // Runs on every key in any cell, and keeps the caret out of the caption's indent.
    guardCaptionEditor(*LB1, row, column);
    return false;
}

void Window1::LB1_Change()
{
    // A click that opened the caption editor: the limit holds before anything reaches it (a menu
    // Paste, a drop), not from the first key on.
    limitCaptionEditor(*LB1, LB1->ListIndex());
    // Date mode, set by a click on a selected date cell, opens the picker here.
    if (LBDateMode) LBSetDate();
    LBrow = LB1->ListIndex();
}

// --- Dates -------------------------------------------------------------------------------------

void Window1::LBSetDate()
{
    try {
        // Any column other than Due and Start gets the finish title.
        const QString title = LBcolumn == DueColumn ? QStringLiteral("Set Due Date")
            : LBcolumn == StartColumn               ? QStringLiteral("Set Start Date")
                                                    : QStringLiteral("Set Finish Date");
        LBCellText = Module1::ExtendYear2(LBCellText);
        // The picker starts on the node's own date: the cell's text has a two-digit year and
        // cannot tell the century.
        const DragPicPtr n = rowNode(*LB1, LBrow);
        const NodeDate* field = n ? dateField(*n, LBcolumn) : nullptr;
        // With no node or no date column, the picker opens without setting its current date.
        openListPicker(*this, title, field ? field->get() : nullptr);
    } catch (const std::exception&) {
        lowMemory();
    }
}

bool Window1::LBDateUpdate()
{
    // In view mode 2 the work goes to LBDateUpdate2, and nothing below runs, not even the flag.
    if (viewmode == 2) return LBDateUpdate2();
    // While the flag is set, LBCheckMark skips its own startByFinish and does not call back into
    // LBDateUpdate.
    const FlagSet updating(LBDateUpdateFlag);
    try {
        const DragPicPtr n = rowNode(*LB1, LBrow);
        if (!n) throw std::runtime_error("list row without a node");
        EditedNode edited(*Pad1, n);
        const QString oldWord = n->status;
        Pad1->EditingText = false;
        Pad1->JustCompleted = false;
        // The answer is true when the check refused the date, and false once the date is applied,
        // or after an error.
        if (!LBCheckPDone(n)) return true;

        const double now = kit::Date().TotalSeconds();
        const kit::DatePtr picked = pickedDate(*this);
        if (NodeDate* field = dateField(*n, LBcolumn)) {
            if (picked) {
                status::setDateValue(*field, picked->TotalSeconds());
                if (LBcolumn == FinishColumn) {
                    n->Done = true;
                    n->PDone = 100;
                    LB1->SetCellCheck(LBrow, DoneColumn, true);
                    Pad1->SetStatus(QStringLiteral("green"));
                    // LBCheckMark has just set the finish to now, or to today's midnight; the
                    // picked finish is written back over it on the next line.
                    LBCheckMark(n, true);
                    status::setDateValue(n->dateF, picked->TotalSeconds());
                    // The start (the tick gives one to a task without) is no later than the
                    // finish picked.
                    if (startByFinish(*n)) LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS.get()));
                }
            } else if (LBcolumn == FinishColumn) {
                // A cleared finish removes the date and unticks the box.
                const bool wasDone = n->Done;
                n->dateF = nullptr;
                LB1->SetCellCheck(LBrow, DoneColumn, false);
                // Only a done task loses its done mark (and its percent with it).
                if (wasDone) LBCheckMark(n, false);
            } else {
                *field = nullptr;
            }
        }
        // Every date is moved to its day's midnight. With 86,400 seconds a day, 1,000,000,000
        // becomes 999,993,600.
        for (NodeDate* d : { &n->dateD, &n->dateS, &n->dateF })
            if (*d) status::setDateValue(*d, midnight((*d)->TotalSeconds()));
        if (!n->Done) {
            Pad1->SetStatus(status::editDateWord(*n, now));
            // A node with sub-tasks keeps the status word it had before the edit.
            if (n->hasSubLevel()) Pad1->SetStatus(oldWord);
        }
        // The roll-up is skipped while the canvas has FocusOn set.
        if (!Pad1->FocusOn) rollUp(*this, &Window1::BuildTaskList);
        refreshAncestorRows(*this, LBrow);
        // The Status and Done cells keep what they hold. Any other column shows the text the
        // picker gave.
        if (LBcolumn != StatusColumn && LBcolumn != DoneColumn) LB1->SetCell(LBrow, LBcolumn, LBCellText);
        LB1->InvalidateCell(LBrow, -1);
        return false;
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}

// --- Done box ----------------------------------------------------------------------------------

void Window1::LBCheckMark(const DragPicPtr& n, bool done)
{
    // A null node is ignored.
    if (!n) return;
    try {
        const double now = kit::Date().TotalSeconds();
        EditedNode edited(*Pad1, n);
        bool hadFinish = false;
        if (done) {
            n->Done = true;
            n->PDone = 100;
            double moment = now;
            // A task without a start gets today's midnight as both its start and its finish. A
            // task with a start finishes now.
            if (!n->dateS) {
                moment = midnight(now);
                status::setDateValue(n->dateS, moment);
                LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS.get()));
            }
            status::setDateValue(n->dateF, moment);
            LB1->SetCell(LBrow, FinishColumn, cellDate(n->dateF.get()));
            // A start still ahead comes back to the finish. The date update sets the finish it
            // was given after this tick and keeps the start by that one itself.
            if (!LBDateUpdateFlag && startByFinish(*n))
                LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS.get()));
            Pad1->SetStatus(QStringLiteral("green"));
        } else {
            n->Done = false;
            // Unticking always sets the percent to 70.
            n->PDone = 70;
            // Only the cell empties at this point. The node keeps its finish through the roll-up
            // and the date update below, and drops it only afterwards.
            hadFinish = n->dateF != nullptr;
            if (hadFinish) LB1->SetCell(LBrow, FinishColumn, QString());
            Pad1->JustCompleted = false;
        }
        LB1->SetCell(LBrow, StatusColumn, Module1::FormatN(n->PDone));
        rollUp(*this, &Window1::BuildTaskList);
        if (!done) {
            // With LBcolumn on the Done column, the date update passes its check, changes no date
            // field, moves dates to midnight, sets the status word, rolls up and refreshes the
            // ancestor rows.
            if (!LBDateUpdateFlag) LBDateUpdate();
            if (hadFinish) n->dateF = nullptr;
        }
        // Called from the date update, LBcolumn is FinishColumn, and that update refreshes the
        // ancestor rows itself.
        if (LBcolumn == DoneColumn) refreshAncestorRows(*this, LBrow);
    } catch (const std::exception&) {
        lowMemory();
    }
}

bool Window1::LBCheckPDone(const DragPicPtr& n)
{
    try {
        const double now = kit::Date().TotalSeconds();
        std::optional<double> start;
        std::optional<double> finish;
        const kit::DatePtr picked = pickedDate(*this);
        // The picked date is paired with the node's other date. A cleared pick leaves its side
        // unknown, and other columns pass without any check.
        if (LBcolumn == StartColumn) {
            if (picked) start = picked->TotalSeconds();
            if (n->dateF) finish = n->dateF->TotalSeconds();
        } else if (LBcolumn == FinishColumn) {
            if (picked) finish = picked->TotalSeconds();
            if (n->dateS) start = n->dateS->TotalSeconds();
        } else {
            return true;
        }
        return checkStartAndFinish(
            *n, start, finish, now, LBcolumn == StartColumn ? PickedDate::Start : PickedDate::Finish);
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}

// --- Percent drag ------------------------------------------------------------------------------

bool Window1::LB1_MouseDown(int x, int y)
{
    // A contextual click shows the cells' menu at the press and runs the item chosen by its text.
    if (LB1->IsContextualClick()) {
        if (QAction* chosen = kit::popupMenu(ContextualMenu8, LB1->mapToGlobal(QPoint(x, y))))
            ContextualMenu8_Action(chosen->text());
        return false;
    }
    // A drag starts only in the status band of a selected row whose node has no sub-tasks. Only
    // then is the answer true.
    if (!inStatusBand(*this, x)) return false;
    const int row = rowUnder(*this, y);
    if (row >= LB1->ListCount() || !LB1->Selected(row)) return false;
    const DragPicPtr n = rowNode(*LB1, row);
    if (!n) return false;
    if (n->hasSubLevel()) {
        showMessage(50);
        return false;
    }
    LBrow = row;
    LBcolumn = StatusColumn;
    // The percent stays bold while it is dragged; LB1_MouseUp clears the bold.
    LB1->SetCellBold(row, StatusColumn, true);
    return true;
}

void Window1::LB1_MouseDrag(int x, int)
{
    const DragPicPtr n = rowNode(*LB1, LBrow);
    if (!n) return;
    const int start = LB1->width() - 280;
    // Seventy pixels map onto 100 percent: a start of 520 and x 555 give 50. Presses outside the
    // band are clamped to 0 or 100.
    const int percent = static_cast<int>((x - start) * 100 / 70.0);
    n->PDone = std::clamp(percent, 0, 100);
    LB1->SetCell(LBrow, StatusColumn, Module1::FormatN(n->PDone));
    LB1->InvalidateCell(LBrow, StatusColumn);
}

void Window1::LB1_MouseUp(int, int)
{
    LB1->SetCellBold(LBrow, StatusColumn, false);
    const double now = kit::Date().TotalSeconds();
    const DragPicPtr n = rowNode(*LB1, LBrow);
    if (!n) return;
    EditedNode edited(*Pad1, n);
    auto giveStart = [&](double moment) {
        status::setDateValue(n->dateS, moment);
        LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS.get()));
    };
    // At 100 percent a task that is not yet done becomes done, with the same start and finish
    // rules as ticking the box.
    if (n->PDone == 100) {
        if (!n->Done) {
            n->Done = true;
            LB1->SetCellCheck(LBrow, DoneColumn, true);
            double moment = now;
            if (!n->dateS) {
                moment = midnight(now);
                giveStart(moment);
            }
            status::setDateValue(n->dateF, moment);
            LB1->SetCell(LBrow, FinishColumn, cellDate(n->dateF.get()));
            // A start still ahead comes back to the finish.
            if (startByFinish(*n)) LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS.get()));
            Pad1->SetStatus(QStringLiteral("green"));
        }
    } else {
        // Below 100 percent a done task is undone and loses its finish. The percent stays as
        // dragged, unlike the 70 that unticking gives.
        if (n->Done) {
            n->Done = false;
            LB1->SetCellCheck(LBrow, DoneColumn, false);
            if (n->dateF) {
                n->dateF = nullptr;
                LB1->SetCell(LBrow, FinishColumn, QString());
            }
            Pad1->JustCompleted = false;
        }
        // A task with any progress but no start gets today's midnight as its start.
        if (n->PDone > 0 && !n->dateS) giveStart(midnight(now));
    }
    // The date update runs only for an unfinished task, with LBcolumn on Status. The roll-up after
    // it runs in every case.
    if (!n->Done) LBDateUpdate();
    rollUp(*this, &Window1::BuildTaskList);
    LB1->InvalidateCell(LBrow, ExpanderColumn);
    refreshAncestorRows(*this, LBrow);
}

void Window1::LB1_MouseMove(int x, int y)
{
    const int row = rowUnder(*this, y);
    // The hand cursor shows only over the selected row's status band, the same place where
    // LB1_MouseDown starts a drag.
    if (row == LB1->ListIndex() && row >= 0 && inStatusBand(*this, x))
        LB1->viewport()->setCursor(Qt::PointingHandCursor);
    else
        LB1->viewport()->setCursor(Qt::ArrowCursor);
}

// --- The cells' clipboard menu -----------------------------------------------------------------

void Window1::ContextualMenu8_Open()
{
    // The menu is rebuilt with its three items each time it opens.
    ContextualMenu8->clear();
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu8->addAction(item);
}

void Window1::ContextualMenu8_Action(const QString& item)
{
    // In view mode 2 the menu acts on LB2.
    kit::ListBox* list = viewmode == 2 ? LB2 : LB1;
    QLineEdit* editor = list->ActiveCell();
    // Without an open cell editor, the menu does nothing.
    if (!editor) return;
    // A Paste first moves the selection or caret out of the indent. Every item keeps the length
    // limit.
    if (item.compare(QLatin1String("Paste"), Qt::CaseInsensitive) == 0)
        guardCaptionPaste(*list, list->EditRow());
    else
        limitCaptionEditor(*list, list->EditRow());
    // Cut takes the selection only, as everywhere else.
    dialogs::editMenuAction(editor, item.left(1).toUpper() + item.mid(1).toLower());
}
