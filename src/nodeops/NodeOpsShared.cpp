/*
 * Makes and places new node cards: addNewNode asks newCard for a selected card, adds it at the
 * spot newNodeX and newNodeY compute from the canvas size, then sets the status on the node it
 * takes from the shown level.
 */
#include "nodeops/NodeOpsShared.h"

#include "kit/rules/Seams.h"

#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"
#include "status/rules/StatusWords.h"

namespace nodeops {

QString outOfMemoryText()
{
    return QStringLiteral("Out of memory.  Please increase the RAM allocation to the IDE (or built app).");
}

// Cards start from the one default state of a new node picture, so that every task's caption is
// drawn in the same font whichever command made it.
kit::Picture newCard(const QString& pictureName, bool selected)
{
    kit::Picture p = nodepic::make();
    // A null picture is handed back as is, so the caller can tell the user.
    if (p.isNull()) return p;
    p.graphics().DrawPicture(pictures::named(pictureName), 0, 0);
    if (selected) nodepic::drawNamedIntoMask(p, QStringLiteral("highlitmask"));
    return p;
}

void setSelectedLook(DragCanvas& canvas, const DragPicPtr& node, bool selected)
{
    if (!node) return;
    kit::Picture* p = canvas.PictureToDraw(node);
    // A node with no picture to draw keeps its mask as it is.
    if (!p) return;
    p->mask().graphics().DrawPicture(
        pictures::named(selected ? QStringLiteral("highlitmask") : QStringLiteral("bmask")), 0, 0);
}

int newNodeX(int width)
{
    // Truncates toward zero: a width of 1240 gives (1240 - 240) * 0.9 = 900.
    return static_cast<int>((width - 240) * 0.9);
}

int newNodeY(int height)
{
    // A height of 800 gives 96.
    return static_cast<int>(height * 0.12);
}

DragPicPtr addNewNode(DragCanvas& canvas, const QString& pictureName, int statuscode)
{
    const kit::Picture picture = newCard(pictureName, true);
    if (picture.isNull()) {
        kit::alert(outOfMemoryText());
        return nullptr;
    }
    canvas.AddPicture(picture, newNodeX(canvas.Width()), newNodeY(canvas.Height()), false);
    // Taken from the end of the shown level, so this relies on AddPicture appending the new node
    // there.
    const DragPicPtr node = canvas.mPics->back();
    node->status = status::kWordGrey;
    node->statuscode = statuscode;
    return node;
}

} // namespace nodeops
