// The toolbar of picture buttons: the behaviour every button shares (highlighted while the
// pointer is over it, normal while pressed, its command on the release), the buttons that
// differ, the clipboard hint and the labels among the buttons, and the hooking of the
// contextual menus to their handlers.
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "dialogs/CloneWin.h"
#include "dialogs/Elink.h"
#include "dialogs/Window2.h"
#include "export/SaveExportFile.h"
#include "export/rules/ExportFiles.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Graphics.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Pictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

using commands::mainInFront;
using kit::setPicture;

namespace {

// The pixel size of the labels among the buttons in the form.
constexpr int kLabelFormSize = 8;

struct PictureSet {
    QString normal;
    QString highlighted;
    QString tag;
};

// The shared protocol. The release runs the command whatever the pointer's place, and the
// command's handler sets the highlighted picture itself before it acts.
void wireButton(Window1& w, kit::Canvas* button, std::function<PictureSet()> set,
    std::function<void(int, int)> command)
{
    setPicture(button, set().normal);
    button->onMouseEnter = [&w, button, set] {
        const PictureSet s = set();
        if (mainInFront(w)) button->setToolTip(s.tag);
        setPicture(button, s.highlighted);
    };
    button->onMouseExit = [button, set] { setPicture(button, set().normal); };
    button->onMouseDown = [button, set](int, int) {
        setPicture(button, set().normal);
        return true;
    };
    button->onMouseUp = std::move(command);
}

PictureSet fixedSet(const char* normal, const char* highlighted, const char* tag)
{
    return { QString::fromLatin1(normal), QString::fromLatin1(highlighted), QString::fromLatin1(tag) };
}

// The face the status button shows, by its picture: one of the four faces, or empty.
QString faceOf(const kit::Canvas* button)
{
    for (const char* name : { "HappyFace", "HappyFaceB", "AngryFace", "AngryFaceB" }) {
        const QString n = QString::fromLatin1(name);
        if (button->Backdrop() == pictures::named(n).composite()) return n;
    }
    return QString();
}

void setFace(kit::Canvas* button, const char* name)
{
    button->setBackdrop(pictures::named(QString::fromLatin1(name)).composite());
}

} // namespace

