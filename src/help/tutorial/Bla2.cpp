/*
 * Runs the status report's two-page tutorial with State 0 or 1: Next shows the instruction line
 * and the second text, Back hides it and shows the first. Stepping past either end goes through
 * leave, which closes the report window and then this one. Its close hands control back to the
 * guided tutorial, and the report window's closed signal also closes it.
 */
#include "help/tutorial/Bla2.h"

#include "app/App.h"
#include "app/Window1.h"
#include "help/rules/TutorialPages.h"
#include "help/tutorial/Bla.h"
#include "help/tutorial/TutorialForm.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "report/Report.h"

#include <QLabel>
#include <QPushButton>

Bla2::Bla2()
    : kit::Window(kit::Window::Floating, Window1::existing())
{
    setObjectName(QStringLiteral("Bla2"));
    SetTitle(QStringLiteral("Quillmere Tutorial - Status Report"));
    tutorial::creamForm(*this, kFormWidth, kFormHeight);

    // The window opens on page 0 with the instruction line hidden; only the buttons show and hide
    // it later.
    ST1 = tutorial::staticText(form(), "ST1", QRect(20, 72, 267, 89), true);
    ST1->setText(tutorial::reportPageText(0));
    ST2 = tutorial::staticText(form(), "ST2", QRect(20, 40, 30, 20), false);
    ST2->setText(tutorial::kReportHintBefore);
    ST2->hide();
    Cv1 = tutorial::pictureCanvas(form(), "Cv1", QRect(52, 30, 36, 36));
    // The instruction line's picture is set once here and only shown or hidden from then on.
    kit::setPicture(Cv1, QStringLiteral("graph"));
    Cv1->hide();
    ST3 = tutorial::staticText(form(), "ST3", QRect(100, 36, 180, 30), true);
    ST3->setText(tutorial::kReportHintAfter);
    ST3->hide();
    Pback = tutorial::pushButton(form(), "Pback", QStringLiteral("<< Back"), QRect(50, 270, 69, 22));
    connect(Pback, &QPushButton::clicked, this, &Bla2::Pback_Action);
    Pnext = tutorial::pushButton(form(), "Pnext", QStringLiteral("Next >>"), QRect(184, 270, 69, 22));
    connect(Pnext, &QPushButton::clicked, this, &Bla2::Pnext_Action);
}

Bla2::~Bla2() = default;

void Bla2::Event_Open()
{
    if (Report* report = Report::existing()) {
        // By the frame's corner, as the guided tutorial places itself.
        move(report->x() - 290, report->y() + 350);
        // However the report window closes, this window goes with it.
        connect(report, &kit::Window::closed, this, [this] { Close(); });
    }
    // On a large-font screen the text box grows from 89 to 111 and moves down 10 to 82; the
    // instruction text moves up 10 to 26 and grows from 30 to 45.
    if (App::instance().ldpi > 0) {
        ST1->resize(ST1->width(), tutorial::scaled(ST1->height(), 1.25f));
        ST3->move(ST3->x(), ST3->y() - 10);
        ST3->resize(ST3->width(), tutorial::scaled(ST3->height(), 1.5f));
        ST1->move(ST1->x(), ST1->y() + 10);
    }
}

void Bla2::Pnext_Action()
{
    // Next on page 1 makes State 2, shows page 1 once more and leaves; that 2 is what Event_Close
    // later tests.
    ++State;
    for (QWidget* w : std::initializer_list<QWidget*> { ST2, ST3, Cv1 }) w->show();
    ST1->setText(tutorial::reportPageText(1));
    if (State >= 2) leave();
}

void Bla2::Pback_Action()
{
    // Back on page 0 makes State -1, shows page 0 and leaves.
    --State;
    ST1->show();
    for (QWidget* w : std::initializer_list<QWidget*> { ST2, ST3, Cv1 }) w->hide();
    ST1->setText(tutorial::reportPageText(0));
    if (State < 0) leave();
}

void Bla2::leave()
{
    // The report window is closed first, then this window.
    if (Report* report = Report::existing()) report->Close();
    Close();
}

void Bla2::Event_Close()
{
    // A report window already closing is not closed again (it is no longer "existing").
    if (Report* report = Report::existing()) report->Close();
    // False when the guided tutorial's own close started this, which clears the flag first.
    if (!App::instance().Tutorial) return;
    Bla* guide = Bla::existing();
    if (!guide) return;
    // Left with Next from page 1: the guide goes one page on through its own Next button, so its
    // rules hold, including closing when it was on its last page.
    if (State > 1) guide->Pnext->click();
    guide->show();
    // The keyboard goes back to the main window, whose keys page the tutorial.
    if (kit::Window* main = kit::mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}
