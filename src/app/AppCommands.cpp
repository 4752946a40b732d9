// The File and Help menu commands of the application object.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/OtherParts.h"
#include "app/Window1.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {

// Windows the user sees: every shown top-level window but menus and tool tips.
int openWindowCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow() || qobject_cast<QMenu*>(w)) continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup) continue;
        ++n;
    }
    return n;
}

// Before another project takes the canvas: the modified project may be saved, and a list view
// goes back to the map, whose canvas the command works on. False when the user cancelled.
bool readyForAnotherProject()
{
    Window1* open = Window1::existing();
    if (!open) return true;
    if (!open->AskToSaveChanges()) return false;
    open->ModeCheck();
    return true;
}

} // namespace

bool App::_FileNew_Action()
{
    if (!readyForAnotherProject()) return false;
    if (openWindowCount() < 1) NewW = true;
    Window1& main = Window1::instance();
    main.BeforeAnotherProject();

    DragCanvas* pad = main.Pad1;
    pad->Reset();
    // Another project is shown: its Gantt chart starts at the current month.
    main.GCreset();
    if (pad->mPics->empty()) {
        NewW = false;
        return false;
    }
    const DragPicPtr project = pad->mPics->at(0);
    pad->Highlit = project;

    // The caption editor opens over the project node, its default caption selected.
    QLineEdit* editor = main.EField1;
    pad->TEfield = editor;
    editor->hide();
    editor->resize(0, editor->height());
    main.MoveInForm(editor, project->x - 40, project->y + 39);
    if (!NewW) editor->show();
    NewW = false;
    editor->resize(100, editor->height());
    editor->setText(project->Text);
    editor->setFocus();
    editor->setSelection(0, 14);
    pad->EditingText = true;
    return false;
}

bool App::_FileOpen_Action()
{
    if (!readyForAnotherProject()) return false;
    Window1& main = Window1::instance();
    main.BeforeAnotherProject();
    DragCanvas* pad = main.Pad1;
    pad->OpenProject(false);
    if (main.CheckBackUp()) main.UpdateBackUp();
    return false;
}

bool App::_FileSave_Action()
{
    DragCanvas* pad = Window1::instance().Pad1;
    pad->SaveProject(1);
    if (!pad->SaveErr) {
        MsgWin& box = MsgWin::instance();
        box.mstring = pad->PFileName;
        box.SetCode(9);
    }
    return false;
}

bool App::_FileSaveAS_Action()
{
    Window1::instance().Pad1->SaveProject(2);
    return false;
}

bool App::_FileImport_Action()
{
    if (!readyForAnotherProject()) return false;
    Window1& main = Window1::instance();
    main.ImportFile([&main] {
        // The project exchange file to read: a CSV file chosen by the user.
        kit::FileDialogRequest request;
        request.kind = kit::FileDialogRequest::Open;
        request.fileTypes = QStringList { FileTypes::Init().pCSVImportFile.Name };
        const QString file = kit::fileDialog(request);
        if (!file.isEmpty()) main.Pad1->OpenXProjectFile(file);
    });
    return false;
}

bool App::_FileExport_Action()
{
    Window1& main = Window1::instance();
    showExportChooser(*main.Pad1, QStringLiteral("Quillmere Export"), main.ExportSelection,
        [window = QPointer<Window1>(&main)](int choice) {
            if (window) window->ExportSelection = choice;
        });
    return false;
}

bool App::_HelpAbout_Action()
{
    showHelpCentre(QStringLiteral("Quillmere Fernlock"));
    return false;
}

bool App::_About_Action()
{
    showAboutSupport();
    return false;
}
