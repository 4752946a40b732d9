// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"

void DragCanvas::DelPic2() {}

void DragCanvas::AddSubTask() {}

void DragCanvas::SaveProject(int mode)
{
    (void)mode;
    SaveErr = true;
}
