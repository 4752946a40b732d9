/*
 * Builds the recurring-copy dialog and keeps the person's three choices in public fields: the mode
 * (0 for every N days, 1 for every month), the day count and the number of copies. Each pop-up's
 * _Open fills it with 1 to 30 and sets its field to 1. Each later change stores the chosen index
 * plus one. Create hands the three values to the canvas's CloneRecurrent and then closes, while
 * Cancel only closes. instance reuses a dialog that is already open through canvasDialog.
 */
#include "dialogs/CloneWin.h"

#include "dialogs/DialogParts.h"
#include "kit/rules/Graphics.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

CloneWin::CloneWin(DragCanvas* canvas)
    : kit::Window(kit::Window::MovableModal)
    , pad_(canvas)
{
    setObjectName(QStringLiteral("CloneWin"));
    SetTitle(QStringLiteral("Recurrent Cloning"));
    // Sets the pale background and fixes the form at 294 by 300, so none of the form coordinates
    // below shift with a resize.
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    const QFont text = kit::formFont(QStringLiteral("System"), 12);

    RoundRectangle1 = new dialogs::Shape(form(), dialogs::background(), palette::kSilver, 8);
    RoundRectangle1->setObjectName(QStringLiteral("RoundRectangle1"));
    RoundRectangle1->setGeometry(14, 14, 266, 92);
    StaticText1 = dialogs::label(form(), QStringLiteral("StaticText1"),
        QStringLiteral("Recurrent copy dates will be based on your original goal/task dates (due dates and "
                       "start dates). Make sure these dates are properly initialized before creating "
                       "recurrent copies."),
        QRect(30, 33, 240, 68), text);
    StaticText1->setWordWrap(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Frequency"), form());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(14, 118, 266, 100);
    GroupBox1->setFont(text);
    RadioButton1 = new QRadioButton(QStringLiteral("  Every"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setFont(text);
    // placeIn takes form coordinates and subtracts the group's position, so (36, 140) inside
    // GroupBox1 at (14, 118) lands at (22, 22).
    dialogs::placeIn(GroupBox1, RadioButton1, QRect(36, 140, 60, 20));
    // The button is checked before any signal is connected, so RadioButton1_Action does not run
    // here and frequencymode keeps its default of 0.
    RadioButton1->setChecked(true);
    PopupMenu1 = new QComboBox(GroupBox1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(text);
    dialogs::placeIn(GroupBox1, PopupMenu1, QRect(100, 140, 42, 20));
    // Filling happens before the connect below, so the pop-up's move to index 0 calls no
    // PopupMenu1_Change; the _Open routine sets frequencyvalue to 1 itself.
    PopupMenu1_Open();
    StaticText2
        = dialogs::label(GroupBox1, QStringLiteral("StaticText2"), QStringLiteral("days"), QRect(), text);
    dialogs::placeIn(GroupBox1, StaticText2, QRect(154, 140, 100, 20));
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RadioButton2 = new QRadioButton(QStringLiteral("  Every month"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setFont(text);
    dialogs::placeIn(GroupBox1, RadioButton2, QRect(36, 182, 157, 20));

    GroupBox2 = new QGroupBox(QStringLiteral("Number of Recurrent Copies"), form());
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(14, 230, 266, 50);
    GroupBox2->setFont(text);
    PopupMenu2 = new QComboBox(GroupBox2);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->setFont(text);
    dialogs::placeIn(GroupBox2, PopupMenu2, QRect(35, 251, 71, 20));
    PopupMenu2_Open();
    PushButton1
        = dialogs::button(GroupBox2, QStringLiteral("PushButton1"), QStringLiteral("Create"), QRect(), text);
    dialogs::placeIn(GroupBox2, PushButton1, QRect(124, 250, 69, 22));
    PushButton2
        = dialogs::button(GroupBox2, QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(), text);
    dialogs::placeIn(GroupBox2, PushButton2, QRect(207, 250, 69, 22));

    // Each change maps the index to the number shown: index 4, the item "5", stores 5.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    connect(PopupMenu2, &QComboBox::currentIndexChanged, this, [this] { PopupMenu2_Change(); });
    // Switching buttons toggles both of them; only the one turning on writes its mode, so a switch
    // makes a single write.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1_Action();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2_Action();
    });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

CloneWin::~CloneWin() = default;

CloneWin& CloneWin::instance(DragCanvas* canvas)
{
    return dialogs::canvasDialog<CloneWin>(canvas);
}

void CloneWin::Event_Open()
{
    // Moves the text up 10 pixels and makes it 20 taller: top 33 becomes 23 and height 68 becomes
    // 88, so its bottom moves from 101 to 111.
    dialogs::moveTop(StaticText1, StaticText1->y() - 10);
    dialogs::setHeight(StaticText1, StaticText1->height() + 20);
}

void CloneWin::PopupMenu1_Open()
{
    dialogs::fillOneToThirty(PopupMenu1);
    frequencyvalue = 1;
}

void CloneWin::PopupMenu1_Change()
{
    frequencyvalue = PopupMenu1->currentIndex() + 1;
}

void CloneWin::RadioButton1_Action()
{
    frequencymode = 0;
}

void CloneWin::RadioButton2_Action()
{
    frequencymode = 1;
}

void CloneWin::PopupMenu2_Open()
{
    dialogs::fillOneToThirty(PopupMenu2);
    ncopies = 1;
}

void CloneWin::PopupMenu2_Change()
{
    ncopies = PopupMenu2->currentIndex() + 1;
}

void CloneWin::PushButton1_Action()
{
    // CloneRecurrent runs canvas code while this dialog is still live; if the dialog is destroyed
    // during that call, self becomes null and Close is skipped.
    QPointer<CloneWin> self(this);
    // pad_ is a QPointer, so with the canvas gone no copies are made, but the dialog still closes.
    if (pad_) pad_->CloneRecurrent(frequencymode, frequencyvalue, ncopies);
    if (self) Close();
}

void CloneWin::PushButton2_Action()
{
    Close();
}
