#include "ListProject.h"

#include "app/Window1.h"
#include "kit/rules/Date.h"
#include "kit/ListBox.h"
#include "model/DragCanvas.h"

namespace benchsupport {

DragPicPtr listTask(int serial, const DragPicPtr& centre)
{
    const kit::Date today;
    auto n = std::make_shared<DragPic>();
    n->Text = QStringLiteral("Task number %1 of the plan").arg(serial);
    n->status = QStringLiteral("grey");
    n->statuscode = 1 + serial % 5;
    n->BelongToCluster = true;
    n->cposition = serial;
    n->PDone = serial % 100;
    n->dateS = kit::Date::make(today.Year(), today.Month(), 1 + serial % 20);
    n->dateD = kit::Date::make(today.Year(), today.Month() + serial % 3, 5 + serial % 20);
    n->CentralNode = centre;
    return n;
}

DragPicPtr subLevelCentre(const DragPicPtr& owner)
{
    if (owner->mPics->empty()) {
        auto centre = std::make_shared<DragPic>();
        centre->Text = owner->Text;
        centre->ParentNode = owner;
        owner->mPics->push_back(centre);
        owner->HasLink = true;
    }
    return owner->mPics->at(0);
}

Window1& listWindow(const std::function<void(DragCanvas&)>& grow)
{
    Window1& w = Window1::instance();
    w.resize(885, 700);
    DragCanvas& pad = *w.Pad1;
    w.LBreset();
    w.LBreset2();
    w.viewmode = 0;
    pad.Highlit = nullptr;
    pad.NavHome();
    pad.mSavedPics->resize(1);
    pad.mPics = pad.mSavedPics;
    grow(pad);
    return w;
}

void addTopTasks(DragCanvas& pad, int count)
{
    for (int i = 1; i <= count; ++i)
        pad.mSavedPics->push_back(listTask(i, pad.mSavedPics->at(0)));
}

void scrollPagesAndRepaint(benchmark::State& state, kit::ListBox& list)
{
    list.SetListIndex(3);
    const int page = list.viewport()->height() / kit::ListBox::kRowHeight;
    int top = 0;
    for (auto _ : state) {
        top = (top + page) % (list.ListCount() - page);
        list.SetScrollPosition(top);
        list.viewport()->repaint();
    }
    state.counters["rows"] = list.ListCount();
    state.counters["rows_per_page"] = page;
}

} // namespace benchsupport
