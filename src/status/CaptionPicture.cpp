// Re-rendering a node's picture after its caption, status word, percent or link state changed.
#include "model/DragCanvas.h"
#include "status/NodePictures.h"

void DragCanvas::TextPicRefresh()
{
    const DragPicPtr node = Highlit;
    if (!node) return;
    StatusRefresh();
    kit::Picture* p = PictureToDraw(node);
    if (IsLevelCentre(node)) {
        UpdateWindowTitle();
        // The centre's card goes by its percent here, not by its done flag.
        const bool full = node->PDone >= 100;
        node->centreCard = full ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
        if (p) {
            if (full) {
                nodepic::drawNamed(*p, QStringLiteral("deepblueOK"));
                nodepic::drawNamedIntoMask(*p, QStringLiteral("bmaskdb"));
            } else {
                nodepic::drawNamed(*p, QStringLiteral("deepblue"));
            }
            p->graphics().TextFont = QStringLiteral("Arial");
            p->graphics().TextSize = 12;
            p->graphics().Bold = true;
        }
    }
    if (p) {
        if (node->isLink) p->graphics().ForeColor = nodepic::kLinkPen;
        nodepic::drawCaption(p->graphics(), node->Text);
    }
    // A node of another level has nothing on the canvas to repaint.
    if (p) RefreshPic(node);
}
