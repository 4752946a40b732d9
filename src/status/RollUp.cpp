// The roll-up after an edit: each level on the path from the level shown up to the project node is
// summarised into its centre, and each centre copied to its twin one level up.
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "status/rules/DateRules.h"
#include "status/NodePictures.h"
#include "status/Selection.h"
#include "status/rules/StatusWords.h"

#include <algorithm>

void DragCanvas::UpdateUpLinks()
{
    if (FocusOn) {
        // The zone shows copies: the edit is carried to the tree node first, whose levels roll up.
        if (!Highlit) return;
        const DragPicPtr before = Highlit;
        Highlit = FernlockUpdateDP(Highlit);
        UpdateUpLinks2();
        Highlit = before;
        return;
    }
    if (mSavedPics->empty()) return;
    const DragPicPtr project = mSavedPics->front();
    const bool wasDone = project->Done;
    const DragPicPtr selected = Highlit;

    for (size_t k = TaskList.size() + 1; k-- > 0;) {
        DragPicPtr owner;
        LevelPtr level;
        if (k > 0) {
            owner = TaskList[k - 1].Node;
            if (!owner) continue;
            level = owner->mPics;
        } else {
            level = mSavedPics;
        }
        if (level->empty()) continue;
        const DragPicPtr centre = level->front();
        if (level == mPics && selected && selected == centre) {
            // The centre was just edited: its own values go up, and at the top level they stand.
            if (!owner) break;
            UpdatePnode(centre, owner);
        } else {
            status::FoundDates found;
            status::summariseLevel(*level, found);
            if (owner) UpdatePnode(centre, owner);
        }
        UpdateZnode(centre);
    }

    WarningFlag = std::any_of(mSavedPics->begin() + 1, mSavedPics->end(),
        [](const DragPicPtr& n) { return n->statuscode == status::kRed; });
    ShowStatusFace();
    JustCompleted = !wasDone && project->Done;
}

void DragCanvas::ShowStatusFace()
{
    if (!StatusFlagButton) return;
    const QString face = WarningFlag ? QStringLiteral("AngryFace") : QStringLiteral("HappyFace");
    StatusFlagButton->setBackdrop(pictures::named(face).composite());
}

void DragCanvas::UpdatePnode(const DragPicPtr& centre, const DragPicPtr& twin)
{
    if (!centre || !twin) return;
    twin->PDone = centre->PDone;
    twin->Done = centre->Done;
    twin->status = centre->status;
    twin->statuscode = centre->statuscode;
    for (auto field : { &DragPic::dateD, &DragPic::dateS, &DragPic::dateF }) {
        if (const kit::Date* from = ((*centre).*field).get())
            status::setDateValue((*twin).*field, from->TotalSeconds());
        else
            (*twin).*field = nullptr;
    }
    status::SelectedFor sel(*this, twin);
    TextPicRefresh();
}

void DragCanvas::UpdateZnode(const DragPicPtr& centre)
{
    if (!centre) return;
    // The card goes by the percent, not by the done flag.
    const bool full = centre->PDone >= 100;
    centre->centreCard = full ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
    if (kit::Picture* p = PictureToDraw(centre)) {
        nodepic::drawNamed(*p, full ? QStringLiteral("deepblueOK") : QStringLiteral("deepblue"));
        nodepic::drawNamedIntoMask(*p, full ? QStringLiteral("bmaskdb") : QStringLiteral("bmask"));
        kit::Graphics& g = p->graphics();
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 12;
        g.Bold = true;
        g.ForeColor = QColor(255, 255, 255);
        nodepic::drawCaption(g, centre->Text);
        RefreshPic(centre);
    }
    RefreshInfo();
}

void DragCanvas::CheckParentUpdate()
{
    const DragPicPtr centre = Highlit;
    if (!centre || TaskList.empty() || !IsLevelCentre(centre)) return;
    const DragPicPtr twin = TaskList.back().Node;
    // Only the centre of the twin's own sub-level stands for it: the focus zone's root, shown
    // below the level it was entered from, stands for no node.
    if (!twin || twin->mPics != mPics) return;
    status::takeCentre(*twin, *centre);
    status::SelectedFor sel(*this, twin);
    TextPicRefresh();
}

void DragCanvas::RemoveLink()
{
    const DragPicPtr node = Highlit;
    if (!node) return;
    node->mPics->clear();
    StatusRefresh();
    TextPicRefresh();
    UpdateUpLinks();
}
