#include "calendar/CalWin.h"

#include "dialogs/DateEntry.h"
#include "dialogs/DialogParts.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"
#include "util/rules/Module1.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// Two releases on the grid closer than this many ticks make a double click.
constexpr qint64 kDoubleClickTicks = 20;
// The form's height before the window's opening sets its final one.
constexpr int kFormDesignHeight = 227;

QPushButton* arrow(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    QPushButton* b = dialogs::button(
        parent, name, caption, QRect(left, top, 19, 19), kit::formFont(QStringLiteral("System"), 0));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* field(QWidget* parent, const QString& name, int left, int top)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setGeometry(left, top, 80, 19);
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignCenter);
    f->setFont(kit::formFont(QStringLiteral("SmallSystem"), 0));
    f->setTextMargins(0, 0, 0, 0);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, palette::kWhite);
    pal.setColor(QPalette::Text, palette::kBlack);
    f->setPalette(pal);
    return f;
}

} // namespace

CalWin::CalWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("CalWin"));
    SetTitle(QStringLiteral("MiniCalendar"));
    dialogs::setUpDialog(*this, kFormWidth, kFormDesignHeight);
    setMinimumSize(64, 64);

    MonthDecrease = arrow(form(), QStringLiteral("MonthDecrease"), QStringLiteral("<"), 37, 11);
    MonthField = field(form(), QStringLiteral("MonthField"), 60, 11);
    MonthIncrease = arrow(form(), QStringLiteral("MonthIncrease"), QStringLiteral(">"), 144, 11);
    YearDecrease = arrow(form(), QStringLiteral("YearDecrease"), QStringLiteral("<"), 37, 42);
    YearField = field(form(), QStringLiteral("YearField"), 60, 42);
    YearIncrease = arrow(form(), QStringLiteral("YearIncrease"), QStringLiteral(">"), 144, 42);

    MiniCalendar1 = new MiniCalendar(form());
    MiniCalendar1->setObjectName(QStringLiteral("MiniCalendar1"));
    MiniCalendar1->move(35, 73);

    longDateFont_ = kit::formFont(QStringLiteral("SmallSystem"), 0);
    LongDateST = dialogs::label(
        form(), QStringLiteral("LongDateST"), QString(), QRect(20, 191, 160, 16), longDateFont_);
    LongDateST->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    const QFont buttonFont = kit::formFont(QStringLiteral("System"), 10);
    TodayButton = dialogs::button(
        form(), QStringLiteral("TodayButton"), QStringLiteral("Today"), QRect(3, 204, 60, 22), buttonFont);
    CancelButton = dialogs::button(
        form(), QStringLiteral("CancelButton"), QStringLiteral("Cancel"), QRect(96, 208, 54, 22), buttonFont);
    CancelButton->hide();
    OKButton = dialogs::button(
        form(), QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(157, 204, 40, 22), buttonFont);

    setTabOrder(MonthField, YearField);
    setTabOrder(YearField, OKButton);
    setTabOrder(OKButton, TodayButton);
    setTabOrder(TodayButton, CancelButton);

    MiniCalendar1->onDateChanged = [this] { MiniCalendar1_DateChanged(); };
    MiniCalendar1->onMouseUp = [this](int x, int y) { MiniCalendar1_MouseUp(x, y); };
    connect(MonthDecrease, &QPushButton::clicked, this, [this] { MiniCalendar1->MonthDecrease(); });
    connect(MonthIncrease, &QPushButton::clicked, this, [this] { MiniCalendar1->MonthIncrease(); });
    connect(YearDecrease, &QPushButton::clicked, this, [this] { MiniCalendar1->YearDecrease(); });
    connect(YearIncrease, &QPushButton::clicked, this, [this] { MiniCalendar1->YearIncrease(); });
    connect(TodayButton, &QPushButton::clicked, this, [this] { TodayButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    MonthField->installEventFilter(this);
    YearField->installEventFilter(this);

    // The controls' own opening, in form order: the grid takes today, then the long-date label
    // widens for large fonts.
    MiniCalendar1->Open();
    if (kit::ldpi() > 0) {
        longDateFont_ = kit::formFont(QStringLiteral("Arial"), 0);
        LongDateST->setGeometry(6, LongDateST->y(), 192, LongDateST->height());
        showLongDate(LongDateST->text());
        TodayButton->move(TodayButton->x(), TodayButton->y() * 102 / 100);
        OKButton->move(OKButton->x(), OKButton->y() * 102 / 100);
    }
}

CalWin::~CalWin() = default;

void CalWin::InstanceOpened(CalWin& opened)
{
    dialogs::answerWhenScripted(opened);
}

void CalWin::Event_Open()
{
    dialogs::resizeForm(*this, kFormWidth, kFormHeight);
    TodayButton->setGeometry(3, TodayButton->y(), 60, TodayButton->height());
    OKButton->move(157, OKButton->y());
    CancelButton->show();
    OKButton->setDefault(true);
    MonthField->setFocus();
}

bool CalWin::handToList(const QString& text, const kit::DatePtr& date)
{
    // A copy: the list may end list mode while it takes the date.
    const auto list = onListDate;
    return list && list(text, date);
}

void CalWin::MiniCalendar1_DateChanged()
{
    const kit::DatePtr d = MiniCalendar1->CurrentDate();
    if (!d) return;
    MonthField->setText(MiniCalendar1->MonthStr());
    YearField->setText(QString::number(d->Year()));
    showLongDate(d->LongDate());
}

void CalWin::showLongDate(const QString& text)
{
    // The desktop's font may be wider than the small system font the label was laid out for.
    QFont f = longDateFont_;
    int size = QFontInfo(f).pixelSize();
    f.setPixelSize(size);
    while (size > 8 && QFontMetrics(f).horizontalAdvance(text) > LongDateST->width())
        f.setPixelSize(--size);
    LongDateST->setFont(f);
    LongDateST->setText(text);
}

bool CalWin::Accept()
{
    QPointer<CalWin> self(this);
    const kit::DatePtr d = MiniCalendar1->CurrentDate();
    // A dialog's date field takes the date itself, written with its whole year: a short date's
    // two-digit year would be read back in another century. The main window's scratch field
    // shows nothing and gets the system's short date.
    if (auto* field = dynamic_cast<dialogs::MaskedDateEdit*>(Target.data()))
        field->setDate(*d);
    else if (Target)
        Target->setText(d->ShortDate());
    if (TargetCheckBox) TargetCheckBox->setChecked(true);
    // The list gets a copy, so the grid moving on leaves its date alone. A refused date was
    // explained to the user by the list: the picker stays open on it.
    if (listMode() && handToList(Module1::GetDateShort(*d), d->clone())) return false;
    if (self) Close();
    return true;
}

void CalWin::OKButton_Action()
{
    Accept();
}

void CalWin::CancelButton_Action()
{
    Close();
}

void CalWin::TodayButton_Action()
{
    MiniCalendar1->Today();
}

void CalWin::MiniCalendar1_MouseUp(int, int)
{
    ClickNow = kit::ticks();
    // The first release since the picker opened completes no double click, however early it comes.
    if (clicked_ && ClickNow - ClickLast < kDoubleClickTicks) {
        const qint64 now = ClickNow;
        if (Accept()) ClickLast = now;
        return;
    }
    clicked_ = true;
    ClickLast = ClickNow;
}

bool CalWin::MonthField_KeyDown(int key)
{
    if (key == 8 || (key == 127 && listMode())) {
        ClearDate();
        Close();
        return true;
    }
    return false;
}

bool CalWin::YearField_KeyDown(int key)
{
    return MonthField_KeyDown(key);
}

void CalWin::ClearDate()
{
    if (Target) Target->setText(QString());
    // The picker closes whatever the list answers.
    if (listMode()) handToList(QString(), nullptr);
}

void CalWin::Event_Close()
{
    const auto closed = std::move(onListClosed);
    onListClosed = nullptr;
    onListDate = nullptr;
    if (closed) closed();
}

bool CalWin::Event_KeyDown(QKeyEvent* event)
{
    // Return and Enter press the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKButton_Action();
        return true;
    }
    return false;
}

bool CalWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == MonthField || watched == YearField)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key() == Qt::Key_Backspace ? 8 : key->key() == Qt::Key_Delete ? 127 : 0;
        if (code == 0) return false;
        return watched == MonthField ? MonthField_KeyDown(code) : YearField_KeyDown(code);
    }
    return kit::Window::eventFilter(watched, event);
}
