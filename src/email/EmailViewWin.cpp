/*
 * Runs the e-mail report window from opening to close. Event_Open fills the sender from the
 * settings file and the recipients from the main window or a list file beside the project. It also
 * takes one snapshot of the report rows and the report day, and paints a scrollable preview from
 * them into rBuffer. SEND builds the message from that same snapshot and hands it to one of two
 * SMTP sockets. The sockets' signals drive the sending window through the shared EmailDone and
 * EmailError flags. Event_Close writes the sender back to the settings file, hands the recipients
 * to the main window and closes both sockets.
 */
#include "email/EmailViewWin.h"

#include "app/App.h"
#include "app/Window1.h"
#include "chart/rules/ChartFile.h"
#include "chart/rules/ProgressChart.h"
#include "dialogs/DialogParts.h"
#include "email/EmailSendingWin.h"
#include "email/EmailWin.h"
#include "email/rules/EmailSending.h"
#include "email/rules/EmailSettingsFile.h"
#include "email/rules/EmailText.h"
#include "export/rules/ExportFiles.h"
#include "export/rules/ReportFormats.h"
#include "kit/Canvas.h"
#include "kit/TextArea.h"
#include "kit/rules/Files.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "net/rules/SMTPSocket.h"
#include "pictures/rules/Palette.h"
#include "pictures/rules/ReportPictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

// Form size before any scroll bar is added; Event_Open widens the form by 16 when the preview
// scrolls.
constexpr int kWidth = 700;
constexpr int kHeight = 698;
// Width of the rBuffer picture, 10 less than Canvas1's 680, since the picture is drawn 5 pixels in
// from the left.
constexpr int kPreviewWidth = 670;

// Null when no main window exists; every caller checks before using the canvas.
DragCanvas* mainCanvas()
{
    Window1* main = Window1::existing();
    return main ? main->Pad1 : nullptr;
}

// The text of the canvas's first saved picture; empty when there is no canvas, no list or an empty
// list. It feeds the subject line and the chart file.
QString projectCaption()
{
    DragCanvas* pad = mainCanvas();
    return pad && pad->mSavedPics && !pad->mSavedPics->empty() ? pad->mSavedPics->front()->Text : QString();
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& at, const QFont& font)
{
    return dialogs::label(parent, QString::fromLatin1(name), text, at, font);
}

QLineEdit* lineField(QWidget* parent, const char* name, const QRect& at, const QFont& font)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFont(font);
    f->setGeometry(at);
    return f;
}

// A text area with its scroll bar always shown. Tab moves focus instead of typing a tab, so the
// tab order set in the constructor also passes through the To and Notes fields.
QPlainTextEdit* textField(QWidget* parent, const char* name, const QRect& at, const QFont& font)
{
    auto* f = new kit::TextArea(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFont(font);
    f->setGeometry(at);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f->setTabChangesFocus(true);
    return f;
}

// A band drawn in pale blue, used for the strips around the preview and behind the notes field.
QWidget* band(QWidget* parent, const QRect& at)
{
    auto* r = new dialogs::Shape(parent, palette::kPaleBlue, palette::kPaleBlue, 0);
    r->setGeometry(at);
    return r;
}

QCheckBox* checkBox(
    QWidget* parent, const char* name, const QString& text, const QRect& at, const QFont& font)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(font);
    c->setGeometry(at);
    return c;
}

} // namespace

