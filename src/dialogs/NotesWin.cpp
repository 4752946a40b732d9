/*
 * Edits one node's notes in a plain text field. OK, Return at the window and Alt+Return in the
 * field all end in Bye. Bye copies the text into TargetPic, tells onNotesWritten whether the text
 * differed, and closes. When TargetPic is null, Bye only closes. An event filter on the field and
 * its viewport handles the Alt+Return key and the right-click Cut/Copy/Paste menu.
 */
#include "dialogs/NotesWin.h"

#include "dialogs/DialogParts.h"
#include "kit/TextArea.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The blue-grey line between the notes and the buttons.
const QColor kDivider(0x7F, 0x9D, 0xB9);

} // namespace

NotesWin::NotesWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("NotesWin"));
    SetTitle(QStringLiteral("Notes"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);

    NotesField = new kit::TextArea(form());
    NotesField->setObjectName(QStringLiteral("NotesField"));
    NotesField->setGeometry(0, 0, 490, 260);
    NotesField->setFont(kit::formFont(QStringLiteral("System"), 12));
    NotesField->setFrameShape(QFrame::NoFrame);
    // Tab moves the focus to OK rather than typing a tab character into the notes.
    NotesField->setTabChangesFocus(true);
    NotesField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NotesField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NotesField->setContextMenuPolicy(Qt::PreventContextMenu);
    // The field's colours are fixed to white and black, so the notes do not follow the system
    // theme.
    QPalette p = NotesField->palette();
    p.setColor(QPalette::Base, palette::kWhite);
    p.setColor(QPalette::Text, palette::kBlack);
    NotesField->setPalette(p);
    // Key presses arrive at the field itself, but mouse presses arrive at its viewport, so the
    // filter is installed on both.
    NotesField->installEventFilter(this);
    NotesField->viewport()->installEventFilter(this);

    // Draws a one-pixel rule at y 260, just below the 260-pixel-high field.
    Rectangle1 = new dialogs::Shape(form(), palette::kWhite, kDivider, 0);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(0, 260, 490, 1);

    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    ContextualMenu1_Open();

    PushButton1 = dialogs::button(form(), QStringLiteral("PushButton1"), QStringLiteral("OK"),
        QRect(430, 270, 40, 22), kit::formFont(QStringLiteral("System"), 12));
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    setTabOrder(NotesField, PushButton1);
    NotesField->setFocus();
}

NotesWin::~NotesWin() = default;

void NotesWin::InstanceOpened(NotesWin& editor)
{
    dialogs::answerWhenScripted(editor);
}

void NotesWin::Bye()
{
    if (TargetPic) {
        const QString notes = NotesField->toPlainText();
        // Compared before the write, so `changed` is false when OK is pressed on unchanged text.
        const bool changed = notes != TargetPic->Notes;
        TargetPic->Notes = notes;
        if (onNotesWritten) onNotesWritten(changed);
    }
    Close();
}

void NotesWin::PushButton1_Action()
{
    Bye();
}

void NotesWin::ContextualMenu1_Open()
{
    const QStringList items = QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Puts a separator before the last item, so Paste stands apart from Cut and Copy.
        if (i == items.size() - 1) ContextualMenu1->addSeparator();
        ContextualMenu1->addAction(items[i]);
    }
}

void NotesWin::ContextualMenu1_Action(const QString& item)
{
    dialogs::editMenuAction(NotesField, item);
}

bool NotesWin::NotesField_KeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A plain Return returns false and reaches the field as a new line; only Alt+Return is taken
    // to apply the notes.
    if (enter && (event->modifiers() & Qt::AltModifier)) {
        Bye();
        return true;
    }
    return false;
}

bool NotesWin::Event_KeyDown(QKeyEvent* event)
{
    // Return or Enter that no field took applies the notes; returning false still leaves the key
    // to the base window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Bye();
    return false;
}

bool NotesWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NotesField && event->type() == QEvent::KeyPress)
        return NotesField_KeyDown(static_cast<QKeyEvent*>(event));
    if (watched == NotesField->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Only a right press opens the menu. The press still goes on to the base filter and the
        // field.
        if (press->button() == Qt::RightButton) {
            if (QAction* chosen = kit::popupMenu(ContextualMenu1, press->globalPosition().toPoint()))
                ContextualMenu1_Action(chosen->text());
        }
    }
    return kit::Window::eventFilter(watched, event);
}
