/*
 * Edits the canvas's highlighted node: name, notes, due, start and finish dates, a done box and a
 * percentage shown three ways (slider, field, bar). Event_Open lays out the form and fills it from
 * the node. The field handlers then keep the percentage, the done box and the dates consistent,
 * calling one another through signals as values change. OK calls Bye, which checks everything
 * (project reopening, CheckPdone, date text) before anything is written, then stores the values in
 * the node and sets the canvas status. The flags ds, markedDone_, modified_, okPressed_ and
 * ReopenProject carry state between these steps; Event_CancelClose asks before unsaved edits are
 * dropped.
 */
#include "dialogs/Window2.h"

#include "app/App.h"
#include "calendar/CalWin.h"
#include "dialogs/DateEntry.h"
#include "dialogs/DialogParts.h"
#include "help/HelpWin.h"
#include "kit/TextArea.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"
#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"
#include "util/rules/Module1.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

using dialogs::moveLeft;
using dialogs::moveTop;
using dialogs::setHeight;
using dialogs::setWidth;

namespace {

// A white shape with a silver edge, placed just around a frameless field as that field's visible
// border.
QWidget* frame(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* shape = new dialogs::Shape(parent, palette::kWhite, palette::kSilver, 0);
    shape->setObjectName(name);
    shape->setGeometry(geometry);
    return shape;
}

void setUpField(QLineEdit* field, const QString& name, const QRect& geometry, int limit)
{
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setFont(kit::formFont(QStringLiteral("System"), 12));
    field->setFrame(false);
    field->setMaxLength(limit);
    // The dialog's own menus replace the field's; the date and percent fields have none.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
}

// Starts with a fixed mask; Event_Open replaces both mask and pattern with ones built from the
// user's date format.
dialogs::MaskedDateEdit* dateField(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* field = new dialogs::MaskedDateEdit(parent);
    setUpField(field, name, geometry, 30);
    field->setMask(QStringLiteral("##/##/####"));
    return field;
}

QToolButton* calButton(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("Cal"));
    b->setGeometry(geometry);
    b->setFont(kit::formFont(QStringLiteral("System"), 12));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The number a text begins with ("07" 7, "12abc" 12, "abc" 0), pinned to 0..100.
int leadingPercent(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) >= QLatin1Char('0') && text.at(n) <= QLatin1Char('9'))
        ++n;
    if (n == 0) return 0;
    // At most the first four digits are read, so toInt cannot overflow. For example, "123456"
    // reads as 1234 and is pinned to 100, and "0050" gives 50.
    const int value = text.left(std::min<qsizetype>(n, 4)).toInt();
    return std::clamp(value, 0, 100);
}

int scaled(int size, double factor)
{
    // Truncates toward zero: scaled(525, 1.05) is 551.
    return static_cast<int>(size * factor);
}

// The form was laid out for a narrower system font than a Linux desktop's: a text that does not fit
// its control is drawn a little smaller rather than cut off.
void shrinkToFit(QWidget* w, const QStringList& texts, int room)
{
    QFont f = w->font();
    int size = f.pixelSize();
    const auto widest = [&texts](const QFont& font) {
        int most = 0;
        for (const QString& t : texts)
            most = std::max(most, QFontMetrics(font).horizontalAdvance(t));
        return most;
    };
    // Shrinks one pixel at a time and never below 9. A font sized in points has pixelSize() -1, so
    // the loop does not run and the font is kept.
    while (size > 9 && widest(f) > room)
        f.setPixelSize(--size);
    w->setFont(f);
}

bool isBackspaceOrDelete(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
}

} // namespace

