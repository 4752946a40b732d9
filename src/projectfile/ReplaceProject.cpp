// The steps every command that shows another project goes through: the old project let go before
// the new one is read, the new tree bound, and every view drawn once at the end.
#include "model/DragCanvas.h"
#include "model/DrawingSuspended.h"
#include "model/rules/ProjectBinding.h"
#include "projectfile/ProjectFiles.h"

#include <utility>

void DragCanvas::LetGoOfProject(bool carryClipboard)
{
    // The zone shows members of the old tree: it ends first, so that none of them stays.
    if (FocusOn) {
        NavHome();
        FocusOn = false;
    }
    if (carryClipboard) CBpicsExtract2();
    DismissEfield();
    ResetCircular();
    projectfile::emptyFocusZone(*this);
    model::bindTree(*this, newLevel());
    mDragging.reset();
}

void DragCanvas::BindProject(LevelPtr top, bool carryClipboard, std::optional<QPoint> shift)
{
    model::bindTree(*this, std::move(top));
    mDragging.reset();
    // Before the clipboard nodes join: they keep their places.
    if (shift) Updatexy(shift->x(), shift->y());
    if (carryClipboard) CBpicsAdd();
    if (onProjectReplaced) onProjectReplaced();
}

void DragCanvas::ShowBoundProject()
{
    {
        // The whole canvas is drawn afresh below: the recompute draws nothing on the way, not even
        // the cards of the level shown, which are made from their nodes when the level is drawn.
        DrawingSuspended recompute(*this, DrawingSuspended::Level | DrawingSuspended::Pictures);
        UpdateTree();
    }
    RedrawProject();
}

void DragCanvas::RedrawProject()
{
    RedrawCluster();
    FullRedraw();
    UpdateWindowTitle();
    if (onProjectRedrawn) onProjectRedrawn();
}

void DragCanvas::ReplaceProject(LevelPtr top)
{
    {
        DrawingSuspended replacing(*this, DrawingSuspended::Level);
        LetGoOfProject(true);
        BindProject(std::move(top), true);
    }
    ShowBoundProject();
}
