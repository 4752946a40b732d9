// The roll-up while the focus zone is shown. The zone holds copies, so the climb starts at the level
// of the tree node the selected copy stands for and follows the tree's own links up: a node's
// CentralNode (its level's centre) and that centre's ParentNode (the twin one level up).
#include "model/DragCanvas.h"
#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

#include <algorithm>

void DragCanvas::UpdateUpLinks2()
{
    const DragPicPtr selected = Highlit;
    if (!selected || mSavedPics->empty()) return;
    const DragPicPtr project = mSavedPics->front();
    const bool wasDone = project->Done;

    // A node dragged off its ring, or a centre without a twin, has no path up: nothing changes.
    DragPicPtr centre = selected->centralNode();
    if (!centre) return;
    DragPicPtr owner = centre == project ? centre : centre->parentNode();
    if (!owner) return;

    // The dates found are kept over the whole climb.
    status::FoundDates found;
    while (owner) {
        const LevelPtr level = centre == project ? mSavedPics : owner->mPics;
        if (level->empty()) break;
        const DragPicPtr levelCentre = level->front();
        if (levelCentre == selected) {
            if (TaskList.empty()) break;
            UpdatePnode(levelCentre, owner);
        } else {
            status::summariseLevel(*level, found, level == mSavedPics);
            UpdatePnode(levelCentre, owner);
        }
        UpdateZnode(levelCentre);
        centre = owner->centralNode();
        owner = centre ? centre->parentNode() : nullptr;
    }

    if (project == selected) {
        if (TaskList.empty()) return;
    } else {
        status::summariseLevel(*mSavedPics, found, true);
    }
    UpdateZnode(project);

    WarningFlag = std::any_of(mSavedPics->begin() + 1, mSavedPics->end(),
        [](const DragPicPtr& n) { return n->statuscode == status::kRed; });
    ShowStatusFace();
    JustCompleted = !wasDone && project->Done;
}