Window2::Window2(DragCanvas* canvas)
    : kit::Window(kit::Window::MovableModal)
    , pad_(canvas)
{
    setObjectName(QStringLiteral("Window2"));
    SetTitle(QStringLiteral("Untitled"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    QWidget* f = form();
    const QFont bold = kit::formFont(QStringLiteral("System"), 12, true);

    // EF6 holds the node's notes. Its final position and size are set at the end of Event_Open.
    Rectangle7 = frame(f, QStringLiteral("Rectangle7"), QRect(277, 22, 310, 266));
    EF6 = new kit::TextArea(f);
    EF6->setObjectName(QStringLiteral("EF6"));
    EF6->setGeometry(282, 23, 318, 264);
    EF6->setFont(kit::formFont(QStringLiteral("System"), 12));
    EF6->setFrameShape(QFrame::NoFrame);
    EF6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EF6->setTabChangesFocus(true);
    EF6->setContextMenuPolicy(Qt::PreventContextMenu);
    EF6->setAttribute(Qt::WA_MacShowFocusRect, false);

    Rectangle1 = frame(f, QStringLiteral("Rectangle1"), QRect(52, 24, 200, 26));
    EditField2 = new QLineEdit(f);
    // The name field takes 45 characters; Event_Open raises the limit for a longer existing name.
    setUpField(EditField2, QStringLiteral("EditField2"), QRect(53, 30, 196, 16), 45);
    Rectangle2 = frame(f, QStringLiteral("Rectangle2"), QRect(123, 58, 65, 26));
    EditField1 = dateField(f, QStringLiteral("EditField1"), QRect(124, 64, 61, 16));
    Rectangle5 = frame(f, QStringLiteral("Rectangle5"), QRect(190, 210, 25, 26));
    EditField5 = new QLineEdit(f);
    // The percentage field takes three characters, enough for "100".
    setUpField(EditField5, QStringLiteral("EditField5"), QRect(191, 216, 21, 16), 3);

    StaticText1 = dialogs::label(
        f, QStringLiteral("StaticText1"), QStringLiteral("Name:"), QRect(10, 27, 42, 20), bold);
    StaticText2 = dialogs::label(
        f, QStringLiteral("StaticText2"), QStringLiteral("Due Date:"), QRect(52, 62, 62, 20), bold);
    StaticText3 = dialogs::label(
        f, QStringLiteral("StaticText3"), QStringLiteral("Finished on:"), QRect(54, 152, 70, 20), bold);
    StaticText4 = dialogs::label(
        f, QStringLiteral("StaticText4"), QStringLiteral("Start Date:"), QRect(52, 91, 70, 20), bold);
    StaticText5 = dialogs::label(
        f, QStringLiteral("StaticText5"), QStringLiteral("Done:"), QRect(84, 187, 38, 20), bold);
    StaticText6 = dialogs::label(
        f, QStringLiteral("StaticText6"), QStringLiteral("Percentage Done:"), QRect(84, 216, 107, 20), bold);

    Rectangle3 = frame(f, QStringLiteral("Rectangle3"), QRect(124, 88, 65, 26));
    EditField3 = dateField(f, QStringLiteral("EditField3"), QRect(125, 94, 61, 16));
    Rectangle4 = frame(f, QStringLiteral("Rectangle4"), QRect(123, 148, 65, 26));
    EditField4 = dateField(f, QStringLiteral("EditField4"), QRect(124, 154, 61, 16));

    BevelButton1 = calButton(f, QStringLiteral("BevelButton1"), QRect(200, 60, 26, 22));
    BevelButton2 = calButton(f, QStringLiteral("BevelButton2"), QRect(200, 89, 26, 22));
    BevelButton3 = calButton(f, QStringLiteral("BevelButton3"), QRect(200, 150, 26, 22));
    StaticText7 = dialogs::label(
        f, QStringLiteral("StaticText7"), QStringLiteral("%"), QRect(214, 216, 12, 16), bold);

    Slider1 = new QSlider(Qt::Horizontal, f);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(84, 248, 100, 16);
    Slider1->setRange(0, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);

    ProgressBar1 = new QProgressBar(f);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(84, 268, 100, 12);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    CheckBox1 = new QCheckBox(f);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(125, 187, 19, 20);
    CheckBox1->setFont(kit::formFont(QStringLiteral("System"), 12));

    // Hidden unless the node has sub-levels or is the level centre, whose dates and done state are
    // not edited here.
    StaticText8 = dialogs::label(f, QStringLiteral("StaticText8"),
        QStringLiteral("Date and Done properties determined by Sub-tasks!"), QRect(15, 124, 250, 18),
        kit::formFont(QStringLiteral("System"), 12));
    StaticText8->hide();

    OKButton = dialogs::button(f, QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(223, 258, 40, 22),
        kit::formFont(QStringLiteral("System"), 12), true);

    GroupBox1 = new QGroupBox(f);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(11, 118, 252, 24);
    auto* line = new QFrame(GroupBox1);
    line->setObjectName(QStringLiteral("Separator1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    dialogs::placeIn(GroupBox1, line, QRect(62, 129, 164, 4));
    Separator1 = line;

    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    // The name field's menu has no separator, while the notes menu below puts one before Paste.
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);

    ClearButton = dialogs::button(f, QStringLiteral("ClearButton"), QStringLiteral("Clear All"),
        QRect(10, 258, 51, 22), kit::formFont(QStringLiteral("System"), 12));

    ContextualMenu2 = new QMenu(this);
    ContextualMenu2->setObjectName(QStringLiteral("ContextualMenu2"));
    const QStringList items = QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == items.size() - 1) ContextualMenu2->addSeparator();
        ContextualMenu2->addAction(items.at(i));
    }

    // Disabled labels look disabled.
    for (QLabel* l : { StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText7 }) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, palette::kGrey);
        l->setPalette(pal);
    }

    StaticText10 = dialogs::label(
        f, QStringLiteral("StaticText10"), QStringLiteral("Notes:"), QRect(284, 2, 100, 20), bold);
    CancelButton = dialogs::button(f, QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
        QRect(143, 290, 60, 22), kit::formFont(QStringLiteral("System"), 12));
    CancelButton->hide();

    setTabOrder(EditField2, EditField1);
    setTabOrder(EditField1, EditField5);
    setTabOrder(EditField5, EditField3);
    setTabOrder(EditField3, EditField4);
    setTabOrder(EditField4, Slider1);
    setTabOrder(Slider1, CheckBox1);
    setTabOrder(CheckBox1, OKButton);
    setTabOrder(OKButton, ClearButton);
    setTabOrder(ClearButton, EF6);
    setTabOrder(EF6, CancelButton);

    // The rules run nested, as a program's change of a control runs that control's rule at once.
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Action(); });
    connect(EditField5, &QLineEdit::textChanged, this, [this] { EditField5_TextChange(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButton_Action(); });
    connect(BevelButton1, &QToolButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2, &QToolButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(BevelButton3, &QToolButton::clicked, this, [this] { BevelButton3_Action(); });
    // A date field emptied otherwise than by its keys (the picker's clearing, a keyboard cut) holds
    // no date, and shows it the same way.
    for (dialogs::MaskedDateEdit* field : { EditField1, EditField3, EditField4 })
        connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            // The text a date field shows as its empty state is the format string itself. Setting
            // it fires this signal again with non-empty text, so the handler does not repeat.
            // While ds is still empty, before the first open, nothing is done.
            if (text.isEmpty() && !ds.isEmpty()) emptyField(field);
        });
    for (QWidget* watched : std::initializer_list<QWidget*> {
             EditField1, EditField2, EditField3, EditField4, EditField5, EF6, EF6->viewport(), CheckBox1 })
        watched->installEventFilter(this);
}

