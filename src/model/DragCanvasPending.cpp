// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"
#include "pictures/Pictures.h"

// The roll-up of statuses to the top level comes with the status engine.
void DragCanvas::UpdateUpLinks() { }

// The leaf date rule and turning a node back into a leaf come with the status engine.
bool DragCanvas::UpdateNodeStatus(const DragPicPtr& node)
{
    (void)node;
    return false;
}

void DragCanvas::RemoveLink() { }

// Collecting the clipboard area, releasing the old tree and moving a loose node come with the
// node operations.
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

// The focus zone and the teardown of sub-trees come with the node operations.
void DragCanvas::ShowFernlock() { }

void DragCanvas::RemovefromFernlock() { }

void DragCanvas::CBpicsremoveFL() { }

void DragCanvas::DelTree(const LevelPtr& level, const DragPicPtr& owner)
{
    (void)level;
    (void)owner;
}

void DragCanvas::ResetCircular() { }

void DragCanvas::ResetFocusZone() { }

// The link properties dialog comes with the node editing dialogs.
void DragCanvas::OpenLinkProperties() { }

// The whole-tree recomputation comes with the status engine; until then only the status face
// is set, as the recomputation ends.
void DragCanvas::UpdateTree()
{
    WarningFlag = false;
    if (StatusFlagButton)
        StatusFlagButton->setBackdrop(pictures::named(QStringLiteral("HappyFace")).composite());
}

// The report's indent strings come with the status report content.
void DragCanvas::SpInit() { }

// The CSV project import comes with the report exports and CSV exchange.
void DragCanvas::OpenXProjectFile(const QString& file)
{
    (void)file;
}
