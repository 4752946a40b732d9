#pragma once
// One row of the goal map: the ring nodes of one depth of the tree, level after level.
#include "model/rules/DragPic.h"

#include <vector>

struct Grow {
    std::vector<DragPicPtr> dp;
};