Window2::~Window2() = default;

Window2& Window2::instance(DragCanvas* canvas)
{
    return dialogs::canvasDialog<Window2>(canvas);
}

DragCanvas* Window2::pad() const
{
    return pad_;
}

// --- Opening -------------------------------------------------------------------------------

void Window2::Event_Open()
{
    DragCanvas* canvas = pad();
    const DragPicPtr node = canvas ? canvas->Highlit : nullptr;
    // The level centre is the first entry of mPics. Its date and done controls are disabled like
    // those of a node with sub-levels.
    const bool levelCentre = node && canvas && !canvas->mPics->empty() && canvas->mPics->front() == node;
    // The line leaves its group box, so that hiding the box leaves the line.
    const QRect line(Separator1->mapTo(form(), QPoint(0, 0)), Separator1->size());
    Separator1->setParent(form());
    Separator1->setGeometry(line);
    Separator1->show();
    StaticText8->setFont(kit::formFont(QStringLiteral("System"), 12));
    if (levelCentre)
        StaticText8->setText(QStringLiteral("  Date and Done Properties  determined  by  Tasks!"));

    if (App::instance().Tutorial) {
        // Moved by the frame's corner: the dialog's frame is not known before it is shown, and both
        // windows have the same frame.
        if (const kit::Window* main = kit::mainWindow()) move(main->x() + 10, main->y() + 80);
    }

    // The form grows to 325 pixels high, and the buttons move down into the new room where Cancel
    // is now shown.
    dialogs::resizeForm(*this, Width(), 325);
    moveTop(OKButton, OKButton->y() + 32);
    moveLeft(OKButton, OKButton->x() - 7);
    moveTop(ClearButton, ClearButton->y() + 30);
    CancelButton->show();
    setWidth(OKButton, CancelButton->width());
    setWidth(ClearButton, CancelButton->width());
    moveTop(ClearButton, ClearButton->y() + 2);
    setWidth(EditField5, EditField5->width() + 5);
    moveLeft(StaticText7, StaticText7->x() + 7);
    setWidth(Rectangle5, Rectangle5->width() + 5);
    OKButton->setDefault(true);

    if (kit::ldpi() > 0) scaleLargeFont();

    // ds is the user's date format. It is both the pattern for parsing and the text an empty date
    // field shows.
    ds = Module1::GetDateFormat();
    if (ds.contains(QLatin1Char('M'))) {
        for (QWidget* w : std::initializer_list<QWidget*> {
                 EditField1, EditField3, EditField4, Rectangle2, Rectangle3, Rectangle4 })
            setWidth(w, w->width() + 10);
    }
    const QString mask = Module1::GetDateMask(ds);
    for (dialogs::MaskedDateEdit* field : { EditField1, EditField3, EditField4 }) {
        field->setMask(mask);
        field->setPattern(ds);
    }

    for (QLabel* l :
        { StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText8 })
        shrinkToFit(l, { l->text() }, l->width());
    // The date fields must fit both the bare format and a sample filled-in date.
    const QStringList dateTexts { ds, dialogs::dateFieldText(kit::Date(2028, 12, 28), ds) };
    for (dialogs::MaskedDateEdit* field : { EditField1, EditField3, EditField4 })
        // Room for the text between the field's margins and the caret.
        shrinkToFit(field, dateTexts, field->width() - 8);

    // Only a leaf has editable dates and done state. With no node at all, every control stays
    // enabled.
    const bool leaf = node && !node->hasSubLevel() && !levelCentre;
    for (QWidget* w : std::initializer_list<QWidget*> { EditField1, EditField3, EditField4, EditField5,
             BevelButton1, BevelButton2, BevelButton3, Slider1, CheckBox1, ClearButton, StaticText2,
             StaticText3, StaticText4, StaticText5, StaticText6, StaticText7 })
        w->setEnabled(leaf || !node);
    Separator1->setVisible(leaf || !node);
    GroupBox1->setVisible(node && !leaf);
    StaticText8->setVisible(node && !leaf);

    if (node) {
        EF6->setPlainText(node->Notes);
        // Raising the limit to the name's length keeps setText from cutting an existing name: a
        // 60-character name allows 60.
        EditField2->setMaxLength(std::max(45, static_cast<int>(node->Text.size())));
        EditField2->setText(node->Text);
    }
    const auto fill = [this](QLineEdit* field, const kit::Date* date) {
        if (date)
            putDate(field, *date);
        else
            emptyField(field);
    };
    // A missing date shows the format text rather than a blank field.
    fill(EditField1, node ? node->dateD.get() : nullptr);
    fill(EditField3, node ? node->dateS.get() : nullptr);
    fill(EditField4, node ? node->dateF.get() : nullptr);
    if (node) {
        // These calls fire the done box and slider handlers when the values change, and those can
        // rewrite the date fields. modified_ is reset below, so filling the form does not count as
        // an edit.
        CheckBox1->setChecked(node->Done);
        markedDone_ = CheckBox1->isChecked();
        const int percent = std::clamp(node->PDone, 0, 100);
        ProgressBar1->setValue(percent);
        Slider1->setValue(percent);
        EditField5->setText(QString::number(percent));
    } else {
        EditField5->setText(QStringLiteral("0"));
    }

    moveTop(EF6, 23);
    moveLeft(EF6, 290);
    EF6->show();
    moveLeft(Rectangle7, 285);
    // The notes area stretches to the right and bottom edges of the form; its silver frame is 10
    // pixels narrower and 2 pixels taller.
    setWidth(EF6, Width() - EF6->x());
    setWidth(Rectangle7, EF6->width() - 10);
    setHeight(EF6, Height() - EF6->y());
    setHeight(Rectangle7, EF6->height() + 2);

    modified_ = false;
    EditField2->setFocus();
}

