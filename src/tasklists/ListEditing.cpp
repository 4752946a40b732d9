#include "tasklists/ListEditing.h"

#include "app/Window1.h"
#include "calendar/CalWin.h"
#include "calendar/MiniCalendar.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "model/MaskLook.h"
#include "status/rules/DateRules.h"
#include "tasklists/TreeRows.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace tasklists {

// The caption editor serves both lists by one column number.
static_assert(static_cast<int>(CaptionColumn) == static_cast<int>(GanttCaptionColumn));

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

kit::DatePtr pickedDate(const Window1& w)
{
    if (w.LBCellText.isEmpty() || !w.LBDateValue) return nullptr;
    return w.LBDateValue->clone();
}

void openListPicker(Window1& w, const QString& title, const kit::Date* date)
{
    CalWin& picker = CalWin::instance();
    picker.SetTitle(title);
    picker.Target = w.LBEfield;
    // A copy, so browsing months changes nothing of the node.
    if (date) picker.MiniCalendar1->SetCurrentDate(date->clone());
    const QPointer<Window1> main(&w);
    picker.onListDate = [main](const QString& text, const kit::DatePtr& picked) {
        if (!main || !main->LBDateMode) return false;
        main->LBCellText = text;
        main->LBDateValue = picked;
        return main->LBDateUpdate();
    };
    picker.onListClosed = [main] {
        if (!main || !main->LBDateMode) return;
        main->LBDateMode = false;
        // The edited cell shows its own text again.
        for (kit::ListBox* list : { main->LB1, main->LB2 })
            if (list) list->viewport()->update();
    };
}

EditedNode::EditedNode(DragCanvas& canvas, const DragPicPtr& node)
    : canvas_(canvas)
    , kept_(canvas.Highlit)
{
    canvas_.Highlit = node;
}

EditedNode::~EditedNode()
{
    if (canvas_.Highlit) masklook::reset(canvas_, canvas_.Highlit);
    canvas_.Highlit = kept_;
}

bool checkStartAndFinish(
    DragPic& n, std::optional<double> start, std::optional<double> finish, double now, PickedDate picked)
{
    if (n.PDone != 0 && n.PDone != 100 && start && *start > now) {
        showMessage(8);
        return false;
    }
    // A done task's finish picked before its start takes the start along; a start picked after
    // the finish has nothing to take along and would leave the task finished before it began.
    if ((n.PDone != 100 || picked == PickedDate::Start) && start && finish && *finish < *start) {
        showMessage(10);
        return false;
    }
    if (n.PDone != 0 && n.dateS && n.dateS->TotalSeconds() > now) status::setDateValue(n.dateS, now);
    return true;
}

bool startByFinish(DragPic& n)
{
    if (!n.dateS || !n.dateF || n.dateS->TotalSeconds() <= n.dateF->TotalSeconds()) return false;
    status::setDateValue(n.dateS, midnight(n.dateF->TotalSeconds()));
    return true;
}

void rollUp(Window1& w, void (Window1::*goToRow)())
{
    (w.*goToRow)();
    w.Pad1->CheckParentUpdate();
    w.Pad1->ProjectEdited(DragCanvas::Edit::RollUp);
    w.Pad1->RefreshInfo();
}

void commitCaption(Window1& w, kit::ListBox& list, int row)
{
    const DragPicPtr n = rowNode(list, row);
    if (!n) return;
    const int level = rowLevel(list, row);
    // A caption is one line: a pasted line break would end it in the project file.
    QString typed = list.Cell(row, CaptionColumn);
    typed.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString caption = typed.trimmed();
    qsizetype lead = 0;
    while (lead < typed.size() && typed.at(lead) == QLatin1Char(' '))
        ++lead;
    QString shown = typed.mid(lead);
    // The editor's limit counts the indent: typed away, it would leave room for more. A caption
    // that was longer already keeps its length.
    if (caption.size() > kCaptionLimit && caption.size() > n->Text.size()) {
        caption = caption.left(std::max<qsizetype>(kCaptionLimit, n->Text.size())).trimmed();
        shown = caption;
    }
    const bool changed = caption != n->Text;
    n->Text = caption;
    list.SetCell(row, CaptionColumn, w.sd.at(indentLevel(level)) + shown);
    {
        EditedNode edited(*w.Pad1, n);
        w.Pad1->TextPicRefresh();
    }
    if (changed) w.Pad1->ProjectEdited(DragCanvas::Edit::Mark);
}

void limitCaptionEditor(kit::ListBox& list, int row)
{
    QLineEdit* editor = list.ActiveCell();
    if (!editor || list.EditRow() != row || list.EditColumn() != CaptionColumn) return;
    const int indent = 4 * indentLevel(rowLevel(list, row));
    // The editor cuts its text to a lower limit at once: a caption already longer keeps its length.
    const int limit = std::max(indent + kCaptionLimit, static_cast<int>(editor->text().size()));
    if (editor->maxLength() == limit) return;
    // Setting the limit sets the text again, which puts the caret at the end and drops the
    // selection: both come back.
    const int caret = editor->cursorPosition();
    int anchor = caret;
    if (editor->hasSelectedText())
        anchor = caret == editor->selectionStart() ? editor->selectionEnd() : editor->selectionStart();
    editor->setMaxLength(limit);
    if (anchor == caret)
        editor->setCursorPosition(caret);
    else
        editor->setSelection(anchor, caret - anchor);
}

void guardCaptionEditor(kit::ListBox& list, int row, int column)
{
    const int indent = 4 * indentLevel(rowLevel(list, row));
    QLineEdit* editor = list.ActiveCell();
    if (!editor) return;
    limitCaptionEditor(list, row);
    if (column == CaptionColumn) {
        const int start = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
        if (start < indent) editor->setCursorPosition(indent);
    }
}

void guardCaptionPaste(kit::ListBox& list, int row)
{
    QLineEdit* editor = list.ActiveCell();
    if (!editor || list.EditRow() != row || list.EditColumn() != CaptionColumn) return;
    limitCaptionEditor(list, row);
    // The editor opens with its whole text selected: a Paste then replaces the caption, not the
    // indent, which the limit counts.
    const int indent
        = std::min(4 * indentLevel(rowLevel(list, row)), static_cast<int>(editor->text().size()));
    if (!editor->hasSelectedText()) {
        if (editor->cursorPosition() < indent) editor->setCursorPosition(indent);
        return;
    }
    const int start = editor->selectionStart();
    const int end = editor->selectionEnd();
    if (start >= indent) return;
    if (end > indent)
        editor->setSelection(indent, end - indent);
    else
        editor->setCursorPosition(indent);
}

} // namespace tasklists
