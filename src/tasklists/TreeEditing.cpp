// Editing in the tree list: what a click on each cell does, the caption typed in place, the dates
// picked for a row, the Done box, the percent dragged across the Status cell and the cells'
// Cut/Copy/Paste menu. Every committed change goes to the row's node, rolls up the tree and shows
// in the rows of the node's ancestors.
#include "app/Window1.h"
#include "calendar/CalWin.h"
#include "dialogs/DialogParts.h"
#include "dialogs/NotesWin.h"
#include "kit/ListBox.h"
#include "kit/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "status/DateRules.h"
#include "tasklists/TreeRows.h"
#include "util/Module1.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

using namespace tasklists;

namespace {

void lowMemory()
{
    kit::alert(QStringLiteral("Low Memory Warning, Section # 4954"));
}

void showMessage(int code)
{
    MsgWin::instance().SetCode(code);
}

double midnight(double seconds)
{
    return std::floor(seconds / status::kSecondsPerDay) * status::kSecondsPerDay;
}

// The date the picker handed back for the cell, a value of its own; null for none (cleared). The
// cell's text only fills the cell: its two-digit year cannot tell the century.
kit::DatePtr pickedDate(const Window1& w)
{
    if (w.LBCellText.isEmpty() || !w.LBDateValue) return nullptr;
    return w.LBDateValue->clone();
}

// An edit works on the canvas with the edited node selected. On every way out the node loses its
// selected look and the canvas's own selection comes back.
class EditedNode {
public:
    EditedNode(DragCanvas& canvas, const DragPicPtr& node)
        : canvas_(canvas)
        , kept_(canvas.Highlit)
    {
        canvas_.Highlit = node;
    }
    ~EditedNode()
    {
        if (canvas_.Highlit) masklook::reset(canvas_, canvas_.Highlit);
        canvas_.Highlit = kept_;
    }
    EditedNode(const EditedNode&) = delete;
    EditedNode& operator=(const EditedNode&) = delete;

private:
    DragCanvas& canvas_;
    DragPicPtr kept_;
};

// The roll-up from the edited node's level to the project node; the canvas goes to that level.
void rollUp(Window1& w)
{
    w.BuildTaskList();
    w.Pad1->CheckParentUpdate();
    w.Pad1->UpdateUpLinks();
    w.Pad1->RefreshInfo();
    w.Pad1->projmod = true;
}

// Shows the rolled-up values of the edited row's ancestors (the rows above it, each of a lower
// depth than the one before). Only cells change; no node is written.
void refreshAncestorRows(Window1& w, int row)
{
    kit::ListBox& list = *w.LB1;
    int level = rowLevel(list, row);
    for (int r = row - 1; r >= 0 && level > 0; --r) {
        const int l = rowLevel(list, r);
        if (l >= level) continue;
        level = l;
        const DragPicPtr n = rowNode(list, r);
        if (!n) continue;
        list.SetCellCheck(r, DoneColumn, n->PDone == 100);
        list.SetCell(r, StatusColumn, Module1::FormatN(n->PDone));
        list.SetCell(r, DueColumn, cellDate(n->dateD));
        list.SetCell(r, StartColumn, cellDate(n->dateS));
        // A finish date belongs to a finished goal only.
        list.SetCell(r, FinishColumn, n->Done ? cellDate(n->dateF) : QString());
        list.InvalidateCell(r, -1);
    }
}

// The node's date field a date column edits.
kit::DatePtr* dateField(DragPic& n, int column)
{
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
    const int width = w.LB1->width();
    return x > width - 280 && x < width - 210;
}

int rowUnder(const Window1& w, int y)
{
    const int step = w.rowHeight > 0 ? y / w.rowHeight : 0;
    return step + w.LB1->ScrollPosition();
}

} // namespace

// --- Clicks and keys ---------------------------------------------------------------------------

