#pragma once
// The main window: the one document window that holds the project canvas, the toolbar of picture
// buttons, the caption editor, the clipboard-area controls, the two task lists with their painted
// headers, the view switch and the day timer.
//
// Its methods come from several parts of the program; each group is defined in its own folder.
#include "kit/rules/Timer.h"
#include "kit/Window.h"
#include "model/rules/DragPic.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class DragCanvas;
class QFrame;
class QKeyEvent;
class QPainter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
struct GCdata;
namespace kit {
class Anchors;
class Canvas;
class Graphics;
class ListBox;
}

class Window1 : public kit::Window, public kit::ImplicitInstance<Window1> {
    Q_OBJECT
public:
    Window1();
    ~Window1() override;

    // The form's size.
    static constexpr int kFormWidth = 885;
    static constexpr int kFormHeight = 645;
    // The form's size on screens narrower than 1024 pixels.
    static constexpr int kCompactMinWidth = 784;
    static constexpr int kCompactMinHeight = 484;

    // --- The form (src/app/Window1.cpp), in creation order --------------------------------
    DragCanvas* Pad1 = nullptr;
    QLineEdit* EField1 = nullptr;
    kit::Canvas* Button1 = nullptr;
    kit::Canvas* Button2 = nullptr;
    kit::Canvas* Button3 = nullptr;
    kit::Canvas* Button4 = nullptr;
    kit::Canvas* Button5 = nullptr;
    QFrame* Separator1 = nullptr;
    kit::Canvas* Button6 = nullptr;
    kit::Canvas* Button7 = nullptr;
    kit::Canvas* Button8 = nullptr;
    kit::Canvas* Button11 = nullptr;
    kit::Canvas* Button12 = nullptr;
    kit::Canvas* Button13 = nullptr;
    kit::Canvas* Button14 = nullptr;
    kit::Canvas* Button15 = nullptr;
    kit::Canvas* Button16 = nullptr;
    kit::Canvas* Button17 = nullptr;
    // The status face.
    kit::Canvas* Button18 = nullptr;
    QFrame* Separator2 = nullptr;
    kit::Canvas* ClipSateC = nullptr;
    QLabel* ClipState = nullptr;
    QLabel* StaticText2 = nullptr;
    // Hidden and disabled: only ever the place the keyboard focus is moved to.
    QPushButton* PushButton1 = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QMenu* ContextualMenu2 = nullptr;
    // The day timer.
    kit::Timer* Timer1 = nullptr;
    kit::Canvas* Tag = nullptr;
    kit::Canvas* Button19 = nullptr;
    kit::Canvas* Canvas3 = nullptr;
    kit::Canvas* Canvas4 = nullptr;
    QLabel* StaticText1 = nullptr;
    QMenu* ContextualMenu4 = nullptr;
    QMenu* ContextualMenu5 = nullptr;
    QMenu* ContextualMenu6 = nullptr;
    kit::Canvas* GmapButton = nullptr;
    kit::Canvas* BrainStormButton = nullptr;
    kit::Canvas* SyncButton = nullptr;
    QMenu* ContextualMenu7 = nullptr;
    kit::ListBox* LB1 = nullptr;
    kit::Canvas* LBhd = nullptr;
    QMenu* ContextualMenu8 = nullptr;
    QLineEdit* LBEfield = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    kit::Canvas* Mode3 = nullptr;
    kit::Canvas* Mode1 = nullptr;
    kit::Canvas* Mode2 = nullptr;
    kit::ListBox* LB2 = nullptr;
    kit::Canvas* LBhd2 = nullptr;
    QMenu* ContextualMenu9 = nullptr;
    kit::Canvas* ActionButton = nullptr;
    QMenu* ContextualMenu10 = nullptr;

