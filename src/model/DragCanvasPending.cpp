// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"

void DragCanvas::DelPic2() { }

void DragCanvas::AddSubTask() { }

void DragCanvas::SaveProject(int mode)
{
    (void)mode;
    SaveErr = true;
}

// The caption editor closes itself with the caption editing.
void DragCanvas::DismissEfield() { }

// Re-rendering a caption comes with the caption editing.
void DragCanvas::TextPicRefresh() { }

// The roll-up of statuses to the top level comes with the status engine.
void DragCanvas::UpdateUpLinks() { }

// Going down into a sub-level comes with the level navigation.
void DragCanvas::NavDown() { }

// Carrying the clipboard-area nodes across a level change comes with the level navigation.
void DragCanvas::CBpicsExtract() { }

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
