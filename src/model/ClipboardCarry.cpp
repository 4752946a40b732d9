// Carrying the loose nodes of the clipboard area from the level left to the level reached, and
// keeping those parked while the focus zone is shown.
#include "model/DragCanvas.h"

namespace {

// Moves the loose nodes lying in the clipboard area out of the level into the batch, walking the
// level backwards (so that appending the batch backwards restores their order).
void extractInto(CanvasLevel& level, CanvasLevel& batch, int canvasWidth)
{
    batch.clear();
    for (size_t n = level.size(); n-- > 0;) {
        const DragPicPtr node = level[n];
        if (node->x >= canvasWidth - 185 && !node->BelongToCluster) {
            batch.push_back(node);
            level.erase(level.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
}

void appendBackwards(CanvasLevel& level, const CanvasLevel& batch)
{
    for (size_t n = batch.size(); n-- > 0;)
        level.push_back(batch[n]);
}

} // namespace

void DragCanvas::CBpicsExtract()
{
    // The first move after focus mode ended leaves the zone's clipboard nodes in the zone: what
    // the level reached gets is the batch parked when the zone was shown.
    if (ZoneOut && !FocusOn) {
        ZoneOut = false;
        return;
    }
    // A move made inside the zone (a save's pair) carries the zone's own nodes on their own list.
    if (FocusOn && ClipBoardParked) {
        extractInto(*mPics, mZoneClipBoard, Width());
        return;
    }
    extractInto(*mPics, mClipBoard, Width());
    // Showing the zone appends nothing: the batch waits here until focus mode ends.
    if (FocusOn) {
        ClipBoardParked = true;
        ParkedLevel = mPics;
    }
}

void DragCanvas::CBpicsAdd()
{
    if (FocusOn && ClipBoardParked) {
        appendBackwards(*mPics, mZoneClipBoard);
        return;
    }
    appendBackwards(*mPics, mClipBoard);
    // Appended outside the zone: nothing is parked any more.
    if (!FocusOn) {
        ClipBoardParked = false;
        ParkedLevel.reset();
        mZoneClipBoard.clear();
    }
}
