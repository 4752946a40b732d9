#include "views/BrainStormWin.h"

#include "kit/TextArea.h"
#include "kit/rules/Graphics.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

QLineEdit* hiddenField(QWidget* form, const QString& name, int left, int top)
{
    auto* field = new QLineEdit(form);
    field->setObjectName(name);
    field->setGeometry(left, top, 80, 22);
    field->setFont(kit::formFont(QStringLiteral("System"), 12));
    field->hide();
    return field;
}

// The line's text without its line breaks, cut to `limit` characters; a character outside the
// basic plane counts once and is never split in half.
QString captionOf(const QString& line, int limit)
{
    QString text = line;
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    qsizetype end = 0;
    for (int n = 0; n < limit && end < text.size(); ++n)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}

} // namespace

BrainStormWin::BrainStormWin()
    : kit::Window(
        kit::Window::Floating, kit::Window::CloseBox | kit::Window::MinimiseBox | kit::Window::ZoomBox)
{
    setObjectName(QStringLiteral("BrainStormWin"));
    SetTitle(QStringLiteral("Brainstorm Quick Entry Mode"));
    setMinimumSize(64, 64);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFormSize(kFormWidth, kFormHeight);

    EditField1 = new kit::TextArea(form());
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(0, 0, kFormWidth, kOpenHeight);
    EditField1->setFrameShape(QFrame::NoFrame);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EditField1->setFont(kit::formFont(QStringLiteral("System"), 12));
    QPalette fieldPal = EditField1->palette();
    fieldPal.setColor(QPalette::Text, Qt::black);
    fieldPal.setColor(QPalette::Base, Qt::white);
    EditField1->setPalette(fieldPal);

    EditField2 = hiddenField(form(), QStringLiteral("EditField2"), 58, 275);
    EditField3 = hiddenField(form(), QStringLiteral("EditField3"), 169, 275);

    EditField1->installEventFilter(this);
    connect(EditField1, &QPlainTextEdit::textChanged, this, &BrainStormWin::EditField1_TextChange);
}

BrainStormWin::~BrainStormWin() = default;

bool BrainStormWin::EditField1_KeyDown(const QKeyEvent& key)
{
    // The main keyboard's Return only: the keypad's Enter has a key code of its own.
    NewLine = key.key() == Qt::Key_Return;
    return false;
}

void BrainStormWin::EditField1_TextChange()
{
    // Soft line breaks (Shift+Return) come out as line ends too, one character each, so that
    // positions in this text are the field's own positions.
    const QString text = EditField1->toPlainText();
    // The field also reports formatting-only changes (a held Return sends one before each line
    // break): only a change of the text counts, and the key press waits for the one it makes.
    if (text == shownText_) return;
    shownText_ = text;
    QTextCursor cursor = EditField1->textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        EditField1->setTextCursor(cursor);
    }
    const int at = cursor.position();

    // The line that holds the character before the insertion point: after a Return, the line
    // that the Return ended.
    const QChar lineEnd = QLatin1Char('\n');
    lnum = at <= 0 ? 0 : static_cast<int>(QStringView(text).left(at - 1).count(lineEnd));
    qsizetype start = 0;
    for (int k = 0; k < lnum; ++k)
        start = text.indexOf(lineEnd, start) + 1;
    const qsizetype next = text.indexOf(lineEnd, start);
    LineBuffer = text.mid(start, next < 0 ? -1 : next + 1 - start);
    EditField3->setText(QString::number(lnum));

    // Only the change that the Return press itself made adds a task: a paste or a drop after a
    // Return must not add the line again.
    const bool newLine = NewLine;
    NewLine = false;
    if (newLine && onTaskTyped) {
        onTaskTyped(captionOf(LineBuffer, kCaptionLimit));
        ccount = 0;
    }
    LineBuffer.clear();
}

void BrainStormWin::Event_Open()
{
    SetHeight(kOpenHeight);
}

bool BrainStormWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditField1 && event->type() == QEvent::KeyPress)
        return EditField1_KeyDown(*static_cast<QKeyEvent*>(event));
    return kit::Window::eventFilter(watched, event);
}
