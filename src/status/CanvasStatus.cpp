// The canvas's side of the status engine: its status members hand the engine the node they work on,
// and the canvas answers what the engine reports. A node of the level shown is drawn for its new
// status and repainted; a node of another level lets go of its picture, which is made from its
// fields when its level is shown. The status face shows the warning.
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "status/rules/StatusEngine.h"

#include <algorithm>
#include <vector>

namespace {

double nowSeconds()
{
    return kit::Date().TotalSeconds();
}

} // namespace

class DragCanvas::StatusChanges final : public status::ChangeSink {
public:
    explicit StatusChanges(DragCanvas& canvas)
        : canvas_(canvas)
    {
    }

    void nodeChanged(const DragPicPtr& node, Why why) override
    {
        if (!isShown(node.get())) {
            canvas_.DropPicture(node);
        } else if (why == Why::Word) {
            canvas_.DrawWord(node);
        } else {
            canvas_.DrawRefresh(node);
        }
        if (why != Why::Edit) return;
        canvas_.EditingText = false;
        if (node->Done) canvas_.RefreshInfo();
        // A task and its focus-zone copy show the same: the other one follows and rolls up.
        canvas_.W2UpdateFernlock(node);
    }

    void centreChanged(const DragPicPtr& centre) override { canvas_.UpdateZnode(centre); }

    void warningChanged(bool) override { canvas_.ShowStatusFace(); }

private:
    // Most calls report a node or two, which are looked for in the level shown; a call that reports
    // more (a recompute, a shift, a deep roll-up) takes the nodes shown once, sorted, for the rest of
    // it. The engine changes no level's array while it runs.
    bool isShown(const DragPic* node)
    {
        constexpr int kLookedFor = 8;
        if (asked_ < kLookedFor) {
            ++asked_;
            return canvas_.IsShown(node);
        }
        if (shown_.empty()) {
            shown_.reserve(canvas_.mPics->size());
            for (const DragPicPtr& n : *canvas_.mPics)
                shown_.push_back(n.get());
            std::sort(shown_.begin(), shown_.end());
        }
        return std::binary_search(shown_.begin(), shown_.end(), node);
    }

    DragCanvas& canvas_;
    int asked_ = 0;
    std::vector<const DragPic*> shown_;
};

// --- Roll-ups ------------------------------------------------------------------------------

void DragCanvas::UpdateUpLinks()
{
    RollUpFrom(Highlit);
}

void DragCanvas::RollUpFrom(const DragPicPtr& node)
{
    StatusChanges changes(*this);
    if (FocusOn) {
        // The zone shows copies: the edit is carried to the tree node first, whose levels roll up.
        if (node) status::focusRollUp(*this, FernlockUpdateDP(node), changes);
        return;
    }
    status::rollUp(*this, node, changes);
}

void DragCanvas::CheckParentUpdate()
{
    StatusChanges changes(*this);
    status::takeIntoTwin(*this, Highlit, changes);
}

void DragCanvas::ShowStatusFace()
{
    if (!StatusFlagButton) return;
    const QString face = WarningFlag ? QStringLiteral("AngryFace") : QStringLiteral("HappyFace");
    StatusFlagButton->setBackdrop(pictures::named(face).composite());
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

void DragCanvas::RemoveLink()
{
    const DragPicPtr node = Highlit;
    if (!node) return;
    node->mPics->clear();
    StatusRefresh();
    TextPicRefresh();
    UpdateUpLinks();
}

// --- The whole-tree recompute ------------------------------------------------------------------

bool DragCanvas::UpdateNodeStatus(const DragPicPtr& node)
{
    StatusChanges changes(*this);
    status::applyLeafRule(*this, node, nowSeconds(), changes);
    return false;
}

void DragCanvas::UpdateTree()
{
    StatusChanges changes(*this);
    status::recomputeTree(*this, nowSeconds(), changes);
}

// --- The edit rule and date shifts ---------------------------------------------------------------

bool DragCanvas::XnodeUpdate(const DragPicPtr& node)
{
    StatusChanges changes(*this);
    status::applyEditRule(*this, node, nowSeconds(), changes);
    return false;
}

void DragCanvas::AdjustTreeDate(const LevelPtr& level, const DragPicPtr& node, int n, int unit, int which)
{
    (void)level;
    StatusChanges changes(*this);
    if (status::shiftDates(*this, node, n, unit, which, nowSeconds(), changes)) RefreshInfo();
}
