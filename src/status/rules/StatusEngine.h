#pragma once
// The status engine: the roll-up after an edit, the whole-tree recompute, date shifts and the edit
// rule, over the model alone. It gives nodes their words and codes itself and tells a sink which
// nodes changed; what a change looks like (a picture redrawn, a picture let go, the status face) is
// the sink's answer.
#include "model/rules/CanvasModel.h"

namespace status {

// Hears of what the engine changed, in the order it changed it.
class ChangeSink {
public:
    // Why a node changed.
    enum class Why {
        Word, // a date rule gave it a word
        Values, // it took the values of its sub-level's centre, or its code was taken again
        Edit, // the edit rule judged it: its focus-zone copy or task is to follow
    };
    // A node's word, code or values changed.
    virtual void nodeChanged(const DragPicPtr& node, Why why) = 0;
    // A level centre took its ring's summary (its card is set in `centreCard`).
    virtual void centreChanged(const DragPicPtr& centre) = 0;
    // The warning flag (a red node met) was set anew.
    virtual void warningChanged(bool warning) = 0;

protected:
    ~ChangeSink() = default;
};

// A sink for callers that want the values only.
class NoChanges final : public ChangeSink {
public:
    void nodeChanged(const DragPicPtr&, Why) override { }
    void centreChanged(const DragPicPtr&) override { }
    void warningChanged(bool) override { }
};

// The node is the centre of the level shown.
bool isShownCentre(const CanvasModel& model, const DragPic& node);

// The code a node's word calls for, taken again (a link given "grey" gets 10; a word without a
// code of its own leaves the code). The centre of the level shown keeps its code: the roll-up sets
// it. The node's picture is to show the full status layers from now on.
void takeWordCode(const CanvasModel& model, DragPic& node);

// The code a node just read from a file takes from its word (its sub-level judged by the file's
// flag, which the reader sets before it reads the sub-level); its picture is to show the layers of
// a node just read.
void takeReadCode(DragPic& node);

// Gives the node the word and the code that goes with it.
void giveWord(const CanvasModel& model, DragPic& node, const QString& word);

// The leaf date rule on one node against the moment `now` (seconds): a word when the rule gives
// one, reported as changed; nothing when the rule leaves the node as it is.
void applyLeafRule(CanvasModel& model, const DragPicPtr& node, double now, ChangeSink& sink);

// The edit rule on one node: a leaf that is not done gets the word of its dates against `now`, a
// node with a sub-level or a done one keeps its word; either takes its code again. Clears
// JustCompleted.
void applyEditRule(CanvasModel& model, const DragPicPtr& node, double now, ChangeSink& sink);

// The whole-tree recompute: the leaf date rule on every ring node, depth first, centres' codes only
// ever lowered to the worst of their rings and copied to their owners, and the warning flag set for
// any red ring node met.
void recomputeTree(CanvasModel& model, double now, ChangeSink& sink);
// One level of it and every sub-level below its ring, without resetting the warning flag.
void recomputeLevel(
    CanvasModel& model, const LevelPtr& level, const DragPicPtr& owner, double now, ChangeSink& sink);

// Copies a level centre's percent, done flag, status and dates (as values, into the twin's own
// date objects) to its twin one level up; the twin takes its code again.
void passToTwin(CanvasModel& model, const DragPicPtr& centre, const DragPicPtr& twin, ChangeSink& sink);

// The roll-up after an edit of `edited` (the selection): each level on the path from the level
// shown up to the project node summarised into its centre and passed to its twin; then the warning
// flag (a red top-level node) and JustCompleted. The centre of the level shown, when it is the node
// edited, goes up as it is.
void rollUp(CanvasModel& model, const DragPicPtr& edited, ChangeSink& sink);

// The roll-up while the focus zone is shown, from the level of the tree node `edited` up through
// its CentralNode and ParentNode links.
void focusRollUp(CanvasModel& model, const DragPicPtr& edited, ChangeSink& sink);

// When `centre` is the centre of the sub-level shown, its twin takes its caption, date objects,
// done flag, percent and status.
void takeIntoTwin(CanvasModel& model, const DragPicPtr& centre, ChangeSink& sink);

// Moves a date in place by n working days (unit 0, one weekend stepped over at most), days (1),
// weeks (2) or months (3).
void adjustDate(kit::Date* date, int n, int unit);

// Shifts the due dates (which 1), start dates (2) or both (3) of the node, or of the open ring
// tasks below it, by n units, judges them again by the edit rule against `now` and sums their
// levels up. False when there was nothing to shift (no node, or a centre that heads no sub-level of
// the tree).
bool shiftDates(
    CanvasModel& model, const DragPicPtr& node, int n, int unit, int which, double now, ChangeSink& sink);
// The shift over one level and, depth first, its sub-levels; the owner takes the centre.
void shiftLevel(CanvasModel& model, const LevelPtr& level, const DragPicPtr& owner, int n, int unit,
    int which, double now, ChangeSink& sink);

} // namespace status
