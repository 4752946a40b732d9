#include "help/tutorial/TutorialForm.h"

#include "dialogs/DialogParts.h"
#include "kit/Canvas.h"
#include "kit/Window.h"
#include "kit/rules/Graphics.h"

#include <QLabel>
#include <QPushButton>

namespace tutorial {

namespace {

const QColor kCream(250, 249, 216);

} // namespace

void creamForm(kit::Window& window, int width, int height)
{
    QPalette cream = window.palette();
    cream.setColor(QPalette::Window, kCream);
    cream.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(cream);
    window.setAutoFillBackground(true);
    window.form()->setAutoFillBackground(true);
    dialogs::resizeForm(window, width, height);
}

QLabel* staticText(QWidget* form, const char* name, const QRect& where, bool severalLines)
{
    auto* text = new QLabel(form);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(where);
    // Arial on every screen: the system face here is wider than the one the fixed boxes were laid
    // out for, and would wrap the conclusion's line around the help button's picture.
    text->setFont(kit::formFont(QStringLiteral("Arial"), 12));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(severalLines);
    return text;
}

QPushButton* pushButton(QWidget* form, const char* name, const QString& caption, const QRect& where)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    button->setFont(kit::formFont(QStringLiteral("System"), 12));
    button->setAutoDefault(false);
    // The window keeps the keyboard, so that its paging keys reach it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

kit::Canvas* pictureCanvas(QWidget* form, const char* name, const QRect& where)
{
    auto* canvas = new kit::Canvas(form);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->setGeometry(where);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}

} // namespace tutorial