void Window1::WireCommands()
{
    // What the canvas asks of its window.
    Pad1->onTitleChanged = [this](const QString& title) { SetTitle(title); };
    Pad1->onPropertiesRequested
        = [this] { Window2::instance(Pad1).SetTitle(QStringLiteral("Change Properties")); };
    Pad1->onCloneRequested = [this] { CloneWin::instance(Pad1); };
    Pad1->onLinkPropertiesRequested
        = [this] { Elink::instance(Pad1).SetTitle(QStringLiteral("Link Properties")); };
    Pad1->onEditorClosed = [this] { setFocus(); };
    Pad1->onSaveExportRequested = exportfile::WriteExportBytes;
    // Another project is shown: its Gantt chart starts at the current month.
    Pad1->onProjectReplaced = [this] { GCreset(); };
    Pad1->onProjectRedrawn = [this] { RefreshListShown(); };

    auto fixed = [](const char* n, const char* h, const char* t) {
        const PictureSet s = fixedSet(n, h, t);
        return [s] { return s; };
    };
    auto up = [this](void (Window1::*handler)(int, int)) {
        return [this, handler](int x, int y) { (this->*handler)(x, y); };
    };

    wireButton(*this, Button1, fixed("NewDoc", "NewDocB", "New Project"), up(&Window1::Button1_MouseUp));
    wireButton(*this, Button2, fixed("OpenDoc", "OpenDocB", "Open"), up(&Window1::Button2_MouseUp));
    wireButton(*this, Button3, fixed("Disk", "DiskB", "Save"), up(&Window1::Button3_MouseUp));
    wireButton(*this, Button4, fixed("Printer", "PrinterB", "Print"), up(&Window1::Button4_MouseUp));
    wireButton(*this, Button5, fixed("Envelope", "EnvelopeB", "Email Report"), up(&Window1::Button5_MouseUp));
    wireButton(*this, Button6, fixed("Home", "HomeB", "Top Level"), up(&Window1::Button6_MouseUp));
    wireButton(*this, Button7, fixed("Down", "DownB", "Go Down"), up(&Window1::Button7_MouseUp));
    wireButton(*this, Button8, fixed("Up", "UpB", "Go Up"), up(&Window1::Button8_MouseUp));
    // Add Goal/Task and Add Subgoal/Subtask Level follow focus mode at every event.
    wireButton(
        *this, Button11,
        [this] {
            return Pad1->FocusOn ? fixedSet("focusrem", "focusremB", "Remove Task from Fernlock Zone")
                                 : fixedSet("Plus", "PlusB", "Add Goal/Task");
        },
        up(&Window1::Button11_MouseUp));
    wireButton(
        *this, Button12,
        [this] {
            return Pad1->FocusOn ? fixedSet("recycle", "recycleB", "Recycle Fernlock Zone")
                                 : fixedSet("PlusDown", "PlusDownB", "Add Subgoal/Subtask Level");
        },
        up(&Window1::Button12_MouseUp));
    wireButton(*this, Button13, fixed("Del", "DelB", "Delete Task"), up(&Window1::Button13_MouseUp));
    wireButton(*this, Button14, fixed("OK", "OKB", "Done"), up(&Window1::Button14_MouseUp));
    wireButton(*this, Button15, fixed("Edit", "EditB", "Edit Task"), up(&Window1::Button15_MouseUp));
    wireButton(*this, Canvas4, fixed("focusadd", "focusaddB", "Add to Fernlock Zone"),
        up(&Window1::Canvas4_MouseUp));
    wireButton(*this, Button16, fixed("clone", "cloneB", "Clone"), up(&Window1::Button16_MouseUp));
    wireButton(*this, Button19, fixed("link", "linkB", "Add Hyperlink"), up(&Window1::Button19_MouseUp));
    wireButton(*this, Canvas3, fixed("focusp", "focusB", "Fernlock Zone"), up(&Window1::Canvas3_MouseUp));
    wireButton(*this, Button17, fixed("Help", "HelpB", "Help"), up(&Window1::Button17_MouseUp));
    wireButton(*this, GmapButton, fixed("gmap", "gmapB", "G-map"), up(&Window1::GmapButton_MouseUp));
    wireButton(*this, BrainStormButton, fixed("brainstorm", "brainstormB", "Brainstorm Mode"),
        up(&Window1::BrainStormButton_MouseUp));
    wireButton(*this, SyncButton, fixed("Sync", "SyncB", "Software Integration"),
        up(&Window1::SyncButton_MouseUp));
    wireButton(*this, ActionButton, fixed("meg", "megB", "Actions"), up(&Window1::ActionButton_MouseUp));

    // Print highlights and takes its tag only with the main window in front; leaving always
    // puts the tag back.
    Button4->onMouseEnter = [this] {
        if (mainInFront(*this)) setPicture(Button4, QStringLiteral("PrinterB"));
    };
    Button4->onMouseExit = [this] {
        setPicture(Button4, QStringLiteral("Printer"));
        Button4->setToolTip(QStringLiteral("Print"));
    };

    // The status face swaps between a face and the same face highlighted; the roll-ups choose
    // the face. Its press opens the report and declines, so no release follows.
    Button18->onMouseEnter = [this] {
        if (mainInFront(*this)) Button18->setToolTip(QStringLiteral("Get Status"));
        const QString face = faceOf(Button18);
        if (face == QLatin1String("HappyFace")) setFace(Button18, "HappyFaceB");
        else if (face == QLatin1String("AngryFace")) setFace(Button18, "AngryFaceB");
    };
    Button18->onMouseExit = [this] {
        const QString face = faceOf(Button18);
        if (face == QLatin1String("HappyFaceB")) setFace(Button18, "HappyFace");
        else if (face == QLatin1String("AngryFaceB")) setFace(Button18, "AngryFace");
    };
    Button18->onMouseDown = [this](int x, int y) { return Button18_MouseDown(x, y); };
    Button18->onMouseUp = [this](int, int) {
        const QString face = faceOf(Button18);
        if (face == QLatin1String("HappyFace")) setFace(Button18, "HappyFaceB");
        else if (face == QLatin1String("AngryFace")) setFace(Button18, "AngryFaceB");
    };

    // The clipboard hint lies over the caption the canvas draws on its clipboard area; it stays
    // a control of the form, raised over the canvas, so that it keeps following the right edge.
    Tag->raise();
    Tag->onMouseEnter = [this] {
        if (mainInFront(*this))
            Tag->setToolTip(QStringLiteral(
                "Use the ClipBoard Area\nbelow to transfer tasks\nbetween differente levels."));
    };
    Tag->onMouseDown = [this](int x, int y) { return Tag_MouseDown(x, y); };
    ClipSateC->onMouseDown = [](int, int) { return false; };

    // The labels under the zone button and the face take the system's text size, in pixels as
    // every size of the forms is. A label keeps its longest text whole within its width: a large
    // desktop font gives it a smaller size, never below the form's own, rather than cut it off.
    auto systemSize = [](QLabel* label, const QString& longest) {
        const QFont desktop = QApplication::font();
        int size = desktop.pointSizeF() > 0 ? qRound(desktop.pointSizeF()) : desktop.pixelSize();
        size = std::max(size, kLabelFormSize);
        QFont f = label->font();
        f.setPixelSize(size);
        while (size > kLabelFormSize && QFontMetrics(f).horizontalAdvance(longest) > label->width())
            f.setPixelSize(--size);
        label->setFont(f);
    };
    if (kit::ldpi() > 0) {
        StaticText1->move(StaticText1->x() - 3, StaticText1->y());
        StaticText1->resize(65, StaticText1->height());
        StaticText2->move(StaticText2->x() - 3, StaticText2->y());
        StaticText2->resize(StaticText2->width() + 4, StaticText2->height());
        systemSize(StaticText2, StaticText2->text());
    }
    systemSize(StaticText1, QStringLiteral("Focus On"));

    ContextualMenu1_Open();
    ContextualMenu2_Open();
    ContextualMenu4_Open();
    ContextualMenu5_Open();
    ContextualMenu6_Open();
    ContextualMenu7_Open();
    ContextualMenu10_Open();
    commands::hookCaptionEditor(*this);
}

bool Window1::Tag_MouseDown(int, int)
{
    if (!Pad1->FocusOn) {
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Message"));
        box.SetCode(14);
    }
    return false;
}
