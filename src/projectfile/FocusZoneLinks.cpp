// The project files' two uses of the focus-zone model (FernlockSpace on DragCanvas::HS).
#include "model/DragCanvas.h"
#include "nodeops/FernlockSpace.h"
#include "projectfile/ProjectFiles.h"

namespace projectfile {

void addToFocusZone(DragCanvas& canvas, const DragPicPtr& node)
{
    if (canvas.HS) canvas.HS->Add(node);
}

void emptyFocusZone(DragCanvas& canvas)
{
    if (canvas.HS) canvas.HS->Reset();
}

} // namespace projectfile