void Window2::scaleLargeFont()
{
    // Used when kit::ldpi() is positive. It widens the form by 5% and the labels, fields and
    // buttons by fixed factors, switching the labels to a 13-pixel Arial font.
    dialogs::resizeForm(*this, scaled(Width(), 1.05), Height());
    for (QLabel* l : { StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6,
             StaticText7, StaticText8 })
        setWidth(l, scaled(l->width(), 1.25));
    for (QLabel* l :
        { StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText7 }) {
        QFont font = l->font();
        font.setFamily(kit::formFont(QStringLiteral("Arial"), 13).family());
        font.setPixelSize(13);
        l->setFont(font);
    }
    for (QToolButton* b : { BevelButton1, BevelButton2, BevelButton3 })
        moveLeft(b, scaled(b->x(), 1.1));
    for (QWidget* w : std::initializer_list<QWidget*> {
             EditField1, EditField3, EditField4, Rectangle2, Rectangle3, Rectangle4 })
        setWidth(w, scaled(w->width(), 1.3));
    setWidth(ClearButton, scaled(ClearButton->width(), 1.25));
    setWidth(EditField2, scaled(EditField2->width(), 1.1));
    setWidth(Rectangle1, scaled(Rectangle1->width(), 1.1));
    moveLeft(Slider1, scaled(Slider1->x(), 1.1));
    moveLeft(ProgressBar1, scaled(ProgressBar1->x(), 1.1));
    moveLeft(StaticText3, scaled(StaticText3->x(), 0.8));
    moveLeft(StaticText6, scaled(StaticText6->x(), 0.9));
    StaticText8->setFont(kit::formFont(QStringLiteral("Arial"), 11));
    setWidth(GroupBox1, scaled(GroupBox1->width(), 1.05));
    setWidth(Separator1, scaled(Separator1->width(), 1.25));
    moveLeft(Separator1, Separator1->x() - 7);
}