bool Window1::LB1_CellClick(int row, int column, int, int)
{
    try {
        LBrow = row;
        LBcolumn = column;
        const DragPicPtr n = rowNode(*LB1, row);
        if (!n) throw std::runtime_error("list row without a node");
        const bool hasSubTasks = n->hasSubLevel();
        switch (column) {
        case ExpanderColumn:
            if (hasSubTasks)
                toggleTreeRow(*this, row);
            else
                LBDateMode = false;
            return false;
        case DueColumn:
        case StartColumn:
        case FinishColumn:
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
                const bool ticked = !LB1->CellCheck(row, DoneColumn);
                LB1->SetCellCheck(row, DoneColumn, ticked);
                LBrow = row;
                LBcolumn = DoneColumn;
                LBCheckMark(n, ticked);
                LB1->InvalidateCell(row, ExpanderColumn);
            }
            return true;
        case NotesColumn: {
            NotesWin& notes = NotesWin::instance();
            notes.TargetPic = n;
            notes.SetTitle(QStringLiteral("Notes - ") + n->Text);
            notes.TargetCellRow = row;
            if (!n->Notes.isEmpty()) notes.NotesField->setPlainText(n->Notes);
            return false;
        }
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
        const DragPicPtr n = rowNode(*LB1, row);
        if (!n || column != CaptionColumn) return;
        const int level = rowLevel(*LB1, row);
        // A caption is one line: a pasted line break would end it in the project file.
        QString typed = LB1->Cell(row, CaptionColumn);
        typed.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString caption = typed.trimmed();
        const bool changed = caption != n->Text;
        n->Text = caption;
        qsizetype lead = 0;
        while (lead < typed.size() && typed.at(lead) == QLatin1Char(' '))
            ++lead;
        LB1->SetCell(row, CaptionColumn, sd.at(indentLevel(level)) + typed.mid(lead));
        {
            EditedNode edited(*Pad1, n);
            Pad1->TextPicRefresh();
        }
        if (changed) Pad1->projmod = true;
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
    const int indent = 4 * indentLevel(rowLevel(*LB1, row));
    QLineEdit* editor = LB1->ActiveCell();
    if (!editor) return false;
    // The limit first: setting it puts the caret at the end.
    if (editor->maxLength() != indent + kCaptionLimit) {
        const int caret = editor->cursorPosition();
        editor->setMaxLength(indent + kCaptionLimit);
        editor->setCursorPosition(caret);
    }
    if (column == CaptionColumn) {
        const int start = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
        if (start < indent) editor->setCursorPosition(indent);
    }
    return false;
}

void Window1::LB1_Change()
{
    if (LBDateMode) LBSetDate();
    LBrow = LB1->ListIndex();
}

// --- Dates -------------------------------------------------------------------------------------

void Window1::LBSetDate()
{
    try {
        CalWin& picker = CalWin::instance();
        picker.SetTitle(LBcolumn == DueColumn ? QStringLiteral("Set Due Date")
                : LBcolumn == StartColumn     ? QStringLiteral("Set Start Date")
                                              : QStringLiteral("Set Finish Date"));
        picker.Target = LBEfield;
        LBCellText = Module1::ExtendYear2(LBCellText);
        // The picker starts on the node's own date (a copy, so browsing months changes nothing):
        // the cell's text has a two-digit year and cannot tell the century.
        const DragPicPtr n = rowNode(*LB1, LBrow);
        kit::DatePtr* field = n ? dateField(*n, LBcolumn) : nullptr;
        if (field && *field) picker.MiniCalendar1->SetCurrentDate((*field)->clone());
    } catch (const std::exception&) {
        lowMemory();
    }
}

bool Window1::LBDateUpdate()
{
    if (viewmode == 2) return LBDateUpdate2();
    struct Flag {
        bool& flag;
        ~Flag() { flag = false; }
    } flag { LBDateUpdateFlag };
    LBDateUpdateFlag = true;
    try {
        const DragPicPtr n = rowNode(*LB1, LBrow);
        if (!n) throw std::runtime_error("list row without a node");
        EditedNode edited(*Pad1, n);
        const QString oldWord = n->status;
        Pad1->EditingText = false;
        Pad1->JustCompleted = false;
        if (!LBCheckPDone(n)) return true;

        const double now = kit::Date().TotalSeconds();
        const kit::DatePtr picked = pickedDate(*this);
        if (kit::DatePtr* field = dateField(*n, LBcolumn)) {
            if (picked) {
                status::setDateValue(*field, picked->TotalSeconds());
                if (LBcolumn == FinishColumn) {
                    const bool hadStart = n->dateS != nullptr;
                    n->Done = true;
                    n->PDone = 100;
                    LB1->SetCellCheck(LBrow, DoneColumn, true);
                    Pad1->SetStatus(QStringLiteral("green"));
                    LBCheckMark(n, true);
                    status::setDateValue(n->dateF, picked->TotalSeconds());
                    // The start the tick gave is no later than the finish picked.
                    if (!hadStart && n->dateS && n->dateS->TotalSeconds() > picked->TotalSeconds()) {
                        status::setDateValue(n->dateS, picked->TotalSeconds());
                        LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS));
                    }
                }
            } else if (LBcolumn == FinishColumn) {
                const bool wasDone = n->Done;
                n->dateF = nullptr;
                LB1->SetCellCheck(LBrow, DoneColumn, false);
                // Only a done task loses its done mark (and its percent with it).
                if (wasDone) LBCheckMark(n, false);
            } else {
                *field = nullptr;
            }
        }
        for (kit::DatePtr* d : { &n->dateD, &n->dateS, &n->dateF })
            if (*d) status::setDateValue(*d, midnight((*d)->TotalSeconds()));
        if (!n->Done) {
            Pad1->SetStatus(status::editDateWord(*n, now));
            if (n->hasSubLevel()) Pad1->SetStatus(oldWord);
        }
        if (!Pad1->FocusOn) rollUp(*this);
        refreshAncestorRows(*this, LBrow);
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
    if (!n) return;
    try {
        const double now = kit::Date().TotalSeconds();
        EditedNode edited(*Pad1, n);
        bool hadFinish = false;
        if (done) {
            n->Done = true;
            n->PDone = 100;
            double moment = now;
            if (!n->dateS) {
                moment = midnight(now);
                status::setDateValue(n->dateS, moment);
                LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS));
            }
            status::setDateValue(n->dateF, moment);
            LB1->SetCell(LBrow, FinishColumn, cellDate(n->dateF));
            Pad1->SetStatus(QStringLiteral("green"));
        } else {
            n->Done = false;
            n->PDone = 70;
            hadFinish = n->dateF != nullptr;
            if (hadFinish) LB1->SetCell(LBrow, FinishColumn, QString());
            Pad1->JustCompleted = false;
        }
        LB1->SetCell(LBrow, StatusColumn, Module1::FormatN(n->PDone));
        rollUp(*this);
        if (!done) {
            if (!LBDateUpdateFlag) LBDateUpdate();
            if (hadFinish) n->dateF = nullptr;
        }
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
        if (LBcolumn == StartColumn) {
            if (picked) start = picked->TotalSeconds();
            if (n->dateF) finish = n->dateF->TotalSeconds();
        } else if (LBcolumn == FinishColumn) {
            if (picked) finish = picked->TotalSeconds();
            if (n->dateS) start = n->dateS->TotalSeconds();
        } else {
            return true;
        }
        if (n->PDone != 0 && n->PDone != 100 && start && *start > now) {
            showMessage(8);
            return false;
        }
        if (n->PDone != 100 && start && finish && *finish < *start) {
            showMessage(10);
            return false;
        }
        if (n->PDone != 0 && n->dateS && n->dateS->TotalSeconds() > now) status::setDateValue(n->dateS, now);
        return true;
    } catch (const std::exception&) {
        lowMemory();
        return false;
    }
}

