#pragma once
// The project canvas: owns the whole node tree, the level shown, the level stack, the selection,
// the modified flag and the project file names, and draws the level shown as a ring.
//
// Its methods come from several parts of the program; each group is defined in its own folder.
#include "kit/Canvas.h"

#include <QString>

class DragCanvas : public kit::Canvas {
    Q_OBJECT
public:
    explicit DragCanvas(QWidget* parent = nullptr);
    ~DragCanvas() override;

    // --- Project state -------------------------------------------------------------------
    bool projmod = false;      // the project was changed since it was opened or saved
    bool ReopenIt = false;     // the user agreed to re-open a completed project
    bool SaveErr = false;      // the last save wrote no file
    QString PFileName;         // the project file's name
    QString PFilenameLong;     // the project file's absolute path

    // --- Editing (map editing) -----------------------------------------------------------
    void DelPic2();
    void AddSubTask();

    // --- Project files -------------------------------------------------------------------
    void SaveProject(int mode);
};
