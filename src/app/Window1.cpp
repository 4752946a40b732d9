// The main window's form: its settings and its controls in creation order, with their places,
// anchoring, pictures, fonts and texts, and the accessor of its single instance.
#include "app/Window1.h"

#include "app/MenuBar1.h"
#include "kit/Anchors.h"
#include "kit/Canvas.h"
#include "kit/rules/Graphics.h"
#include "kit/ListBox.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Paints both the window and its form, through the Window role of their palettes; the constructor
// sets it on the window and turns on background filling for both.
const QColor kBackground(0xD8, 0xE9, 0xEC);
// Edge sets for anchors_->add: kRight for the toolbar's right-hand controls, kBottom for the
// bottom row of buttons and the mode box, kAll for the two task lists.
constexpr Qt::Edges kRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kBottom = Qt::LeftEdge | Qt::BottomEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// The help tag of the clipboard tab and its tag.
const QString kClipboardTag
    = QStringLiteral("Use the ClipBoard Area\n below to transfer tasks\nbetween different levels.");

// "MS Sans Serif" is not found on Linux; the labels take the sans-serif face of the forms.
QFont labelFont()
{
    return kit::formFont(QStringLiteral("Arial"), 8);
}

// Looks a picture up by its name, read as Latin-1, and returns its composite image, which the
// button lambda hands to setBackdrop.
QImage picture(const char* name)
{
    return pictures::named(QString::fromLatin1(name)).composite();
}

// Every list starts hidden at its given place in 12-point Arial; widths goes unchanged to
// SetColumnWidths.
kit::ListBox* makeList(QWidget* form, const char* name, const QString& widths, QRect place)
{
    auto* list = new kit::ListBox(form);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(place);
    list->SetColumnWidths(widths);
    list->setFont(kit::formFont(QStringLiteral("Arial"), 12));
    // Keeps macOS from drawing its focus ring around the list.
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->hide();
    return list;
}

// Labels get black text, top-left alignment and the form's label font.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(labelFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

// A one-pixel plain vertical line; a plain QFrame draws its line in the WindowText colour, so
// setting that role to palette::kSeparator colours the line.
QFrame* makeSeparator(QWidget* form, const char* name, QRect place)
{
    auto* line = new QFrame(form);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(place);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, palette::kSeparator);
    line->setPalette(p);
    return line;
}

// Edit fields start hidden, with black text on a white base.
QLineEdit* makeEditField(QWidget* parent, const char* name, QRect place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    field->setFont(kit::formFont(QStringLiteral("System"), 12));
    QPalette p = field->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    field->setPalette(p);
    field->hide();
    return field;
}

// Parented to the window, so Qt deletes each menu together with the window.
QMenu* makeMenu(QWidget* window, const char* name)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

Window1::Window1()
    : kit::Window(kit::Window::Document)
{
    setObjectName(QStringLiteral("Window1"));
    SetTitle(QStringLiteral("Quillmere Fernlock"));
    // Boxes open over this window.
    kit::setMainWindow(this);
    // The menu bar must be set before SetFormMinimumSize, which adds the bar's height to the
    // minimum.
    setMenuBar(&MenuBar1::instance());
    setFormSize(kFormWidth, kFormHeight);
    SetFormMinimumSize(kFormWidth, kFormHeight);
    setMaximumSize(32000, 32000);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    setAutoFillBackground(true);
    form()->setAutoFillBackground(true);
    // The window takes the keys that no control takes.
    setFocusPolicy(Qt::StrongFocus);

    // anchors_ must exist before buildForm, whose button lambda and label calls register controls
    // with it; openControls then runs once every control exists.
    anchors_ = new kit::Anchors(form());
    buildForm();
    openControls();
}

Window1::~Window1()
{
    // The menu bar outlives the window: the next main window takes it.
    if (QMenuBar* bar = menuBar(); bar && bar->parentWidget() == this) {
        bar->hide();
        // Detaching the bar keeps Qt from deleting it along with the window's children.
        bar->setParent(nullptr);
    }
}

