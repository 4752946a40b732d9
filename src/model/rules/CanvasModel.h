#pragma once
// The project as the rules see it, without a window: the node tree, the level shown and the path
// down to it, the selection, and the status report's rows and series. The canvas (DragCanvas) is
// this model on the screen; the members below are reached under its name (DragCanvas::FillReportS)
// and are defined with their rules, which link neither the canvas nor any window.
#include "kit/rules/Date.h"
#include "model/rules/DragPic.h"
#include "report/rules/DateInfo.h"
#include "report/rules/ReportRow.h"

#include <QString>
#include <QStringList>
#include <vector>

class CanvasModel {
public:
    // --- The tree and the level shown ----------------------------------------------------
    LevelPtr mPics = newLevel(); // the level shown; element 0 is its centre
    LevelPtr mSavedPics = newLevel(); // the top level; element 0 is the project node
    DragPicPtr Highlit; // the selected node
    std::vector<Task> TaskList; // the levels above the one shown, top level first
    std::vector<DragPicPtr> HighlitStack; // the selections of the levels above

    // --- What the status engine found last (src/status/rules/StatusEngine.h) ----------------
    bool WarningFlag = false; // the last roll-up met a red node
    bool JustCompleted = false; // the last roll-up completed the project

    // --- Status words (src/status/StatusWords.cpp) ---------------------------------------
    static int encStatus(const QString& word);
    static bool ValidStatus(const QString& word);

    // --- Status report content (src/report) ------------------------------------------------
    // Indent strings: entry i holds i blanks (0 to 40).
    void SpInit();
    QStringList Sp;
    // The report rows in outline order, row 0 the project; the companion arrays run parallel.
    // All are rebuilt in full by FillReportS and only refilled in place. Rows for a file (the
    // exports) and for the report window, which lays out its rows itself, leave the notes' wrapped
    // lines unmeasured: RepLineTotal then counts the rows alone.
    void FillReportS(bool forFile = false);
    // Appends the rows and date entries of one level and of every level beneath it, at the depth
    // held in NodeLevel.
    void FillRepLineS(const LevelPtr& level, bool measureNotes = true);
    report::RowList RepLine;
    std::vector<int> RepLineCode; // status code, 99 for a task with sub-tasks
    std::vector<std::weak_ptr<DragPic>> RepLineNode; // the node of each report row
    std::vector<bool> RepLineFL; // the task has a copy in the focus zone
    std::vector<bool> RepLineSel; // the row lies in the level shown or beneath it
    int RepLineTotal = 0; // rows plus the extra lines of wrapped notes
    bool ReportHasNotes = false;
    QString MapViewName; // caption of the level shown, as the last fill met it
    DateInfoList DueDates;
    DateInfoList StartDates;
    DateInfoList FinishDates;
    int NodeLevel = 0; // depth of the level being walked
    bool SelectedView = false; // the walk is inside the level shown
    // The progress chart's planned (vdue, vestimated, vlabel) and achieved (vdate, vprogress,
    // vlabel2) series, from the top level's ring tasks.
    void FillReport();
    void FillProgress();
    std::vector<kit::DatePtr> vdue;
    std::vector<int> vestimated;
    QStringList vlabel;
    std::vector<kit::DatePtr> vdate;
    std::vector<int> vprogress;
    QStringList vlabel2;
};
