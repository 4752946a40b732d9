/*
 * Turns nodes given in document order into the goal tree: a stack of open levels is cut back to
 * each node's depth, the node joins the innermost level, and a task followed by a deeper node
 * opens a sub-level.
 */
#include "model/rules/ImportedTree.h"

#include "status/rules/StatusWords.h"

#include <vector>

namespace model {

namespace {

// A level centre: the deep-blue card, done or open by its done flag.
void makeCentre(DragPic& node)
{
    node.cangle = -1;
    node.centreCard = node.Done ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
}

void setCode(DragPic& node)
{
    if (auto code = status::pictureCode(node.status, node.HasLink, false, status::Drawing::JustRead))
        node.statuscode = *code;
}

} // namespace

LevelPtr importedTree(std::size_t count, const std::function<int(std::size_t)>& depthAt,
    const std::function<DragPicPtr(std::size_t)>& nodeAt)
{
    const LevelPtr top = newLevel();
    std::vector<LevelPtr> open { top }; // the levels from the top down to the current one
    for (std::size_t i = 0; i < count; ++i) {
        const int depth = i == 0 ? 0 : depthAt(i);
        // Depth d belongs in open[d]: for a node at depth 1 after one at depth 3, the stack of
        // four levels drops to two.
        while (static_cast<int>(open.size()) - 1 > depth)
            open.pop_back();
        const DragPicPtr node = nodeAt(i);
        if (i == 0) {
            makeCentre(*node);
            open.back()->push_back(node);
            continue;
        }
        // Looks one node ahead; the last node never has tasks.
        const bool hasTasks = i + 1 < count && depthAt(i + 1) > depth;
        node->HasLink = hasTasks;
        node->look = DragPic::Look::JustRead;
        setCode(*node);
        open.back()->push_back(node);
        if (hasTasks) {
            auto twin = newReadNode();
            takeTaskValues(*twin, *node);
            twin->BelongToCluster = true;
            twin->HasLink = true;
            makeCentre(*twin);
            setCode(*twin);
            node->mPics->push_back(twin);
            // Later, deeper nodes land beside the twin, which stays element 0 as the centre.
            open.push_back(node->mPics);
        }
    }
    return top;
}

} // namespace model
