#pragma once
// The status report window: the project's status report as a text report (the view painted
// here), a progress chart and a year calendar of due, start and finish dates. A toolbar band runs
// across the top; the white report area below it has a rounded grey border framed by the band
// colour on its other three sides; the calendar view's controls wait hidden.
//
// The text report is never held as one picture of its whole height: the window keeps a picture of
// what the report area shows and paints the rows in view into it at every change of the scroll
// position, the notes or the focus filter.
//
// "Get Status" and its key reach the window through Report::Reopen, which hands it the canvas it
// reports on: an open report window closes and a fresh one opens, at the top of the text view
// with the focus filter off, over report rows built afresh. The text view keeps the rows it
// opened with: the canvas builds its rows again for an export while the window is open.
#include "kit/rules/Date.h"
#include "kit/rules/Picture.h"
#include "kit/Window.h"
#include "report/rules/DateInfo.h"
#include "report/rules/TextReport.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CustomScrollBar;
class DragCanvas;
class FSScrollingCalendar;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QKeyEvent;
class QPrinter;
class QWheelEvent;
namespace report {
class CalendarDays;
}
namespace kit {
class Canvas;
class Graphics;
class Timer;
}

class Report : public kit::Window, public kit::ImplicitInstance<Report> {
    Q_OBJECT
public:
    explicit Report(DragCanvas& pad);
    ~Report() override;

    // Closes an open report window, opens a fresh one titled "Status Report" over the canvas and
    // has the canvas build the chart series afresh.
    static Report& Reopen(DragCanvas& pad);

    // The form's size; the long-report layout is this much wider for the scroll bar.
    static constexpr int kFormWidth = 700;
    static constexpr int kFormHeight = 500;
    static constexpr int kBarRoom = 16;
    // One scroll unit, in pixels.
    static constexpr int kScrollStep = 20;
    // The report picture: the report area's width less its margins, and the window's height.
    static constexpr int kPictureWidth = 670;
    static constexpr int kPictureHeight = 500;

    // --- The form (src/report/ReportForm.cpp), in form order ---------------------------------
    kit::Canvas* BackCanvas = nullptr;
    kit::Canvas* Canvas1 = nullptr;
    // The calendar view's scrolling calendar.
    FSScrollingCalendar* Calendar1 = nullptr;
    // The toolbar band and what lies in it.
    QWidget* Rectangle1 = nullptr;
    QCheckBox* ShowNotes = nullptr;
    QFrame* Separator1 = nullptr;
    kit::Canvas* Button1 = nullptr; // Save
    kit::Canvas* Button2 = nullptr; // Print
    kit::Canvas* Button3 = nullptr; // View HTML
    kit::Canvas* Button4 = nullptr; // FTP Upload
    kit::Canvas* Button5 = nullptr; // View Chart / View Report
    kit::Canvas* Canvas2 = nullptr; // the calendar button
    kit::Canvas* Canvas3 = nullptr; // the focus button
    kit::Canvas* LittleArrows1 = nullptr; // the calendar's year arrows
    QFrame* Rectangle5 = nullptr;
    QLabel* StaticText2 = nullptr; // the calendar's year
    QComboBox* PopupMenu1 = nullptr; // the calendar's kind of date
    // The bands along the bottom, the left and the right of the report area.
    QWidget* Rectangle2 = nullptr;
    QWidget* Rectangle3 = nullptr;
    QWidget* Rectangle4 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* StaticText1 = nullptr; // the focus button's caption
    CustomScrollBar* ScrollBar2 = nullptr; // the calendar's
    kit::Canvas* HB = nullptr; // the calendar view's hint box
    QMenu* ContextualMenu2 = nullptr; // the focus menu with "Focus Off"
    QMenu* ContextualMenu1 = nullptr; // the focus menu without it

