#pragma once
// The project canvas: owns the whole node tree, the level shown, the level stack, the selection,
// the modified flag and the project file names, and draws the level shown as a ring.
//
// Its methods come from several parts of the program; each group is defined in its own folder.
// The tree, the level path, the selection and the report content are the model's (CanvasModel),
// which the rules use without a window.
#include "kit/Canvas.h"
#include "kit/rules/Files.h"
#include "kit/rules/Picture.h"
#include "model/rules/CanvasModel.h"
#include "model/rules/DragPic.h"
#include "nodeops/rules/Grow.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FernlockSpace;
class QLineEdit;

class DragCanvas : public kit::Canvas, public CanvasModel {
    Q_OBJECT
public:
    explicit DragCanvas(QWidget* parent = nullptr);
    ~DragCanvas() override;

    // --- What the canvas asks of the window it sits in (wired by Window1::WireCommands) -----
    std::function<void(const QString&)> onTitleChanged; // the window's title text changed
    std::function<void()> onPropertiesRequested; // the properties dialog for the selection
    std::function<void()> onCloneRequested; // the recurring-copy dialog for the selection
    std::function<void()> onLinkPropertiesRequested; // the link properties dialog for the selection
    std::function<void()> onProjectReplaced; // another project is shown (opened or imported)
    // The whole project was drawn afresh (RedrawProject): every node's figures may have changed.
    std::function<void()> onProjectRedrawn;
    std::function<void()> onEditorClosed; // the caption editor closed: the window takes the keys
    // An export to be saved in a file the user chooses: the kind of file, the name offered, the
    // extension a bare name gets, and what writes the file's bytes; true when the file was written.
    std::function<bool(const QString& fileType, const QString& defaultName, const QString& extension,
        const kit::FileBody& body)>
        onSaveExportRequested;

    // --- The tree and the level shown (src/model) -----------------------------------------
    DragPicPtr mDragging; // the node taken by the last press
    kit::Picture mBuffer; // off-screen picture of the whole canvas
    int mLastX = 0; // pointer position at the last press or drag step
    int mLastY = 0;
    bool bringToFrontOnClick = false; // a press selects the node and brings it to the front
    int maskHitValue = 0; // mask pixels with red at most this are the node's visible part
    bool mRepaint = false; // the drawing under way repaints the whole background
    int cx = 0; // the centre of the ring
    int cy = 0;
    bool mDraggingState = false; // the pressed node was on the ring
    bool PicHasMoved = false; // the pressed node moved during the gesture
    bool mDraggingLast = false; // the pressed node was the one at the top of the ring
    int oldw = 0; // canvas size stored in the project file last read
    int oldh = 0;
    bool InitState = false; // the top level has been set up
    CanvasLevel mClipBoard; // clipboard-area nodes carried across a level change
    bool EditingText = false; // the in-place caption editor is open
    qint64 ClickLast = 0; // tick counts of the last two releases
    qint64 ClickNow = 0;
    bool MouseIsUp = false; // ring numbers are drawn on every ring node
    QString levelnameStr; // the centre caption last written in the information block
    bool UpdatingTask = false; // a sub-level is being made: start-up leaves the title alone
    bool OpeningFile = false; // a project file is being read: drawing does nothing
    DragPicPtr FreshTask; // the new node whose first caption is being typed
    kit::Picture pnote; // the note mark, 13 x 16
    kit::Picture pfocus; // the focus mark, 18 x 18
    bool NoDraw = false; // drawing of the level does nothing while set
    bool NoPictures = false; // nodes' cards are dropped, not drawn, while set
    std::vector<int> LDw; // width and baseline of each label of the level path
    std::vector<int> LDy;
    bool FocusOn = false; // the focus zone is shown
    std::shared_ptr<FernlockSpace> HS; // the focus-zone model
    bool paintskip = false; // the paint event does nothing while set
    bool ZoneOut = false; // bookkeeping of leaving the focus zone
    bool BackFromFocus = false;
    kit::Canvas* StatusFlagButton = nullptr; // the main window's status face
    bool AdviceM = false; // the advice about crowded rings was shown in this run