    // Places a control by form coordinates, also when it lies inside another control.
    void MoveInForm(QWidget* control, int left, int top);
    // A control's left and top edges in form coordinates.
    QPoint FormPosition(const QWidget* control) const;
    // The smallest form the user can size the window to.
    void SetFormMinimumSize(int width, int height);
    QSize FormMinimumSize() const;

    // --- State (src/app/Window1.cpp) ------------------------------------------------------
    // The day of the month the day timer compares with today's.
    int Wday = 0;
    // The recipients changed since they were last written to the project's list file.
    bool SaveList = false;
    QStringList EmailNameList;
    // The export chooser's last option: 1 project report, 2 current view.
    int ExportSelection = 0;
    bool BrainstormOn = false;
    bool GmapWinOpen = false;
    bool ReportOpen = false;
    // The view shown: 0 map, 1 tree list, 2 Gantt list.
    int viewmode = 0;
    // The list cell whose date is edited through the date picker.
    int LBrow = 0;
    int LBcolumn = 0;
    bool LBDateMode = false;
    QString LBCellText;
    // The date the picker handed back with LBCellText (a copy); null when it cleared the date.
    kit::DatePtr LBDateValue;

    // The task lists' own state (their headers, rows and date editing).
    QStringList HeadingText = QStringList(8);
    std::vector<int> Headingx = std::vector<int>(8, 0);
    QStringList HeadingText2 = QStringList(8);
    std::vector<int> Headingx2 = std::vector<int>(8, 0);
    int Heading2Mode = 0;
    QStringList strmonth = QStringList(13);
    std::shared_ptr<::GCdata> GCdata;
    std::vector<bool> Opened;
    LevelPtr LBmpics;
    QStringList sd = QStringList(41);
    // The path from a list row's node up to its top-level ancestor, recorded when a list is left.
    std::vector<DragPicPtr> nodelist;
    int rowHeight = 0;
    bool LBDateUpdateFlag = false;

    // --- Start-up and close (src/app/Window1Startup.cpp) ----------------------------------
    // The canvas's open event: its size and the values its hit test and presses rely on.
    void Pad1_Open();
    // Asks whether to save a modified project (message 16) before it is replaced or closed:
    // true to go on (saved, or not to be saved), false when the user cancelled.
    bool AskToSaveChanges();

    // --- Resizing and the day timer (src/app/Window1Resize.cpp) ---------------------------
    // Fits the canvas to the window and lays the level shown out again.
    void ResizeLayout();
    void Timer1_Action();

    // --- View modes (src/app/ViewModes.cpp) -----------------------------------------------
    void ModeSwitch(int mode);
    void ModeCheck();
    // The list view shown, if any, shows the project's figures afresh: another project's rows
    // listed anew, the same project's rows filled again from their nodes as they are shown.
    void RefreshListShown();
    void DisableTbar(bool hide);
    bool Mode1_MouseDown(int x, int y);
    void Mode1_MouseEnter();
    void Mode1_MouseUp(int x, int y);
    bool Mode2_MouseDown(int x, int y);
    void Mode2_MouseEnter();
    void Mode2_MouseUp(int x, int y);
    bool Mode3_MouseDown(int x, int y);
    void Mode3_MouseEnter();
    void Mode3_MouseUp(int x, int y);

    // --- Project files: backup folder and recipient list (src/app/BackupAndRecipients.cpp) --
    // Writes the recipients into the list file beside the project file when they changed.
    void UpdateEmailList();
    // Makes sure the folder "Backup" beside the program exists; true when it does.
    bool CheckBackUp();
    // Writes nothing: no copy of a project is kept in the backup folder.
    void UpdateBackUp();

