/*
 * Builds the date shifting dialog in its constructor: a framed note, then three groups of radio
 * buttons (direction, unit, which dates), with a 1-to-30 amount list and a weekend box inside the
 * unit group, then Adjust and Cancel. Choosing a unit shows or hides the weekend box. Adjust turns
 * the controls' state into the numbers in `v` and closes, while Cancel only closes. Event_Open
 * swaps the two buttons' places each time the dialog opens.
 */
#include "dialogs/AdjustDates.h"

#include "dialogs/DialogParts.h"
#include "kit/rules/Graphics.h"
#include "pictures/rules/Palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Creates a titled group box as a child of the form, at the given place in form coordinates.
QGroupBox* group(QWidget* form, const QString& name, const QString& title, const QRect& geometry)
{
    auto* g = new QGroupBox(title, form);
    g->setObjectName(name);
    g->setGeometry(geometry);
    g->setFont(kit::formFont(QStringLiteral("System"), 0));
    return g;
}

// The place is given in form coordinates, like every other control, and dialogs::placeIn fits it
// inside the group, so the numbers can be read straight off the form's layout.
QRadioButton* radio(QGroupBox* group, const QString& name, const QString& caption, const QRect& formGeometry)
{
    auto* b = new QRadioButton(caption, group);
    b->setObjectName(name);
    b->setFont(kit::formFont(QStringLiteral("System"), 0));
    dialogs::placeIn(group, b, formGeometry);
    return b;
}

} // namespace

AdjustDates::AdjustDates()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("AdjustDates"));
    SetTitle(QStringLiteral("Adjust Multiple Dates"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    const QFont system12 = kit::formFont(QStringLiteral("System"), 12);

    RoundRectangle1 = new dialogs::Shape(form(), dialogs::background(), palette::kSilver, 8);
    RoundRectangle1->setObjectName(QStringLiteral("RoundRectangle1"));
    RoundRectangle1->setGeometry(20, 22, 281, 54);
    StaticText1 = dialogs::label(form(), QStringLiteral("StaticText1"),
        QStringLiteral("Shift the selected goal and all its sub-goal dates by the specified amount."),
        QRect(33, 34, 240, 34), system12);
    StaticText1->setWordWrap(true);

    GroupBox1 = group(
        form(), QStringLiteral("GroupBox1"), QStringLiteral("Select Delay/Advance"), QRect(20, 88, 281, 47));
    RadioButton1 = radio(
        GroupBox1, QStringLiteral("RadioButton1"), QStringLiteral("Increase Dates"), QRect(33, 107, 128, 20));
    RadioButton2 = radio(GroupBox1, QStringLiteral("RadioButton2"), QStringLiteral("Decrease Dates"),
        QRect(166, 107, 127, 20));
    // Buttons that share a group box exclude each other, so each group starts with one choice
    // ticked and always keeps one: Increase here, Days and Due Dates below.
    RadioButton1->setChecked(true);

    GroupBox2 = group(form(), QStringLiteral("GroupBox2"), QStringLiteral("Units"), QRect(20, 147, 281, 100));
    RadioButton3
        = radio(GroupBox2, QStringLiteral("RadioButton3"), QStringLiteral("Days"), QRect(33, 171, 66, 20));
    RadioButton4
        = radio(GroupBox2, QStringLiteral("RadioButton4"), QStringLiteral("Weeks"), QRect(131, 171, 60, 20));
    RadioButton5
        = radio(GroupBox2, QStringLiteral("RadioButton5"), QStringLiteral("Months"), QRect(221, 171, 72, 20));
    // The toggled connections are made only at the end of the constructor, so this tick does not
    // run RadioButton3_Action; the weekend box is simply visible from the start.
    RadioButton3->setChecked(true);
    PopupMenu1 = new QComboBox(GroupBox2);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(system12);
    dialogs::placeIn(GroupBox2, PopupMenu1, QRect(187, 203, 71, 20));
    // Entry at index i stands for the amount i + 1, which is how PushButton1_Action reads it back.
    PopupMenu1_Open();
    CheckBox1 = new QCheckBox(QStringLiteral("Exclude Weekends"), GroupBox2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setFont(kit::formFont(QStringLiteral("System"), 0));
    dialogs::placeIn(GroupBox2, CheckBox1, QRect(33, 206, 142, 20));

    GroupBox3
        = group(form(), QStringLiteral("GroupBox3"), QStringLiteral("Apply To"), QRect(20, 259, 281, 45));
    RadioButton6 = radio(
        GroupBox3, QStringLiteral("RadioButton6"), QStringLiteral("Due Dates"), QRect(33, 277, 93, 20));
    RadioButton7 = radio(
        GroupBox3, QStringLiteral("RadioButton7"), QStringLiteral("Start Dates"), QRect(131, 277, 94, 20));
    RadioButton8
        = radio(GroupBox3, QStringLiteral("RadioButton8"), QStringLiteral("Both"), QRect(231, 277, 52, 20));
    RadioButton6->setChecked(true);

    PushButton1 = dialogs::button(
        form(), QStringLiteral("PushButton1"), QStringLiteral("Adjust"), QRect(144, 322, 69, 22), system12);
    PushButton2 = dialogs::button(
        form(), QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(227, 322, 69, 22), system12);

    // Tab order: the three groups, then Adjust and Cancel; inside Units the amount comes after
    // the unit buttons.
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, RadioButton4);
    setTabOrder(RadioButton4, RadioButton5);
    setTabOrder(RadioButton5, PopupMenu1);
    setTabOrder(PopupMenu1, CheckBox1);
    setTabOrder(CheckBox1, RadioButton6);
    setTabOrder(RadioButton6, RadioButton7);
    setTabOrder(RadioButton7, RadioButton8);
    setTabOrder(RadioButton8, PushButton1);
    setTabOrder(PushButton1, PushButton2);

    // toggled fires for the button turned off as well as the one turned on, so only the "on"
    // signal acts; otherwise the weekend box would flicker with each change.
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton3_Action();
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton4_Action();
    });
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton5_Action();
    });
    // PopupMenu1_Change does nothing, so a new amount takes effect only when Adjust reads it.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

