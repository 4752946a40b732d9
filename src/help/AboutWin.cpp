/*
 * Builds the help centre, a floating window over the main window with seven link labels and a logo
 * canvas. addLink gives each label the same bold, underlined blue look, grows it on hover, and
 * binds its release to one of the StaticTextN_MouseUp members through a member pointer. Each
 * action closes this window and then opens its target. Event_Close hands the focus back to the
 * main window if it still exists.
 */
#include "help/AboutWin.h"

#include "app/Window1.h"
#include "commands/PendingWindows.h"
#include "help/AboutAboutWin.h"
#include "help/HelpWin.h"
#include "help/HelpWindows.h"
#include "help/LinkLabel.h"
#include "kit/Canvas.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QUrl>

// Opened by StaticText7_MouseUp.
const QString AboutWin::kOnlineTutorials = QStringLiteral("https://qm.example/tutorials.html");

namespace {

// Hover grows a link by two points; leaving puts its own size back.
void setLinkSize(help::LinkLabel* link, int size)
{
    // The current font is taken and edited, so the bold and underline set by addLink stay and only
    // the pixel size changes.
    QFont font = link->font();
    font.setPixelSize(size);
    link->setFont(font);
}

void showAboutBox()
{
    // Both the About and the Support links bring the about box to the front and give it the focus
    // through this helper.
    AboutAboutWin& box = AboutAboutWin::instance();
    box.raise();
    box.activateWindow();
}

} // namespace

// Window1::existing() can be null, as the checks in StaticText4_MouseUp and Event_Close show; the
// window is then built without that parent.
AboutWin::AboutWin()
    : kit::Window(kit::Window::Floating, Window1::existing())
{
    setObjectName(QStringLiteral("AboutWin"));
    help::whiteFormCentred(*this, kFormWidth, kFormHeight);

    // Example: "HELP" is built at 310,135 with size 16, so hovering sets it to 18 and leaving sets
    // it back to 16.
    StaticText1 = addLink(
        "StaticText1", 310, 135, 55, 20, QStringLiteral("HELP"), 16, &AboutWin::StaticText1_MouseUp);
    StaticText2 = addLink(
        "StaticText2", 310, 40, 74, 23, QStringLiteral("QuickStart"), 12, &AboutWin::StaticText2_MouseUp);
    StaticText3 = addLink(
        "StaticText3", 310, 185, 55, 14, QStringLiteral("About"), 12, &AboutWin::StaticText3_MouseUp);
    StaticText4 = addLink(
        "StaticText4", 461, 135, 72, 23, QStringLiteral("Examples"), 12, &AboutWin::StaticText4_MouseUp);
    StaticText5 = addLink(
        "StaticText5", 461, 87, 72, 19, QStringLiteral("Support"), 12, &AboutWin::StaticText5_MouseUp);
    StaticText6 = addLink(
        "StaticText6", 461, 42, 72, 19, QStringLiteral("Hotkeys"), 12, &AboutWin::StaticText6_MouseUp);
    // The logo canvas fills the left 270 of the form's 592 pixels and takes no focus, so keyboard
    // focus stays off it.
    Canvas1 = new kit::Canvas(form());
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, 270, 236);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setBackdrop(pictures::named(QStringLiteral("fernlocknew2007")).composite());
    StaticText7 = addLink("StaticText7", 310, 87, 110, 19, QStringLiteral("Online Tutorials"), 12,
        &AboutWin::StaticText7_MouseUp);
    // Not resizable.
    setFixedSize(size());
}

AboutWin::~AboutWin() = default;

// Every link gets the same look: a bold, underlined form font at the given size, with the window
// text in link blue. Every press is answered with true, and only the release runs the action.
help::LinkLabel* AboutWin::addLink(const char* name, int left, int top, int width, int height,
    const QString& text, int size, void (AboutWin::*action)(int, int))
{
    auto* link = new help::LinkLabel(QString::fromLatin1(name), text, form());
    link->setGeometry(left, top, width, height);
    QFont font = kit::formFont(QStringLiteral("System"), size);
    font.setBold(true);
    font.setUnderline(true);
    link->setFont(font);
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, palette::kLinkBlue);
    link->setPalette(pal);
    // The lambdas capture the size given here, so leaving a link always restores that size,
    // whatever the font is at the time.
    link->onMouseEnter = [link, size] {
        help::showFingerCursor(link);
        setLinkSize(link, size + 2);
    };
    link->onMouseExit = [link, size] {
        help::showArrowCursor(link);
        setLinkSize(link, size);
    };
    link->onMouseDown = [](int, int) { return true; };
    // Calls the member named by action on this window and passes the release point, which all
    // seven actions ignore.
    link->onMouseUp = [this, action](int x, int y) { (this->*action)(x, y); };
    return link;
}

// Each action closes the help centre first; the window is only deleted later, but nothing of it
// is used after the close.

void AboutWin::StaticText1_MouseUp(int, int)
{
    Close();
    HelpWin::showTitled(QStringLiteral("HELP - Quillmere Fernlock"));
}

void AboutWin::StaticText2_MouseUp(int, int)
{
    Close();
    commands::pendingWindows().showTutorial();
}

void AboutWin::StaticText3_MouseUp(int, int)
{
    Close();
    showAboutBox();
}

void AboutWin::StaticText4_MouseUp(int, int)
{
    Close();
    // The examples open only while a main window exists; otherwise the link only closes the help
    // centre.
    if (Window1* main = Window1::existing()) main->OpenExample();
}

void AboutWin::StaticText5_MouseUp(int, int)
{
    Close();
    showAboutBox();
    // SetSupport runs after the box is raised, so the same box the About link shows switches to
    // the support notice.
    AboutAboutWin::instance().SetSupport();
}

void AboutWin::StaticText6_MouseUp(int, int)
{
    Close();
    showHotKeyHelp();
}

void AboutWin::StaticText7_MouseUp(int, int)
{
    Close();
    kit::openUrlOrSay(QUrl(kOnlineTutorials));
}

void AboutWin::Event_Close()
{
    // With no main window left, the close does nothing more.
    if (Window1* main = Window1::existing()) {
        main->activateWindow();
        main->setFocus();
    }
}
