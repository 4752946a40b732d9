// The three views of the main window: the map (the project canvas), the tree list and the Gantt
// list, the buttons that switch between them, and the walk that takes the canvas to the node of
// the list row that was selected.
#include "app/Window1.h"
#include "kit/Canvas.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "model/DrawingSuspended.h"
#include "pictures/rules/Pictures.h"

#include <QApplication>
#include <QFrame>

#include <exception>

void Window1::setModePictures(const char* map, const char* tree, const char* gantt)
{
    Mode1->setBackdrop(pictures::named(QString::fromLatin1(map)).composite());
    Mode2->setBackdrop(pictures::named(QString::fromLatin1(tree)).composite());
    Mode3->setBackdrop(pictures::named(QString::fromLatin1(gantt)).composite());
}

bool Window1::Mode1_MouseDown(int, int)
{
    return true;
}
bool Window1::Mode2_MouseDown(int, int)
{
    return true;
}
bool Window1::Mode3_MouseDown(int, int)
{
    return true;
}
void Window1::Mode1_MouseEnter()
{
    modeButtonEnter(Mode1, QStringLiteral("Map View"));
}
void Window1::Mode2_MouseEnter()
{
    modeButtonEnter(Mode2, QStringLiteral("Tree View"));
}
void Window1::Mode3_MouseEnter()
{
    modeButtonEnter(Mode3, QStringLiteral("Gantt Chart View"));
}
void Window1::Mode1_MouseUp(int, int)
{
    modeButtonUp(0);
}
void Window1::Mode2_MouseUp(int, int)
{
    modeButtonUp(1);
}
void Window1::Mode3_MouseUp(int, int)
{
    modeButtonUp(2);
}

void Window1::modeButtonEnter(kit::Canvas* button, const QString& tag)
{
    if (QApplication::activeWindow() == this) button->setToolTip(tag);
}

void Window1::modeButtonUp(int mode)
{
    if (viewmode == mode) return;
    switch (mode) {
    case 0:
        setModePictures("mapxss", "treexs", "gttc");
        break;
    case 1:
        setModePictures("mapxs", "treexss", "gttc");
        break;
    default:
        setModePictures("mapxs", "treexs", "gttcs");
        break;
    }
    ModeSwitch(mode);
}

void Window1::ModeCheck()
{
    if (viewmode != 1 && viewmode != 2) return;
    setModePictures("mapxss", "treexs", "gttc");
    ModeSwitch(0);
}

void Window1::DisableTbar(bool hide)
{
    const std::vector<QWidget*> editing { Button7, Button8, Separator2, Button11, Button12, Button13,
        Button14, Button15, Canvas4, Button16, Button19 };
    for (QWidget* w : editing)
        w->setVisible(!hide);
}

namespace {

// Takes the canvas down the recorded path, from the top level to the level that holds the
// row's node, which ends as the selection. No level and no node's card is drawn on the way (a deep
// path would draw the canvas and the cards of every level passed): the caller draws the level
// reached, once.
void walkPath(DragCanvas* pad, std::vector<DragPicPtr>& nodelist)
{
    DrawingSuspended quiet(*pad, DrawingSuspended::Level | DrawingSuspended::Pictures);
    pad->NavHome();
    while (!nodelist.empty()) {
        pad->Highlit = nodelist.back();
        nodelist.pop_back();
        if (!nodelist.empty()) pad->NavDown();
    }
}

} // namespace

void Window1::ModeSwitch(int mode)
{
    if (mode == viewmode) return;
    const int old = viewmode;
    try {
        // Leave the view shown.
        if (old == 0) {
            if (Pad1->FocusOn) {
                DrawingSuspended leaving(*Pad1, DrawingSuspended::Level | DrawingSuspended::Paint);
                FernLockOff();
                Pad1->NavUp();
            }
            // After leaving focus mode, which shows the button again.
            ActionButton->hide();
        } else if (old == 1) {
            LB1->hide();
            LBhd->hide();
        } else {
            LB2->hide();
            LBhd2->hide();
        }

        // Enter the new one.
        if (mode == 0) {
            ActionButton->show();
            DisableTbar(false);
            if (old == 1) {
                NavClose();
                walkPath(Pad1, nodelist);
            } else if (old == 2) {
                NavClose2();
                walkPath(Pad1, nodelist);
            }
            if (Pad1->Highlit) {
                if (kit::Picture* p = Pad1->PictureToDraw(Pad1->Highlit))
                    p->mask().graphics().DrawPicture(pictures::named(QStringLiteral("highlitmask")), 0, 0);
            }
            if (old == 1)
                LBreset();
            else if (old == 2)
                LBreset2();
            LB1->hide();
            LB2->hide();
            LBhd->hide();
            LBhd2->hide();
            Pad1->show();
            // The canvas was drawn while hidden; it shows the level with the selection now.
            Pad1->FullRedraw();
            viewmode = 0;
            return;
        }

        kit::ListBox* list = mode == 1 ? LB1 : LB2;
        kit::Canvas* header = mode == 1 ? LBhd : LBhd2;
        DisableTbar(true);
        list->setGeometry(Pad1->x(), Pad1->y() + 19, Pad1->width(), Pad1->height() - 19);
        list->show();
        header->setGeometry(Pad1->x(), Pad1->y(), list->width(), header->height());
        header->show();
        Pad1->hide();
        if (mode == 1 && old == 2) {
            NavClose2();
            walkPath(Pad1, nodelist);
            Pad1->FullRedraw();
            LBreset2();
        } else if (mode == 2 && old == 1) {
            NavClose();
            walkPath(Pad1, nodelist);
            Pad1->FullRedraw();
            LBreset();
        }
        if (mode == 1)
            LBinit();
        else
            LBinit2();
        viewmode = mode;
    } catch (const std::exception&) {
        kit::alert(QStringLiteral("Low Memory Warning, Section # 4954"));
    }
}

void Window1::RefreshListShown()
{
    if (viewmode != 1 && viewmode != 2) return;
    if (LBmpics != Pad1->mSavedPics) {
        if (viewmode == 1) {
            LBreset();
            LBinit();
        } else {
            LBreset2();
            LBinit2();
        }
        return;
    }
    // The rows stay as they are opened and selected; only their cells are made again.
    kit::ListBox& list = viewmode == 1 ? *LB1 : *LB2;
    for (int r = 0; r < list.ListCount(); ++r)
        list.SetRowUnfilled(r);
    list.InvalidateCell(-1, -1);
}
