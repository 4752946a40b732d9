#pragma once
// The about box: the product line and rights notice, a contact notice with an e-mail and a web
// link label, and the product logo at the right. SetSupport switches the notice and the links to
// technical support; nothing switches back while the box stays open.
#include "kit/Window.h"

class QFrame;
class QLabel;

namespace kit {
class Canvas;
}
namespace help {
class LinkLabel;
class SpacedText;
}

class AboutAboutWin : public kit::Window, public kit::ImplicitInstance<AboutAboutWin> {
    Q_OBJECT
public:
    AboutAboutWin();
    ~AboutAboutWin() override;

    static constexpr int kFormWidth = 459;
    static constexpr int kFormHeight = 248;
    static constexpr int kOpenHeight = 300;
    static constexpr int kEmailTop = 200;
    static constexpr int kWebTop = 260;

    // The maker's addresses; the links open what their labels show.
    static const QString kContactEmail;
    static const QString kSupportEmail;
    static const QString kWebSite;
    static const QString kSupportPage;
    // The contact notice of the form and the technical-support notice.
    static const QString kFormNotice;
    static const QString kSupportNotice;
    static const QString kProductNotice;

    // Controls, in the order they are created.
    kit::Canvas* Canvas1 = nullptr;
    QFrame* Rectangle1 = nullptr;
    help::SpacedText* StaticText2 = nullptr;
    help::LinkLabel* StaticText3 = nullptr;
    help::LinkLabel* StaticText4 = nullptr;
    QLabel* StaticText1 = nullptr;

    void SetSupport();

    void StaticText1_Open();
    void StaticText2_Open();
    void StaticText3_Open();
    void StaticText4_Open();
    void StaticText3_MouseEnter();
    void StaticText4_MouseEnter();
    void StaticText3_MouseExit();
    void StaticText4_MouseExit();
    bool StaticText3_MouseDown(int x, int y);
    bool StaticText4_MouseDown(int x, int y);

protected:
    void Event_Open() override;
    void Event_Close() override;
};
