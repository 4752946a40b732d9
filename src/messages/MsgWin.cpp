#include "messages/MsgWin.h"

#include "kit/Controls.h"
#include "kit/Geometry.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "messages/MessageCatalogue.h"
#include "pictures/rules/Palette.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <cmath>

namespace {

// Boxes that are up, oldest first. A follow-up may raise a message of its own while the box that
// carries it is still open; when a box closes, the keyboard goes to the newest box still up.
QList<QPointer<MsgWin>>& openBoxes()
{
    static QList<QPointer<MsgWin>> boxes;
    return boxes;
}

MsgWin* newestOpenBox()
{
    QList<QPointer<MsgWin>>& boxes = openBoxes();
    boxes.removeIf([](const QPointer<MsgWin>& b) { return !b || b->isClosed(); });
    return boxes.isEmpty() ? nullptr : boxes.last().data();
}

// While a follow-up runs, the messages it raises get a fresh box of their own instead of being
// written into the box that is about to close (and so never seen).
class FollowUpMessages {
public:
    FollowUpMessages()
        : previous_(kit::implicitInstanceSlot<MsgWin>())
    {
        kit::implicitInstanceSlot<MsgWin>() = nullptr;
    }
    ~FollowUpMessages()
    {
        QPointer<MsgWin>& slot = kit::implicitInstanceSlot<MsgWin>();
        if ((!slot || slot->isClosed()) && previous_ && !previous_->isClosed()) slot = previous_;
    }
    FollowUpMessages(const FollowUpMessages&) = delete;
    FollowUpMessages& operator=(const FollowUpMessages&) = delete;

private:
    QPointer<MsgWin> previous_;
};

// The height the box gives a text: one line of 15 pixels per 40 characters, blanks and line breaks
// included.
int heightOfText(const QString& text)
{
    return 15 * static_cast<int>(std::ceil(static_cast<double>(text.toUcs4().size()) / 40.0));
}

// What the box shows of a value from outside (a link's address read from a file, a file's name),
// which may be of any length: each run no line can hold cut to the label's width, and the whole cut
// where the box would grow taller than the screen.
QString roomFor(const QString& value, const QLabel& label)
{
    const int room = std::max(15, kit::availableGeometry().height() - 300);
    return kit::cutToHeight(
        kit::cutToBox(value, label.width(), room, label.fontMetrics()), room, heightOfText);
}

QPushButton* makeButton(
    QWidget* form, const QString& name, const QString& caption, int left, int top, bool visible)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(name);
    button->setGeometry(left, top, 48, 22);
    button->setFont(kit::formFont(QStringLiteral("System"), 12));
    // Return and Enter reach the buttons only through the window's key handler.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (!visible) button->hide();
    return button;
}

} // namespace

using kit::moveLeft;
using kit::moveTop;
using kit::setHeight;
using kit::setWidth;