// --- Field helpers -------------------------------------------------------------------------

kit::DatePtr Window2::fieldDate(const QLineEdit* field) const
{
    // Returns null for any text that is not a full date, including the empty-state text ds.
    return dialogs::parseDateField(field->text(), ds);
}

bool Window2::isEmptyDate(const QLineEdit* field) const
{
    // An exact, case-sensitive match with ds; Bye compares case-insensitively.
    return field->text() == ds;
}

void Window2::emptyField(QLineEdit* field)
{
    field->setText(ds);
}

void Window2::putDate(QLineEdit* field, const kit::Date& date)
{
    field->setText(dialogs::dateFieldText(date, ds));
}

void Window2::putToday(QLineEdit* field)
{
    // A default kit::Date is used throughout this dialog as the current moment.
    putDate(field, kit::Date());
}

bool Window2::nodeHasFinish() const
{
    DragCanvas* canvas = pad();
    // Checks the finish date stored in the node, not the one in the field.
    return canvas && canvas->Highlit && canvas->Highlit->dateF;
}

// --- Field rules ---------------------------------------------------------------------------

void Window2::Slider1_ValueChanged()
{
    modified_ = true;
    const double now = kit::Date().TotalSeconds();
    const int s = Slider1->value();
    // The bar shows 85 for 86 to 99 and moves to 100 only at 100: a slider at 90 shows a bar at
    // 85.
    ProgressBar1->setValue(s >= 86 && s <= 99 ? 85 : s);

    // A task that has begun needs a start date. It takes the finish field's date if there is one,
    // otherwise today; an existing start in the future is pulled back to today.
    if (isEmptyDate(EditField3) && Slider1->value() >= 1) {
        if (const kit::DatePtr finish = fieldDate(EditField4))
            putDate(EditField3, *finish);
        else
            putToday(EditField3);
    } else if (const kit::DatePtr start = fieldDate(EditField3); start && start->TotalSeconds() > now) {
        putToday(EditField3);
    }

    // The new text runs EditField5_TextChange, which sets the same slider value and so does not
    // call this handler again.
    EditField5->setText(QString::number(Slider1->value()));

    // A slider at 100 fills a missing finish date with today and checks the done box. Any other
    // value empties the finish field and clears the box.
    if (Slider1->value() == 100) {
        if (!nodeHasFinish() && !fieldDate(EditField4)) putToday(EditField4);
        CheckBox1->setChecked(true);
    } else {
        emptyField(EditField4);
        CheckBox1->setChecked(false);
    }

    const kit::DatePtr start = fieldDate(EditField3);
    const kit::DatePtr finish = fieldDate(EditField4);
    // A finish date earlier than the start date moves the start date back to the finish date.
    if (start && finish && finish->TotalSeconds() < start->TotalSeconds()) putDate(EditField3, *finish);
}

