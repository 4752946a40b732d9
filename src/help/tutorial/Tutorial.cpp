/*
 * Drives the open guided tutorial by clicking its buttons, so every step goes through Pnext_Action
 * and Pback_Action and their end-of-range rules. Each function looks the window up with existing()
 * and does nothing when there is none, except show.
 */
#include "help/tutorial/Tutorial.h"

#include "app/App.h"
#include "help/tutorial/Bla.h"
#include "help/tutorial/Bla2.h"

#include <QPushButton>

namespace tutorial {

void show()
{
    // Makes the window when none is open.
    Bla& guide = Bla::instance();
    guide.show();
    guide.raise();
}

void next()
{
    if (Bla* guide = Bla::existing()) guide->Pnext->click();
}

void back()
{
    if (Bla* guide = Bla::existing(); guide && guide->State > 0) guide->Pback->click();
}

void close()
{
    if (Bla* guide = Bla::existing()) guide->Close();
}

void handOverToReport()
{
    Bla2::instance();
    if (Bla* guide = Bla::existing()) guide->hide();
}

bool reportKey(int key)
{
    if (!App::instance().Tutorial) return false;
    Bla2* report = Bla2::existing();
    if (!report) return false;
    if (key == Qt::Key_Right || key == Qt::Key_PageDown) {
        report->Pnext->click();
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_PageUp) {
        const Bla* guide = Bla::existing();
        // The guided tutorial's page decides this, not the report tutorial's own State.
        if (!guide || guide->State <= 0) return false;
        report->Pback->click();
        return true;
    }
    return false;
}

} // namespace tutorial