    // --- Project state (set by src/model and src/projectfile) ----------------------------
    bool projmod = false; // the project was changed since it was opened or saved
    bool ReopenIt = false; // the user agreed to re-open a completed project
    bool SaveErr = false; // the last save wrote no file
    QString PFileName; // the project file's name
    QString PFilenameLong; // the project file's absolute path
    QString mstring; // a text the project reader hands to the message window

    // --- The edit step (src/model/Editing.cpp) ---------------------------------------------
    // Every command that changes the project ends with this one step, so that none forgets a part
    // of it: the project is marked modified (projmod) and the window's title refreshed; with
    // Edit::RollUp the change of the selection (or of `changed`, when given) is first carried up
    // the tree.
    enum class Edit {
        Mark, // nothing to carry up: a caption, notes, a node added or put aside
        RollUp, // the selection's status, dates or place changed
    };
    void ProjectEdited(Edit edit, const DragPicPtr& changed = nullptr);

    // --- Start-up and drawing (src/model/CanvasDrawing.cpp) ------------------------------
    void Init();
    void DrawCluster(const std::vector<kit::Picture>& pictures, int count);
    void PrepareBuffer();
    void Redraw(kit::Graphics& g, int x, int y, int w, int h);
    void RefreshPic(const DragPicPtr& node);
    void RefreshInfo();
    void UpdateWindowTitle();
    // The composed title of the main window.
    QString WindowTitleText() const;
    // Lays nothing out: redraws the whole canvas into the buffer and shows it; a hidden canvas
    // does so when it is shown again.
    void FullRedraw();
    // Redraws one rectangle into the buffer and shows it.
    void RepaintRect(int x, int y, int w, int h);
    // The canvas centre for the present size.
    int CentreX() const { return static_cast<int>((Width() - 240) * 0.5); }
    int CentreY() const { return static_cast<int>(Height() * 0.5); }

    // --- Nodes from pictures (src/model/NodeCreation.cpp) --------------------------------
    void AddPic(const DragPicPtr& node);
    void AddPicture(const kit::Picture& picture, int x, int y, bool onRing);
    // The node belongs to the level shown.
    bool IsShown(const DragPic* node) const;
    bool IsShown(const DragPicPtr& node) const { return IsShown(node.get()); }
    bool IsLevelCentre(const DragPicPtr& node) const;

    // --- Ring layout (src/model/RingLayout.cpp) ------------------------------------------
    void SortCluster();
    void RedrawCluster();
    void Updatexy(int dx, int dy);

    // --- Pointer, hit test and selection (src/model/Pointer.cpp) -------------------------
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    DragPicPtr PicHit(int x, int y);
    void BringToFront(const DragPicPtr& p);
    void RotRight();
    void RotLeft();

    // --- Node status pictures (src/status/StatusPicture.cpp) ------------------------------
    void SetStatus(const QString& word);
    void StatusRefresh();
    // Draws a node just read into the picture made for it. A null picture is fine: the node's
    // picture is then made when its level is shown.
    void InitStatus(const DragPicPtr& node, const kit::Picture& picture);
    // The picture of a node of the level shown, made from the node's fields when it has none.
    // For a node of another level the picture is dropped instead (it is made again when that
    // level is shown) and the result is null: drawing into another level's nodes goes nowhere.
    kit::Picture* PictureToDraw(const DragPicPtr& node);
    // Makes the picture of a node of the level shown when it has none.
    void EnsurePicture(const DragPicPtr& node);
    // Lets go of the pictures of a level that is no longer shown (not of nodes it shares with
    // the level shown; pictures of another size than a node card are their makers' and kept).
    void ReleasePictures(const LevelPtr& level);
    // Draws the level centre's card (done or open) into its picture, with the done look in the
    // mask, and remembers which card it shows.
    void DrawCentreCard(const DragPicPtr& centre, bool done);

    // --- Caption editing (src/model/Captions.cpp) ----------------------------------------
    // The in-place caption editor (the main window's), set before a command opens it.
    QPointer<QLineEdit> TEfield;
    void DismissEfield();
    void TextPicRefresh();
    // The same for any node, the selection left as it is.
    void TextPicRefresh(const DragPicPtr& node);

