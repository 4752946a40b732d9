// The status report window's form: its settings, its controls in form order with their initial
// settings and handlers, and the controls' open events.
#include "report/Report.h"

#include "calendar/CustomScrollBar.h"
#include "calendar/FSScrollingCalendar.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "kit/rules/Timer.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace {

// How often a held year arrow steps the year.
constexpr int kArrowRepeatMs = 250;

// The band colour around the report area, the main window's background.
const QColor& kBand = palette::kPaleBlue;
// The year arrows beside the calendar's year.
const QColor kArrows(0x40, 0x40, 0x40);

// Fonts are sized in pixels rather than points, so that text keeps its size against the form's
// pixel coordinates; the family name goes through kit::Graphics::familyFor first.
QFont pixelFont(const QString& name, int size, bool bold = false)
{
    QFont font(kit::Graphics::familyFor(name));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Only the WindowText role changes; the rest of the widget's palette stays as it was.
void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A control placed by form coordinates inside another control.
template <class W> W* place(W* w, QWidget* inside, const char* name, const QRect& inForm)
{
    w->setObjectName(QString::fromLatin1(name));
    QPoint at = inForm.topLeft();
    for (QWidget* p = inside; p && p->objectName() != QLatin1String("form"); p = p->parentWidget())
        at -= p->pos();
    w->setGeometry(QRect(at, inForm.size()));
    return w;
}

// A filled rectangle without a border.
QWidget* band(QWidget* form, const char* name, const QRect& at)
{
    // Without auto-fill the Window colour set here would never be painted.
    auto* r = place(new QWidget(form), form, name, at);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, kBand);
    r->setPalette(p);
    r->setAutoFillBackground(true);
    return r;
}

kit::Canvas* canvas(QWidget* inside, const char* name, const QRect& at)
{
    // Canvases never take keyboard focus, so clicking them leaves focus with the window, which
    // takes StrongFocus.
    auto* c = place(new kit::Canvas(inside), inside, name, at);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

kit::Canvas* pictureButton(
    QWidget* inside, const char* name, const QRect& at, const char* picture, const char* tag)
{
    kit::Canvas* b = canvas(inside, name, at);
    kit::setPicture(b, QString::fromLatin1(picture));
    b->setToolTip(QString::fromLatin1(tag));
    return b;
}

// Every bar starts hidden at 0. Tracking makes the value change while the thumb is still being
// dragged, not only on release.
template <class Bar = QScrollBar>
Bar* scrollBar(QWidget* form, const char* name, const QRect& at, int maximum)
{
    auto* bar = place(new Bar(form), form, name, at);
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
    bar->hide();
    return bar;
}

} // namespace

Report::Report(DragCanvas& pad)
    : kit::Window(kit::Window::Document, kit::Window::CloseBox)
    , pad_(&pad)
{
    setObjectName(QStringLiteral("Report"));
    SetTitle(QStringLiteral("Status Report"));
    setFormSize(kFormWidth, kFormHeight);
    // The window is fixed at the size that setFormSize just gave it.
    setFixedSize(size());
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    form()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    const QRect screen = kit::availableGeometry();
    // rect() is in local coordinates, so its centre is half the window's size. Subtracting it puts
    // the window's centre on the screen's centre.
    move(screen.center() - rect().center());

    // The open handlers run by openControls use the controls, so every control must exist first.
    buildForm();
    openControls();
}

Report::~Report() = default;

