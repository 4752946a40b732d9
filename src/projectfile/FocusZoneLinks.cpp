// The project files' two uses of the focus-zone model.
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