// Builds every control at a fixed place, routes the fields' mouse events through eventFilter, and
// creates both sockets with the same handlers.
EmailViewWin::EmailViewWin()
    : kit::Window(kit::Window::MovableModal)
{
    setObjectName(QStringLiteral("EmailViewWin"));
    SetTitle(QStringLiteral("Email Report"));
    dialogs::setUpDialog(*this, kWidth, kHeight);
    const QFont text = kit::formFont(QStringLiteral("System"), 12);
    QWidget* f = form();

    // BackCanvas draws the rounded frame; Canvas1 sits inside it at (1,1), which Canvas1_Paint
    // relies on when it redraws the frame over the preview.
    BackCanvas = new kit::Canvas(f);
    BackCanvas->setObjectName(QStringLiteral("BackCanvas"));
    BackCanvas->setGeometry(8, 200, 682, 442);
    BackCanvas->setFocusPolicy(Qt::NoFocus);
    BackCanvas->onPaint = [this](kit::Graphics& g) { BackCanvas_Paint(g); };
    Canvas1 = new kit::Canvas(BackCanvas);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(1, 1, 680, 440);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->onPaint = [this](kit::Graphics& g) { Canvas1_Paint(g); };

    EditField1 = lineField(f, "EditField1", QRect(52, 25, 220, 22), text);
    EditField5 = lineField(f, "EditField5", QRect(352, 25, 200, 22), text);
    StaticText6 = label(f, "StaticText6", QStringLiteral("Name:"), QRect(310, 25, 40, 20), text);
    StaticText1 = label(f, "StaticText1", QStringLiteral("From:"), QRect(9, 25, 40, 20), text);
    StaticText2 = label(f, "StaticText2", QStringLiteral("To:"), QRect(9, 69, 40, 20), text);
    EditField2 = textField(f, "EditField2", QRect(52, 69, 500, 88), text);
    StaticText3 = label(f, "StaticText3", QStringLiteral("Subject:"), QRect(8, 166, 44, 20), text);
    EditField3 = lineField(f, "EditField3", QRect(52, 166, 500, 22), text);
    // The default button while it has the keyboard focus, so that Return presses it then.
    PushButton1 = dialogs::button(
        f, QStringLiteral("PushButton1"), QStringLiteral("SEND"), QRect(600, 24, 69, 22), text, true);
    CheckBox1
        = checkBox(f, "CheckBox1", QStringLiteral("Attach Progress Chart"), QRect(560, 167, 132, 20), text);
    StaticText5 = label(f, "StaticText5",
        QStringLiteral("<-- For multiple recipients\n     enter one email address\n     per line."),
        QRect(560, 85, 130, 56), kit::formFont(QStringLiteral("System"), 10));
    StaticText5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CheckBox2 = checkBox(f, "CheckBox2", QStringLiteral("Save recipient(s)"), QRect(560, 125, 110, 32), text);
    CheckBox2->setChecked(true);
    CheckBox2->setToolTip(
        QStringLiteral("If selected, it saves the recipient email addresses for this project."));
    CheckBox1->setToolTip(QStringLiteral("If selected, it attaches a progress chart to the email report."));
    // A single edit menu serves all five text fields; eventFilter records in Target which field
    // was pressed.
    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    for (const QString& item : QStringLiteral("Cut,Copy,Paste").split(QLatin1Char(',')))
        ContextualMenu1->addAction(item);
    CancelButton = dialogs::button(f, QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
        QRect(600, 57, 69, 20), kit::formFont(QStringLiteral("System"), 0));
    // Hidden here and shown by Event_Open.
    CancelButton->hide();
    Rectangle2 = band(f, QRect(-1, 642, 716, 56));
    EditField4
        = textField(f, "EditField4", QRect(53, 648, 636, 42), kit::formFont(QStringLiteral("Arial"), 12));
    StaticText4 = label(f, "StaticText4", QStringLiteral("Notes:"), QRect(8, 658, 44, 20), text);
    Rectangle3 = band(f, QRect(-1, 200, 9, 442));
    Rectangle4 = band(f, QRect(690, 200, 9, 442));
    // Hidden until Event_Open finds the preview taller than the canvas; each step moves the
    // preview by email::kPreviewScrollStep.
    ScrollBar1 = new QScrollBar(Qt::Vertical, f);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(690, 201, 16, 440);
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(20);
    ScrollBar1->hide();

    // Line edits are filtered directly. The plain text fields are filtered on their viewports,
    // because that is where their mouse presses arrive.
    for (QWidget* w : { static_cast<QWidget*>(EditField1), static_cast<QWidget*>(EditField5),
             static_cast<QWidget*>(EditField3) })
        w->installEventFilter(this);
    for (QPlainTextEdit* w : { EditField2, EditField4 })
        w->viewport()->installEventFilter(this);

    setTabOrder(EditField1, EditField5);
    setTabOrder(EditField5, EditField2);
    setTabOrder(EditField2, EditField3);
    setTabOrder(EditField3, PushButton1);
    setTabOrder(PushButton1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CancelButton);
    setTabOrder(CancelButton, EditField4);

    // Any edit of the To field marks the list changed. setPlainText in fillRecipients emits this
    // signal too, so ListChange is true whenever recipients were loaded at open.
    connect(EditField2, &QPlainTextEdit::textChanged, this, [this] { ListChange = true; });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Close(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // Two sockets, one plain and one secure; PushButton1_Action picks one by the server name on
    // every press.
    SMTP1 = new net::SMTPSocket(this);
    SMTPSecure = new net::SMTPSecureSocket(this);
    connectSocket(SMTP1);
    connectSocket(SMTPSecure);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
}

EmailViewWin& EmailViewWin::instance()
{
    EmailViewWin& w = kit::implicitInstance<EmailViewWin>();
    dialogs::answerWhenScripted(w);
    return w;
}

void EmailViewWin::Event_Open()
{
    CancelButton->show();
    // With a positive ldpi the hint moves up 20 and becomes one wrapped line. The check boxes
    // shift 5 left in an 11-point font. The From, To and Subject fields move 20 right; To and
    // Subject also narrow by 20, so their right edges stay where they were.
    if (kit::ldpi() > 0) {
        StaticText5->move(StaticText5->x(), StaticText5->y() - 20);
        StaticText5->setFont(kit::formFont(QStringLiteral("Arial"), 11));
        StaticText5->setText(QStringLiteral("<-- For multiple recipients enter one email address per line."));
        StaticText5->setWordWrap(true);
        for (QCheckBox* c : { CheckBox1, CheckBox2 }) {
            c->setFont(kit::formFont(QStringLiteral("Arial"), 11));
            c->move(c->x() - 5, c->y());
        }
        kit::setWidth(CheckBox1, CheckBox1->width() + 5);
        for (QWidget* w : { static_cast<QWidget*>(EditField2), static_cast<QWidget*>(EditField3) })
            w->setGeometry(w->x() + 20, w->y(), w->width() - 20, w->height());
        EditField1->move(EditField1->x() + 20, EditField1->y());
    }
    fillSender();
    fillRecipients();
    DragCanvas* pad = mainCanvas();
    // Subject defaults to the project caption plus " Report"; with no caption it is just "
    // Report".
    EditField3->setText(projectCaption() + QStringLiteral(" Report"));
    // The report rows and the preview mode are only taken when a main canvas exists; otherwise
    // preview_ is left as it is.
    if (pad) {
        pad->FillReportS();
        pad->FillProgress();
        // The report as it stands now, which the preview shows and SEND sends: a later rebuild of
        // the canvas's rows leaves these be.
        reportRows_ = report::ReportSource::of(*pad);
        reportDay_ = exportfile::ReportToday();
    }
    // The preview picture is 670 wide and as tall as Canvas1 (440); the chart picture is 680 by
    // 440.
    rBuffer = kit::Picture(kPreviewWidth, Canvas1->height());
    plotBuffer = kit::Picture(680, 440);
    // The preview starts at its resting position; scrolling moves rtop from here.
    rtop = email::kPreviewTop;
    // The bodies are made from these rows when SEND needs them; the preview paints what it shows.
    if (pad) preview_ = App::instance().emailtextmode ? Preview::Text : Preview::Report;
    // Must run before ScrollMaximum, because FillrBuffer is what sets previewHeight_.
    FillrBuffer();
    // The scroll range reaches the preview's last line as drawn: wrapped captions take room that
    // the report's line count leaves out, and it counts wrapped notes the plain text does not have.
    const int maximum = email::ScrollMaximum(previewHeight_, Canvas1->height());
    // Either test shows the scroll bar. The form and the right-hand band grow by 16, the scroll
    // bar's width, so the bar at x 690 sits on the form.
    if (email::PreviewScrolls(pad ? pad->RepLineTotal : 0) || maximum > 0) {
        dialogs::resizeForm(*this, kWidth + 16, kHeight);
        ScrollBar1->setMaximum(maximum);
        ScrollBar1->show();
        kit::setWidth(Rectangle4, Rectangle4->width() + 16);
    } else {
        ScrollBar1->hide();
    }
    // The chart is composed once, at open; SavePlot later writes this picture, not a fresh one.
    FillrPlotBuffer();
    Canvas1->Refresh();

    kit::setWidth(PushButton1, 70);
    PushButton1->move(PushButton1->x(), 19);
    // Runs last, after the fonts and widths above have been set, since it measures the final
    // texts.
    fitControls();
}

void EmailViewWin::fitControls()
{
    const int right = form()->width() - 4;
    const int box = dialogs::checkBoxIndent();
    dialogs::fitToRight(CheckBox1, CheckBox1->text(), box, right);
    dialogs::fitToRight(CheckBox2, CheckBox2->text(), box, right);
    // The widest hint line is chosen by character count, not by pixel width.
    QString widest;
    for (const QString& line : StaticText5->text().split(QLatin1Char('\n')))
        if (line.size() > widest.size()) widest = line;
    if (!StaticText5->wordWrap()) dialogs::fitToRight(StaticText5, widest, 2, right);
    // The hint stands in the room above "Save recipient(s)", which the form's place for it overlaps
    // in most fonts.
    const int hintHeight = StaticText5->wordWrap() ? StaticText5->heightForWidth(StaticText5->width())
                                                   : StaticText5->sizeHint().height();
    // The y of the text line inside CheckBox2, centred in the box's height. Example: y 125, height
    // 32, font height 16 gives 133.
    const int checkText = CheckBox2->y() + (CheckBox2->height() - CheckBox2->fontMetrics().height()) / 2;
    // The hint moves at most 21 down and otherwise ends 2 pixels above that text line. Example: a
    // 56-tall hint with checkText 133 and y 85 goes to min(106, 75) = 75.
    StaticText5->setGeometry(StaticText5->x(), std::min(StaticText5->y() + 21, checkText - hintHeight - 2),
        StaticText5->width(), hintHeight);
    // Each caption is fitted to end 2 pixels left of its field.
    dialogs::fitLeftOf(StaticText1, EditField1->x() - 2, 2);
    dialogs::fitLeftOf(StaticText6, EditField5->x() - 2, 2);
    dialogs::fitLeftOf(StaticText2, EditField2->x() - 2, 2);
    dialogs::fitLeftOf(StaticText3, EditField3->x() - 2, 2);
    dialogs::fitLeftOf(StaticText4, EditField4->x() - 2, 2);
}

// With no settings file the sender fields stay empty. The read's result is not checked, so a
// failed read parses empty bytes.
void EmailViewWin::fillSender()
{
    const QString path = EmailWin::settingsPath();
    if (!QFileInfo::exists(path)) return;
    QByteArray bytes;
    kit::readFileBytes(path, bytes);
    const email::EmailSettings s = email::ReadEmailSettings(bytes);
    EditField1->setText(s.senderAddress);
    EditField5->setText(s.senderName);
}

// The main window's list comes first. Failing that, the last 4 characters of the project path are
// replaced by "_email.lst", so "plan.xyz" gives "plan_email.lst". A path shorter than 4 characters
// is chopped to nothing.
void EmailViewWin::fillRecipients()
{
    Window1* main = Window1::existing();
    if (!main) return;
    QStringList recipients = main->EmailNameList;
    const QString project = main->Pad1 ? main->Pad1->PFilenameLong : QString();
    if (recipients.isEmpty() && !project.isEmpty()) {
        QByteArray bytes;
        if (kit::readFileBytes(
                project.chopped(std::min<qsizetype>(4, project.size())) + QStringLiteral("_email.lst"),
                bytes))
            recipients = email::RecipientFileLines(bytes);
    }
    if (!recipients.isEmpty()) EditField2->setPlainText(email::ToText(recipients));
}

// Built from the snapshot taken at open, so the sent bodies match the preview even if the canvas
// changes afterwards.
exportfile::ReportInput EmailViewWin::reportInput() const
{
    return { reportRows_.rows, reportRows_.codes, reportDay_ };
}

// Every text line, from 0 to the full count; empty when there is no preview.
QStringList EmailViewWin::TXTLine() const
{
    if (preview_ == Preview::None) return {};
    const exportfile::ReportInput in = reportInput();
    return exportfile::TextLines(in, 0, exportfile::TextLineCount(in));
}

// Empty bytes when there is no preview, as in HtmlText below.
QByteArray EmailViewWin::TEXTFull() const
{
    return preview_ == Preview::None ? QByteArray() : exportfile::TextBytes(reportInput());
}

QByteArray EmailViewWin::HtmlText() const
{
    return preview_ == Preview::None ? QByteArray()
                                     : exportfile::HtmlEmailBytes(reportInput(), false, QString());
}

// Redraws the picture from the current rtop; previewHeight_ keeps its old value when preview_ is
// None.
void EmailViewWin::FillrBuffer()
{
    if (rBuffer.isNull()) return;
    kit::Graphics& g = rBuffer.graphics();
    g.ClearRect(0, 0, rBuffer.Width(), rBuffer.Height());
    // The picture holds the preview from the line at the canvas's top, or from the preview's own
    // top while that lies lower.
    rBufferTop = std::max(0, -rtop);
    g.SetOrigin(0, -rBufferTop);
    if (preview_ == Preview::Text) {
        const exportfile::ReportInput in = reportInput();
        const qsizetype lines = exportfile::TextLineCount(in);
        // Only the range TextLinesReaching returns for this graphics is fetched and drawn,
        // numbered from range.first. The height still counts every line.
        const email::LineRange range = email::TextLinesReaching(g, lines);
        email::DrawTextLines(g, exportfile::TextLines(in, range.first, range.count), range.first);
        previewHeight_ = email::TextPreviewHeight(lines);
    } else if (preview_ == Preview::Report) {
        // The report as the status report window paints it, every row and no notes.
        previewHeight_
            = reportPainter_.FillrBuffer(g, reportRows_, report::ReportFocusFilter {}, false).bottom;
    }
    // Reset so that later drawing into the picture is not offset.
    g.SetOrigin(0, 0);
}

// Without a main canvas the chart picture stays as it was made at open.
void EmailViewWin::FillrPlotBuffer()
{
    DragCanvas* pad = mainCanvas();
    if (!pad) return;
    chart::ComposeFileChart(plotBuffer, *pad);
}

void EmailViewWin::UpdateBlueCorners(kit::Graphics& g)
{
    pictures::DrawFrameCorners(g, BackCanvas->width(), BackCanvas->height());
}

void EmailViewWin::BackCanvas_Paint(kit::Graphics& g)
{
    UpdateBlueCorners(g);
    g.ForeColor = palette::kSilver;
    g.DrawRoundRect(0, 0, BackCanvas->width(), BackCanvas->height(), 16, 16);
}

// The white rounded fill goes first, then the preview picture 5 pixels in, then the frame on top.
void EmailViewWin::Canvas1_Paint(kit::Graphics& g)
{
    g.ForeColor = palette::kWhite;
    g.FillRoundRect(0, 0, Canvas1->width(), Canvas1->height(), 16, 16);
    if (!rBuffer.isNull()) g.DrawPicture(rBuffer, 5, rtop + rBufferTop);
    // The frame's corners and outline lie over the picture's edges; the canvas sits one pixel in.
    const QPoint inFrame = -Canvas1->pos();
    g.SetOrigin(inFrame.x(), inFrame.y());
    BackCanvas_Paint(g);
    g.SetOrigin(0, 0);
}

// oldrtop holds the previous bar value. Example: moving from 0 to 3 lowers rtop by 3 ×
// kPreviewScrollStep, which moves the preview up.
void EmailViewWin::ScrollBar1_ValueChanged()
{
    const int value = ScrollBar1->value();
    rtop += email::kPreviewScrollStep * (oldrtop - value);
    oldrtop = value;
    FillrBuffer();
    Canvas1->Refresh();
}

void EmailViewWin::Event_Close()
{
    // Each step runs whatever became of the one before: a settings file that cannot be written
    // keeps neither the recipients nor the closing of the connections from happening.
    const QString path = EmailWin::settingsPath();
    QByteArray bytes;
    // The sender is written only into a settings file that exists and can be read, merged by
    // WithSender; any failure gives the same message.
    if (!QFileInfo::exists(path) || !kit::readFileBytes(path, bytes)
        || !kit::writeFileAtomically(path, email::WithSender(bytes, EditField1->text(), EditField5->text())))
        kit::alert(QStringLiteral("Cannot write to configuration file"));
    // Recipients go to the main window only when "Save recipient(s)" is checked and the To field
    // has changed; SaveList marks them there.
    if (CheckBox2->isChecked() && ListChange) {
        if (Window1* main = Window1::existing()) {
            main->SaveList = true;
            main->EmailNameList = email::Recipients(EditField2->toPlainText());
        }
    }
    SMTP1->Close();
    SMTPSecure->Close();
}

// Acts on the field last pressed, whether a line edit or a text area; any other Target does
// nothing.
void EmailViewWin::ContextualMenu1_Action(const QString& item)
{
    if (auto* line = qobject_cast<QLineEdit*>(Target))
        dialogs::editMenuAction(line, item);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(Target))
        dialogs::editMenuAction(text, item);
}

