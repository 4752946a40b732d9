#pragma once
// The selection shows only in a node's mask: "highlitmask" on the selected node, "bmask" on every
// other. Nodes of levels not shown hold no pixels; drawing into them goes nowhere.
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"

namespace masklook {

inline void draw(DragCanvas& canvas, const DragPicPtr& node, const char* name)
{
    if (kit::Picture* p = canvas.PictureToDraw(node))
        p->mask().graphics().DrawPicture(pictures::named(QString::fromLatin1(name)), 0, 0);
}

// The normal look, drawn over the mask.
inline void reset(DragCanvas& canvas, const DragPicPtr& node)
{
    draw(canvas, node, "bmask");
}

// The selected look, drawn over the mask.
inline void select(DragCanvas& canvas, const DragPicPtr& node)
{
    draw(canvas, node, "highlitmask");
}

} // namespace masklook
