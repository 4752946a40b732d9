// The roll-up after an edit: each level on the path from the level shown up to the project node is
// summarised into its centre, and each centre passed to its twin one level up. While the focus zone
// is shown, the climb starts at the level of the tree node a zone copy stands for and follows the
// tree's own links up: a node's CentralNode (its level's centre) and that centre's ParentNode (the
// twin one level up).
#include "status/rules/StatusEngine.h"

#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

#include <algorithm>

namespace status {

using Why = ChangeSink::Why;

namespace {

// The centre's card goes by the percent, not by the done flag.
void summarised(const DragPicPtr& centre, ChangeSink& sink)
{
    centre->centreCard = centre->PDone >= 100 ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
    sink.centreChanged(centre);
}

bool redOnTopLevel(const CanvasModel& model)
{
    return std::any_of(model.mSavedPics->begin() + 1, model.mSavedPics->end(),
        [](const DragPicPtr& n) { return n->statuscode == kRed; });
}

} // namespace

void passToTwin(CanvasModel& model, const DragPicPtr& centre, const DragPicPtr& twin, ChangeSink& sink)
{
    if (!centre || !twin) return;
    twin->PDone = centre->PDone;
    twin->Done = centre->Done;
    twin->status = centre->status;
    twin->statuscode = centre->statuscode;
    for (auto field : { &DragPic::dateD, &DragPic::dateS, &DragPic::dateF }) {
        if (const kit::Date* from = ((*centre).*field).get())
            setDateValue((*twin).*field, from->TotalSeconds());
        else
            (*twin).*field = nullptr;
    }
    takeWordCode(model, *twin);
    sink.nodeChanged(twin, Why::Values);
}

void rollUp(CanvasModel& model, const DragPicPtr& edited, ChangeSink& sink)
{
    if (model.mSavedPics->empty()) return;
    const DragPicPtr project = model.mSavedPics->front();
    const bool wasDone = project->Done;

    for (size_t k = model.TaskList.size() + 1; k-- > 0;) {
        DragPicPtr owner;
        LevelPtr level;
        if (k > 0) {
            owner = model.TaskList[k - 1].Node;
            if (!owner) continue;
            level = owner->mPics;
        } else {
            level = model.mSavedPics;
        }
        if (level->empty()) continue;
        const DragPicPtr centre = level->front();
        if (level == model.mPics && edited && edited == centre) {
            // The centre was just edited: its own values go up, and at the top level they stand.
            if (!owner) break;
            passToTwin(model, centre, owner, sink);
        } else {
            FoundDates found;
            summariseLevel(*level, found);
            if (owner) passToTwin(model, centre, owner, sink);
        }
        summarised(centre, sink);
    }

    model.WarningFlag = redOnTopLevel(model);
    sink.warningChanged(model.WarningFlag);
    model.JustCompleted = !wasDone && project->Done;
}

void focusRollUp(CanvasModel& model, const DragPicPtr& edited, ChangeSink& sink)
{
    if (!edited || model.mSavedPics->empty()) return;
    const DragPicPtr project = model.mSavedPics->front();
    const bool wasDone = project->Done;

    // A node dragged off its ring, or a centre without a twin, has no path up: nothing changes.
    DragPicPtr centre = edited->centralNode();
    if (!centre) return;
    DragPicPtr owner = centre == project ? centre : centre->parentNode();
    if (!owner) return;

    // The dates found are kept over the whole climb.
    FoundDates found;
    while (owner) {
        const LevelPtr level = centre == project ? model.mSavedPics : owner->mPics;
        if (level->empty()) break;
        const DragPicPtr levelCentre = level->front();
        if (levelCentre == edited) {
            if (model.TaskList.empty()) break;
            passToTwin(model, levelCentre, owner, sink);
        } else {
            summariseLevel(*level, found, level == model.mSavedPics);
            passToTwin(model, levelCentre, owner, sink);
        }
        summarised(levelCentre, sink);
        centre = owner->centralNode();
        owner = centre ? centre->parentNode() : nullptr;
    }

    if (project == edited) {
        if (model.TaskList.empty()) return;
    } else {
        summariseLevel(*model.mSavedPics, found, true);
    }
    summarised(project, sink);

    model.WarningFlag = redOnTopLevel(model);
    sink.warningChanged(model.WarningFlag);
    model.JustCompleted = !wasDone && project->Done;
}

void takeIntoTwin(CanvasModel& model, const DragPicPtr& centre, ChangeSink& sink)
{
    if (!centre || model.TaskList.empty() || !isShownCentre(model, *centre)) return;
    const DragPicPtr twin = model.TaskList.back().Node;
    // Only the centre of the twin's own sub-level stands for it: the focus zone's root, shown
    // below the level it was entered from, stands for no node.
    if (!twin || twin->mPics != model.mPics) return;
    takeCentre(*twin, *centre);
    takeWordCode(model, *twin);
    sink.nodeChanged(twin, Why::Values);
}

} // namespace status
