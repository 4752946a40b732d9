/*
 * Builds the floating About window over the main window: a picture canvas on the right, and on the
 * left a framed product notice, a longer notice, and two link labels laid over gaps in that
 * notice. The constructor creates the widgets and wires hover and click hooks on the links; the
 * *_Open methods then set their fonts. Event_Open sets the final layout, with larger boxes and
 * Arial fonts when kit::ldpi() is above zero, and then fixes the size. SetSupport swaps the notice
 * and both link texts for the support ones, and the click handlers read each link's current text.
 */
#include "help/AboutAboutWin.h"

#include "app/Window1.h"
#include "help/LinkLabel.h"
#include "kit/Canvas.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QUrl>

const QString AboutAboutWin::kContactEmail = QStringLiteral("info@qm.example");
const QString AboutAboutWin::kSupportEmail = QStringLiteral("support@qm.example");
const QString AboutAboutWin::kWebSite = QStringLiteral("qm.example");
const QString AboutAboutWin::kSupportPage = QStringLiteral("qm.example/support.html");
const QString AboutAboutWin::kProductNotice
    = QStringLiteral("Quillmere Fernlock Edition\n\u00A9 The Quillmere developers.\nAll rights reserved.");
// The runs of blank lines leave empty rows where the e-mail and web link labels are placed over
// this text.
const QString AboutAboutWin::kFormNotice
    = QStringLiteral("Quillmere and its ways of planning are protected by copyright and by patents. "
                     "Write to us at:\n\n\n\n"
                     "or check our website at:\n\n\n");
// The leading blank lines start this text lower than the form notice, while the link labels stay
// over the blank rows after each "at:" line.
const QString AboutAboutWin::kSupportNotice
    = QStringLiteral("\n\n\nFor technical support, please contact us at:\n\n\n\nor check our website at:\n");

namespace {

// Plain-text format keeps the notice strings from being read as markup, and wrapping lets them
// break inside the given width.
QLabel* notice(QWidget* form, const char* name, int left, int top, int width, int height)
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

// Every link label gets the same 180 by 20 size, so long addresses are clipped rather than
// widened.
help::LinkLabel* link(QWidget* form, const char* name, int left, int top)
{
    auto* label = new help::LinkLabel(QString::fromLatin1(name), QString(), form);
    label->setGeometry(left, top, 180, 20);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, palette::kLinkBlue);
    label->setPalette(pal);
    return label;
}

// A QLabel font is a value, so it is copied, changed and set back for the change to take effect.
void setUnderline(QLabel* label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

} // namespace

AboutAboutWin::AboutAboutWin()
    : kit::Window(kit::Window::Floating, Window1::existing())
{
    setObjectName(QStringLiteral("AboutAboutWin"));
    SetTitle(QStringLiteral("About Quillmere Fernlock Edition"));
    help::whiteFormCentred(*this, kFormWidth, kFormHeight);

    QWidget* f = form();
    Canvas1 = new kit::Canvas(f);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(202, 0, 259, 265);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setBackdrop(pictures::named(QStringLiteral("fernlocknew2007")).composite());

    // Created before StaticText1, which lands at (7,35) inside this box and, being created later,
    // is drawn on top of its white fill.
    Rectangle1 = new QFrame(f);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(4, 30, 202, 50);
    Rectangle1->setFrameShape(QFrame::Box);
    Rectangle1->setLineWidth(1);
    QPalette rect = Rectangle1->palette();
    rect.setColor(QPalette::WindowText, Qt::black);
    rect.setColor(QPalette::Window, Qt::white);
    Rectangle1->setPalette(rect);
    Rectangle1->setAutoFillBackground(true);

    StaticText2 = new help::SpacedText(QStringLiteral("StaticText2"), f);
    StaticText2->setGeometry(7, 87, 196, 155);
    QPalette black = StaticText2->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    StaticText2->setPalette(black);
    StaticText2->setText(kFormNotice);
    // Created after StaticText2, so the links sit above the notice's blank rows and receive the
    // mouse there.
    StaticText3 = link(f, "StaticText3", 20, 163);
    StaticText3->setText(kContactEmail);
    StaticText4 = link(f, "StaticText4", 20, 208);
    StaticText4->setText(kWebSite);
    StaticText1 = notice(f, "StaticText1", 7, 35, 196, 52);

    // The hooks call the named handlers, so hover and click behaviour stays in the member methods
    // below.
    StaticText3->onMouseEnter = [this] { StaticText3_MouseEnter(); };
    StaticText3->onMouseExit = [this] { StaticText3_MouseExit(); };
    StaticText3->onMouseDown = [this](int x, int y) { return StaticText3_MouseDown(x, y); };
    StaticText4->onMouseEnter = [this] { StaticText4_MouseEnter(); };
    StaticText4->onMouseExit = [this] { StaticText4_MouseExit(); };
    StaticText4->onMouseDown = [this](int x, int y) { return StaticText4_MouseDown(x, y); };

    StaticText2_Open();
    StaticText3_Open();
    StaticText4_Open();
    StaticText1_Open();
}