AdjustDates::~AdjustDates() = default;

void AdjustDates::Event_Open()
{
    // Cancel stands left of Adjust.
    const int left = PushButton2->x();
    // With the constructor's places, Cancel ends at x 144 and Adjust at 227.
    dialogs::moveLeft(PushButton2, PushButton1->x());
    dialogs::moveLeft(PushButton1, left);
}

void AdjustDates::PopupMenu1_Open()
{
    dialogs::fillOneToThirty(PopupMenu1);
}

void AdjustDates::RadioButton3_Action()
{
    CheckBox1->setVisible(true);
}

void AdjustDates::RadioButton4_Action()
{
    // Hidden, the box keeps its tick for when "Days" is chosen again.
    CheckBox1->setVisible(false);
}

void AdjustDates::RadioButton5_Action()
{
    CheckBox1->setVisible(false);
}

void AdjustDates::PushButton1_Action()
{
    // Writes into the array the opener shared through `v`; element 0 is left as it was.
    std::array<int, 4>& r = *v;
    r[1] = PopupMenu1->currentIndex() + 1;
    // The weekend box counts only while Days is chosen, so a tick kept while it was hidden under
    // Weeks or Months is ignored.
    if (RadioButton3->isChecked() && CheckBox1->isChecked()) {
        r[2] = 0;
        // Working days: from a week on, the amount widens by two days in seven for the weekends.
        if (r[1] >= 7) r[1] += (2 * r[1]) / 7;
    } else if (RadioButton3->isChecked()) {
        r[2] = 1;
    } else if (RadioButton4->isChecked()) {
        r[2] = 2;
    } else {
        r[2] = 3;
    }
    // Neither Due nor Start ticked means Both, so 3.
    r[3] = RadioButton6->isChecked() ? 1 : RadioButton7->isChecked() ? 2 : 3;
    // The sign is applied last, after the widening, so Decrease by 10 working days gives -12.
    if (RadioButton2->isChecked()) r[1] = -r[1];
    Close();
}

void AdjustDates::PushButton2_Action()
{
    // Closing without writing leaves `v` as the opener set it, which is how the opener tells a
    // cancel apart.
    Close();
}