// Ends in the base filter for widgets other than the five fields.
bool EmailViewWin::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* field = nullptr;
    for (QWidget* w : { static_cast<QWidget*>(EditField1), static_cast<QWidget*>(EditField5),
             static_cast<QWidget*>(EditField3) })
        if (watched == w) field = w;
    if (watched == EditField2->viewport()) field = EditField2;
    if (watched == EditField4->viewport()) field = EditField4;
    if (!field) return kit::Window::eventFilter(watched, event);
    // Any mouse press records the field. A right press pops the shared menu and is consumed, so
    // the field neither moves its cursor nor sees the press.
    if (event->type() == QEvent::MouseButtonPress) {
        Target = field;
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            if (QAction* chosen = kit::popupMenu(ContextualMenu1, press->globalPosition().toPoint()))
                ContextualMenu1_Action(chosen->text());
            return true;
        }
    }
    // The field's own menu never shows: the window's takes its place.
    if (event->type() == QEvent::ContextMenu) return true;
    return kit::Window::eventFilter(watched, event);
}

// An empty message from email::CheckFields means both fields passed; otherwise it is shown and
// SEND stops.
bool EmailViewWin::CheckFields()
{
    const QString message = email::CheckFields(EditField1->text(), EditField2->toPlainText());
    if (!message.isEmpty()) kit::alert(message);
    return message.isEmpty();
}

