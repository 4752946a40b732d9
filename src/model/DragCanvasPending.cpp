// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"
#include "status/NodePictures.h"

void DragCanvas::DelPic2() { }

void DragCanvas::AddSubTask() { }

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

// The clipboard carry comes with the map editing.
void DragCanvas::CBpicsExtract() { }

void DragCanvas::CBpicsAdd() { }

// The project navigator's refresh after a save comes with the project navigator.
void DragCanvas::ProjNavRefresh(const QString& file)
{
    (void)file;
}

// Going down into a sub-level comes with the level navigation.
void DragCanvas::NavDown() { }

// The recurring-copy dialog comes with the node editing dialogs.
void DragCanvas::OpenCloneWin() { }

// The link properties dialog comes with the node editing dialogs.
void DragCanvas::OpenLinkProperties() { }

// Replacing the project with an empty one comes with the map editing.
void DragCanvas::Reset() { }

// Going up a level and back to the top level come with the level navigation.
void DragCanvas::NavUp() { }
void DragCanvas::NavHome() { }

// The report's indent strings come with the status report content.
void DragCanvas::SpInit() { }

// The CSV project import comes with the report exports and CSV exchange.
void DragCanvas::OpenXProjectFile(const QString& file)
{
    (void)file;
}
