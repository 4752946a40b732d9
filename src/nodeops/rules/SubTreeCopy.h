#pragma once
// The walk both copy commands share: every level below `source` made again below `copy`, in order,
// node for node. The walk keeps its own stack of levels: a tree may be far deeper than the call
// stack.
#include "model/rules/DragPic.h"

#include <utility>
#include <vector>

namespace nodeops {

// `fill(made, from)` gives the new node `made` the fields it takes from `from` before it joins its
// level. `made` already carries the caption and, below it, its own copied levels.
template <typename Fill> void copySubTree(const DragPicPtr& copy, const DragPicPtr& source, Fill&& fill)
{
    // One level being copied: the node it goes into, the node it comes from, and the element at
    // `next` with the node made for it, held while its own sub-level is being copied.
    struct Visit {
        DragPicPtr copy;
        DragPicPtr source;
        size_t next = 0;
        DragPicPtr from {};
        DragPicPtr made {};
    };
    std::vector<Visit> stack;
    stack.push_back(Visit { copy, source });
    while (!stack.empty()) {
        Visit& v = stack.back();
        if (!v.made) {
            // The source's level is read afresh on every pass.
            if (v.next >= v.source->mPics->size()) {
                stack.pop_back();
                continue;
            }
            v.from = v.source->mPics->at(v.next);
            v.made = std::make_shared<DragPic>();
            v.made->Text = v.from->Text;
            if (v.from->hasSubLevel()) {
                Visit below { v.made, v.from };
                stack.push_back(std::move(below));
                continue;
            }
        }
        const DragPicPtr from = std::move(v.from);
        const DragPicPtr made = std::move(v.made);
        const bool first = v.next == 0;
        fill(made, from);
        // The links back up that the roll-up follows from inside a copied level.
        if (first)
            made->ParentNode = v.copy;
        else if (made->BelongToCluster)
            made->CentralNode = v.copy->mPics->front();
        v.copy->mPics->push_back(made);
        ++v.next;
    }
}

} // namespace nodeops
