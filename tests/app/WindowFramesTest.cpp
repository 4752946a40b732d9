// Every window's frame as its form gives it: the kind of window the window manager is told of, and
// the boxes beside its title, which it must not add to.
#include "AppFixture.h"

#include "calendar/CalDetails.h"
#include "calendar/CalWin.h"
#include "dialogs/AdjustDates.h"
#include "dialogs/CloneWin.h"
#include "dialogs/Elink.h"
#include "dialogs/ExportWin.h"
#include "dialogs/NotesWin.h"
#include "dialogs/Window2.h"
#include "email/EmailSendingWin.h"
#include "email/EmailViewWin.h"
#include "email/EmailWin.h"
#include "help/AboutAboutWin.h"
#include "help/AboutWin.h"
#include "help/HelpWin.h"
#include "help/HotKeyWinMac.h"
#include "help/SplashWin.h"
#include "help/tutorial/Bla.h"
#include "help/tutorial/Bla2.h"
#include "messages/MsgWin.h"
#include "remote/FTPWin.h"
#include "remote/FTPWin2.h"
#include "report/Report.h"
#include "views/BrainStormWin.h"
#include "views/GmapWin.h"
#include "views/ProjNav.h"

#include <memory>

TEST_F(AppTest, EveryWindowsFrame)
{
    Window1& main = mainWindow();
    DragCanvas* pad = main.Pad1;
    // Bit flags for the title-bar boxes, so a case can combine them: All is 7.
    enum Boxes { None = 0, Close = 1, Minimise = 2, Zoom = 4, All = Close | Minimise | Zoom };
    struct Case {
        const char* name;
        std::function<kit::Window*()> make; // a new window, or null for the main window
        Qt::WindowType type; // document, dialog or floating
        int boxes;
    };
    // Each make builds a fresh window per case. Null stands for the main window, whose flags are
    // read instead.
    const Case cases[] = {
        { "main window", [] { return nullptr; }, Qt::Window, All },
        { "goal map", [pad] { return new GmapWin(pad); }, Qt::Window, All },
        { "project navigator", [] { return new ProjNav; }, Qt::Window, Close | Minimise },
        { "status report", [pad] { return new Report(*pad); }, Qt::Window, Close },
        { "help page", [] { return new HelpWin; }, Qt::Window, Close },
        { "shortcut list", [] { return new HotKeyWinMac; }, Qt::Window, Close },
        { "brainstorm", [] { return new BrainStormWin; }, Qt::Tool, All },
        { "tutorial", [] { return new Bla; }, Qt::Tool, Close },
        { "report tutorial", [] { return new Bla2; }, Qt::Tool, Close },
        { "help centre", [] { return new AboutWin; }, Qt::Tool, Close },
        { "about box", [] { return new AboutAboutWin; }, Qt::Tool, Close },
        { "message", [] { return new MsgWin; }, Qt::Dialog, None },
        { "properties", [pad] { return new Window2(pad); }, Qt::Dialog, Close },
        { "notes", [] { return new NotesWin; }, Qt::Dialog, Close },
        { "link properties", [pad] { return new Elink(pad); }, Qt::Dialog, Close },
        { "export", [pad] { return new ExportWin(pad); }, Qt::Dialog, Close },
        { "recurrent cloning", [pad] { return new CloneWin(pad); }, Qt::Dialog, Close },
        { "date shifting", [] { return new AdjustDates; }, Qt::Dialog, Close },
        { "date picker", [] { return new CalWin; }, Qt::Dialog, Close },
        { "day details", [] { return new CalDetails; }, Qt::Dialog, Close },
        { "e-mail settings", [] { return new EmailWin; }, Qt::Dialog, Close },
        { "e-mail compose", [] { return new EmailViewWin; }, Qt::Dialog, Close },
        { "e-mail sending", [] { return new EmailSendingWin; }, Qt::Dialog, Close },
        { "report upload", [] { return new FTPWin; }, Qt::Dialog, Close },
        { "remote project", [] { return new FTPWin2; }, Qt::Dialog, Close },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unique_ptr deletes each made window at the end of its round. The main window is
        // never owned here, which is why its case returns null.
        const std::unique_ptr<kit::Window> made(c.make());
        const Qt::WindowFlags flags = made ? made->windowFlags() : main.windowFlags();
        // WindowType_Mask strips the hint bits, so Qt::Tool and Qt::Dialog compare exactly and
        // neither passes for the other.
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the window manager adds no boxes of its own";
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        // Each box's hint is set exactly when the case lists it. For example, the project
        // navigator's Close | Minimise requires the maximize hint to be absent, and the message
        // window must have none of the three.
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), bool(c.boxes & Close));
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), bool(c.boxes & Minimise));
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), bool(c.boxes & Zoom));
    }
    // The splash has no title bar at all.
    const std::unique_ptr<kit::Window> splash(new SplashWin);
    // The splash is kept out of the table because it has no title bar whose boxes could be
    // checked.
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
}
