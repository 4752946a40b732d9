#pragma once
// The export chooser: the status report (as text, CSV or XML, chosen in a second step), the whole
// project as a project data file, or the map view shown as a PNG picture.
#include "kit/Window.h"

#include <QImage>
#include <QPointer>

#include <functional>

class DragCanvas;
class QGroupBox;
class QPushButton;
class QRadioButton;

class ExportWin : public kit::Window, public kit::ImplicitInstance<ExportWin> {
    Q_OBJECT
public:
    explicit ExportWin(DragCanvas* canvas);
    ~ExportWin() override;

    // The open chooser, or a new one over the canvas in its first step, shown without blocking the
    // caller. A new one offers the view export `lastChoice` names (2: the map view picture; any
    // other: the report) and tells `onChoice` each export its first step chooses (1 the report,
    // 2 the picture), so that its opener can offer it again.
    static ExportWin& instance(
        DragCanvas* canvas, int lastChoice = 1, std::function<void(int)> onChoice = {});

    bool pdata = false; // the second step (the report's format) is shown
    int Choice = 1; // the report format: 1 text, 2 CSV, 3 XML

    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    // The map view around the ring centre, 605 x 525, white where the canvas does not reach.
    static QImage MapViewPicture(const DragCanvas& canvas);
    // The picture's file name offered: the project caption without blanks, or "MainView.png".
    static QString MapViewFileName(const DragCanvas& canvas);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    static constexpr int kFormWidth = 300;
    static constexpr int kFormHeight = 224;
    static constexpr int kPictureWidth = 605;
    static constexpr int kPictureHeight = 525;

protected:
    void Event_Open() override;

private:
    void ExportView();

    QPointer<DragCanvas> pad_;
    int lastChoice_ = 1;
    std::function<void(int)> onChoice_;
};
