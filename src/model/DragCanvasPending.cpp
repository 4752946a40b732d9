// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"
#include "status/NodePictures.h"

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

// The report's indent strings come with the status report content.
void DragCanvas::SpInit() { }

// The CSV project import comes with the report exports and CSV exchange.
void DragCanvas::OpenXProjectFile(const QString& file)
{
    (void)file;
}

// Copies, link nodes, the clipboard-area moves and the goal-map rows come with the node operations.
void DragCanvas::AddLink() { }
void DragCanvas::Clone() { }
void DragCanvas::CloneDialog() { }
void DragCanvas::CBmoveLoose() { }
void DragCanvas::CBclear() { }
void DragCanvas::GenGmap() { }
