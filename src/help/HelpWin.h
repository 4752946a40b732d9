#pragma once
// The help page: the whole help reference drawn once into one tall picture, shown under a
// vertical scroll bar. An overview at the top of the page is an image map whose regions jump the
// scroll bar to the sections they show; invisible hover regions over it show the pointing hand.
#include "kit/rules/Picture.h"
#include "kit/Window.h"

#include <array>
#include <memory>

class QScrollBar;

class HelpWin : public kit::Window, public kit::ImplicitInstance<HelpWin> {
    Q_OBJECT
public:
    HelpWin();
    ~HelpWin() override;

    // What every opener does: fetch the page, set its title and bring it to the front, keeping
    // the scroll position of a page already open.
    static HelpWin& showTitled(const QString& title);

    static constexpr int kFormWidth = 761;
    static constexpr int kFormHeight = 639;
    static constexpr int kSmallScreenHeight = 500;
    static constexpr int kPageWidth = 720;
    static constexpr int kPageHeight = 7800;
    static constexpr int kScrollMax = 325;
    // Picture rows moved by one scroll step, and pixels the hover regions move by.
    static constexpr int kPictureStep = 22;
    static constexpr int kRegionStep = 19;
    // At this scroll value and beyond the overview is out of view and the map no longer acts.
    static constexpr int kMapLimit = 10;

    // Controls, in the order they are created: the picture canvas, the hover regions inside it
    // (they draw nothing) and the scroll bar.
    QWidget* Canvas1 = nullptr;
    QWidget* Canvas2 = nullptr;
    QWidget* Canvas3 = nullptr;
    QWidget* Canvas4 = nullptr;
    QWidget* Canvas5 = nullptr;
    QWidget* Canvas6 = nullptr;
    QWidget* Canvas7 = nullptr;
    QWidget* Canvas8 = nullptr;
    QWidget* Canvas10 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;

    const kit::Picture* picture() const { return Cpic.get(); }
    int pictureTop() const { return ptop; }

    // Draws the whole reference into a new page picture (the page content).
    void Canvas1_Open();
    void Canvas1_Paint(QPainter& p);
    void ScrollBar1_ValueChanged();
    // The image map; x and y are positions in Canvas1.
    bool Canvas1_MouseDown(int x, int y);
    void HoverRegion_MouseEnter(QWidget* region);
    void HoverRegion_MouseExit(QWidget* region);
    // The wheel over the window or its canvas: one notch is one scroll step. Not claimed.
    void Event_MouseWheel(QWheelEvent* event);

    // The scroll value a click on the overview at (x, y) of Canvas1 jumps to at value 0; -1 for none.
    static int jumpFor(int x, int y);

protected:
    void Event_Open() override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* addRegion(const char* name, int left, int top, int width, int height);

    std::unique_ptr<kit::Picture> Cpic;
    int ptop = 0;
    int oldy = 0;
    // Wheel turns finer than one notch add up until they make a step.
    int wheelRest_ = 0;
};
