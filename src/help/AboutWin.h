#pragma once
// The help centre: the product logo at the left and seven text links to the help page, the guided
// tutorial, the about box, the examples, technical support, the shortcut list and the maker's
// online tutorials. Every link closes the help centre before it opens its target.
#include "kit/Window.h"

#include <array>

namespace kit {
class Canvas;
}
namespace help {
class LinkLabel;
}

class AboutWin : public kit::Window, public kit::ImplicitInstance<AboutWin> {
    Q_OBJECT
public:
    AboutWin();
    ~AboutWin() override;

    static constexpr int kFormWidth = 592;
    static constexpr int kFormHeight = 236;
    // The maker's page of online tutorials.
    static const QString kOnlineTutorials;

    // Controls, in the order they are created.
    help::LinkLabel* StaticText1 = nullptr; // "HELP"
    help::LinkLabel* StaticText2 = nullptr; // "QuickStart"
    help::LinkLabel* StaticText3 = nullptr; // "About"
    help::LinkLabel* StaticText4 = nullptr; // "Examples"
    help::LinkLabel* StaticText5 = nullptr; // "Support"
    help::LinkLabel* StaticText6 = nullptr; // "Hotkeys"
    kit::Canvas* Canvas1 = nullptr;
    help::LinkLabel* StaticText7 = nullptr; // "Online Tutorials"

    // The links' actions, run on the release of a press on the link.
    void StaticText1_MouseUp(int x, int y);
    void StaticText2_MouseUp(int x, int y);
    void StaticText3_MouseUp(int x, int y);
    void StaticText4_MouseUp(int x, int y);
    void StaticText5_MouseUp(int x, int y);
    void StaticText6_MouseUp(int x, int y);
    void StaticText7_MouseUp(int x, int y);

protected:
    void Event_Close() override;

private:
    help::LinkLabel* addLink(const char* name, int left, int top, int width, int height, const QString& text,
        int size, void (AboutWin::*action)(int, int));
};
