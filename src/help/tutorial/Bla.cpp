/*
 * Runs the guided tutorial's window: the constructor builds every control once and puts the opened
 * look on them, and each step then changes State, lets showPage lay that page over look_, and has
 * render copy the whole look onto the controls. Next past the last page and Back before the first
 * close the window instead of paging. The paging keys only click the buttons, so they follow the
 * same rules. Closing clears the application's Tutorial flag and closes the about window and the
 * report tutorial.
 */
#include "help/tutorial/Bla.h"

#include "app/App.h"
#include "app/Window1.h"
#include "dialogs/DialogParts.h"
#include "help/AboutWin.h"
#include "help/tutorial/Bla2.h"
#include "help/tutorial/TutorialForm.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Graphics.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor kTitleColour(64, 0, 128);

} // namespace

Bla::Bla()
    : kit::Window(kit::Window::Floating, Window1::existing())
{
    setObjectName(QStringLiteral("Bla"));
    SetTitle(QStringLiteral("Quillmere Tutorial"));
    tutorial::creamForm(*this, kFormWidth, kFormHeight);
    // Read once: the opened look, the large-font layout in Event_Open and every later showPage all
    // use this same value.
    largeFont_ = App::instance().ldpi > 0;

    Pnext = tutorial::pushButton(form(), "Pnext", QStringLiteral("Next >>"), QRect(184, 270, 69, 22));
    connect(Pnext, &QPushButton::clicked, this, &Bla::Pnext_Action);
    Pback = tutorial::pushButton(form(), "Pback", QStringLiteral("Close"), QRect(50, 270, 69, 22));
    connect(Pback, &QPushButton::clicked, this, &Bla::Pback_Action);
    ST1 = tutorial::staticText(form(), "ST1", QRect(34, 68, 232, 163), true);
    Canvas1 = tutorial::pictureCanvas(form(), "Canvas1", QRect(160, 127, 100, 100));
    Canvas2 = tutorial::pictureCanvas(form(), "Canvas2", QRect(120, 175, 36, 36));
    ST2 = tutorial::staticText(form(), "ST2", QRect(35, 25, 41, 20), false);
    ST2->setText(tutorial::kHintBefore);
    ST3 = tutorial::staticText(form(), "ST3", QRect(128, 25, 167, 20), false);
    ST3->setText(tutorial::kHintAfter);
    PBar1 = new QProgressBar(form());
    PBar1->setObjectName(QStringLiteral("PBar1"));
    PBar1->setGeometry(50, 250, 200, 12);
    PBar1->setRange(0, 100);
    PBar1->setValue(0);
    PBar1->setTextVisible(false);
    TT = tutorial::staticText(form(), "TT", QRect(45, 7, 232, 60), false);
    QPalette titleColour = TT->palette();
    titleColour.setColor(QPalette::WindowText, kTitleColour);
    TT->setPalette(titleColour);
    cv1 = tutorial::pictureCanvas(form(), "cv1", QRect(80, 16, 36, 36));

    // look_ and the controls agree from the start, and every later page is laid over this look
    // rather than over an empty one.
    look_ = tutorial::TutorialLook::opened(largeFont_);
    render();
}

Bla::~Bla() = default;

void Bla::Event_Open()
{
    // Placed by the frame's corner: this window's frame is not known before it is shown, and it
    // is the main window's frame.
    if (Window1* main = Window1::existing()) move(main->x() + main->Width() - 330, main->y() + 250);
    App::instance().Tutorial = true;

    // The Next button grows by 1 pixel, or by 6 on a large-font screen, e.g. 69 to 70 or 75.
    int nextWidth = Pnext->width() + 1;
    if (largeFont_) {
        // The form's height becomes 300 times 1.25, which is 375; the bar and both buttons move
        // down by the same factor, while their x stays.
        dialogs::resizeForm(*this, kFormWidth, tutorial::scaled(kFormHeight, 1.25f));
        // The body's height came with the look of a window opened on a large-font screen.
        for (QWidget* w : std::initializer_list<QWidget*> { PBar1, Pback, Pnext })
            w->move(w->x(), tutorial::scaled(w->y(), 1.25f));
        nextWidth += 5;
    }
    Pnext->resize(nextWidth, Pnext->height());
}

void Bla::Pnext_Action()
{
    // On page 52 Next closes the window, so State never passes kLastPage through this button.
    if (State >= tutorial::kLastPage) {
        Close();
        return;
    }
    ++State;
    UpdateT();
}

void Bla::Pback_Action()
{
    // On page 0 Back closes the window, so State never goes below 0 through this button.
    if (State <= 0) {
        Close();
        return;
    }
    --State;
    UpdateT();
}

void Bla::UpdateT()
{
    // State is public, so a negative value is taken back to page 0 before the page is shown.
    State = std::max(State, 0);
    // Only what the page names changes; the rest of look_ stays as the page before left it.
    tutorial::showPage(look_, State, largeFont_);
    render();
}

void Bla::render()
{
    // Every control is set from look_ on each call, so calling this again without a change in
    // look_ shows the same thing.
    const tutorial::TutorialLook& l = look_;
    TT->setText(l.title);
    QFont title = kit::formFont(QStringLiteral("Arial"), l.titleSize, true);
    title.setItalic(true);
    TT->setFont(title);
    TT->move(l.titleLeft, l.titleTop);
    TT->setVisible(l.titleShown);

    QFont body = ST1->font();
    body.setBold(l.bold);
    ST1->setFont(body);
    ST1->setGeometry(l.body);
    ST1->setText(l.text);
    ST1->show();

    ST2->setVisible(l.hintTextShown);
    ST3->setVisible(l.hintTextShown);
    // An empty picture name keeps whatever picture cv1 showed last; only its visibility follows
    // the look.
    if (!l.hintPicture.isEmpty()) kit::setPicture(cv1, l.hintPicture);
    cv1->setVisible(l.hintPictureShown);

    // Both canvases are treated alike: a picture only where named, but geometry and visibility on
    // every page.
    for (const auto& [canvas, picture] :
        { std::pair { Canvas1, &l.canvas1 }, std::pair { Canvas2, &l.canvas2 } }) {
        if (!picture->picture.isEmpty()) kit::setPicture(canvas, picture->picture);
        canvas->setGeometry(picture->geometry);
        canvas->setVisible(picture->shown);
    }

    Pback->setText(l.back);
    Pnext->setText(l.next);
    PBar1->setValue(l.bar);
}

// Right and Page Down click Next even on the last page, which closes the window; Left and Page Up
// need State above 0, so unlike the Back button they never close it.
bool Bla::Event_KeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Right || key == Qt::Key_PageDown)
        Pnext->click();
    else if ((key == Qt::Key_Left || key == Qt::Key_PageUp) && State > 0)
        Pback->click();
    // Never consumed: the paging keys are no one else's here.
    return false;
}

void Bla::Event_Close()
{
    if (AboutWin* centre = AboutWin::existing()) centre->Close();
    // The flag is cleared before the report tutorial closes, so that Bla2::Event_Close sees it
    // false, returns early and does not page or show this window again.
    App::instance().Tutorial = false;
    // Its own close takes the report window with it.
    if (Bla2* report = Bla2::existing()) report->Close();
}
