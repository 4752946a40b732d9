// The Gantt view's header: the column titles, the month timeline with its weekend and today boxes,
// the arrows that step the month shown, and the menu that switches the date column between start
// and due dates. The month window it shows is the one the bars are drawn in.
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/rules/Date.h"
#include "kit/rules/Graphics.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "tasklists/GanttTimeline.h"
#include "tasklists/ListPainters.h"

#include <QAction>
#include <QMenu>

using namespace tasklists;

void Window1::LBhd2_Open()
{
    HeadingText2 = QStringList { QStringLiteral("Goals/Tasks"), QStringLiteral("Gantt"),
        QStringLiteral("Start Date") };
    Headingx2 = { 90, 240, 85 };
    GCinit();
    Heading2Mode = 0;
}

void Window1::GCinit()
{
    GCdata = std::make_shared<::GCdata>();
    setMonthWindow(*GCdata, kit::Date().TotalSeconds());
}

void Window1::GCreset()
{
    if (!GCdata) GCdata = std::make_shared<::GCdata>();
    setMonthWindow(*GCdata, kit::Date().TotalSeconds());
    // The header keeps its picture while hidden: it shows the new month when the view is entered.
    // A project handed over while the window is being made finds no header yet.
    if (LBhd2) LBhd2->Refresh();
    if (LB2) LB2redraw();
}

void Window1::LBhd2_Paint(kit::Graphics& g)
{
    if (!GCdata) return;
    GanttHeaderLook look;
    look.titles = HeadingText2;
    look.headingx = Headingx2;
    look.timeline = ganttTimeline(g.Width(), Headingx2, *GCdata);
    look.monthTitle = monthTitle(*GCdata, strmonth);
    const kit::Date first(GCdata->d1->Year(), GCdata->d1->Month(), 1);
    look.firstWeekday = first.DayOfWeek();
    const kit::Date today;
    if (today.Month() == first.Month() && today.Year() == first.Year()) look.today = today.Day();
    paintGanttHeader(g, look);
}

bool Window1::LBhd2_MouseDown(int x, int)
{
    if (!GCdata) return false;
    const int width = LBhd2->Width();
    const HeaderZone zone = headerZone(ganttTimeline(width, Headingx2, *GCdata), width, x);
    switch (zone) {
    case HeaderZone::Forward:
    case HeaderZone::Back:
        stepMonth(*GCdata, zone == HeaderZone::Forward ? 1 : -1);
        LBhd2->Refresh();
        LB2redraw();
        break;
    case HeaderZone::Menu:
        if (QAction* chosen = kit::popupMenu(ContextualMenu9, LBhd2->mapToGlobal(QPoint(x, LBhd2->Height()))))
            ContextualMenu9_Action(chosen->text());
        break;
    case HeaderZone::None:
        break;
    }
    return false;
}

void Window1::ContextualMenu9_Open()
{
    ContextualMenu9->clear();
    for (const QString& item : QStringLiteral("Start Date,Due Date").split(QLatin1Char(',')))
        ContextualMenu9->addAction(item);
}

void Window1::ContextualMenu9_Action(const QString& item)
{
    const int was = Heading2Mode;
    if (item == QLatin1String("Start Date")) {
        HeadingText2[2] = item;
        Heading2Mode = 0;
    } else if (item == QLatin1String("Due Date")) {
        HeadingText2[2] = item;
        Heading2Mode = 1;
    }
    LBhd2->Refresh();
    if (Heading2Mode != was) LB2RefreshDateColumn();
}