bool EmailViewWin::CheckTmp()
{
    if (!exportfile::ReportTempFolder().isEmpty()) return true;
    kit::alert(QStringLiteral("Cannot access Tmp directory"));
    return false;
}

// Writes the chart picture, titled with the project caption, and returns its path; an empty path
// means the write failed.
QString EmailViewWin::SavePlot()
{
    return chart::WriteChartFile(
        chart::ChartFilePicture(plotBuffer.isNull() ? QImage() : plotBuffer.image(), projectCaption()));
}

// Fields are checked before any socket setting is changed. The secure socket gets implicit TLS on
// port 465; the plain one gets port 25.
void EmailViewWin::PushButton1_Action()
{
    const App& app = App::instance();
    const bool secure = net::SecureServerName(app.SMTPserver_name);
    net::SMTPSocket& socket = secure ? *SMTPSecure : *SMTP1;
    if (!CheckFields()) return;
    if (secure) {
        socket.Secure = true;
        socket.ConnectionType = net::SMTPSocket::ImplicitTls;
        socket.Port = 465;
    } else {
        socket.Port = 25;
    }
    socket.Address = app.SMTPserver_name;
    // A login turned off since the last SEND leaves none behind on the socket.
    socket.Username = app.SMTPneedsat ? app.SMTPuname : QString();
    socket.Password = app.SMTPneedsat ? app.SMTPpwd : QString();

    net::EmailMessage message;
    message.FromAddress = EditField1->text().trimmed();
    message.Subject = email::SubjectText(EditField3->text());
    const QString notes = EditField4->toPlainText();
    // The body format follows emailtextmode as it stands at this press, with the notes added by
    // PlainBody or HtmlBody.
    if (app.emailtextmode) {
        message.Headers.SetHeader(QStringLiteral("Content-type"), QStringLiteral("text/plain;charset=UTF-8"));
        message.BodyPlainText = email::PlainBody(TEXTFull(), notes);
    } else {
        message.Headers.SetHeader(QStringLiteral("Content-type"), QStringLiteral("text/html;charset=UTF-8"));
        message.BodyHTML = email::HtmlBody(HtmlText(), notes);
    }

    QPointer<EmailViewWin> self(this);
    EmailSendingWin::instance().repaint();
    // The chart is attached only when its box is checked and a temp folder exists. A failed save
    // is reported, but the mail still goes without it.
    if (CheckBox1->isChecked() && CheckTmp()) {
        EmailSendingWin::instance().StaticText1->setText(QStringLiteral("Generating Report Chart ..."));
        const QString chartFile = SavePlot();
        net::EmailAttachment chart;
        if (!chartFile.isEmpty() && chart.LoadFromFile(chartFile))
            message.Attachments << chart;
        else
            kit::alert(QStringLiteral("Save Progress Chart Failed!"));
        if (self) EmailSendingWin::instance().StaticText1->setText(QStringLiteral("Connecting ..."));
    }
    // A message box above lets the event loop run, in which the window may have been closed.
    if (!self) return;
    // Each recipient entry from the To field is added to the message.
    for (const QString& address : email::ToEntries(EditField2->toPlainText()))
        message.AddRecipient(address);
    // One message a press: an exchange left running behind a closed sending window ends first.
    if (socket.busy()) socket.DisconnectFromServer();
    // The socket's queue is replaced by this one message. EmailError is cleared first so the new
    // exchange can report. The bar shows busy until ConnectionEstablished sets a maximum of 100.
    socket.Messages = { message };
    EmailError = false;
    socket.SendMail();
    EmailSendingWin::instance().ProgressBar1->setMaximum(0);
}

