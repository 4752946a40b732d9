// The report window's activation: the calendar's dates are read again when next marked, and the
// first activation while the guided tutorial runs hands the stage to the report's own tutorial.
#include "report/Report.h"

#include "app/App.h"
#include "help/tutorial/Tutorial.h"

void Report::Event_Activate()
{
    // Dates edited in another window since the calendar grouped them are read again at its next step.
    calendarDays_ = {};
    if (opened || !App::instance().Tutorial) return;
    // Set first: showing the report's tutorial moves the activation about.
    opened = true;
    tutorial::handOverToReport();
}
