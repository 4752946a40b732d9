// The commands that open another window: the status report, the goal map, the brainstorm
// window, the e-mail settings and the help centre. The report and the goal map are built afresh
// at every opening.
#include "app/OtherParts.h"
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "commands/PendingWindows.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"
#include "report/Report.h"
#include "views/BrainStormWin.h"
#include "views/GmapWin.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using kit::setPicture;

bool Window1::Button18_MouseDown(int, int)
{
    // The plain face comes back at once; the highlighted one returns only on a new entry.
    for (const auto& [lit, plain] : { std::pair { "HappyFaceB", "HappyFace" }, { "AngryFaceB", "AngryFace" } }) {
        if (Button18->Backdrop() == pictures::named(QString::fromLatin1(lit)).composite())
            Button18->setBackdrop(pictures::named(QString::fromLatin1(plain)).composite());
    }
    KDreport();
    return false;
}

void Window1::KDreport()
{
    CloseCaptionEditor(true);
    Report& report = Report::Reopen(*Pad1);
    // The flag follows the window: set while it is open, cleared by its close.
    ReportOpen = !report.isClosed();
    connect(&report, &kit::Window::closed, this, [this] { ReportOpen = false; });
}

void Window1::GmapButton_MouseUp(int, int)
{
    setPicture(GmapButton, QStringLiteral("gmapB"));
    CloseCaptionEditor(true);
    Pad1->GenGmap();
    // A fresh window lays out the rows just built; an open one shows an older tree.
    if (GmapWin* open = GmapWin::existing()) open->Close();
    GmapWin& map = kit::implicitInstance<GmapWin>(Pad1);
    // The flag follows the window: set while it is open, cleared by its close.
    GmapWinOpen = !map.isClosed();
    connect(&map, &kit::Window::closed, this, [this] { GmapWinOpen = false; });
}

void Window1::BrainStormButton_MouseUp(int, int)
{
    setPicture(BrainStormButton, QStringLiteral("brainstormB"));
    CloseCaptionEditor(true);
    ModeCheck();
    if (BrainstormOn) {
        // Its close clears the flag; the flag is also cleared when the window is already gone.
        if (BrainStormWin* brainstorm = BrainStormWin::existing()) brainstorm->Close();
        BrainstormOn = false;
        return;
    }
    if (Pad1->FocusOn) {
        commands::showMessage(43);
        return;
    }
    BrainStormWin& brainstorm = BrainStormWin::instance();
    // The caption editor is not the pad's while the brainstorm window types tasks.
    Pad1->TEfield = nullptr;
    brainstorm.onTaskTyped = [this](const QString& caption) {
        // A caption typed into the editor goes to its own node first, before the selection moves
        // to the new task.
        CloseCaptionEditor(true);
        Pad1->TEfield = nullptr;
        Pad1->AddQuickTask(caption);
        Pad1->TextPicRefresh();
    };
    connect(&brainstorm, &kit::Window::closed, this, [this] { BrainstormOn = false; });
    brainstorm.SetTop(Top() + 200);
    brainstorm.SetLeft(Left() + Width() - 304);
    brainstorm.show();
    brainstorm.raise();
    brainstorm.activateWindow();
    brainstorm.EditField1->setFocus();
    BrainstormOn = true;
}

void Window1::Button5_MouseUp(int, int)
{
    setPicture(Button5, QStringLiteral("EnvelopeB"));
    commands::pendingWindows().showEmailSettings();
}

void Window1::Button17_MouseUp(int, int)
{
    setPicture(Button17, QStringLiteral("HelpB"));
    showHelpCentre(QStringLiteral("Quillmere Fernlock"));
}
