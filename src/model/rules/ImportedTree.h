#pragma once
// A project tree read from another program's file: its nodes come in document order, each at its
// depth, and become the project node, the tasks and the sub-levels that hold them.
#include "model/rules/DragPic.h"

#include <cstddef>
#include <functional>

namespace model {

// The tree of `count` nodes read in document order. Node 0 is the project node (its depth is not
// asked for); every later node is a task depthAt(i) levels below the top (0: a top-level task),
// never more than one level below the node before it. nodeAt(i) makes node i, once each and in
// order. A task followed by a deeper one owns a sub-level whose centre is its twin (its task values
// copied). The project node and the centres get the deep-blue card, done or open by their done
// flag; the tasks and twins the status code of a node just read.
LevelPtr importedTree(std::size_t count, const std::function<int(std::size_t)>& depthAt,
    const std::function<DragPicPtr(std::size_t)>& nodeAt);

} // namespace model
