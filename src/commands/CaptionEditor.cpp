// The caption editor: the edit field shown over a node to type its caption. Return writes the
// text into the node the editor was opened for, Escape drops it; its contextual menu cuts,
// copies and pastes.
#include "app/Window1.h"
#include "commands/CommandSupport.h"
#include "kit/Controls.h"
#include "model/DragCanvas.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Sees the editor's events before the field does.
class CaptionEditorHook : public QObject {
public:
    explicit CaptionEditorHook(Window1& window)
        : QObject(window.EField1)
        , window_(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The editor's keys are its own: its handler, then the field itself. A key neither
            // has a use for (Escape, the arrows, the paging keys) goes no further, so it never
            // reaches the window's keys, the level navigation or the tutorial.
            if (!window_.EField1_KeyDown(static_cast<QKeyEvent*>(event))) fieldHandles(watched, event);
            // Taken, even when ignored by the field: an ignored key travels on to the parents.
            event->accept();
            return true;
        case QEvent::Show:
            // Every opener selects the node before it shows the editor over it.
            window_.CaptionNode = window_.Pad1->Highlit;
            break;
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            window_.EField1_MouseDown(p.x(), p.y());
            break;
        }
        case QEvent::ContextMenu: {
            const QString item = kit::popUp(window_.ContextualMenu2);
            if (!item.isEmpty()) window_.ContextualMenu2_Action(item);
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The field's own handling of an event, past its filters.
    static void fieldHandles(QObject* field, QEvent* event) { field->event(event); }

    Window1& window_;
};

} // namespace

namespace commands {

void hookCaptionEditor(Window1& window)
{
    window.EField1->installEventFilter(new CaptionEditorHook(window));
}

} // namespace commands

bool Window1::EField1_KeyDown(QKeyEvent* event)
{
    // The Return key itself commits; the keypad's Enter does not.
    const bool selected = Pad1->Highlit != nullptr;
    if (event->key() == Qt::Key_Return || !selected) {
        CloseCaptionEditor(selected);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        CloseCaptionEditor(false);
        return false;
    }
    return false;
}

bool Window1::EField1_MouseDown(int, int)
{
    // Contextual clicks reach the menu through the field's context-menu event.
    return false;
}

void Window1::CloseCaptionEditor(bool commit)
{
    if (!Pad1->EditingText && !EField1->isVisible()) return;
    const DragPicPtr node = CaptionNode ? CaptionNode : Pad1->Highlit;
    CaptionNode.reset();
    if (commit && node) node->Text = EField1->text();
    EField1->resize(0, EField1->height());
    EField1->hide();
    Pad1->EditingText = false;
    // The node's picture follows its caption; it is drawn as the selection, which is put back.
    const DragPicPtr kept = Pad1->Highlit;
    if (node) Pad1->Highlit = node;
    Pad1->TextPicRefresh();
    Pad1->Highlit = kept;
    EField1->clear();
    setFocus();
}

void Window1::ContextualMenu2_Open()
{
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu2->addAction(item);
}

void Window1::ContextualMenu2_Action(const QString& item)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (item == QLatin1String("Cut")) {
        clipboard->setText(EField1->selectedText());
        EField1->clear();
    } else if (item == QLatin1String("Copy")) {
        clipboard->setText(EField1->selectedText());
    } else if (item == QLatin1String("Paste")) {
        EField1->insert(clipboard->text());
    }
}
