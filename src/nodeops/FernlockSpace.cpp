#include "nodeops/FernlockSpace.h"

#include "kit/rules/Seams.h"
#include "pictures/rules/Pictures.h"
#include "status/StatusPicture.h"

#include <algorithm>

namespace {

// The first position from 1 to `last` at which the array holds the node itself, or 0.
size_t findFrom1(const CanvasLevel& array, const DragPic* node, size_t last)
{
    if (!node) return 0;
    const size_t end = std::min(last + 1, array.size());
    for (size_t i = 1; i < end; ++i) {
        if (array[i].get() == node) return i;
    }
    return 0;
}

// The last index of the task list, the end of every search.
size_t lastIndex(const CanvasLevel& tasks)
{
    return tasks.empty() ? 0 : tasks.size() - 1;
}

void erase(CanvasLevel& array, size_t i)
{
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
}

// A copy that leaves the zone refers to nothing any more.
void detach(DragPic& copy)
{
    copy.mPics->clear();
    copy.CentralNode.reset();
    copy.ParentNode.reset();
}

// The nine fields a task and its copy exchange. Dates go by reference: both end up with the same
// date objects.
void exchange(const DragPic& from, DragPic& to)
{
    takeTaskValues(to, from);
    to.Notes = from.Notes;
}

} // namespace

FernlockSpace::FernlockSpace()
{
    Constructor();
}

void FernlockSpace::Constructor()
{
    kit::Picture picture(120, 120);
    picture.graphics().DrawPicture(pictures::named(QStringLiteral("Fernlock2")), 1, 0);
    kit::Graphics& mask = picture.mask().graphics();
    mask.ClearRect(0, 0, 120, 120);
    mask.DrawPicture(pictures::named(QStringLiteral("Fernlockmask")), 1, 0);

    auto root = std::make_shared<DragPic>();
    root->image = picture;
    root->x = 312;
    root->y = 272;
    root->Text = QStringLiteral("Fernlock Zone");
    root->BelongToCluster = true;
    Add(root);
}

void FernlockSpace::Reconstructor()
{
    Constructor();
}

void FernlockSpace::Add(const DragPicPtr& node)
{
    if (!node) return;
    Fernlock.push_back(node);
    auto copy = std::make_shared<DragPic>();
    exchange(*node, *copy);
    copy->Fernlock = node->Fernlock;

    if (Fernlock.size() == 1) {
        // The zone root's copy shows the root's own picture.
        copy->image = node->image;
    } else if (!node->image.isNull()) {
        // The copy starts as an image of the task's picture as it stands (marks and all), never
        // highlighted; the task, the selected node of the add command, keeps its selected look.
        // It is a new node picture, with the default drawing state of one.
        kit::Picture picture = nodepic::make();
        node->image.mask().graphics().DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
        picture.graphics().DrawPicture(node->image, 0, 0);
        node->image.mask().graphics().DrawPicture(pictures::named(QStringLiteral("highlitmask")), 0, 0);
        copy->image = picture;
    }
    // A task without pixels (its level is not shown) gives a copy without pixels: the copy is
    // drawn from its own fields, the way the task would be, when the zone is shown.
    copy->look = node->look;

    copy->ParentNode = node->ParentNode;
    copy->BelongToCluster = node->BelongToCluster;
    copy->x = node->x;
    copy->y = node->y;

    mpics->push_back(copy);
    mSpics.push_back(copy);
}

DragPicPtr FernlockSpace::Remove(const DragPicPtr& copy)
{
    const size_t n = lastIndex(Fernlock);
    const size_t i = findFrom1(*mpics, copy.get(), n);
    const size_t j = findFrom1(mSpics, copy.get(), n);
    // Not a copy (the ZoneRoot, a task, a node that already left): nothing to take out.
    if (j == 0) return copy;

    DragPicPtr task = Fernlock[j];
    erase(Fernlock, j);
    detach(*copy);
    erase(mSpics, j);
    if (i != 0) erase(*mpics, i);
    task->Fernlock = false;
    if (i == 0) failAndReset();
    return task;
}

void FernlockSpace::Remove2(const DragPicPtr& node)
{
    const size_t n = lastIndex(Fernlock);
    const size_t i = findFrom1(Fernlock, node.get(), n);
    // A node that is not in the zone has nothing to take out.
    if (i == 0) return;

    erase(Fernlock, i);
    node->Fernlock = false;
    const DragPicPtr copy = i < mSpics.size() ? mSpics[i] : DragPicPtr();
    const size_t j = findFrom1(*mpics, copy.get(), n);
    if (j == 0) {
        failAndReset();
        return;
    }
    detach(*copy);
    erase(*mpics, j);
    erase(mSpics, i);
}

DragPicPtr FernlockSpace::UpdateDP(const DragPicPtr& copy)
{
    const size_t i = findFrom1(mSpics, copy.get(), lastIndex(Fernlock));
    if (i == 0) return copy;
    const DragPicPtr& task = Fernlock[i];
    exchange(*copy, *task);
    return task;
}

DragPicPtr FernlockSpace::UpdateFL(const DragPicPtr& node)
{
    const size_t i = findFrom1(Fernlock, node.get(), lastIndex(Fernlock));
    if (i == 0 || i >= mSpics.size()) return node;
    const DragPicPtr& copy = mSpics[i];
    exchange(*node, *copy);
    return copy;
}

void FernlockSpace::Reset()
{
    for (const DragPicPtr& node : *mpics)
        detach(*node);
    for (const DragPicPtr& node : mSpics)
        detach(*node);
    mpics->clear();
    mSpics.clear();
    Fernlock.clear();
    Reconstructor();
}

void FernlockSpace::failAndReset()
{
    kit::alert(QStringLiteral("Fernlock Update Error, FZ will be reset"));
    // A task left flagged without a copy could never be added again and would come back into the
    // zone from the saved file; its picture is made again without the focus mark.
    for (size_t k = 1; k < Fernlock.size(); ++k) {
        DragPic& task = *Fernlock[k];
        task.Fernlock = false;
        if (task.image.Width() == 110 && task.image.Height() == 110) task.image = kit::Picture();
    }
    Reset();
}

std::shared_ptr<FernlockSpace> newFernlockSpace()
{
    return std::make_shared<FernlockSpace>();
}
