// The level path: a click on one of its labels climbs straight back to that level. And the silent
// descent the task lists use to bring the level that holds an edited node on to the canvas.
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"

int DragCanvas::LDHit(int x, int y)
{
    if (TaskList.empty() || FocusOn || x < 20) return 0;
    const size_t n = std::min(LDw.size(), LDy.size());
    for (size_t i = 0; i < n; ++i) {
        if (x < LDw[i] + 25 && LDy[i] - 17 < y && y < LDy[i] + 3) return static_cast<int>(i) + 1;
    }
    return 0;
}

void DragCanvas::NavUp(int level)
{
    if (TaskList.empty() || level <= 0) return;
    const int n = static_cast<int>(TaskList.size()) + 1 - level;
    if (n <= 0) return;

    // The first entry taken off names the owner of the level shown; the last one the target.
    const Task first = TaskList.back();
    Task target = first;
    for (int k = 0; k < n; ++k) {
        target = TaskList.back();
        TaskList.pop_back();
    }

    CBpicsExtract();
    if (Highlit) nodeops::setSelectedLook(*this, Highlit, false);
    const bool leftEmpty = mPics->size() < 2;
    HighlitStack.clear();

    mPics = target.mPics;
    Highlit = target.Node;
    nodeops::setSelectedLook(*this, Highlit, true);

    if (leftEmpty && first.Node) {
        // The level just left holds nothing of its own: its owner becomes a task without
        // sub-tasks again. The owner may lie on a level in between, so it is made the selection
        // only while that is done.
        const DragPicPtr selection = Highlit;
        Highlit = first.Node;
        RemoveLink();
        Highlit = selection;
    }

    CBpicsAdd();
    RedrawCluster();
    mRepaint = true;
    FullRedraw();
    mRepaint = false;
    UpdateWindowTitle();
}

void DragCanvas::NavDownTmode()
{
    if (!Highlit || !Highlit->hasSubLevel()) return;
    Task entry;
    entry.mPics = mPics;
    entry.Node = Highlit;
    // A node that holds no picture has no selected look to take off: it is drawn afresh when shown.
    if (!Highlit->image.isNull()) nodeops::setSelectedLook(*this, Highlit, false);
    CBpicsExtract();
    TaskList.push_back(entry);
    mPics = Highlit->mPics;
    CBpicsAdd();
}
