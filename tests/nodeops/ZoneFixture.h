#pragma once
// A canvas with its focus zone, and the main window's side of entering and leaving the zone.
#include "kit/rules/Graphics.h"
#include "messages/MsgWin.h"
#include "model/CanvasFixture.h"
#include "nodeops/FernlockSpace.h"
#include "pictures/rules/Pictures.h"

#include <QRect>
#include <QStringList>

// Goes down into the node's sub-level (made with its centre twin when it has none), as the level
// navigation does.
inline void descendInto(DragCanvas& c, const DragPicPtr& owner)
{
    if (!owner->hasSubLevel()) qmtest::subLevel(owner);
    c.TaskList.push_back(Task { c.mPics, owner });
    c.mPics = owner->mPics;
    c.RedrawCluster();
    c.FullRedraw();
}

// Every text drawn while the guard lives.
struct DrawnTexts {
    QStringList texts;
    DrawnTexts()
    {
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& d) { texts << d.text; });
    }
    ~DrawnTexts() { kit::Graphics::setTextRecorder(nullptr); }
};

class ZoneTest : public CanvasTest {
protected:
    std::shared_ptr<FernlockSpace> zone;

    DragCanvas& makeZoneCanvas(int w = 1006, int h = 720)
    {
        make(w, h);
        zone = std::make_shared<FernlockSpace>();
        canvas->HS = zone;
        return *canvas;
    }

    // The user's click on a node.
    void select(const DragPicPtr& node) { canvas->BringToFront(node); }

    // Entering focus mode as the main window does: its flags, the selection dropped, the zone shown.
    void enter()
    {
        canvas->FocusOn = true;
        canvas->ZoneOut = true;
        canvas->BackFromFocus = true;
        if (canvas->Highlit) {
            if (kit::Picture* p = canvas->PictureToDraw(canvas->Highlit))
                p->mask().graphics().DrawPicture(pictures::named(QStringLiteral("bmask")), 0, 0);
            canvas->Highlit = nullptr;
        }
        canvas->ShowFernlock();
    }

    // Leaving it: the flag cleared and the level it was entered from shown again with its node.
    void leave()
    {
        canvas->FocusOn = false;
        canvas->Highlit = nullptr;
        const Task entry = canvas->TaskList.back();
        canvas->TaskList.pop_back();
        canvas->mPics = entry.mPics;
        canvas->Highlit = entry.Node;
        canvas->RedrawCluster();
        canvas->FullRedraw();
    }

    // The task put into the zone the way the user does it: selected, then the add command.
    DragPicPtr addToZone(const DragPicPtr& node)
    {
        select(node);
        canvas->CallAddToFocus();
        return zone->mSpics.back();
    }

    // The code of the message box on the screen (closing it), or -1 when none shows.
    static int takeMessage()
    {
        MsgWin* box = MsgWin::existing();
        if (!box || !box->isVisible()) return -1;
        const int code = box->CurrentCode;
        box->Close();
        qmtest::processEvents();
        return code;
    }

    // The pixels of one part of a picture.
    static QImage region(const kit::Picture& p, const QRect& r) { return p.image().copy(r); }
    // Where a node picture carries the focus mark.
    static QRect markArea() { return QRect(10, 30, 18, 18); }
};
