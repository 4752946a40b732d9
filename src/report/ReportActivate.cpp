// The report window's activation: the first one while the guided tutorial runs hands the stage to
// the report's own tutorial.
#include "report/Report.h"

#include "app/App.h"
#include "help/tutorial/Tutorial.h"

void Report::Event_Activate()
{
    if (opened || !App::instance().Tutorial) return;
    // Set first: showing the report's tutorial moves the activation about.
    opened = true;
    tutorial::handOverToReport();
}