void Window2::CheckBox1_Action()
{
    const bool checked = CheckBox1->isChecked();
    // markedDone_ records the state this handler last applied. When another handler sets the box
    // to that same state, nothing more happens.
    if (checked == markedDone_) return;
    if (checked) {
        ProgressBar1->setValue(100);
        Slider1->setValue(100);
        EditField5->setText(QStringLiteral("100"));
        markedDone_ = true;
        if (!nodeHasFinish() && !fieldDate(EditField4)) putToday(EditField4);
    } else {
        // Unchecking the box drops the percentage to 70 and empties the finish date.
        ProgressBar1->setValue(70);
        Slider1->setValue(70);
        ProgressBar1->setValue(70);
        EditField5->setText(QStringLiteral("70"));
        markedDone_ = false;
        emptyField(EditField4);
    }
}

void Window2::EditField5_TextChange()
{
    // Non-numeric text becomes 0, so "abc" is rewritten to "0". Setting the text from inside its
    // own change signal is followed by a second call that finds nothing left to change.
    Slider1->setValue(leadingPercent(EditField5->text()));
    // The field ends showing the slider's value also when the slider did not move.
    const QString shown = QString::number(Slider1->value());
    if (EditField5->text() != shown) EditField5->setText(shown);
    EditField5->setCursorPosition(static_cast<int>(EditField5->text().size()));
}

bool Window2::dateFieldKey(QLineEdit* field, QKeyEvent* event)
{
    modified_ = true;
    // Any key counts as an edit. Backspace or Delete empties the whole field and is consumed;
    // other keys go to the masked editor.
    if (!isBackspaceOrDelete(event)) return false;
    emptyField(field);
    if (field == EditField4) {
        // When markedDone_ is true, this runs CheckBox1_Action, which sets the percentage to 70.
        CheckBox1->setChecked(false);
    } else if (field == EditField3) {
        // Cleared before the box, so CheckBox1_Action returns at once and the percentage goes to 0
        // instead of 70.
        markedDone_ = false;
        CheckBox1->setChecked(false);
        ProgressBar1->setValue(0);
        Slider1->setValue(0);
        ProgressBar1->setValue(0);
        EditField5->setText(QStringLiteral("0"));
    }
    return true;
}

void Window2::ClearButton_Action()
{
    modified_ = true;
    emptyField(EditField1);
    emptyField(EditField3);
    emptyField(EditField4);
    // Cleared first for the same reason as in dateFieldKey: unchecking must not apply the 70 rule.
    markedDone_ = false;
    CheckBox1->setChecked(false);
    ProgressBar1->setValue(0);
    Slider1->setValue(0);
    ProgressBar1->setValue(0);
    EditField5->setText(QStringLiteral("0"));
}

void Window2::BevelButton1_Action()
{
    openPicker(EditField1, QStringLiteral("Set Due Date"), false);
}

void Window2::BevelButton2_Action()
{
    openPicker(EditField3, QStringLiteral("Set Start Date"), false);
}

void Window2::BevelButton3_Action()
{
    openPicker(EditField4, QStringLiteral("Set Completion Date"), true);
}

void Window2::openPicker(QLineEdit* field, const QString& title, bool checksDone)
{
    modified_ = true;
    CalWin& picker = CalWin::instance();
    picker.SetTitle(title);
    picker.Target = field;
    // Only the completion date picker gets the done box to update; CalWin is a shared instance, so
    // its Target changes with each call.
    if (checksDone) picker.TargetCheckBox = CheckBox1;
    // The field's date is read afresh, so the picker never holds a date of the node's.
    if (const kit::DatePtr date = fieldDate(field)) picker.MiniCalendar1->SetCurrentDate(date);
}

void Window2::contextClick(QWidget* field, QMenu* menu, QMouseEvent* press)
{
    QAction* chosen = kit::popupMenu(menu, press->globalPosition().toPoint());
    if (!chosen) return;
    // Menu 1 edits the name field; every other field gets menu 2, which edits the notes.
    if (field == EditField2)
        ContextualMenu1_Action(chosen->text());
    else
        ContextualMenu2_Action(chosen->text());
}

