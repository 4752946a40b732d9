/*
 * Builds the keyboard shortcut window from fixed text and opens it. The constructor places a bold
 * heading and two word-wrapped plain-text columns, each filled by joining one of the column lists
 * with line ends, with a sunken vertical line between them. Event_Open may first enlarge the
 * window and columns, then shrinks any column whose text is too tall for it and fixes the window's
 * size. showHotKeyHelp only raises and activates the shared instance.
 */
#include "help/HotKeyWinMac.h"

#include "help/HelpWindows.h"
#include "help/LinkLabel.h"
#include "kit/rules/Graphics.h"

#include <QFrame>
#include <QLabel>

namespace {

// A shortcut line: the key, a leader of full stops, the action.
QString entry(const char* key, int stops, const char* action)
{
    // The stop count is set by hand for each line: a longer key name gets fewer stops, as "Ctrl+S"
    // with 22 against "Ctrl+Shift+S" with 13, so that the actions start at about the same place.
    return QString::fromUtf8(key) + QString(stops, QLatin1Char('.')) + QString::fromUtf8(action);
}

// Plain text keeps the dots and symbols from being read as markup. Word wrap is on so that
// heightForWidth reports the height the wrapped text needs, which shrinkToFit compares with the
// label's height.
QLabel* column(QWidget* form, const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

// The form was laid out for a narrower system font than a Linux desktop's, and the keys are named
// with more letters here: a column that would run past its foot is drawn a little smaller rather
// than cut off.
void shrinkToFit(QLabel* label)
{
    QFont font = label->font();
    // heightForWidth gives the height the text needs at the label's current width; each pass takes
    // one pixel off until the text fits or the size reaches 8. A font sized in points reports a
    // pixel size of -1, which ends the loop at once.
    while (font.pixelSize() > 8 && label->heightForWidth(label->width()) > label->height()) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}

} // namespace

// The keys are named as a PC keyboard names them: the program's Command key is Ctrl here and its
// Option key Alt.
QStringList HotKeyWinMac::leftColumn()
{
    // Each QString() becomes an empty line once the list is joined with line ends, so two in a row
    // leave a gap before the next heading.
    return {
        QStringLiteral("File Tools:"),
        QString(),
        entry("Ctrl+N", 22, "New Project"),
        entry("Ctrl+O", 22, "Open Project"),
        entry("Ctrl+S", 22, "Save Project"),
        entry("Ctrl+Shift+S", 13, "Save As"),
        entry("Ctrl+Shift+X", 13, "Export"),
        entry("Ctrl+Shift+I", 14, "Import"),
        entry("Ctrl+P", 22, "Print"),
        entry("Ctrl+M", 21, "Send Email"),
        QString(),
        QString(),
        QStringLiteral("Navigation Tools:"),
        QString(),
        entry("Home", 22, "Go to top level"),
        entry("Up Arrow", 17, "Up One Level"),
        entry("Down Arrow", 12, "Down One Level"),
        entry("Right Arrow", 13, "Highlight next item clockwise"),
        entry("Left Arrow", 15, "Highlight next item counter-clockwise"),
        QString(),
        QString(),
        QStringLiteral("Edit Tools:"),
        QString(),
        entry("Ctrl+K", 22, "New goal/task"),
        entry("Ctrl+Alt+K", 16, "New subgoal/subtask"),
        entry("Del", 22, "Delete item (goal/task)"),
        entry("Ctrl+1", 22, "Checkmark completed (Done)"),
        entry("Ctrl+E", 22, "Edit item properties (goal/task)"),
        entry("Ctrl+D", 21, "Clone item (goal/task)"),
        entry("Ctrl+L", 22, "Add Hyperlink"),
    };
}

QStringList HotKeyWinMac::rightColumn()
{
    return {
        entry("Ctrl+?", 28, "HELP"),
        QString(),
        entry("Ctrl+R", 23, "Status Report Window"),
        QString(),
        QStringLiteral("Status Report Window:"),
        QString(),
        entry("Ctrl+S", 23, "Save Project"),
        entry("Ctrl+P", 23, "Print"),
        entry("Ctrl+H", 23, "View HTML Report"),
        entry("Ctrl+T", 23, "Transfer Report using FTP"),
        entry("Ctrl+G", 23, "Progress Graph"),
        entry("Ctrl+6", 24, "View Calendar"),
        entry("Ctrl+7", 24, "Focused Report: Fernlock"),
        entry("Ctrl+8", 24, "Focused Report: Current Map View"),
        QString(),
        QStringLiteral("Fernlock Tools:"),
        QString(),
        entry("Ctrl+7", 23, "Add to Fernlock"),
        entry("Ctrl+8", 23, "View/Hide Fernlock"),
        entry("Ctrl+Alt+X", 17, "Remove from Fernlock"),
        entry("Ctrl+D", 20, "Remove Done from Fernlock"),
        entry("Ctrl+Alt+A", 17, "Remove All from Fernlock"),
        QString(),
        QStringLiteral("Text Editing:"),
        QString(),
        entry("Ctrl+C", 23, "Copy"),
        entry("Ctrl+V", 23, "Paste"),
        entry("Ctrl+X", 23, "Cut"),
    };
}

HotKeyWinMac::HotKeyWinMac()
    : kit::Window(kit::Window::Document, kit::Window::CloseBox)
{
    setObjectName(QStringLiteral("HotKeyWinMac"));
    SetTitle(QStringLiteral("Quillmere Hot Key Help"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFormSize(kFormWidth, kFormHeight);

    QWidget* f = form();
    StaticText1 = column(f, "StaticText1", 14, 7, 278, 26);
    // The heading is a single line, so the wrapping that column turned on is turned off again.
    StaticText1->setWordWrap(false);
    QFont heading = kit::formFont(QStringLiteral("Arial"), 16);
    heading.setBold(true);
    StaticText1->setFont(heading);
    StaticText1->setText(QStringLiteral("Hot Keys (Keyboard Shortcuts)"));

    StaticText2 = column(f, "StaticText2", 14, 40, 278, 400);
    StaticText2->setFont(kit::formFont(QStringLiteral("System"), 12));
    StaticText2->setText(leftColumn().join(QLatin1Char('\n')));

    Separator1 = new QFrame(f);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setGeometry(296, 40, 14, 390);
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    StaticText3 = column(f, "StaticText3", 323, 40, 270, 400);
    StaticText3->setFont(kit::formFont(QStringLiteral("System"), 12));
    StaticText3->setText(rightColumn().join(QLatin1Char('\n')));
}

HotKeyWinMac::~HotKeyWinMac() = default;

void HotKeyWinMac::Event_Open()
{
    // When kit::ldpi() reports a positive value, the window and both columns grow by 100 pixels
    // and the columns switch to Arial 12; the separator grows by the same amount so that it still
    // spans the columns.
    if (kit::ldpi() > 0) {
        SetHeight(Height() + 100);
        for (QLabel* label : { StaticText2, StaticText3 }) {
            label->setFont(kit::formFont(QStringLiteral("Arial"), 12));
            label->resize(label->width(), label->height() + 100);
        }
        Separator1->resize(Separator1->width(), Separator1->height() + 100);
    }
    // Runs after any growth above, so the fit is measured against the final heights.
    shrinkToFit(StaticText2);
    shrinkToFit(StaticText3);
    // Not resizable: the size the form ends with stays.
    setFixedSize(size());
}

// The content is fixed at construction, so showing the window again refreshes nothing; it is only
// brought to the front.
void showHotKeyHelp()
{
    HotKeyWinMac& w = HotKeyWinMac::instance();
    w.raise();
    w.activateWindow();
}
