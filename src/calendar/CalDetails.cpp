/*
 * Builds the day-details window: a read-only text field framed by a white shape, Copy All, Print
 * and Close buttons, and a contextual menu with one Copy item. The constructor places every
 * control at fixed form coordinates and connects the buttons and the field's context-menu request
 * to the _Action methods. SetText and Text keep the content only in the field, and printing and
 * copying read it back from there.
 */
#include "calendar/CalDetails.h"

#include "dialogs/DialogParts.h"
#include "kit/Controls.h"
#include "kit/TextArea.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>

CalDetails::CalDetails()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("CalDetails"));
    // Sizes the form to kFormWidth by kFormHeight, 298 by 300.
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, palette::kPaleBlue);
    setPalette(p);
    // Both the window and its form take the pale blue palette and fill their backgrounds with it,
    // so the colour shows on each.
    setAutoFillBackground(true);
    form()->setAutoFillBackground(true);
    form()->setPalette(p);

    const QFont font = kit::formFont(QStringLiteral("System"), 12);
    PushButton3 = dialogs::button(
        form(), QStringLiteral("PushButton3"), QStringLiteral("Copy All"), QRect(21, 265, 69, 22), font);
    PushButton2 = dialogs::button(
        form(), QStringLiteral("PushButton2"), QStringLiteral("Print"), QRect(115, 265, 69, 22), font);
    PushButton1 = dialogs::button(
        form(), QStringLiteral("PushButton1"), QStringLiteral("Close"), QRect(209, 265, 69, 22), font, true);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });

    // Created before the field, so the field stacks above it. The shape's rectangle reaches 3
    // pixels past the field on the left and 1 pixel on the other sides, which leaves a thin frame
    // around the field.
    Rectangle1 = new dialogs::Shape(form(), Qt::white, palette::kGrey, 0);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(12, 13, 274, 227);

    EditField1 = new kit::TextArea(form());
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(15, 14, 270, 225);
    EditField1->setReadOnly(true);
    // Read-only text stays selectable by mouse and keyboard, so the Copy actions have a selection
    // to work on.
    EditField1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    EditField1->setFrameShape(QFrame::NoFrame);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setFont(font);
    QPalette field = EditField1->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(field);
    // A custom policy replaces the field's own context menu with ContextualMenu1.
    EditField1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EditField1, &QWidget::customContextMenuRequested, this, [this] { EditField1_ContextualClick(); });

    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    ContextualMenu1->addAction(QStringLiteral("Copy"));
}

void CalDetails::SetText(const QString& text)
{
    EditField1->setPlainText(text);
}

QString CalDetails::Text() const
{
    return EditField1->toPlainText();
}

void CalDetails::PushButton1_Action()
{
    Close();
}

void CalDetails::PushButton2_Action()
{
    // Page coordinates in points; no page setup is kept between prints.
    QPrinter printer(QPrinter::ScreenResolution);
    // At 72 dots an inch, one unit is one point.
    printer.setResolution(72);
    printer.setDocName(Title());
    // Returns without printing when the print dialog gives false.
    if (!kit::printDialog(printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        kit::alert(QStringLiteral("The day could not be printed."));
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 50), Title());
    // One caption a line, nothing wrapped; what reaches below the page is not printed.
    const QStringList lines = Text().split(QLatin1Char('\n'));
    // Line i is drawn at 100 + step * i. With a 15-point spacing, the third caption sits at 130,
    // below the title at 50.
    const double step = painter.fontMetrics().lineSpacing();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(30, 100 + step * i), lines[i]);
    painter.end();
}

void CalDetails::PushButton3_Action()
{
    // Selects the whole text before copying. The selection stays in the field afterwards.
    EditField1->selectAll();
    EditField1->copy();
}

void CalDetails::EditField1_ContextualClick()
{
    const QString chosen = kit::popUp(ContextualMenu1);
    // An empty answer means no item was chosen, and nothing happens.
    if (!chosen.isEmpty()) ContextualMenu1_Action(chosen);
}

void CalDetails::ContextualMenu1_Action(const QString& item)
{
    // Copies only the current selection, not the whole text.
    if (item == QLatin1String("Copy")) EditField1->copy();
}