// --- Percent drag ------------------------------------------------------------------------------

bool Window1::LB1_MouseDown(int x, int y)
{
    if (LB1->IsContextualClick()) {
        if (QAction* chosen = kit::popupMenu(ContextualMenu8, LB1->mapToGlobal(QPoint(x, y))))
            ContextualMenu8_Action(chosen->text());
        return false;
    }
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
    LB1->SetCellBold(row, StatusColumn, true);
    return true;
}

void Window1::LB1_MouseDrag(int x, int)
{
    const DragPicPtr n = rowNode(*LB1, LBrow);
    if (!n) return;
    const int start = LB1->width() - 280;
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
        LB1->SetCell(LBrow, StartColumn, cellDate(n->dateS));
    };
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
            LB1->SetCell(LBrow, FinishColumn, cellDate(n->dateF));
            Pad1->SetStatus(QStringLiteral("green"));
        }
    } else {
        if (n->Done) {
            n->Done = false;
            LB1->SetCellCheck(LBrow, DoneColumn, false);
            if (n->dateF) {
                n->dateF = nullptr;
                LB1->SetCell(LBrow, FinishColumn, QString());
            }
            Pad1->JustCompleted = false;
        }
        if (n->PDone > 0 && !n->dateS) giveStart(midnight(now));
    }
    if (!n->Done) LBDateUpdate();
    rollUp(*this);
    LB1->InvalidateCell(LBrow, ExpanderColumn);
    refreshAncestorRows(*this, LBrow);
}

void Window1::LB1_MouseMove(int x, int y)
{
    const int row = rowUnder(*this, y);
    if (row == LB1->ListIndex() && row >= 0 && inStatusBand(*this, x))
        LB1->viewport()->setCursor(Qt::PointingHandCursor);
    else
        LB1->viewport()->setCursor(Qt::ArrowCursor);
}

// --- The cells' clipboard menu -----------------------------------------------------------------

void Window1::ContextualMenu8_Open()
{
    ContextualMenu8->clear();
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu8->addAction(item);
}

void Window1::ContextualMenu8_Action(const QString& item)
{
    kit::ListBox* list = viewmode == 2 ? LB2 : LB1;
    QLineEdit* editor = list->ActiveCell();
    if (!editor) return;
    // Cut takes the selection only, as everywhere else.
    dialogs::editMenuAction(editor, item.left(1).toUpper() + item.mid(1).toLower());
}
