#pragma once
// Trees as a project file leaves them, for the tests and the benchmarks alike (no window needed).
#include "model/rules/DragPic.h"
#include "status/rules/StatusWords.h"

#include <memory>
#include <utility>
#include <vector>

namespace qmtest {

// Gives the node a sub-level headed by its twin: the owner's caption, "deepblue", on the ring,
// pointing up to its owner. Returns the centre.
inline DragPicPtr addLevelCentre(const DragPicPtr& owner)
{
    auto centre = std::make_shared<DragPic>();
    centre->Text = owner->Text;
    centre->status = status::kWordDeepBlue;
    centre->BelongToCluster = true;
    centre->ParentNode = owner;
    owner->mPics->push_back(centre);
    return centre;
}

// Gives the node a sub-level as a project file leaves it: its centre, then ring nodes of these
// captions and words (code 4), with no pictures until the level is shown. Returns the ring nodes.
inline std::vector<DragPicPtr> addSubLevel(
    const DragPicPtr& owner, const std::vector<std::pair<QString, QString>>& kids)
{
    const DragPicPtr centre = addLevelCentre(owner);
    std::vector<DragPicPtr> out;
    for (const auto& [caption, word] : kids) {
        auto node = std::make_shared<DragPic>();
        node->Text = caption;
        node->status = word;
        node->statuscode = 4;
        node->BelongToCluster = true;
        node->CentralNode = centre;
        node->x = 100;
        node->y = 100;
        owner->mPics->push_back(node);
        out.push_back(node);
    }
    return out;
}

} // namespace qmtest