MsgWin::MsgWin()
    : kit::Window(kit::Window::MovableModal, kit::Window::Boxes())
{
    setObjectName(QStringLiteral("MsgWin"));
    SetTitle(QStringLiteral("Message"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, palette::kPaleBlue);
    setPalette(pal);
    setAutoFillBackground(true);
    resizeForm(kFormWidth, kFormHeight);

    GroupBox1 = new QGroupBox(form());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(15, 8, 257, 89);
    GroupBox1->setFont(kit::formFont(QStringLiteral("System"), 12));

    PushButton2 = makeButton(form(), QStringLiteral("PushButton2"), QStringLiteral("OK"), 150, 64, false);
    PushButton3 = makeButton(form(), QStringLiteral("PushButton3"), QStringLiteral("Cancel"), 64, 64, false);

    Mbox = new QLabel(form());
    Mbox->setObjectName(QStringLiteral("Mbox"));
    Mbox->setGeometry(27, 23, 232, 51);
    Mbox->setFont(kit::formFont(QStringLiteral("Arial"), 12));
    Mbox->setTextFormat(Qt::PlainText); // inserted paths and names are shown as they are
    Mbox->setWordWrap(true);
    Mbox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette textPal = Mbox->palette();
    textPal.setColor(QPalette::WindowText, palette::kBlack);
    Mbox->setPalette(textPal);

    PushButton1 = makeButton(form(), QStringLiteral("PushButton1"), QStringLiteral("OK"), 217, 64, true);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    for (QPushButton* b : { PushButton1, PushButton2, PushButton3 })
        b->installEventFilter(this);

    // The box itself holds the keyboard until a button is chosen, so that Return answers with the
    // first button rather than with whichever button comes first in the tab order.
    setFocus();
}

MsgWin::~MsgWin() = default;

void MsgWin::resizeForm(int width, int height)
{
    // The box is not resizable by the user; only the box itself changes its size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFormSize(width, height);
    setFixedSize(size());
}

void MsgWin::Event_Open()
{
    setWidth(PushButton3, 60);
    setWidth(PushButton1, 60);
    moveLeft(PushButton1, 209);
    Focus = 1;
    openBoxes().append(this);

    // Open over the window the user is working in.
    QWidget* over = QApplication::activeWindow();
    if (!over || over == this) over = kit::mainWindow();
    if (over && over->isVisible()) {
        const QRect g = over->geometry();
        SetLeft(g.x() + (g.width() - Width()) / 2);
        SetTop(g.y() + (g.height() - Height()) / 2);
    }
}

void MsgWin::pressed(int button)
{
    if (pressedOut_) *pressedOut_ = button;
}

void MsgWin::SetCode(int code, FollowUp yes)
{
    CurrentCode = code;
    yes_ = std::move(yes);
    int extraLines = 0;
    const QString value = roomFor(mstring, *Mbox);
    // The saved notice names the project file, which its caller gives as mstring.
    const QString projectFileName = code == 9 ? value : QString();
    const std::optional<QString> text = messages::messageText(code, value, projectFileName);

    auto askCancelYes = [this, &text] {
        Mbox->setText(*text);
        PushButton1->setText(QStringLiteral("Cancel"));
        PushButton2->show();
        PushButton2->setText(QStringLiteral("Yes"));
    };

    switch (code) {
    case 5:
    case 6:
    case 7:
    case 46:
        askCancelYes();
        break;
    case 44:
        askCancelYes();
        SetTitle(QStringLiteral("Make Template"));
        break;
    case 51:
        Mbox->setText(*text);
        PushButton1->setText(QStringLiteral("Cancel"));
        PushButton2->show();
        PushButton2->setText(QStringLiteral("Yes"));
        break;
    case 21:
        Mbox->setText(*text);
        PushButton1->setText(QStringLiteral("Cancel"));
        PushButton2->show();
        PushButton2->setText(QStringLiteral("OK"));
        PushButton2->setFocus();
        break;
    case 20:
        Mbox->setText(*text);
        PushButton1->setText(QStringLiteral("No"));
        PushButton2->show();
        PushButton2->setText(QStringLiteral("Yes"));
        break;
    case 16:
        Mbox->setText(*text);
        moveLeft(PushButton1, 100);
        PushButton1->setText(QStringLiteral("No"));
        moveLeft(PushButton2, 50);
        PushButton2->show();
        PushButton2->setText(QStringLiteral("Yes"));
        moveLeft(PushButton3, 217);
        PushButton3->show();
        moveLeft(PushButton3, 205);
        moveLeft(PushButton1, 105);
        setWidth(PushButton1, PushButton2->width());
        break;
    case 9:
        Mbox->setText(*text);
        if (const kit::Window* main = kit::mainWindow()) {
            SetLeft(main->Left() + 10);
            SetTop(main->Top() + 90);
        }
        break;
    case 11:
        if (kit::availableGeometry().height() < Height()) reshapeForShortScreen();
        Mbox->setText(*text);
        break;
    case 29:
        Mbox->setText(*text);
        extraLines = 1;
        break;
    case 34:
        SetTitle(QStringLiteral("Reminder"));
        Mbox->setText(*text);
        break;
    default:
        // A code without a message keeps whatever the box shows.
        if (text) Mbox->setText(*text);
        break;
    }

    sizeToText(extraLines);

    if (PushButton1->text().compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0) {
        const int left = PushButton1->x();
        moveLeft(PushButton1, PushButton2->x() - 20);
        moveLeft(PushButton2, left);
    }
}

void MsgWin::reshapeForShortScreen()
{
    resizeForm(static_cast<int>(Width() * 1.2), Height());
    resizeForm(Width(), static_cast<int>(Height() * 0.5));
    SetTop(Top() - 50);
    setHeight(Mbox, static_cast<int>(Mbox->height() * 0.5));
    setHeight(GroupBox1, static_cast<int>(GroupBox1->height() * 0.5));
    setWidth(Mbox, static_cast<int>(Mbox->width() * 1.2));
    setWidth(GroupBox1, static_cast<int>(GroupBox1->width() * 1.2));
}

void MsgWin::sizeToText(int extraLines)
{
    const int h = heightOfText(Mbox->text()) + 15 * extraLines + 45;
    const int delta = h - GroupBox1->height();
    setHeight(Mbox, Mbox->height() + delta);
    setHeight(GroupBox1, h);
    for (QPushButton* b : { PushButton1, PushButton2, PushButton3 })
        moveTop(b, GroupBox1->y() + h - 30);
    resizeForm(Width(), Height() + delta);
}

int MsgWin::showmodal(int code, FollowUp yes)
{
    QPointer<MsgWin> self(this);
    int button = 0;
    pressedOut_ = &button;
    SetCode(code, std::move(yes));
    if (self && !self->isClosed()) showModal();
    if (self) self->pressedOut_ = nullptr;
    return button;
}

void MsgWin::PushButton1_Action()
{
    QPointer<MsgWin> self(this);
    pressed(1);
    if (Target) Target->close();
    if (self) Close();
}

void MsgWin::PushButton2_Action()
{
    QPointer<MsgWin> self(this);
    bool close = true;
    {
        const FollowUpMessages ownBoxes;
        // A copy: the follow-up may reach this box again (a message of its own, a save dialog).
        const FollowUp yes = yes_;
        if (yes) close = yes();
    }
    if (self && close) {
        self->pressed(2);
        self->Close();
    }
}

void MsgWin::PushButton3_Action()
{
    pressed(3);
    Close();
}

bool MsgWin::Event_KeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        switch (Focus) {
        case 1:
            PushButton1_Action();
            break;
        case 2:
            PushButton2_Action();
            break;
        case 3:
            PushButton3_Action();
            break;
        default:
            break;
        }
    }
    return false;
}

bool MsgWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == PushButton1)
            PushButton1_GotFocus();
        else if (watched == PushButton2)
            PushButton2_GotFocus();
        else if (watched == PushButton3)
            PushButton3_GotFocus();
    }
    return kit::Window::eventFilter(watched, event);
}

void MsgWin::Event_Close()
{
    openBoxes().removeAll(this);
    // Hidden first, so that the window given the keyboard is no longer blocked by this box.
    hide();
    if (MsgWin* other = newestOpenBox()) {
        QPointer<MsgWin>& slot = kit::implicitInstanceSlot<MsgWin>();
        if (!slot || slot->isClosed()) slot = other;
        other->raise();
        other->activateWindow();
        return;
    }
    if (kit::Window* main = kit::mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}