// Both sockets feed the same handlers; the Error handler takes the socket that failed, so it can
// read that socket's code.
void EmailViewWin::connectSocket(net::SMTPSocket* socket)
{
    connect(socket, &net::SMTPSocket::ConnectionEstablished, this, [this] { SMTP_ConnectionEstablished(); });
    connect(socket, &net::SMTPSocket::SendProgress, this,
        [this](qint64 sent, qint64 left) { SMTP_SendProgress(sent, left); });
    connect(socket, &net::SMTPSocket::MailSent, this, [this] { SMTP_MailSent(); });
    connect(socket, &net::SMTPSocket::ServerError, this,
        [this](int code, const QString& text) { SMTP_ServerError(code, text); });
    connect(socket, &net::SMTPSocket::Error, this, [this, socket] { SMTP_Error(*socket); });
}

namespace {

// Once there is an outcome the sending window's button reads "OK". Return does not press it, so a
// key struck as the result appears cannot close both windows before the result is read.
void showOK(EmailSendingWin& w)
{
    w.PushButton1->setText(QStringLiteral("OK"));
}

} // namespace

// A new connection clears EmailDone, so the progress value and the error checks start from a
// pending exchange.
void EmailViewWin::SMTP_ConnectionEstablished()
{
    EmailSendingWin& w = EmailSendingWin::instance();
    w.StaticText1->setText(QStringLiteral("Connected. Sending Email ..."));
    w.ProgressBar1->setMaximum(100);
    EmailDone = false;
}