    // --- Status and date engine (src/status/CanvasStatus.cpp) ------------------------------
    // Each hands the node it works on to the status engine (src/status/rules/StatusEngine.h) and
    // draws what the engine reports changed.
    // Rolls the status, dates and percent of each level on the path from the level shown up to the
    // project node, then sets WarningFlag, the status face and JustCompleted.
    void UpdateUpLinks();
    // The same roll-up after an edit of the node given (the selection, for UpdateUpLinks).
    void RollUpFrom(const DragPicPtr& node);
    // Redraws a level centre's picture (open or done card by its percent) and repaints it.
    void UpdateZnode(const DragPicPtr& centre);
    // When the selection is the centre of the sub-level shown, gives its twin its caption, date
    // objects, done flag, percent and status.
    void CheckParentUpdate();
    // Makes the selected node a leaf again by dropping its sub-level, redraws it and rolls up.
    void RemoveLink();
    // The whole-tree recompute after opening a project and at the change of day.
    void UpdateTree();
    // The leaf date rule on one node; the selection stays. Always false.
    bool UpdateNodeStatus(const DragPicPtr& node);
    // The edit date rule on one node, then its focus-zone copy. Always false.
    bool XnodeUpdate(const DragPicPtr& node);
    // Date shifts.
    // Shifts the due dates (which 1), start dates (2) or both (3) of the node or of the tasks
    // below it, and recomputes their statuses. `level` is not read: the node tells what to walk.
    void AdjustTreeDate(const LevelPtr& level, const DragPicPtr& node, int n, int unit, int which);
    // Shows the status face for WarningFlag on the status button.
    void ShowStatusFace();

    // --- Level navigation (src/model/Navigation.cpp) --------------------------------------
    void NavDown();
    void NavUp();
    void NavHome();
    // Makes the canvas a new, empty project; the clipboard-area nodes of the level shown stay.
    void Reset();

    // --- Clipboard carry (src/model/ClipboardCarry.cpp) -----------------------------------
    // Loose nodes in the clipboard area travel with the canvas when it changes level: extracted
    // from the level left into mClipBoard, appended to the level reached.
    //
    // Showing the focus zone extracts without appending: the clipboard nodes of the level the zone
    // was entered from are then parked in mClipBoard and belong to no level until focus mode ends
    // and the first move out of the zone appends them to the level it reaches. While parked,
    // ClipBoardParked is set and ParkedLevel is the level they were taken from (a save writes them
    // with that level), and an extract/add pair made in the zone carries the zone's own
    // clipboard-area nodes in mZoneClipBoard, so the parked nodes are never dropped.
    void CBpicsExtract();
    void CBpicsAdd();
    bool ClipBoardParked = false;
    LevelPtr ParkedLevel;
    CanvasLevel mZoneClipBoard;