    // --- Properties -------------------------------------------------------------------------
    // The picture Canvas1 shows: in the text view the rows in view, painted at the scroll offset.
    kit::Picture rBuffer;
    // The report's line at rBuffer's top row: Canvas1 draws rBuffer at (5, rtop + rBufferTop).
    int rBufferTop = 0;
    // The text report's painter; it holds the square strings and the month abbreviations.
    report::TextReport text;
    // The rows the text view shows, as the window's opening built them.
    report::ReportSource rows;
    // Where Canvas1 shows the report's top: 5 at the top, 5 - 20 x the scroll bar's value below it.
    int rtop = 0;
    // The scroll bar's value that rtop last followed.
    int oldrtop = 0;
    // 0 while the text report shows, 1 while the progress chart shows.
    int report_mode = 0;
    // The text report needs the scroll bar: the window is 16 pixels wider while the text shows.
    bool long_report = false;
    // The picture the chart is composed into for saving.
    kit::Picture sBuffer;
    // The printer page setup kept between prints from this window.
    QString PS;
    bool opened = false;
    bool EnterCal = false;
    bool CalendarMode = false;
    // The focus filter: on, and its kind (0 the focus zone, 1 the level shown on the canvas).
    bool FernLockMode = false;
    kit::DatePtr CalStart;
    kit::DatePtr CalEnd;
    // The canvas's dated-task lists as the calendar marks them.
    const DateInfoList* DueDates = nullptr;
    kit::DatePtr Today;
    const DateInfoList* FinishDates = nullptr;
    int CalSel = 0;
    const DateInfoList* StartDates = nullptr;
    int FernLockCode = 0;
    // The focus button is hidden and disabled.
    bool FocusButtonDisabled = false;

    // --- Opening, painting and scrolling (src/report/ReportView.cpp) ---------------------------
    // Paints the text report into rBuffer at the scroll position and settles the scroll bar and
    // the window's width from the rows it laid out.
    void FillrBuffer();
    void InitSb() { text.InitSb(); }
    // The band-coloured pieces outside the report area's rounded corners, on a surface placed as
    // BackCanvas.
    void UpdateBlueCorners(kit::Graphics& g);
    void BackCanvas_Paint(kit::Graphics& g);
    void Canvas1_Paint(kit::Graphics& g);
    void ScrollBar1_ValueChanged();
    void ShowNotes_Action();
    // The wheel turned by dy lines (positive: towards the user); reports the turn as not handled.
    bool Event_MouseWheel(int x, int y, int dx, int dy);

    // --- Focus filter (src/report/ReportFocus.cpp) ---------------------------------------------
    bool Canvas3_MouseDown(int x, int y);
    void Canvas3_MouseUp(int x, int y);
    void Canvas3_MouseEnter();
    void Canvas3_MouseExit();
    void StaticText1_Open();
    void ContextualMenu1_Open();
    void ContextualMenu2_Open();
    void ContextualMenu1_Action(const QString& item);
    void ContextualMenu2_Action(const QString& item);
    // Shows (and enables) or hides (and disables) the focus button.
    void FocusVisible(bool visible);
    // The keyboard toggles of the focus-zone and the level-shown filter.
    void FernLockButton();
    void MapViewButton();

    // --- Calendar view (src/report/ReportCalendar.cpp) -------------------------------------------
    // Enters the calendar view at today, or brings the view shown back to today. The calendar
    // button places the calendar's scroll bar beside it; the key leaves the bar where the form has it.
    void ToggleCalendar(bool byButton = false);
    // Writes the captions of the chosen kind of date into the day cells of the year shown; the
    // cells must have just been rebuilt.
    void RefreshCalDates();
    static QString Month2Str(int month);
    void Calendar1_Open();
    bool Calendar1_DateBackgroundPaint(kit::Graphics& g, int index);
    bool Calendar1_DateClick(int index);
    // The release of a press on the calendar: opens the details of the day pressed, once.
    void Calendar1_MouseUp();
    bool Calendar1_DateKeyDown(int index, const QString& key);
    void Canvas2_Open();
    void Canvas2_Paint(kit::Graphics& g);
    void Canvas2_MouseEnter();
    void Canvas2_MouseExit();
    bool Canvas2_MouseDown(int x, int y);
    void Canvas2_MouseUp(int x, int y);
    void LittleArrows1_Up();
    void LittleArrows1_Down();
    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void ScrollBar2_ValueChanged(int delta);
    // The release of the text/chart switch; from the calendar view it leads to the view shown
    // before it.
    void Button5_MouseUp(int x, int y);