void Window2::ContextualMenu1_Action(const QString& item)
{
    if (dialogs::editMenuAction(EditField2, item)) modified_ = true;
}

void Window2::ContextualMenu2_Action(const QString& item)
{
    if (dialogs::editMenuAction(EF6, item)) modified_ = true;
}

bool Window2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == EditField2) {
            modified_ = true;
            // Only Return in the name field applies the dialog; the key is consumed so that the
            // field does nothing more with it.
            if (key->key() == Qt::Key_Return) {
                OKButton_Action();
                return true;
            }
            return false;
        }
        if (watched == EditField1 || watched == EditField3 || watched == EditField4)
            return dateFieldKey(static_cast<QLineEdit*>(watched), key);
        if (watched == EditField5 || watched == EF6) modified_ = true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // A mouse press on the done box counts as an edit before the box toggles.
        if (watched == CheckBox1) {
            modified_ = true;
        } else if (press->button() == Qt::RightButton) {
            if (watched == EditField2) {
                contextClick(EditField2, ContextualMenu1, press);
            } else if (watched == EF6->viewport()) {
                contextClick(EF6, ContextualMenu2, press);
            }
        }
        // The field handles the press as usual.
        return false;
    }
    return kit::Window::eventFilter(watched, event);
}

// --- Applying and closing ------------------------------------------------------------------

void Window2::OKButton_Action()
{
    if (DragCanvas* canvas = pad()) canvas->ProjectEdited(DragCanvas::Edit::Mark);
    // Set before Bye, so the Close that follows a successful apply does not ask about unsaved
    // edits. refused() clears it again when Bye keeps the dialog open.
    okPressed_ = true;
    // Bye returns true when the dialog must stay, either because a question or warning is showing
    // or because the completion message is pending.
    if (!Bye()) Close();
}

void Window2::CancelButton_Action()
{
    Close();
}

bool Window2::refused()
{
    // After a refusal, a later close asks about the unsaved edits again.
    okPressed_ = false;
    return true;
}

bool Window2::CheckPdone()
{
    DragCanvas* canvas = pad();
    const DragPicPtr node = canvas ? canvas->Highlit : nullptr;
    if (!node) return false;
    const double now = kit::Date().TotalSeconds();
    const int percent = Slider1->value();
    const kit::DatePtr start = fieldDate(EditField3);
    const kit::DatePtr finish = fieldDate(EditField4);
    const auto refuse = [this](int code) {
        MsgWin::instance().SetCode(code);
        EditField3->setFocus();
        // Selects the first ten characters of the start field, the part the user is asked to
        // correct.
        EditField3->setSelection(0, 10);
        return false;
    };
    // A partly done task cannot start in the future. A task that is not finished cannot end before
    // it starts.
    if (percent != 0 && percent != 100 && start && start->TotalSeconds() > now) return refuse(8);
    if (percent != 100 && start && finish && finish->TotalSeconds() < start->TotalSeconds())
        return refuse(10);
    // A task under way cannot have started later than today: the start the apply reads is today.
    if (percent != 0 && node->dateS && node->dateS->TotalSeconds() > now) putToday(EditField3);
    return true;
}

