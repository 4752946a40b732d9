// The status a rule gives one node: the code that goes with its word, the leaf date rule, and the
// rule applied right after an edit.
#include "status/rules/StatusEngine.h"

#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

namespace status {

using Why = ChangeSink::Why;

bool isShownCentre(const CanvasModel& model, const DragPic& node)
{
    return !model.mPics->empty() && model.mPics->front().get() == &node;
}

void takeWordCode(const CanvasModel& model, DragPic& node)
{
    if (isShownCentre(model, node)) return;
    if (auto code = pictureCode(node.status, node.hasSubLevel(), node.isLink, Drawing::Refresh))
        node.statuscode = *code;
    node.look = DragPic::Look::Full;
}

void takeReadCode(DragPic& node)
{
    if (auto code = pictureCode(node.status, node.HasLink, node.isLink, Drawing::JustRead))
        node.statuscode = *code;
    node.look = DragPic::Look::JustRead;
}

void giveWord(const CanvasModel& model, DragPic& node, const QString& word)
{
    node.status = word;
    takeWordCode(model, node);
}

void applyLeafRule(CanvasModel& model, const DragPicPtr& node, double now, ChangeSink& sink)
{
    if (!node) return;
    const auto word = leafDateWord(*node, now);
    if (!word) return;
    giveWord(model, *node, *word);
    sink.nodeChanged(node, Why::Word);
}

void applyEditRule(CanvasModel& model, const DragPicPtr& node, double now, ChangeSink& sink)
{
    if (!node) return;
    model.JustCompleted = false;
    // A node with a sub-level shows its sub-level's summary, not its own dates.
    if (!node->Done && !node->hasSubLevel()) node->status = editDateWord(*node, now);
    takeWordCode(model, *node);
    sink.nodeChanged(node, Why::Edit);
}

} // namespace status