    // --- Main window commands (src/commands) ----------------------------------------------
    // Hooks the toolbar's picture buttons, the caption editor, the pop-up menus and the canvas's
    // requests to their commands; the form's controls are made first (Toolbar.cpp).
    void WireCommands();
    bool Tag_MouseDown(int x, int y);
    // Project commands (ProjectCommands.cpp).
    // Before another project takes the canvas (new, open, import, the navigator's choice): the
    // recipient list is written and emptied, and focus mode ends with the canvas on the top level.
    void BeforeAnotherProject();
    // Runs a command that may put another project on the canvas, or leave the one shown there (a
    // dialog cancelled, a file refused), after BeforeAnotherProject. A project that stays keeps its
    // recipients: those of a project without a file live nowhere else.
    void MayReplaceProject(const std::function<void()>& command);
    // Toolbar commands, run on the release of their picture buttons (the position is not used).
    void Button1_MouseUp(int x, int y);
    void Button2_MouseUp(int x, int y);
    void ContextualMenu1_Open();
    void ContextualMenu1_Action(const QString& item);
    void ContextualMenu6_Open();
    void ContextualMenu6_Action(const QString& item);
    // An import: the housekeeping before another project, then `import`, which may replace the
    // project (MayReplaceProject).
    void ImportFile(const std::function<void()>& import);
    void ProjNavFileOpen(const QString& file);
    // The help centre's example link: the open dialog in place of the project shown.
    void OpenExample();
    // The document the program was launched with, opened when the splash closes (unless it is
    // open already with changes).
    void OpenLaunchDocument(const QString& path);
    // Task and level commands, with their keyboard twins (TaskCommands.cpp).
    void Button3_MouseUp(int x, int y);
    void Button4_MouseUp(int x, int y);
    void Button6_MouseUp(int x, int y);
    void Button7_MouseUp(int x, int y);
    void Button8_MouseUp(int x, int y);
    void Button11_MouseUp(int x, int y);
    void Button12_MouseUp(int x, int y);
    void Button13_MouseUp(int x, int y);
    void Button14_MouseUp(int x, int y);
    void Button15_MouseUp(int x, int y);
    void Button19_MouseUp(int x, int y);
    void KDedit();
    void KDOK();
    // Commands that open other windows (Openers.cpp).
    void Button5_MouseUp(int x, int y);
    void Button17_MouseUp(int x, int y);
    // Get Status acts on the press and declines it.
    bool Button18_MouseDown(int x, int y);
    void GmapButton_MouseUp(int x, int y);
    void BrainStormButton_MouseUp(int x, int y);
    void KDreport();
    // The caption editor: its keys (true when consumed), its press and its menu (CaptionEditor.cpp).
    bool EField1_KeyDown(QKeyEvent* event);
    bool EField1_MouseDown(int x, int y);
    void ContextualMenu2_Open();
    void ContextualMenu2_Action(const QString& item);
    // Closes an open caption editor, writing its text into the node it was opened for first
    // when `commit` is set.
    void CloseCaptionEditor(bool commit);
    // The node the open caption editor was opened for.
    DragPicPtr CaptionNode;
    // Focus mode (FocusCommands.cpp).
    void Canvas3_MouseUp(int x, int y);
    void Canvas4_MouseUp(int x, int y);
    void FernLockOn();
    void FernLockOff();
    void ShowFernlockToolBar();
    void HideFernlockToolbar();
    void GoToFocus();
    void FocusRemove();
    void FocusRemoveDone();
    void FocusRemoveAll();
    void ContextualMenu4_Open();
    void ContextualMenu4_Action(const QString& item);
    // Action menus (ActionMenus.cpp).
    void Button16_MouseUp(int x, int y);
    void SyncButton_MouseUp(int x, int y);
    void ActionButton_MouseUp(int x, int y);
    void ContextualMenu5_Open();
    void ContextualMenu5_Action(const QString& item);
    void ContextualMenu7_Open();
    void ContextualMenu7_Action(const QString& item);
    void ContextualMenu10_Open();
    void ContextualMenu10_Action(const QString& item);

    // --- Task list views (src/app/Window1Pending.cpp until they are built) -----------------
    void InitStrMonth();
    void LBinit();
    void LBreset();
    void NavClose();

