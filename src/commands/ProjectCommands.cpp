// The commands on the project as a whole: New Project, the Open menu and the Save menu, the
// housekeeping before an import and the opening of a project chosen in the navigator. The
// File menu's commands and these share their steps, so a key that is both runs one behaviour.
#include "app/App.h"
#include "app/OtherParts.h"
#include "app/Window1.h"
#include "commands/PendingWindows.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"

#include <QFileInfo>
#include <QMenu>
#include <QPointer>

using kit::setPicture;

void Window1::BeforeAnotherProject()
{
    UpdateEmailList();
    EmailNameList.clear();
    SaveList = false;
    if (Pad1->FocusOn) {
        FernLockOff();
        Pad1->NavHome();
    }
}

void Window1::MayReplaceProject(const std::function<void()>& command)
{
    const QStringList recipients = EmailNameList;
    const bool unsaved = SaveList;
    const LevelPtr shown = Pad1->mSavedPics;
    BeforeAnotherProject();
    command();
    if (Pad1->mSavedPics == shown) {
        EmailNameList = recipients;
        SaveList = unsaved;
    }
}

void Window1::Button1_MouseUp(int, int)
{
    setPicture(Button1, QStringLiteral("NewDocB"));
    CloseCaptionEditor(true);
    ModeCheck();
    // The File menu's New: asks to save a modified project, then resets with the editor open
    // (and the Gantt chart's month, when the project was replaced).
    App::instance()._FileNew_Action();
}

void Window1::Button2_MouseUp(int, int)
{
    setPicture(Button2, QStringLiteral("OpenDocB"));
    CloseCaptionEditor(true);
    ModeCheck();
    const QString item = kit::popUp(ContextualMenu6);
    ContextualMenu6_Action(item);
}

void Window1::ContextualMenu6_Open()
{
    ContextualMenu6->addAction(QStringLiteral("Open"));
    ContextualMenu6->addSeparator();
    ContextualMenu6->addAction(QStringLiteral("Import"));
    ContextualMenu6->addSeparator();
    ContextualMenu6->addAction(QStringLiteral("Open Remote"));
    ContextualMenu6->addSeparator();
    ContextualMenu6->addAction(QStringLiteral("Proj Nav"));
}

void Window1::ContextualMenu6_Action(const QString& item)
{
    if (item == QLatin1String("Open")) {
        Pad1->MouseIsUp = true;
        App::instance()._FileOpen_Action();
    } else if (item == QLatin1String("Import")) {
        App::instance()._FileImport_Action();
    } else if (item == QLatin1String("Open Remote")) {
        MsgWin::instance().showmodal(49);
        commands::pendingWindows().showRemoteProject(QStringLiteral("Open Project from Remote Location"));
    } else if (item == QLatin1String("Proj Nav")) {
        commands::pendingWindows().showProjectNavigator();
    }
    // The commands that replace the project set the Gantt chart's month back themselves, so a
    // cancelled one keeps it.
}

void Window1::ContextualMenu1_Open()
{
    for (const QString& item : QStringLiteral("Save,Save As").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);
    ContextualMenu1->addSeparator();
    ContextualMenu1->addAction(QStringLiteral("Export"));
    ContextualMenu1->addAction(QStringLiteral("Make Template"));
    ContextualMenu1->addSeparator();
    ContextualMenu1->addAction(QStringLiteral("Save Remote"));
}

void Window1::ContextualMenu1_Action(const QString& item)
{
    if (item == QLatin1String("Save")) {
        App::instance()._FileSave_Action();
    } else if (item == QLatin1String("Save As")) {
        Pad1->SaveProject(2);
    } else if (item == QLatin1String("Export")) {
        showExportChooser(*Pad1, QStringLiteral("Quillmere Export"), ExportSelection,
            [window = QPointer<Window1>(this)](int choice) {
                if (window) window->ExportSelection = choice;
            });
    } else if (item == QLatin1String("Make Template")) {
        if (MsgWin::instance().showmodal(44) == 2) Pad1->SaveProject(3);
    } else if (item == QLatin1String("Save Remote")) {
        commands::pendingWindows().showRemoteProject(QStringLiteral("Upload Project to Remote Location"));
    }
}

void Window1::ImportFile(const std::function<void()>& import)
{
    Pad1->MouseIsUp = true;
    MayReplaceProject(import);
    if (CheckBackUp()) UpdateBackUp();
}

void Window1::ProjNavFileOpen(const QString& file)
{
    CloseCaptionEditor(true);
    ModeCheck();
    if (!AskToSaveChanges()) return;
    BeforeAnotherProject();
    Pad1->ProjNavOpenProject(file);
    if (CheckBackUp()) UpdateBackUp();
}

void Window1::OpenExample()
{
    if (!Pad1) return;
    DragCanvas* pad = Pad1;
    pad->MouseIsUp = true;
    MayReplaceProject([pad] { pad->OpenProject(true); });
    if (CheckBackUp()) UpdateBackUp();
}

void Window1::OpenLaunchDocument(const QString& path)
{
    if (!Pad1) return;
    // The document was opened when it was handed over; reading it again would throw away what
    // the user changed since.
    if (Pad1->projmod && Pad1->PFilenameLong == QFileInfo(path).absoluteFilePath()) return;
    Pad1->OpenDirect(path);
}
