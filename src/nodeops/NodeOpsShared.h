#pragma once
// Small steps the node operations share: a new node card, and the selection look.
#include "kit/rules/Picture.h"
#include "model/DragCanvas.h"

#include <QString>

namespace nodeops {

// The text shown when a node picture cannot be made.
QString outOfMemoryText();
// A new 110 x 110 card with the named status picture on it and a mask that is cleared and then
// given `bmask` (and `highlitmask` over it when `selected`). Null when it cannot be made.
kit::Picture newCard(const QString& pictureName, bool selected);
// Draws the unselected (`bmask`) or selected (`highlitmask`) look into a node's mask.
void setSelectedLook(DragCanvas& canvas, const DragPicPtr& node, bool selected);
// The place of a new loose node on a canvas of the given size.
int newNodeX(int width);
int newNodeY(int height);
// A new selected loose node with the named status picture where new nodes go, its status word and
// code set; null (after telling the user) when its picture cannot be made.
DragPicPtr addNewNode(DragCanvas& canvas, const QString& pictureName, int statuscode);

} // namespace nodeops
