// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"
#include "status/NodePictures.h"

void DragCanvas::DelPic2() { }

void DragCanvas::AddSubTask() { }

void DragCanvas::SaveProject(int mode)
{
    (void)mode;
    SaveErr = true;
}

// The caption editor closes itself with the caption editing.
void DragCanvas::DismissEfield() { }

// Re-rendering the selected node's picture, which the status engine needs, until the caption
// editing brings its own: the status layers, the centre's card by its percent, the caption.
void DragCanvas::TextPicRefresh()
{
    const DragPicPtr node = Highlit;
    if (!node) return;
    StatusRefresh();
    kit::Picture* p = PictureToDraw(node);
    if (IsLevelCentre(node)) {
        UpdateWindowTitle();
        DrawCentreCard(node, node->PDone >= 100);
        if (p) {
            p->graphics().TextFont = QStringLiteral("Arial");
            p->graphics().TextSize = 12;
            p->graphics().Bold = true;
        }
    }
    if (!p) return;
    if (node->isLink) p->graphics().ForeColor = nodepic::kLinkPen;
    nodepic::drawCaption(p->graphics(), node->Text);
    RefreshPic(node);
}

// Going down into a sub-level comes with the level navigation.
void DragCanvas::NavDown() { }

// Link following, the level path's hit test and the climb come with the node operations.
void DragCanvas::FollowLink() { }

// The focus zone's edit transfer comes with the focus-zone model.
void DragCanvas::W2UpdateFernlock() { }

DragPicPtr DragCanvas::FernlockUpdateDP(const DragPicPtr& node)
{
    return node;
}

int DragCanvas::LDHit(int x, int y)
{
    (void)x;
    (void)y;
    return 0;
}

void DragCanvas::NavUp(int level)
{
    (void)level;
}

// The link properties dialog comes with the node editing dialogs.
void DragCanvas::OpenLinkProperties() { }
