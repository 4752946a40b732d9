#include "dialogs/Elink.h"

#include "dialogs/DialogParts.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "pictures/rules/Palette.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

using dialogs::moveLeft;
using dialogs::moveTop;
using dialogs::setWidth;

namespace {

const QString kHttp = QStringLiteral("http://");

bool startsWithHttp(const QString& text)
{
    return text.startsWith(kHttp, Qt::CaseInsensitive);
}

// The text begins with a scheme of its own ("https://", "ftp://"...).
bool hasScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

// Web pages are http and https addresses; the links are followed only for those.
bool hasWebScheme(const QString& text)
{
    return startsWithHttp(text) || text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// The link field's text as the link field shows it while nothing was typed.
bool blankLink(const QString& text)
{
    return text.isEmpty() || text.compare(kHttp, Qt::CaseInsensitive) == 0;
}

QLineEdit* editField(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setFont(kit::formFont(QStringLiteral("System"), 12));
    field->setFrame(false);
    // The dialog's own Cut/Copy/Paste menu replaces the field's.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    return field;
}

QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(kit::formFont(QStringLiteral("System"), 12));
    return b;
}

} // namespace

Elink::Elink(DragCanvas* canvas)
    : kit::Window(kit::Window::MovableModal)
    , pad_(canvas)
{
    setObjectName(QStringLiteral("Elink"));
    SetTitle(QStringLiteral("Link Properties"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);

    const QFont text = kit::formFont(QStringLiteral("System"), 12);
    const QFont bold = kit::formFont(QStringLiteral("System"), 12, true);

    Rectangle1 = new dialogs::Shape(form(), palette::kWhite, palette::kSilver, 0);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(57, 29, 408, 26);
    EditField2 = editField(form(), QStringLiteral("EditField2"), QRect(58, 35, 400, 16));
    // Raised in Event_Open when the node's caption is longer.
    EditField2->setMaxLength(55);
    StaticText1 = dialogs::label(
        form(), QStringLiteral("StaticText1"), QStringLiteral("Name:"), QRect(10, 32, 45, 20), bold);

    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    ContextualMenu1_Open();

    Rectangle2 = new dialogs::Shape(form(), palette::kWhite, palette::kSilver, 0);
    Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    Rectangle2->setGeometry(57, 67, 408, 26);
    EditField1 = editField(form(), QStringLiteral("EditField1"), QRect(58, 73, 400, 16));
    StaticText2 = dialogs::label(
        form(), QStringLiteral("StaticText2"), QStringLiteral("Link:"), QRect(10, 70, 42, 20), bold);

    RadioButton1 = radio(
        form(), QStringLiteral("RadioButton1"), QStringLiteral("Web Address"), QRect(87, 112, 120, 20));
    RadioButton2
        = radio(form(), QStringLiteral("RadioButton2"), QStringLiteral("Email"), QRect(225, 112, 80, 20));
    RadioButton3
        = radio(form(), QStringLiteral("RadioButton3"), QStringLiteral("File"), QRect(320, 112, 47, 20));
    RadioButton1->setChecked(true);

    GetFile = dialogs::button(
        form(), QStringLiteral("GetFile"), QStringLiteral("Get File"), QRect(370, 110, 69, 22), text);
    GetFile->hide();
    PasteLink = dialogs::button(
        form(), QStringLiteral("PasteLink"), QStringLiteral("Paste"), QRect(470, 69, 45, 22), text);
    // OK is the default button only while it has the keyboard focus.
    OK = dialogs::button(
        form(), QStringLiteral("OK"), QStringLiteral("OK"), QRect(473, 110, 40, 22), text, true);
    // Hidden until Event_Open moves it to y 110 and shows it.
    CancelButton = dialogs::button(form(), QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
        QRect(408, 144, 63, 22), kit::formFont(QStringLiteral("System"), 0));
    CancelButton->hide();

    setTabOrder(EditField2, EditField1);
    setTabOrder(EditField1, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, GetFile);
    setTabOrder(GetFile, PasteLink);
    setTabOrder(PasteLink, OK);
    setTabOrder(OK, CancelButton);

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1_Action();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2_Action();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton3_Action();
    });
    connect(GetFile, &QPushButton::clicked, this, [this] { GetFile_Action(); });
    connect(PasteLink, &QPushButton::clicked, this, [this] { PasteLink_Action(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    // Routes Escape and right-clicks in both fields through eventFilter.
    EditField1->installEventFilter(this);
    EditField2->installEventFilter(this);
}

Elink::~Elink() = default;

Elink& Elink::instance(DragCanvas* canvas)
{
    return dialogs::canvasDialog<Elink>(canvas);
}

void Elink::Event_Open()
{
    // Open-time layout: PasteLink, OK, the radios and GetFile move, and the form widens to 545 at
    // its current height.
    setWidth(PasteLink, 50);
    moveLeft(PasteLink, 475);
    dialogs::resizeForm(*this, 545, Height());
    moveLeft(OK, 482);
    moveTop(CancelButton, 110);
    CancelButton->show();
    moveLeft(RadioButton1, 57);
    moveLeft(RadioButton2, 185);
    moveLeft(RadioButton3, 270);
    moveLeft(GetFile, 320);

    // With no highlighted node the fields stay as built, and Bye later writes nothing.
    node_ = pad_ ? pad_->Highlit : nullptr;
    if (!node_) return;
    // A caption longer than the field's limit is shown whole, so that OK never cuts it.
    EditField2->setMaxLength(std::max(55, static_cast<int>(node_->Text.size())));
    EditField2->setText(node_->Text);
    // A new link node starts as a web address.
    const bool fresh = node_->LinkPath.isEmpty() && node_->LinkType == 0;
    EditField1->setText(fresh ? kHttp : node_->LinkPath);
    if (node_->LinkType == EmailAddress)
        RadioButton2->setChecked(true);
    else if (node_->LinkType == File)
        RadioButton3->setChecked(true);
}

Elink::Kind Elink::SelectedKind() const
{
    // The radios are exclusive; web address is the fallback when neither of the others is checked.
    if (RadioButton2->isChecked()) return EmailAddress;
    if (RadioButton3->isChecked()) return File;
    return WebAddress;
}

void Elink::RadioButton1_Action()
{
    applyKind(WebAddress);
}

void Elink::RadioButton2_Action()
{
    applyKind(EmailAddress);
}

void Elink::RadioButton3_Action()
{
    applyKind(File);
}

void Elink::applyKind(Kind kind)
{
    StaticText2->setText(kind == EmailAddress ? QStringLiteral("Email:") : QStringLiteral("Link:"));
    GetFile->setVisible(kind == File);
    PasteLink->setVisible(kind != File);
    const QString text = EditField1->text();
    if (kind == WebAddress) {
        // An address that names its own scheme keeps it.
        if (!hasScheme(text)) EditField1->setText(kHttp + text);
    } else if (startsWithHttp(text)) {
        EditField1->setText(text.mid(kHttp.size()));
    }
}

void Elink::GetFile_Action()
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Open;
    const QString path = kit::fileDialog(request);
    // An empty path means the file dialog was dismissed; the field keeps its text.
    if (path.isEmpty()) return;
    // The path waits in the field until OK, like everything else the dialog holds.
    EditField1->setText(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

void Elink::PasteLink_Action()
{
    // Clearing first makes the clipboard text replace the whole link rather than go in at the
    // cursor.
    EditField1->clear();
    EditField1->paste();
}

void Elink::ContextualMenu1_Open()
{
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);
}

void Elink::ContextualMenu1_Action(const QString& item)
{
    // cefield is set by eventFilter before the menu opens: 2 is the name field, 1 the link field,
    // and any other value does nothing.
    QLineEdit* field = cefield == 2 ? EditField2 : cefield == 1 ? EditField1 : nullptr;
    if (field) dialogs::editMenuAction(field, item);
}

void Elink::OK_Action()
{
    // Pressing OK counts as a change even when the link is refused.
    if (pad_) pad_->ProjectEdited(DragCanvas::Edit::Mark);
    // Bye returns true only after a warning, and then the dialog stays open for correction.
    if (!Bye()) Close();
}

void Elink::CancelButton_Action()
{
    Close();
}

void Elink::warn(int code)
{
    // The shared message window receives the title and the numeric warning code.
    MsgWin& box = MsgWin::instance();
    box.SetTitle(QStringLiteral("Warning"));
    box.SetCode(code);
}

bool Elink::Bye()
{
    // No node or canvas: nothing is checked or written, and OK closes.
    if (!node_ || !pad_) return false;
    const QString text = EditField1->text();
    QString link = text;
    const Kind kind = SelectedKind();
    switch (kind) {
    case WebAddress:
        if (!text.contains(QLatin1Char('.'))) {
            EditField1->setFocus();
            if (blankLink(text)) {
                EditField1->setCursorPosition(std::min(7, static_cast<int>(text.size())));
                warn(23);
            } else {
                EditField1->setCursorPosition(static_cast<int>(text.size()));
                warn(24);
            }
            return true;
        }
        if (hasScheme(text) && !hasWebScheme(text)) {
            // Another scheme in front would only make an address that cannot be opened.
            EditField1->setFocus();
            EditField1->setCursorPosition(static_cast<int>(text.size()));
            warn(24);
            return true;
        }
        if (!hasWebScheme(text)) link = kHttp + text;
        break;
    case EmailAddress:
        if (text.isEmpty() || !text.contains(QLatin1Char('@'))) {
            EditField1->setFocus();
            // An empty field and one without '@' raise different warnings.
            warn(text.isEmpty() ? 25 : 26);
            return true;
        }
        break;
    case File:
        if (text.isEmpty()) {
            EditField1->setFocus();
            warn(27);
            return true;
        }
        break;
    }
    // Input that passed the checks is still not written to a node that is not a link; the dialog
    // then closes with the node unchanged.
    if (!node_->isLink) return false;

    node_->Text = EditField2->text();
    node_->LinkPath = link;
    node_->LinkType = kind;
    // Clears the canvas's text-editing flag before the caption is redrawn.
    pad_->EditingText = false;
    // The caption is drawn through the selection; the dialog's node is selected for the call.
    const DragPicPtr selection = pad_->Highlit;
    pad_->Highlit = node_;
    pad_->TextPicRefresh();
    // The earlier selection comes back, so the dialog leaves the canvas's highlight as it found
    // it.
    pad_->Highlit = selection;
    return false;
}

bool Elink::neverAccepted() const
{
    // True only for a link node with no kind, caption or path stored yet, that is, one the dialog
    // has never accepted.
    return node_ && node_->isLink && node_->LinkType == 0 && node_->Text.isEmpty()
        && node_->LinkPath.isEmpty();
}

bool Elink::Event_CancelClose()
{
    // A new link node left without a name or an address is taken away again. A link that holds
    // anything already stored is kept, whatever the fields show.
    if (pad_ && node_ && pad_->Highlit == node_ && neverAccepted() && EditField2->text().isEmpty()
        && blankLink(EditField1->text()))
        pad_->DelPic2();
    return false;
}

void Elink::Event_Close()
{
    // Hidden first, so that the main window is no longer blocked when it takes the keyboard.
    hide();
    if (kit::Window* main = kit::mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}

bool Elink::Event_KeyDown(QKeyEvent* event)
{
    // Escape closes the dialog when the dialog itself has focus; the fields' Escape is caught in
    // eventFilter.
    if (event->key() == Qt::Key_Escape) Close();
    return false;
}

bool Elink::eventFilter(QObject* watched, QEvent* event)
{
    // Objects other than the two fields go to the base class's filtering.
    if (watched != EditField1 && watched != EditField2) return kit::Window::eventFilter(watched, event);
    // Swallowed so the field never sees the Escape after the dialog closes.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // Records which field was clicked, so ContextualMenu1_Action edits that one.
            cefield = watched == EditField2 ? 2 : 1;
            // A dismissed menu returns no action, and then nothing happens.
            if (QAction* chosen = kit::popupMenu(ContextualMenu1, press->globalPosition().toPoint()))
                ContextualMenu1_Action(chosen->text());
        }
    }
    // The field handles the press as usual.
    return false;
}