    // --- Tree list (src/tasklists) ----------------------------------------------------------
    // Hooks the lists, their headers and the cells' clipboard menu to their handlers.
    void WireTaskLists();
    void LB1_Open();
    void LBhd_Open();
    void InitSD(int n);
    void NavOpen();
    void BuildTaskList();
    bool LB1_CellClick(int row, int column, int x, int y);
    void LB1_CellAction(int row, int column);
    void LB1_CellTextChange(int row, int column);
    bool LB1_CellKeyDown(int row, int column, QKeyEvent* key);
    void LB1_Change();
    bool LB1_MouseDown(int x, int y);
    void LB1_MouseDrag(int x, int y);
    void LB1_MouseUp(int x, int y);
    void LB1_MouseMove(int x, int y);
    bool LB1_CellBackgroundPaint(QPainter& g, int row, int column, QSize size);
    bool LB1_CellTextPaint(QPainter& g, int row, int column, QSize size);
    void LBhd_Paint(kit::Graphics& g);
    void ContextualMenu8_Open();
    void ContextualMenu8_Action(const QString& item);
    void LBSetDate();
    // Tick (true) or untick the row LBrow's node.
    void LBCheckMark(const DragPicPtr& node, bool done);
    // Whether the date in LBCellText may be applied to the node for column LBcolumn.
    bool LBCheckPDone(const DragPicPtr& node);

    // --- Gantt list (src/tasklists) -----------------------------------------------------------
    // Hooks the Gantt list, its header and the date column's menu to their handlers.
    void WireGanttList();
    void LB2_Open();
    void LBhd2_Open();
    void LBhd2_Paint(kit::Graphics& g);
    // Month steps and the date column's menu; always false.
    bool LBhd2_MouseDown(int x, int y);
    void ContextualMenu9_Open();
    void ContextualMenu9_Action(const QString& item);
    // The month window: created at the current month, and set back to it.
    void GCinit();
    void GCreset();
    void LBinit2();
    void NavOpen2();
    void LBreset2();
    void NavClose2();
    void BuildTaskList2();
    // Repaints the bars of every row.
    void LB2redraw();
    // Rewrites the date column for Heading2Mode.
    void LB2RefreshDateColumn();
    void LBSetDate2();
    // Whether the date in LBCellText may be applied to the node for the date column's mode.
    bool LBCheckPDone2(const DragPicPtr& node);
    bool LB2_CellClick(int row, int column, int x, int y);
    void LB2_Change();
    bool LB2_CellKeyDown(int row, int column, QKeyEvent* key);
    void LB2_CellAction(int row, int column);
    bool LB2_CellBackgroundPaint(QPainter& g, int row, int column, QSize size);
    bool LB2_CellTextPaint(QPainter& g, int row, int column, QSize size);
    bool LB2_MouseDown(int x, int y);
    void LB2_MouseMove(int x, int y);

    // --- List date hand-back from the date picker (src/tasklists) ---------------------------
    // Applies LBCellText to the list cell at LBrow, LBcolumn; true when the edit was refused (the
    // date picker then stays open).
    bool LBDateUpdate();
    // The Gantt list's twin, answered while the Gantt view shows.
    bool LBDateUpdate2();

protected:
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    void Event_Resized() override;
    void Event_Activate() override;
    // The main window's keys (src/commands/KeyTable.cpp); reports every key as not handled.
    bool Event_KeyDown(QKeyEvent* event) override;
    // A press on the window's own surface, outside every control; always false.
    bool Event_MouseDown(int x, int y);
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void openControls();
    void CompactLayout();
    // Picture of a view-switch button and the three at once.
    void setModePictures(const char* map, const char* tree, const char* gantt);
    // The mode buttons' shared handling.
    void modeButtonEnter(kit::Canvas* button, const QString& tag);
    void modeButtonUp(int mode);
    kit::Anchors* anchors_ = nullptr;
};
