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

// Collecting the clipboard area and moving a loose node come with the node operations.
void DragCanvas::CBpicsExtract2() { }

void DragCanvas::Updatedpxy(const DragPicPtr& node, int dx, int dy)
{
    (void)node;
    (void)dx;
    (void)dy;
}

// The project navigator's refresh after a save comes with the project navigator.
void DragCanvas::ProjNavRefresh(const QString& file)
{
    (void)file;
}

void DragCanvas::ProjNavOpenProject(const QString& file)
{
    (void)file;
}

// Going down into a sub-level comes with the level navigation.
void DragCanvas::NavDown() { }

// Link following, the level path's hit test and the climb come with the node operations.
void DragCanvas::FollowLink() { }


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

// Deleting the selected node and adding a task come with the map editing.
void DragCanvas::DelPic() { }
void DragCanvas::AddTask() { }

// Copies, link nodes, the clipboard-area moves and the goal-map rows come with the node operations.
void DragCanvas::AddLink() { }
void DragCanvas::Clone() { }
void DragCanvas::CloneDialog() { }
void DragCanvas::CBmoveLoose() { }
void DragCanvas::CBclear() { }
void DragCanvas::GenGmap() { }
