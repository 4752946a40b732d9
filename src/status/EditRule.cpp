// The status of a node right after an edit, from its dates, percent and the current moment.
#include "model/DragCanvas.h"
#include "status/rules/DateRules.h"
#include "status/Selection.h"

bool DragCanvas::XnodeUpdate(const DragPicPtr& node)
{
    if (!node) return false;
    status::SelectedFor sel(*this, node);
    const QString before = node->status;
    EditingText = false;
    TextPicRefresh();
    JustCompleted = false;
    const double now = kit::Date().TotalSeconds();
    if (node->Done) {
        RefreshInfo();
    } else {
        SetStatus(status::editDateWord(*node, now));
        // A node with a sub-level shows its sub-level's summary, not its own dates.
        if (node->hasSubLevel()) SetStatus(before);
    }
    W2UpdateFernlock();
    return false;
}
