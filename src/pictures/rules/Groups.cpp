/*
 * Defines every named picture at once: registerAll calls each group's registration function in
 * turn, so one call at start-up makes the drawers of all eight listed groups available by name.
 */
#include "pictures/rules/Groups.h"

#include "pictures/rules/CalendarPictures.h"
#include "pictures/rules/HelpPictures.h"
#include "pictures/rules/ListPictures.h"
#include "pictures/rules/LogoPictures.h"
#include "pictures/rules/NodePictures.h"
#include "pictures/rules/ReportPictures.h"
#include "pictures/rules/ToolbarPictures.h"
#include "pictures/rules/TutorialPictures.h"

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
    registerTutorialPictures();
}

} // namespace pictures