    // --- Node operations and focus zone ----------------------------------------------------
    // Single copies (src/nodeops/Copies.cpp).
    void Clone();
    void CloneSubtask(const DragPicPtr& copy, const DragPicPtr& source);
    void CloneLink();
    // Link nodes (src/nodeops/Links.cpp).
    void AddLink();
    void FollowLink();
    // The level path and the silent descent of the task lists (src/nodeops/LevelPath.cpp).
    int LDHit(int x, int y);
    void NavUp(int level);
    void NavDownTmode();
    // Recurring copies (src/nodeops/RecurrentCopies.cpp).
    void CloneDialog();
    void CloneRecurrent(int mode, int interval, int ncopies);
    void CloneRSubtask(const DragPicPtr& copy, const DragPicPtr& source);
    // Opens the recurring-copy dialog on the selection, through the window's hook.
    void OpenCloneWin()
    {
        if (onCloneRequested) onCloneRequested();
    }
    int rfmode = 0; // the recurrence of the run: 0 every rndays days, otherwise every month
    int rndays = 0;
    int rcopynumber = 0; // the copy being made, counting down to 1
    // The clipboard area (src/nodeops/ClipboardOps.cpp).
    void CBmoveLoose();
    void CBclear();
    // The goal map's rows (src/nodeops/GoalMapLevels.cpp).
    void GenGmap();
    void ParseLevel(const LevelPtr& level, const DragPicPtr& owner);
    std::vector<Grow> Gvector; // one row per depth
    int ylevel = 0; // depth of the level being walked
    int nlevel = 0; // number of rows
    int nleaves = 0; // number of leaf columns
    // Quick tasks of the brainstorm window (src/nodeops/QuickTasks.cpp).
    void AddQuickTask(const QString& caption);
    void DockCluster();
    DragPicPtr NewTask; // the last task made by a quick entry
    bool DragEvent = false; // a node was docked into the ring
    // The focus zone on the canvas (src/nodeops/FocusZone.cpp).
    void CallAddToFocus();
    void AddToFernlock();
    void ShowFernlock();
    void Refresh2();
    void RefreshBack();
    void RemovefromFernlock();
    void W2UpdateFernlock();
    // The node's focus-zone copy (or, while the zone is shown, the copy's task) takes the node's
    // values, is drawn and rolls up; the selection stays.
    void W2UpdateFernlock(const DragPicPtr& node);
    void CBpicsremoveFL();
    // The zone model's copy-to-task exchange (the node itself when it is no copy), and emptying
    // the zone down to its root, for the parts of the canvas that reach the zone only through it.
    DragPicPtr FernlockUpdateDP(const DragPicPtr& node);
    void ResetFocusZone();
    // Taking sub-trees apart before their nodes are dropped (src/nodeops/TreeTeardown.cpp).
    void DelTree(const LevelPtr& level, const DragPicPtr& owner);
    void ResetCircular();
    void CBpicsExtract2();
    void Updatedpxy(const DragPicPtr& node, int dx, int dy);

    // --- Node editing dialogs (src/dialogs) -----------------------------------------------
    // Opens the link properties dialog on the selection, through the window's hook.
    void OpenLinkProperties()
    {
        if (onLinkPropertiesRequested) onLinkPropertiesRequested();
    }

    // --- Editing (src/model/Editing.cpp, Deleting.cpp) -----------------------------------
    // Adding nodes and sub-levels (src/model/Editing.cpp).
    void AddTask();
    void AddSubTask();
    void InitNode(const QString& text);
    // Deleting (src/model/Deleting.cpp).
    void DelPic();
    void DelPic2();

    // --- Project navigator (src/views/ProjNavCanvas.cpp) ----------------------------------
    void ProjNavRefresh(const QString& file);
    // Replaces the project by the one in the file chosen in the navigator.
    void ProjNavOpenProject(const QString& file);

    // --- Replacing the project (src/projectfile/ReplaceProject.cpp) -------------------------
    // Every command that shows another project (open, launch, download, import) goes through
    // these steps, with the level's drawing suspended (DrawingSuspended) until the last:
    //   LetGoOfProject; read the new tree; BindProject; ShowBoundProject.
    // ReplaceProject runs all of them for a tree already read.
    //
    // Lets go of the project shown: the focus zone is left and emptied, the caption editor closes,
    // the nodes of the clipboard area are taken aside when `carryClipboard` (BindProject puts them
    // on the new project), and the tree, the level path and the selection are emptied, so that the
    // old tree can go before a new one is read.
    void LetGoOfProject(bool carryClipboard);
    // Binds a tree just read as the project, at its top level: its loose nodes are moved by
    // `shift` when one is given (the canvas's growth since the file was written), the clipboard
    // nodes taken aside join it, and the window hears of the new project (onProjectReplaced).
    void BindProject(LevelPtr top, bool carryClipboard, std::optional<QPoint> shift = std::nullopt);
    // Shows the project just bound: every node's status is recomputed without drawing, then the
    // project is drawn afresh (RedrawProject). The caller's suspension of drawing must have ended.
    void ShowBoundProject();
    // Every view of the project drawn afresh after its figures changed anywhere in the tree (a
    // project shown, an import's roll-up): the level shown laid out and drawn, the title, and the
    // window's lists (onProjectRedrawn).
    void RedrawProject();
    // Replaces the project shown by a tree already read (an import, a map from another program):
    // all the steps above, the clipboard nodes carried over. The file names, FTPproject and
    // projmod are the caller's to set first: the title drawn at the end shows them.
    void ReplaceProject(LevelPtr top);

