#pragma once
// The size a node's card takes on the canvas: its picture's, or a node card's 110 x 110 while the
// picture is not made (it is made from the node when first drawn or hit).
#include "model/rules/DragPic.h"

namespace cardsize {

inline int width(const DragPic& node)
{
    return node.image.isNull() ? 110 : node.image.Width();
}

inline int height(const DragPic& node)
{
    return node.image.isNull() ? 110 : node.image.Height();
}

} // namespace cardsize