// Creates the controls in the order of the header's fields. Through the button lambda, an empty
// tag gives no tooltip, a null picture name no backdrop, empty edges no anchoring, and a null
// parent places the canvas on the form. Every picture canvas is made without keyboard focus.
void Window1::buildForm()
{
    QWidget* f = form();
    auto button = [&](const char* name, int left, int top, int w, int h, const QString& tag, const char* pic,
                      Qt::Edges edges = {}, QWidget* parent = nullptr) {
        auto* c = new kit::Canvas(parent ? parent : f);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(left, top, w, h);
        if (!tag.isEmpty()) c->setToolTip(tag);
        if (pic) c->setBackdrop(picture(pic));
        c->setFocusPolicy(Qt::NoFocus);
        if (edges) anchors_->add(c, edges);
        return c;
    };

    // Pad1 comes first because EField1 is created as its child.
    Pad1 = new DragCanvas(f);
    Pad1->setObjectName(QStringLiteral("Pad1"));
    Pad1->setGeometry(10, 50, 100, 100);
    Pad1->setFocusPolicy(Qt::NoFocus);
    // File dialogs start beside the project's own file; a downloaded project's copy lies in a
    // private temporary folder, no place to look for or keep files.
    kit::setProjectFolder([pad = QPointer<DragCanvas>(Pad1)] {
        // An empty folder results when the canvas is gone (the QPointer is then null), when the
        // project came through FTP, or when it has no file name yet.
        if (!pad || pad->FTPproject || pad->PFilenameLong.isEmpty()) return QString();
        return QFileInfo(pad->PFilenameLong).absolutePath();
    });

    // Made with zero width. MoveInForm converts the form point into Pad1's coordinates: with Pad1
    // at 10,50, form point 15,53 becomes 5,3 inside the canvas.
    EField1 = makeEditField(Pad1, "EField1", QRect(0, 0, 0, 22));
    // Caption text is limited to 45 characters.
    EField1->setMaxLength(45);
    MoveInForm(EField1, 15, 53);

    Button1 = button("Button1", 10, 5, 36, 36, QStringLiteral("New Project"), "NewDoc");
    Button2 = button("Button2", 46, 5, 36, 36, QStringLiteral("Open"), "OpenDoc");
    Button3 = button("Button3", 82, 5, 36, 36, QStringLiteral("Save"), "Disk");
    Button4 = button("Button4", 118, 5, 37, 36, QStringLiteral("Print"), "Printer");
    Button5 = button("Button5", 156, 5, 38, 36, QStringLiteral("Email Report"), "Envelope");
    Separator1 = makeSeparator(f, "Separator1", QRect(206, 10, 1, 31));
    Button6 = button("Button6", 213, 5, 36, 36, QStringLiteral("Top Level"), "Home");
    Button7 = button("Button7", 249, 5, 36, 36, QStringLiteral("Go Down"), "Down");
    Button8 = button("Button8", 285, 5, 36, 36, QStringLiteral("Go Up"), "Up");
    Button11 = button("Button11", 334, 5, 36, 36, QStringLiteral("Add Goal/Task"), "Plus");
    Button12 = button("Button12", 370, 5, 36, 36, QStringLiteral("Add Subgoal/Subtask Level"), "PlusDown");
    Button13 = button("Button13", 406, 5, 36, 36, QStringLiteral("Delete Task"), "Del");
    Button14 = button("Button14", 442, 5, 36, 36, QStringLiteral("Done"), "OK");
    Button15 = button("Button15", 478, 5, 36, 36, QStringLiteral("Edit Task"), "Edit");
    Button16 = button("Button16", 557, 5, 36, 36, QStringLiteral("Clone"), "clone");
    Button17 = button("Button17", 740, 5, 38, 36, QStringLiteral("Help"), "Help", kRight);
    Button18 = button("Button18", 778, 5, 38, 34, QStringLiteral("Get Status"), "HappyFace", kRight);
    Separator2 = makeSeparator(f, "Separator2", QRect(327, 10, 1, 31));

    // A bare canvas with no tag and no picture, serving only as the parent of the ClipState label.
    ClipSateC = button("ClipSateC", 720, 115, 100, 20, QString(), nullptr, kRight);
    ClipState = new QLabel(QStringLiteral("Clipboard Area"), ClipSateC);
    ClipState->setObjectName(QStringLiteral("ClipState"));
    ClipState->setGeometry(0, 0, 100, 20);
    // The parent sits at 720,115, so this form point maps to 0,0 inside it; CompactLayout later
    // moves both controls by form coordinates.
    MoveInForm(ClipState, 720, 115);
    ClipState->setAlignment(Qt::AlignCenter);
    ClipState->setFont(kit::formFont(QStringLiteral("System"), 12));
    ClipState->setToolTip(kClipboardTag);
    ClipState->hide();

    StaticText2 = makeLabel(f, "StaticText2", QStringLiteral("Status"), QRect(780, 33, 36, 20));
    anchors_->add(StaticText2, kRight);

    // Neither auto-default nor default, so pressing Return in the window never triggers it.
    PushButton1 = new QPushButton(f);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(818, 18, 39, 22);
    PushButton1->setEnabled(false);
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    PushButton1->hide();

    ContextualMenu1 = makeMenu(this, "ContextualMenu1");
    ContextualMenu2 = makeMenu(this, "ContextualMenu2");

    // Fires every 60000 ms (once a minute) and repeats; Timer1_Action does work only when the day
    // of the month changes.
    Timer1 = new kit::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    Timer1->setSingleShot(false);
    connect(Timer1, &kit::Timer::timeout, this, &Window1::Timer1_Action);
    Timer1->start();

    // Shares its tooltip, kClipboardTag, with ClipState.
    Tag = button("Tag", 700, 65, 112, 22, kClipboardTag, nullptr, kRight);
    // The one canvas of the form that takes the keyboard focus.
    Tag->setFocusPolicy(Qt::StrongFocus);
    Button19 = button("Button19", 593, 5, 45, 36, QStringLiteral("Add Hyperlink"), "link");
    Canvas3 = button("Canvas3", 698, 5, 36, 36, QStringLiteral("Fernlock Zone"), "focusp", kRight);
    Canvas4 = button("Canvas4", 520, 5, 36, 36, QStringLiteral("Add to Fernlock Zone"), "focusadd");
    StaticText1 = makeLabel(f, "StaticText1", QStringLiteral("Focus"), QRect(702, 33, 48, 20));
    anchors_->add(StaticText1, kRight);
    ContextualMenu4 = makeMenu(this, "ContextualMenu4");
    ContextualMenu5 = makeMenu(this, "ContextualMenu5");
    ContextualMenu6 = makeMenu(this, "ContextualMenu6");

    // The bottom row sits at y 604 and is anchored left and bottom, so it follows the window's
    // lower edge.
    GmapButton = button("GmapButton", 10, 604, 36, 36, QStringLiteral("G-map"), "gmap", kBottom);
    BrainStormButton = button(
        "BrainStormButton", 60, 604, 36, 36, QStringLiteral("Brainstorm Mode"), "brainstorm", kBottom);
    SyncButton
        = button("SyncButton", 100, 604, 36, 36, QStringLiteral("Software Integration"), "Sync", kBottom);
    ContextualMenu7 = makeMenu(this, "ContextualMenu7");

    // Eight column widths. Anchored on all four edges, the list stretches in both directions with
    // the window.
    LB1 = makeList(f, "LB1", QStringLiteral("23,*,70,70,100,40,70,77"), QRect(15, 172, 140, 100));
    anchors_->add(LB1, kAll);
    // A hidden header canvas; ResizeLayout sets its width to the canvas's width.
    LBhd = button("LBhd", 206, 121, 22, 26, QString(), nullptr);
    LBhd->hide();
    ContextualMenu8 = makeMenu(this, "ContextualMenu8");
    LBEfield = makeEditField(f, "LBEfield", QRect(38, 453, 80, 22));

    // Anchored like the bottom-row buttons; the mode buttons inside it move with it.
    GroupBox1 = new QGroupBox(QStringLiteral("Mode"), f);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(151, 596, 147, 46);
    GroupBox1->setFont(kit::formFont(QStringLiteral("Arial"), 10));
    anchors_->add(GroupBox1, kBottom);
    // The view switch lies inside the group box and moves with it.
    Mode3 = button("Mode3", 0, 0, 27, 27, QStringLiteral("Gantt Chart View"), "gttc", {}, GroupBox1);
    // The box is at 151,596, so form point 257,611 becomes 106,15 inside the box; Mode1 and Mode2
    // are placed the same way, at 16,15 and 61,15.
    MoveInForm(Mode3, 257, 611);
    Mode1 = button("Mode1", 0, 0, 27, 27, QStringLiteral("Map View"), "mapxss", {}, GroupBox1);
    MoveInForm(Mode1, 167, 611);
    Mode2 = button("Mode2", 0, 0, 27, 27, QStringLiteral("Tree View"), "treexs", {}, GroupBox1);
    MoveInForm(Mode2, 212, 611);
    // Each mode button forwards its press, entry and release to its own handler; a press handler's
    // return value is passed back to the canvas.
    Mode1->onMouseDown = [this](int x, int y) { return Mode1_MouseDown(x, y); };
    Mode1->onMouseEnter = [this] { Mode1_MouseEnter(); };
    Mode1->onMouseUp = [this](int x, int y) { Mode1_MouseUp(x, y); };
    Mode2->onMouseDown = [this](int x, int y) { return Mode2_MouseDown(x, y); };
    Mode2->onMouseEnter = [this] { Mode2_MouseEnter(); };
    Mode2->onMouseUp = [this](int x, int y) { Mode2_MouseUp(x, y); };
    Mode3->onMouseDown = [this](int x, int y) { return Mode3_MouseDown(x, y); };
    Mode3->onMouseEnter = [this] { Mode3_MouseEnter(); };
    Mode3->onMouseUp = [this](int x, int y) { Mode3_MouseUp(x, y); };

    // Four column widths, with the same placement and anchoring as LB1.
    LB2 = makeList(f, "LB2", QStringLiteral("23,210,*,70"), QRect(201, 172, 140, 100));
    anchors_->add(LB2, kAll);
    LBhd2 = button("LBhd2", 249, 121, 22, 26, QString(), nullptr);
    LBhd2->hide();
    ContextualMenu9 = makeMenu(this, "ContextualMenu9");
    ActionButton = button("ActionButton", 309, 604, 36, 36, QStringLiteral("Actions"), "meg", kBottom);
    ContextualMenu10 = makeMenu(this, "ContextualMenu10");
}

