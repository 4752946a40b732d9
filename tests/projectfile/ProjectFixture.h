#pragma once
// A canvas of the main window's size for the open and save commands, and the message they raise.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "support/CanvasSupport.h"
#include "support/rules/ProjectTrees.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <memory>

namespace pftest {

// The text of the message box, when one is up.
inline QString shownMessage()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->Mbox->text() : QString();
}
inline QString shownTitle()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->windowTitle() : QString();
}
inline int shownCode()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->CurrentCode : -1;
}
inline void dismissMessage()
{
    if (MsgWin* box = MsgWin::existing()) box->Close();
    qmtest::processEvents();
}

class ProjectTest : public FileTest {
protected:
    std::unique_ptr<DragCanvas> owned;
    DragCanvas* canvas = nullptr;

    void SetUp() override
    {
        FileTest::SetUp();
        make(865, 545);
    }
    void TearDown() override { dismissMessage(); }

    DragCanvas& make(int w, int h)
    {
        owned = qmtest::canvasLikeMainWindow(w, h);
        canvas = owned.get();
        return *canvas;
    }

    // Saves the canvas's project to `file` through Save As, answering the dialog.
    void saveAs(const QString& file)
    {
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        canvas->SaveProject(2);
        kit::seams().fileDialog = nullptr;
    }

    // Makes the canvas's top level the given project.
    void setProject(const LevelPtr& top)
    {
        canvas->mSavedPics = top;
        canvas->mPics = top;
        canvas->TaskList.clear();
        canvas->Highlit.reset();
    }

    // Reads a file onto the canvas, as the open commands prepare it.
    void read(const QString& file)
    {
        canvas->readerr = false;
        canvas->readerrnum = 0;
        canvas->mPics = newLevel();
        canvas->TaskList.clear();
        canvas->OpenProjectFile(file);
    }
};

} // namespace pftest
