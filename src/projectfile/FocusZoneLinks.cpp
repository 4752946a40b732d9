// The project files' two uses of the focus-zone model. Until the canvas has its focus-zone model
// (FernlockSpace on DragCanvas::HS), a node read with its focus-zone flag keeps the flag on the
// node alone and there is no zone to empty.
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"

namespace projectfile {

void addToFocusZone(DragCanvas& canvas, const DragPicPtr& node)
{
    (void)canvas;
    (void)node;
}

void emptyFocusZone(DragCanvas& canvas)
{
    (void)canvas;
}

} // namespace projectfile
