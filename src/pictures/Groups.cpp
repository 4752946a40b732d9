#include "pictures/Groups.h"

#include "pictures/CalendarPictures.h"
#include "pictures/HelpPictures.h"
#include "pictures/ListPictures.h"
#include "pictures/LogoPictures.h"
#include "pictures/NodePictures.h"
#include "pictures/ReportPictures.h"
#include "pictures/ToolbarPictures.h"

namespace pictures {

void registerAll()
{
    // The groups of pictures register here as they are drawn.
    registerNodePictures();
    registerToolbarPictures();
    registerCalendarPictures();
    registerReportPictures();
    registerLogoPictures();
    registerHelpPictures();
    registerListPictures();
}

} // namespace pictures
