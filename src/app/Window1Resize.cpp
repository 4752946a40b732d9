// The main window's layout on every size change, and its day timer.
#include "app/Window1.h"
#include "kit/Anchors.h"
#include "kit/Canvas.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

// Anchored controls move first; then ResizeLayout fits the canvas and the list headers.
void Window1::Event_Resized()
{
    anchors_->apply();
    ResizeLayout();
}

void Window1::ResizeLayout()
{
    const int oldWidth = Pad1->Width();
    const int oldHeight = Pad1->Height();
    Pad1->resize(Width() - 20, Height() - 100);
    const int w = Pad1->Width();
    const int h = Pad1->Height();
    // 240 pixels are left out on the right before halving: a width of 865 gives cx 312.
    Pad1->cx = static_cast<int>((w - 240) * 0.5);
    Pad1->cy = static_cast<int>(h * 0.5);
    Pad1->Updatexy(w - oldWidth, h - oldHeight);
    Pad1->RedrawCluster();
    LBhd->SetWidth(w);
    LBhd2->SetWidth(w);
    if (viewmode == 2) LB2redraw();
    if (Pad1->isVisible() && !Pad1->paintskip) Pad1->FullRedraw();
}

void Window1::Timer1_Action()
{
    const int day = kit::now().date().day();
    // Each minute's tick does nothing until the day of the month differs from Wday.
    if (day == Wday) return;
    Wday = day;
    Pad1->UpdateTree();
}