// Pad1_Open gives the canvas its size and the values its hit test relies on before WireCommands
// and WireTaskLists hook handlers to the controls.
void Window1::openControls()
{
    Pad1_Open();
    WireCommands();
    WireTaskLists();
}

// For a control nested inside another control, the form point is translated into its parent's
// coordinates; a control that is a direct child of the form, or has no parent, is moved to the
// point as given.
void Window1::MoveInForm(QWidget* control, int left, int top)
{
    QWidget* parent = control->parentWidget();
    const QPoint p
        = (parent && parent != form()) ? parent->mapFrom(form(), QPoint(left, top)) : QPoint(left, top);
    control->move(p);
}

// The reverse of MoveInForm: the control's position is mapped from its parent up to the form.
QPoint Window1::FormPosition(const QWidget* control) const
{
    QWidget* parent = control->parentWidget();
    return (parent && parent != form()) ? parent->mapTo(form(), control->pos()) : control->pos();
}

// The window's minimum covers the menu bar plus the form. With an 885×645 form and a 24-pixel bar,
// the minimum becomes 885×669; FormMinimumSize subtracts the bar again, which round-trips while
// the bar's hinted height stays the same.
void Window1::SetFormMinimumSize(int width, int height)
{
    // Without a menu bar, the form's minimum is the window's own.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(width, height + bar);
}

QSize Window1::FormMinimumSize() const
{
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    return QSize(minimumWidth(), minimumHeight() - bar);
}
