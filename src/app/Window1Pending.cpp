// The month names of the Gantt header, filled when the main window starts.
#include "app/Window1.h"

// --- Task list views ------------------------------------------------------------------------

void Window1::InitStrMonth()
{
    const char* names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (int i = 1; i <= 12; ++i)
        strmonth[i] = QString::fromLatin1(names[i - 1]);
}
