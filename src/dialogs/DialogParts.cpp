/*
 * Implements the shared dialog pieces: background colour and fixed sizing, the Shape painter, the
 * button and label factories, the 1 to 30 pop-up fill, a deferred hook into scripted modal
 * answers, and size fixes for controls that outgrow their place. Controls are placed by form
 * coordinates, and placeIn converts these for controls inside group boxes.
 */
#include "dialogs/DialogParts.h"


#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "kit/Window.h"
#include "pictures/rules/Palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace dialogs {

QColor background()
{
    return palette::kPaleBlue;
}

void setUpDialog(kit::Window& window, int width, int height)
{
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, background());
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    resizeForm(window, width, height);
}

void resizeForm(kit::Window& window, int width, int height)
{
    // Limits are lifted first, so an earlier setFixedSize cannot clamp the new form size;
    // afterwards the size the window took is fixed again.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setFormSize(width, height);
    window.setFixedSize(window.size());
}

Shape::Shape(QWidget* parent, const QColor& fill, const QColor& border, int radius)
    : QWidget(parent)
    , fill_(fill)
    , border_(border)
    , radius_(radius)
{
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (radius_ > 0) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(border_, 1));
        p.setBrush(fill_);
        // The half-pixel inset keeps the one-pixel pen's stroke inside the widget, so the
        // antialiased border is not clipped at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    } else {
        // The border covers the outermost pixels on all four sides.
        p.fillRect(rect(), border_);
        p.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
    }
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
    const QFont& font, bool pressedByReturn)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(font);
    // Without autoDefault a focused button ignores Return and Enter, and setDefault(false) keeps
    // it from being the dialog's default button.
    b->setAutoDefault(pressedByReturn);
    b->setDefault(false);
    return b;
}

QLabel* label(
    QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, palette::kBlack);
    l->setPalette(pal);
    return l;
}

void fillOneToThirty(QComboBox* popup)
{
    const QString items
        = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30");
    for (const QString& item : items.split(QLatin1Char(',')))
        popup->addItem(item);
    // An explicit choice of the first item, so the pop-up shows "1" even if something else moved
    // its index.
    popup->setCurrentIndex(0);
}

void answerWhenScripted(kit::Window& window)
{
    // With no scripted answers waiting, no timer is set.
    if (kit::seams().modalScript.empty()) return;
    QPointer<kit::Window> self(&window);
    // A zero-delay single shot runs once control returns to the event loop, after canvasDialog has
    // returned. The window as context drops the call if the window is destroyed first, and the
    // closed check skips a window closed in the meantime.
    QTimer::singleShot(0, &window, [self] {
        if (self && !self->isClosed()) kit::runModalScript(self);
    });
}

void placeIn(QWidget* group, QWidget* control, const QRect& formGeometry)
{
    control->setParent(group);
    // Form coordinates minus the group's position: (36, 140) in a group at (14, 118) becomes (22,
    // 22).
    control->setGeometry(formGeometry.translated(-group->pos()));
}

void fitToRight(QWidget* w, const QString& widest, int extra, int right)
{
    const int room = right - w->x();
    QFont font = w->font();
    // The font loses one pixel at a time until the text plus extra fits or it reaches 8 pixels. A
    // font sized in points reports a pixel size of -1, so that font is never shrunk.
    while (QFontMetrics(font).horizontalAdvance(widest) + extra > room && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    w->setFont(font);
    // The width never shrinks and grows at most to the room: with room 100 and text needing 120
    // even at 8 pixels, the width becomes max(width, 100).
    kit::setWidth(
        w, std::max(w->width(), std::min(room, QFontMetrics(font).horizontalAdvance(widest) + extra)));
}

void fitLeftOf(QLabel* label, int right, int leftmost)
{
    // The two extra pixels leave slack so the label's last glyph is not clipped.
    const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (label->x() + need > right)
        label->setGeometry(std::max(leftmost, right - need), label->y(), need, label->height());
}

int checkBoxIndent()
{
    // A temporary check box measures the current style's box and its text gap; 10 more pixels are
    // added.
    return QCheckBox().sizeHint().width() + 10;
}

} // namespace dialogs