void EmailViewWin::SMTP_SendProgress(qint64 sent, qint64 left)
{
    EmailSendingWin::instance().ProgressBar1->setValue(email::SendProgressValue(sent, left, EmailDone));
}

// Ends with EmailDone true, which lets a later code-102 error be ignored and lets the sending
// window's button close the compose window.
void EmailViewWin::SMTP_MailSent()
{
    // An error shown stays shown.
    if (EmailError) return;
    EmailSendingWin& w = EmailSendingWin::instance();
    w.StaticText1->setText(QStringLiteral("Email Sent OK"));
    showOK(w);
    w.SetTitle(QStringLiteral("Finished Sending Email"));
    EmailDone = true;
    w.ProgressBar1->setValue(100);
}

// The text moves to x 10 to use the width the hidden bar leaves. AdjustSize then widens it and
// fits the window's height. EmailError keeps a later MailSent from replacing the message.
void EmailViewWin::SMTP_ServerError(int code, const QString& text)
{
    EmailSendingWin& w = EmailSendingWin::instance();
    w.StaticText1->move(10, w.StaticText1->y());
    w.StaticText1->setText(email::ServerErrorText(code, text));
    w.AdjustSize();
    showOK(w);
    w.ProgressBar1->hide();
    EmailError = true;
}

void EmailViewWin::SMTP_Error(net::SMTPSocket& socket)
{
    const int code = socket.LastErrorCode();
    // The server closing the connection after the result is how every exchange ends; before a
    // result it is a failure like any other.
    if (code == 102 && (EmailDone || EmailError)) return;
    // An open sending window is closed before the error is shown. instance() is then asked again
    // for the window that carries the error text, with OK on its button and the bar hidden.
    if (EmailSendingWin* shown = EmailSendingWin::existing()) shown->Close();
    socket.DisconnectFromServer();
    EmailSendingWin& w = EmailSendingWin::instance();
    w.StaticText1->move(10, w.StaticText1->y());
    w.StaticText1->setText(email::SocketErrorText(code, true));
    w.AdjustSize();
    showOK(w);
    EmailError = true;
    w.ProgressBar1->hide();
}
