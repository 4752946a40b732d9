// Methods of the main window that belong to other parts of the program. Each does nothing until
// its part replaces it; the month names are here already, since the start-up fills them.
#include "app/Window1.h"

// --- Task list views ------------------------------------------------------------------------

void Window1::InitStrMonth()
{
    const char* names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (int i = 1; i <= 12; ++i)
        strmonth[i] = QString::fromLatin1(names[i - 1]);
}

void Window1::LBinit2() { }
void Window1::LB2redraw() { }
void Window1::LBreset2() { }
void Window1::NavClose2() { }
void Window1::GCreset() { }

// --- List date hand-back from the date picker -------------------------------------------------

bool Window1::LBDateUpdate2()
{
    return false;
}