    // --- Project files (src/projectfile: SaveModes.cpp, ProjectWriter.cpp, ProjectReader.cpp,
    //     OpenCommands.cpp) ----------------------------------------------------------------
    // Saves the project: 1 to its own file, 2 under a chosen name, 3 as a template, 4 as the
    // temporary copy. SaveErr tells whether the file was written.
    void SaveProject(int mode);
    void SaveProjectFile(int mode);
    // The text shift of captions, notes and link paths in project files, and its inverse.
    static QString Cx(const QString& text);
    static QString Dx(const QString& text);
    // Reads a project file into a new top level (mSavedPics) and leaves the outcome in readerr,
    // readerrnum, mstring and oldw/oldh; tells the user at once when only part could be read. The
    // tasks read in the focus zone join it unless the file is damaged. An empty path is no file.
    void OpenProjectFile(const QString& file);
    // Replace the project by one read from a file: chosen in the open dialog (or among the
    // examples), handed over at launch, or just downloaded.
    void OpenProject(bool examples);
    void OpenDirect(const QString& file);
    void OpenRProject(const QString& file);
    bool readerr = false; // the last read met a fault or a newer version
    int readerrnum = 0; // 1 read, 2 newer version, 0 damaged, 3 partly read (see ProjectReader.h)
    bool FTPproject = false; // opened from a remote server: a plain save asks for a file
    bool mLinkDetected = false; // a template save asked its hyperlink question
    bool mSkipLinks = false; // ... and was told to leave link nodes out

    // --- Report exports and CSV exchange (src/export) --------------------------------------
    // The exports write the rows FillReportS built last. GenTXT, GenCSV, GenXML and GenRData hand
    // their writing to the window (onSaveExportRequested), which asks for the file and has the
    // bytes written into it as they are made.
    // The HTML status report: "report.html" in the report folder (toTempFile), or the page without
    // its closing lines in GEmailText (toEmailText, which wins). True when the page was delivered.
    // ShowHTMLNotes is cleared on every path.
    bool GenHTML(bool toTempFile, bool toEmailText, bool withChartLink, const QString& chartURL);
    void GenTXT();
    // The text report's lines, for the plain-text e-mail.
    QStringList GenTXTemail();
    void GenCSV();
    void GenXML();
    // The whole project as a project data file.
    void GenRData();
    // The writing handed to onSaveExportRequested; false when no file was written (or nobody asks).
    bool SaveExport(const QString& fileType, const QString& defaultName, const QString& extension,
        const kit::FileBody& body);
    // Replaces the project by the one in a project data file; a refused file leaves it as it was.
    void OpenXProjectFile(const QString& file);
    bool ShowHTMLNotes = false; // the next HTML page carries the tasks' notes
    QString GEmailText; // the HTML e-mail body
    QString PFilenameCSV; // the imported file's name, shown in the title while the project has none

protected:
    bool MouseDown(int x, int y) override { return Event_MouseDown(x, y); }
    void MouseDrag(int x, int y) override { Event_MouseDrag(x, y); }
    void MouseUp(int x, int y) override { Event_MouseUp(x, y); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the status engine reports, answered by drawing (src/status/CanvasStatus.cpp).
    class StatusChanges;
    // The drawing of SetStatus on any node: the status layers (none on the level centre, which gets
    // its card by its done flag), the caption, and a repaint unless drawing is off.
    void DrawWord(const DragPicPtr& node);
    // The drawing of TextPicRefresh on any node: the status layers (on the level centre its card by
    // its percent, and the window title), the caption, and a repaint.
    void DrawRefresh(const DragPicPtr& node);
    // The status layers of a node of the level shown; a node of another level lets go of its picture.
    void DrawStatusLayers(const DragPicPtr& node);
    // Lets go of a node's card picture (a node of a level not shown needs no pixels).
    void DropPicture(const DragPicPtr& node);
    // The whole level into the buffer, without showing it yet.
    void RedrawBuffer();
    // The level shown at the last full redraw, to let go of its pictures once another is shown.
    std::weak_ptr<CanvasLevel> drawnLevel_;
    // The buffer must be drawn afresh before it is shown (first showing, new size).
    bool bufferStale_ = true;
    // A failed buffer was reported for this size; the report waits for the event loop.
    QSize bufferFailedFor_;
};
