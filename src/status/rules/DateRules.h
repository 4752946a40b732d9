#pragma once
// The rules that turn a node's dates, percent and done flag into a status word, and the summary of
// a level's ring that a level centre shows. They read the node and the clock value they are given
// and draw nothing, so the canvas, the dialogs and the task lists share them.
#include "model/rules/DragPic.h"

#include <QString>
#include <optional>

namespace status {

constexpr double kSecondsPerDay = 86400.0;

// The rule of the whole-tree recompute, judged by whole days against today's midnight. No value
// when the node keeps its word (done, a start on a later day, a share below 0, or a start day
// equal to the due day, whose span of zero days measures nothing).
std::optional<QString> leafDateWord(const DragPic& node, double nowSeconds);

// The rule applied right after an edit, judged against the current moment: a start without a due
// date counts from its time of day, and the elapsed share counts today and both end days. Not for
// done nodes, which keep their word.
QString editDateWord(const DragPic& node, double nowSeconds);

// The dates found while summarising levels, in seconds; 0 means none was found.
struct FoundDates {
    double due = 0;
    double start = 0;
    double finish = 0;
};

// Summarises the counted children of a level (ring nodes after the centre that are not links) into
// its centre: worst code and its word, latest due, earliest start, percent, and once every counted
// child is green and a finish date was found, the finish date and the done flag. `found` carries the
// dates over from earlier levels when the caller keeps it. With `openWithoutDueClearsDue`, an open
// counted child without a due date leaves the centre without one.
void summariseLevel(const CanvasLevel& level, FoundDates& found, bool openWithoutDueClearsDue = false);

// The owner of a sub-level takes its centre's caption, date objects (shared from now on, an absent
// date included), done flag, percent and status.
void takeCentre(DragPic& owner, const DragPic& centre);

// Gives a node's date field a value: written into the date it holds, so every holder of a shared
// date sees it, or as the node's own date when it holds none.
void setDateValue(NodeDate& field, double seconds);

} // namespace status
