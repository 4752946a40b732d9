#pragma once
// What the tree list and the Gantt list share when a cell is edited: the edited node selected on
// the canvas for the edit's run, the picked date handed back by the date picker, the checks of a
// picked start or finish, the roll-up, and the caption typed in place.
#include "model/rules/DragPic.h"

#include <QString>
#include <optional>

class DragCanvas;
class Window1;
namespace kit {
class ListBox;
}

namespace tasklists {

// The fixed box of a caught error.
void lowMemory();
// Shows message `code` of the catalogue in the message window.
void showMessage(int code);

double midnight(double seconds);

// The date the picker handed back for the cell, a value of its own; null for none (cleared). The
// cell's text only fills the cell: its two-digit year cannot tell the century.
kit::DatePtr pickedDate(const Window1& w);

// Opens the date picker for a list cell, on a copy of the node's own date when it has one (so an
// unchanged OK gives that very date back); its writes go to the hidden scratch field, and each date
// it accepts or clears goes to the list (LBCellText, LBDateValue, LBDateUpdate), which may refuse it.
// Closing the picker ends the list's date mode.
void openListPicker(Window1& w, const QString& title, const kit::Date* date);

// An edit works on the canvas with the edited node selected. On every way out the node loses its
// selected look and the canvas's own selection comes back.
class EditedNode {
public:
    EditedNode(DragCanvas& canvas, const DragPicPtr& node);
    ~EditedNode();
    EditedNode(const EditedNode&) = delete;
    EditedNode& operator=(const EditedNode&) = delete;

private:
    DragCanvas& canvas_;
    DragPicPtr kept_;
};

// Sets a flag for its lifetime and clears it on every way out.
class FlagSet {
public:
    explicit FlagSet(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~FlagSet() { flag_ = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag_;
};

// Which of the two dates of a check the person picked; the other is the node's own.
enum class PickedDate { Start, Finish };

// Whether a start and a finish (either may be unknown) may stand for a node: a start in the future
// for a task under way is refused with message 8, a finish before the start with message 10. A
// task at 100 % passes the first, and the second when its finish was picked (its start then
// follows the finish, startByFinish), never with a start picked after its finish. Once accepted,
// a task under way whose stored start lies in the future starts now.
bool checkStartAndFinish(
    DragPic& node, std::optional<double> start, std::optional<double> finish, double now, PickedDate picked);

// A task starts no later than it finished: a start after the finish moves back to the finish's
// day. Answers whether it moved.
bool startByFinish(DragPic& node);

// The roll-up from the edited node's level to the project node; `goToRow` takes the canvas to the
// level of the list's selected row first.
void rollUp(Window1& w, void (Window1::*goToRow)());

// The caption typed into a row's caption cell goes to its node (trimmed, on one line) and the cell
// keeps the indent; the project is modified when the caption changed.
void commitCaption(Window1& w, kit::ListBox& list, int row);
// Limits the caption in the open caption editor to kCaptionLimit characters after the indent. A
// longer caption (read from a file) is not cut: it only takes nothing more.
void limitCaptionEditor(kit::ListBox& list, int row);
// Keeps the caret of the caption editor out of the indent and limits the caption's length.
void guardCaptionEditor(kit::ListBox& list, int row, int column);
// Before a Paste into the caption editor: the limit holds, and the pasted text lands after the
// indent (a selection keeps only its part after the indent).
void guardCaptionPaste(kit::ListBox& list, int row);

} // namespace tasklists