bool Window2::Bye()
{
    DragCanvas* canvas = pad();
    const DragPicPtr node = canvas ? canvas->Highlit : nullptr;
    if (!node) {
        ReopenProject = false;
        return false;
    }
    const DragPicPtr project = canvas->mSavedPics->empty() ? nullptr : canvas->mSavedPics->front();
    const bool projectWasDone = project && project->Done;
    const QString oldWord = node->status;

    // Un-finishing a node of a finished project first asks whether to re-open it; the dialog stays
    // open until the answer comes.
    if (projectWasDone && !markedDone_ && !ReopenProject) {
        MsgWin& box = MsgWin::instance();
        box.SetTitle(QStringLiteral("Warning"));
        // "Yes" re-opens the project, applies the changes and closes the dialog once they hold.
        box.SetCode(5, [self = QPointer<Window2>(this)] {
            if (!self) return true;
            self->ReopenProject = true;
            const bool stays = self->Bye();
            if (!stays && self) self->Close();
            return true;
        });
        return refused();
    }
    // Cleared once used, so the next apply asks again.
    ReopenProject = false;

    // Everything is checked before anything is written: a refusal leaves the node as it was.
    if (!CheckPdone()) return refused();
    const QLineEdit* dateFields[] = { EditField1, EditField3, EditField4 };
    kit::DatePtr parsed[3];
    for (int i = 0; i < 3; ++i) {
        parsed[i] = fieldDate(dateFields[i]);
        // Text that is neither a full date nor the empty-state format, such as a partly typed
        // date, stops the apply.
        if (!parsed[i] && dateFields[i]->text().compare(ds, Qt::CaseInsensitive) != 0) {
            kit::alert(QStringLiteral("Invalid Date Value!\nIt should be ") + ds);
            return refused();
        }
    }

    node->Text = EditField2->text();
    node->Notes = EF6->toPlainText();
    canvas->EditingText = false;
    canvas->TextPicRefresh();
    // Cleared here, so a true value below comes only from the calls this apply makes.
    canvas->JustCompleted = false;

    NodeDate* nodeDates[] = { &node->dateD, &node->dateS, &node->dateF };
    for (int i = 0; i < 3; ++i) {
        if (parsed[i])
            // Written into the date the node holds, so the nodes that share it see the change.
            status::setDateValue(*nodeDates[i],
                std::floor(parsed[i]->TotalSeconds() / status::kSecondsPerDay) * status::kSecondsPerDay);
        else
            *nodeDates[i] = nullptr;
    }
    // The dates are in place before the picture is drawn for the new word.
    node->PDone = Slider1->value();
    if (markedDone_) {
        node->Done = true;
        // A done node always stores 100%, whatever the slider shows.
        node->PDone = 100;
        canvas->SetStatus(status::kWordGreen);
    } else {
        node->Done = false;
    }
    okPressed_ = true;

    if (node->Done) {
        // A link node keeps its link look; its word is not a task's.
        if (node->isLink) canvas->SetStatus(oldWord);
        canvas->CheckParentUpdate();
        canvas->ProjectEdited(DragCanvas::Edit::RollUp);
        canvas->RefreshInfo();
        // When the apply completed something, message 4 is shown with this dialog as its target;
        // the dialog hides but is not closed, and true keeps it alive.
        if (canvas->JustCompleted) {
            MsgWin& box = MsgWin::instance();
            box.SetCode(4);
            box.Target = this;
            hide();
            UpdateFernlock();
            return true;
        }
        return false;
    }

    // The word for the node's dates is set first and is then replaced by the old word for nodes
    // that keep their own look.
    canvas->SetStatus(status::editDateWord(*node, kit::Date().TotalSeconds()));
    // A node with sub-tasks shows its sub-tasks' summary, and a link node its link look.
    if (node->hasSubLevel() || node->isLink) canvas->SetStatus(oldWord);
    // The roll-up to parent nodes and the info refresh run only when the canvas's FocusOn is
    // false.
    if (!canvas->FocusOn) {
        canvas->CheckParentUpdate();
        canvas->ProjectEdited(DragCanvas::Edit::RollUp);
        canvas->RefreshInfo();
    }
    return false;
}

void Window2::UpdateFernlock()
{
    if (DragCanvas* canvas = pad()) canvas->W2UpdateFernlock();
}

bool Window2::Event_CancelClose()
{
    // Returning true cancels the close. There is nothing to ask about after OK or when nothing was
    // edited.
    if (okPressed_ || !modified_) return false;
    // Only "Yes" discards the edits; "Cancel" or closing the question keeps the dialog.
    return MsgWin::instance().showmodal(51) != 2;
}

void Window2::Event_Close()
{
    UpdateFernlock();
    // Hidden first, so that the main window is no longer blocked when it takes the keyboard.
    hide();
    // The main window gets the focus back once the dialog is hidden.
    if (kit::Window* main = kit::mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}

bool Window2::Event_KeyDown(QKeyEvent* event)
{
    // F1 or Help opens the help window and leaves the key unconsumed.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        HelpWin::showTitled(QStringLiteral("HELP - Quillmere"));
        return false;
    }
    // OK is the default button: Return and Enter that no field took complete the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OKButton->isEnabled()) {
        OKButton_Action();
        return true;
    }
    return false;
}
