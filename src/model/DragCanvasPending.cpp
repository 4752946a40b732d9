// Operations of the canvas whose own parts of the program are not built yet. Each keeps the
// canvas unchanged (and a save reports that nothing was written) until it is.
#include "model/DragCanvas.h"
#include "status/StatusPicture.h"

// The project navigator's refresh after a save comes with the project navigator.
void DragCanvas::ProjNavRefresh(const QString& file)
{
    (void)file;
}

// Opening a project from the project navigator comes with the project navigator.
void DragCanvas::ProjNavOpenProject(const QString& file)
{
    (void)file;
}