    // --- Chart view (src/report/ReportChart.cpp) ------------------------------------------------
    // Composes the milestones chart into rBuffer and shows it.
    void FillrPlotBuffer();
    // Composes the chart into sBuffer, its percent axis and points 5 pixels further right.
    void FillSaverPlotBuffer();
    // The picture SavePlot writes: rBuffer under a title naming the project.
    QImage SavedChartPicture() const;
    // Asks for a file and writes SavedChartPicture there as a PNG file.
    void SavePlot();
    // The switch by its key: as the button, but the focus button stays as it is.
    void KDgraph();

    // --- HTML and upload (src/report/ReportCommands.cpp) ----------------------------------------
    // The folder for "report.html" can be used; else says "Cannot access Tmp directory".
    bool CheckTmp();
    // Writes "report.html" (with the notes when "Show Notes" is on) and opens it in the browser.
    void Button3_MouseUp();
    void KDHTML();
    // Writes "report.html" without notes and hands it to the upload window.
    void Button4_MouseUp();
    void KDFTP();

    // --- Save and Print (src/report/ReportSave.cpp) ---------------------------------------------
    // The Save button, released at (x, y) in it: in the text view a menu of the formats, in the
    // chart view the chart as a PNG picture; the calendar view saves nothing.
    void Button1_MouseUp(int x, int y);
    // The Print button and its key: in the text view a menu of the two prints, in the chart view
    // the chart on one page; the calendar view prints nothing.
    void Button2_MouseUp(int x, int y);
    void SaveCommand();
    void PrintCommand();
    // Writes the report rows in a format of the Save menu ("HTML", "Plain Text", "CSV", "XML")
    // to a file chosen in a save dialog.
    void SaveReportAs(const QString& format);

    // --- Printing (src/report/ReportPrint.cpp) --------------------------------------------------
    // The report picture as the window's canvas shows it, on one page.
    void PrintRp();
    // The whole text report on numbered pages, each under the project's header.
    void GenPrn();
    // The milestones chart on one page, in a box chosen by the page's orientation.
    void GenPlotPrn();

    // --- Keys (src/report/ReportKeys.cpp) -------------------------------------------------------
    bool Event_KeyDown(QKeyEvent* event) override;

protected:
    void Event_Open() override;
    void Event_Close() override;
    // The first activation while the guided tutorial runs shows the report's own tutorial.
    void Event_Activate() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildForm();
    void openControls();
    // Clears the report picture, paints the text report afresh and shows it.
    void repaintText();
    // The text view shows (neither the chart nor the calendar).
    bool textShown() const;
    // Widens (or narrows, for a negative amount) the window and the right band.
    void widen(int by);
    // The focus label's text, colour and left edge, and the focus button's help tag.
    void setFocusLabel(bool on, int left, int largeFontLeft);
    // The keys' toggle: the filter of that kind on, or any filter off.
    void toggleFocus(int code);
    // After a change of the focus filter: the text view repainted when it shows.
    void focusChanged();
    DragCanvas* pad_ = nullptr;
    // The calendar's cells rebuilt for the year of CalStart and marked afresh; the selected day
    // stays, within the year.
    void rebuildCalendar();
    // Leaves the calendar view for the view shown before it.
    void leaveCalendar();
    // The text/chart switch, by the button or by its key.
    void switchView(bool byButton);
    // The switch's plain picture ("graph" or "rep") and help tag, for the view it leads to.
    QString switchPicture() const;
    QString switchTag() const;
    // The HTML page and the upload, without the buttons' pictures.
    void showHtml();
    void upload();
    // Shows the printer dialog over the stored page setup and keeps the setup chosen; false when
    // the person cancelled (the stored setup stays as it was).
    bool openPrinter(QPrinter& printer);
    // The year arrow held down: the step it repeats while the timer runs.
    kit::Timer* arrowTimer_ = nullptr;
    bool arrowUp_ = false;
    // Wheel turns not yet making a whole line.
    int wheelRest_ = 0;
    // The day details a press on a marked day asked for, opened when the press is released.
    struct DayDetails {
        QString text;
        QString title;
    };
    std::optional<DayDetails> pendingDetails_;
    // The dated tasks of each kind grouped by day, made when first marked after entering the view.
    std::array<std::shared_ptr<const report::CalendarDays>, 3> calendarDays_;
};