void Report::buildForm()
{
    QWidget* f = form();

    BackCanvas = canvas(f, "BackCanvas", QRect(9, 49, 682, 442));
    BackCanvas->onPaint = [this](kit::Graphics& g) { BackCanvas_Paint(g); };
    // Canvas1 and Calendar1 share the area inside BackCanvas; only one of them is shown at a time.
    Canvas1 = canvas(BackCanvas, "Canvas1", QRect(10, 50, 680, 440));
    Canvas1->onPaint = [this](kit::Graphics& g) { Canvas1_Paint(g); };
    Calendar1 = place(new FSScrollingCalendar(BackCanvas), BackCanvas, "Calendar1", QRect(9, 50, 680, 440));
    Calendar1->setFocusPolicy(Qt::NoFocus);
    Calendar1->hide();
    Calendar1->onOpen = [this] { Calendar1_Open(); };
    Calendar1->onDateBackgroundPaint
        = [this](kit::Graphics& g, int i) { return Calendar1_DateBackgroundPaint(g, i); };
    Calendar1->onDateClick = [this](int i) { return Calendar1_DateClick(i); };
    Calendar1->onMouseUp = [this](int, int) { Calendar1_MouseUp(); };
    Calendar1->onDateKeyDown = [this](int i, const QString& key) { return Calendar1_DateKeyDown(i, key); };

    Rectangle1 = band(f, "Rectangle1", QRect(0, 0, 716, 49));
    ShowNotes = place(new QCheckBox(QStringLiteral("Show Notes"), Rectangle1), Rectangle1, "ShowNotes",
        QRect(518, 14, 100, 20));
    ShowNotes->setFont(pixelFont(QStringLiteral("System"), 12));
    connect(ShowNotes, &QCheckBox::clicked, this, [this] { ShowNotes_Action(); });
    Separator1 = place(new QFrame(Rectangle1), Rectangle1, "Separator1", QRect(200, 7, 1, 31));
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Plain);
    setTextColour(Separator1, palette::kSeparator);
    Button1 = pictureButton(Rectangle1, "Button1", QRect(10, 5, 37, 36), "Disk", "Save");
    Button2 = pictureButton(Rectangle1, "Button2", QRect(52, 5, 37, 36), "Printer", "Print");
    Button3 = pictureButton(Rectangle1, "Button3", QRect(96, 5, 45, 36), "html", "View HTML");
    Button4 = pictureButton(Rectangle1, "Button4", QRect(142, 5, 45, 36), "ftp", "FTP Upload");
    Button5 = pictureButton(Rectangle1, "Button5", QRect(221, 5, 37, 36), "graph", "View Chart");
    // Under the mouse a button shows its "B" picture; leaving it brings back the plain picture
    // and its help tag, and a press shows the plain picture until the release.
    struct Look {
        kit::Canvas* button;
        std::function<QString()> picture;
        std::function<QString()> tag;
    };
    // The string is converted once and captured, so each call returns the same text.
    auto fixed = [](const char* text) { return [t = QString::fromLatin1(text)] { return t; }; };
    const Look looks[] = {
        { Button1, fixed("Disk"), fixed("Save") },
        { Button2, fixed("Printer"), fixed("Print") },
        { Button3, fixed("html"), fixed("View HTML") },
        { Button4, fixed("ftp"), fixed("FTP Upload") },
        { Button5, [this] { return switchPicture(); }, [this] { return switchTag(); } },
    };
    for (const Look& look : looks) {
        kit::Canvas* b = look.button;
        // The lambdas hold their own copies of the functions, because the looks array ends when
        // buildForm returns.
        b->onMouseEnter = [b, picture = look.picture] { kit::setPicture(b, picture() + QLatin1Char('B')); };
        b->onMouseExit = [b, picture = look.picture, tag = look.tag] {
            kit::setPicture(b, picture());
            b->setToolTip(tag());
        };
        b->onMouseDown = [b, picture = look.picture](int, int) {
            kit::setPicture(b, picture());
            return true;
        };
    }
    // Only the release differs between buttons; each forwards to that button's own handler.
    Button1->onMouseUp = [this](int x, int y) { Button1_MouseUp(x, y); };
    Button2->onMouseUp = [this](int x, int y) { Button2_MouseUp(x, y); };
    Button3->onMouseUp = [this](int, int) { Button3_MouseUp(); };
    Button4->onMouseUp = [this](int, int) { Button4_MouseUp(); };
    Button5->onMouseUp = [this](int x, int y) { Button5_MouseUp(x, y); };
    Canvas2
        = pictureButton(Rectangle1, "Canvas2", QRect(322, 2, 45, 44), "CalButton", "View Calendar Report");
    Canvas2->onPaint = [this](kit::Graphics& g) { Canvas2_Paint(g); };
    Canvas2->onMouseEnter = [this] { Canvas2_MouseEnter(); };
    Canvas2->onMouseExit = [this] { Canvas2_MouseExit(); };
    Canvas2->onMouseDown = [this](int x, int y) { return Canvas2_MouseDown(x, y); };
    Canvas2->onMouseUp = [this](int x, int y) { Canvas2_MouseUp(x, y); };
    Canvas3 = pictureButton(Rectangle1, "Canvas3", QRect(272, 5, 36, 36), "focusp", "Turn Focus View On");
    Canvas3->onMouseDown = [this](int x, int y) { return Canvas3_MouseDown(x, y); };
    Canvas3->onMouseUp = [this](int x, int y) { Canvas3_MouseUp(x, y); };
    Canvas3->onMouseEnter = [this] { Canvas3_MouseEnter(); };
    Canvas3->onMouseExit = [this] { Canvas3_MouseExit(); };
    LittleArrows1 = canvas(Rectangle1, "LittleArrows1", QRect(462, 13, 13, 23));
    // The upper triangle spans y 3 to 9 and the lower one y 14 to 20. They sit on either side of
    // the split used by the press handler.
    LittleArrows1->onPaint = [](kit::Graphics& g) {
        g.ForeColor = kArrows;
        g.FillPolygon({ { 6.5, 3 }, { 11, 9 }, { 2, 9 } });
        g.FillPolygon({ { 2, 14 }, { 11, 14 }, { 6.5, 20 } });
    };
    // The upper half steps the year forward, the lower half back; held down, the step repeats
    // until the release.
    arrowTimer_ = new kit::Timer(this);
    // The press steps once at once, so the timer's first step comes one interval after the press.
    arrowTimer_->setInterval(kArrowRepeatMs);
    connect(arrowTimer_, &kit::Timer::timeout, this, [this] {
        if (arrowUp_)
            LittleArrows1_Up();
        else
            LittleArrows1_Down();
    });
    LittleArrows1->onMouseDown = [this](int, int y) {
        // With a height of 23 the split is at 11: a press at y 0–10 steps forward, and one at
        // 11–22 steps back.
        arrowUp_ = y < LittleArrows1->height() / 2;
        if (arrowUp_)
            LittleArrows1_Up();
        else
            LittleArrows1_Down();
        arrowTimer_->start();
        return true;
    };
    // Only the release stops the repeat.
    LittleArrows1->onMouseUp = [this](int, int) { arrowTimer_->stop(); };
    LittleArrows1->hide();
    Rectangle5 = place(new QFrame(Rectangle1), Rectangle1, "Rectangle5", QRect(412, 14, 50, 21));
    Rectangle5->setFrameShape(QFrame::Box);
    Rectangle5->setFrameShadow(QFrame::Plain);
    Rectangle5->setLineWidth(1);
    QPalette white = Rectangle5->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, palette::kGrey);
    Rectangle5->setPalette(white);
    Rectangle5->setAutoFillBackground(true);
    Rectangle5->hide();
    StaticText2 = place(
        new QLabel(QStringLiteral("2007"), Rectangle1), Rectangle1, "StaticText2", QRect(421, 15, 59, 20));
    StaticText2->setFont(pixelFont(QStringLiteral("Arial"), 12, true));
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setTextColour(StaticText2, Qt::black);
    StaticText2->hide();
    PopupMenu1 = place(new QComboBox(Rectangle1), Rectangle1, "PopupMenu1", QRect(487, 14, 104, 20));
    PopupMenu1->setFont(pixelFont(QStringLiteral("System"), 12));
    PopupMenu1->hide();
    // PopupMenu1_Open blocks this signal while it fills the menu, then calls the change handler
    // itself.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });

    // These bands frame the report area: one along the bottom, one down the left and one down the
    // right.
    Rectangle2 = band(f, "Rectangle2", QRect(0, 491, 716, 9));
    Rectangle3 = band(f, "Rectangle3", QRect(0, 49, 9, 442));
    Rectangle4 = band(f, "Rectangle4", QRect(691, 49, 9, 442));
    ScrollBar1 = scrollBar(f, "ScrollBar1", QRect(691, 51, 16, 440), 100);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
    StaticText1 = place(new QLabel(QStringLiteral("Focus"), f), f, "StaticText1", QRect(275, 35, 55, 16));
    StaticText1->setToolTip(QStringLiteral("Turn Focus View On"));
    StaticText1->setFont(pixelFont(QStringLiteral("System"), 12));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(StaticText1, Qt::black);
    // The maximum 4840 is 11 × 440, the top of December's block when each month block is 440
    // pixels high. ToggleCalendar sets the value to (month − 1) × the calendar's height, so
    // December gives 4840. The bar starts below the report area, and ToggleCalendar moves it to y
    // 50.
    ScrollBar2 = scrollBar<CustomScrollBar>(f, "ScrollBar2", QRect(689, 491, 17, 440), 4840);
    ScrollBar2->onValueChanged = [this](int delta) { ScrollBar2_ValueChanged(delta); };
    // The hint box starts hidden below the report area. Calendar1_DateKeyDown moves it to (200,
    // 200) and shows it, and leaveCalendar hides it again.
    HB = canvas(f, "HB", QRect(10, 491, 200, 51));
    HB->hide();
    // Both menus are children of the window and start empty; their open handlers fill them.
    ContextualMenu2 = new QMenu(this);
    ContextualMenu2->setObjectName(QStringLiteral("ContextualMenu2"));
    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
}

void Report::openControls()
{
    // The kind menu's first change goes through rebuildCalendar, which resets Calendar1 with
    // CalStart and CalEnd. Calendar1_Open is the calendar's open handler and sets those two, so
    // the calendar is opened before the menu.
    Calendar1->Open();
    // Today is set here, before Canvas2 paints; Canvas2_Paint draws nothing while Today is null.
    Canvas2_Open();
    PopupMenu1_Open();
    StaticText1_Open();
    ContextualMenu2_Open();
    ContextualMenu1_Open();
}