AboutAboutWin::~AboutAboutWin() = default;

void AboutAboutWin::StaticText1_Open()
{
    StaticText1->setFont(kit::formFont(QStringLiteral("System"), 12));
    StaticText1->setText(kProductNotice);
}

void AboutAboutWin::StaticText2_Open()
{
    StaticText2->setFont(kit::formFont(QStringLiteral("System"), 12));
}
void AboutAboutWin::StaticText3_Open()
{
    StaticText3->setFont(kit::formFont(QStringLiteral("System"), 12));
}
void AboutAboutWin::StaticText4_Open()
{
    StaticText4->setFont(kit::formFont(QStringLiteral("System"), 12));
}

void AboutAboutWin::Event_Open()
{
    // Each label's underline is copied over so that a link under the pointer stays underlined
    // through the font swap.
    if (kit::ldpi() > 0) {
        for (QLabel* label : { StaticText1, static_cast<QLabel*>(StaticText2),
                 static_cast<QLabel*>(StaticText3), static_cast<QLabel*>(StaticText4) }) {
            QFont font = kit::formFont(QStringLiteral("Arial"), 12);
            font.setUnderline(label->font().underline());
            label->setFont(font);
        }
        // Worked numbers: the box goes from y 30, height 50 to y 28, height 83; StaticText1 from
        // 52 to 77 high; StaticText2 moves from y 87 to 112 and grows from 155 to 190 high.
        Rectangle1->setGeometry(
            Rectangle1->x(), Rectangle1->y() - 2, Rectangle1->width(), Rectangle1->height() + 33);
        StaticText1->setGeometry(
            StaticText1->x(), StaticText1->y() - 2, StaticText1->width(), StaticText1->height() + 25);
        StaticText2->setGeometry(
            StaticText2->x(), StaticText2->y() + 25, StaticText2->width(), StaticText2->height() + 35);
    }
    // The links are moved to kEmailTop and kWebTop on every open, replacing the constructor's tops
    // of 163 and 208.
    SetHeight(kOpenHeight);
    StaticText3->move(StaticText3->x(), kEmailTop);
    StaticText4->move(StaticText4->x(), kWebTop);
    // Not resizable: the size the form ends with stays.
    setFixedSize(size());
}

void AboutAboutWin::SetSupport()
{
    // Only texts and the web link's box change here, so the layout set by Event_Open is otherwise
    // kept.
    StaticText2->setText(kSupportNotice);
    if (kit::ldpi() > 0) {
        // The e-mail link keeps its place: the notice sits lower on these screens, and a link
        // raised by 15 px would cover its "contact us at:" line. Set outright, so that a second
        // switch leaves the web link where the first put it.
        StaticText4->setGeometry(7, StaticText4->y(), 220, StaticText4->height());
    }
    // The click handlers read each label's current text, so after this the links open the support
    // address and page.
    StaticText3->setText(kSupportEmail);
    StaticText4->setText(kSupportPage);
}

void AboutAboutWin::StaticText3_MouseEnter()
{
    help::showFingerCursor(StaticText3);
    setUnderline(StaticText3, true);
}

void AboutAboutWin::StaticText4_MouseEnter()
{
    help::showFingerCursor(StaticText4);
    setUnderline(StaticText4, true);
}

void AboutAboutWin::StaticText3_MouseExit()
{
    help::showArrowCursor(StaticText3);
    setUnderline(StaticText3, false);
}

void AboutAboutWin::StaticText4_MouseExit()
{
    help::showArrowCursor(StaticText4);
    setUnderline(StaticText4, false);
}

// The label text is put after "mailto:" as it stands, so the mail handler gets whatever address
// the label currently shows.
bool AboutAboutWin::StaticText3_MouseDown(int, int)
{
    kit::openUrlOrSay(QUrl(QStringLiteral("mailto:") + StaticText3->text()));
    return false;
}

bool AboutAboutWin::StaticText4_MouseDown(int, int)
{
    // The label shows the address without a scheme, which on its own would be a relative path;
    // the web handler gets it as a web address, and nothing but a web address.
    const QUrl url = QUrl::fromUserInput(StaticText4->text());
    // Any other scheme, such as file for a text read as a local path, is dropped silently and
    // nothing opens.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        kit::openUrlOrSay(url);
    return false;
}

// On close, activation and focus go back to the main window when one exists, and nothing happens
// otherwise.
void AboutAboutWin::Event_Close()
{
    if (Window1* main = Window1::existing()) {
        main->activateWindow();
        main->setFocus();
    }
}
