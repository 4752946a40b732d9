/*
 * Walks the export chooser through one or two steps over a canvas. In the first step, the report
 * choice only switches the same controls to a second step (text, CSV or XML) and sets pdata. The
 * project data choice runs FillReportS and GenRData on the canvas and closes. The view choice
 * saves a PNG through ExportView. In the second step, Continue runs FillReportS and then the
 * generator that Choice names. While pdata is false, the radio handlers report each first-step
 * choice through onChoice_.
 */
#include "dialogs/ExportWin.h"

#include "app/OtherParts.h"
#include "dialogs/DialogParts.h"
#include "export/rules/ExportFiles.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageWriter>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

ExportWin::ExportWin(DragCanvas* canvas)
    : kit::Window(kit::Window::MovableModal)
    , pad_(canvas)
{
    setObjectName(QStringLiteral("ExportWin"));
    SetTitle(QStringLiteral("Export"));
    dialogs::setUpDialog(*this, kFormWidth, kFormHeight);
    const QFont text = kit::formFont(QStringLiteral("System"), 12);

    GroupBox1 = new QGroupBox(QStringLiteral("Export"), form());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 19, 260, 159);
    GroupBox1->setFont(text);
    // Makes one radio button inside the group box with the form's font, using dialogs::placeIn for
    // its position.
    const auto radio = [&](const char* name, const QString& caption, const QRect& at) {
        auto* b = new QRadioButton(caption, GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(text);
        dialogs::placeIn(GroupBox1, b, at);
        return b;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Export Project Report"), QRect(58, 67, 197, 20));
    // Wider than the form had it: the label did not fit in the system font here.
    RadioButton4 = radio("RadioButton4", QStringLiteral("Export Project Data"), QRect(58, 91, 197, 20));
    RadioButton2
        = radio("RadioButton2", QStringLiteral("Export Current View (graphics)"), QRect(58, 115, 206, 20));
    // The third button has no caption and stays hidden in the first step; the second step names it
    // "XML" and shows it.
    RadioButton3 = radio("RadioButton3", QString(), QRect(58, 142, 80, 20));
    RadioButton3->hide();
    RadioButton1->setChecked(true);

    // Continue is the only button that acts in the first step, so it is the default button for
    // Return.
    PushButton1 = dialogs::button(form(), QStringLiteral("PushButton1"), QStringLiteral("Continue >>"),
        QRect(211, 190, 76, 22), text, true);
    PushButton1->setDefault(true);
    PushButton2 = dialogs::button(
        form(), QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(130, 190, 69, 22), text);
    PushButton2->hide();

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1_Action();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2_Action();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton3_Action();
    });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

ExportWin::~ExportWin() = default;

ExportWin& ExportWin::instance(DragCanvas* canvas, int lastChoice, std::function<void(int)> onChoice)
{
    return dialogs::canvasDialog<ExportWin>(canvas, [&](ExportWin& chooser) {
        chooser.lastChoice_ = lastChoice;
        chooser.onChoice_ = std::move(onChoice);
    });
}

void ExportWin::Event_Open()
{
    // The view export chosen last time is offered again, once.
    if (lastChoice_ == 2)
        RadioButton2->setChecked(true);
    else
        RadioButton1->setChecked(true);
    // The opener's callback is told 1 here whichever button was checked above; checking
    // RadioButton2 has already told it 2 through the toggled signal.
    if (onChoice_) onChoice_(1);
    // Moves Continue 27 pixels to the left and widens it by 20, so that its right edge ends 7
    // pixels further right than before.
    dialogs::moveLeft(PushButton1, PushButton1->x() - 27);
    dialogs::setWidth(PushButton1, PushButton1->width() + 20);
}

void ExportWin::RadioButton1_Action()
{
    Choice = 1;
    // In the second step the same buttons stand for report formats, so they no longer report
    // first-step choices to the opener.
    if (!pdata && onChoice_) onChoice_(1);
}

void ExportWin::RadioButton2_Action()
{
    Choice = 2;
    if (!pdata && onChoice_) onChoice_(2);
}

void ExportWin::RadioButton3_Action()
{
    Choice = 3;
}

void ExportWin::PushButton1_Action()
{
    // The canvas export and Close can end the chooser's life; self is null afterwards, so Close
    // runs only on a chooser that still exists.
    QPointer<ExportWin> self(this);
    if (pdata) {
        if (pad_) {
            pad_->FillReportS(true);
            // Choice is the format from the second step: 1 gives text, 2 CSV, and anything else
            // (3) XML.
            if (Choice == 1)
                pad_->GenTXT();
            else if (Choice == 2)
                pad_->GenCSV();
            else
                pad_->GenXML();
        }
        if (self) Close();
        return;
    }
    if (RadioButton1->isChecked()) {
        GroupBox1->setTitle(QStringLiteral("Export Project Report Data"));
        RadioButton1->setText(QStringLiteral("TEXT"));
        dialogs::placeIn(GroupBox1, RadioButton1, QRect(58, 55, RadioButton1->width(), 20));
        RadioButton2->setText(QStringLiteral("CSV, for Spreadsheets"));
        dialogs::placeIn(GroupBox1, RadioButton2, QRect(58, 87, RadioButton2->width(), 20));
        RadioButton3->setText(QStringLiteral("XML"));
        dialogs::placeIn(GroupBox1, RadioButton3, QRect(58, 119, RadioButton3->width(), 20));
        RadioButton3->show();
        RadioButton4->hide();
        // The step flag is set before RadioButton1 is checked again, so the resulting toggle sets
        // Choice without calling onChoice_.
        pdata = true;
        RadioButton1->setChecked(true);
        Choice = 1;
        return;
    }
    if (RadioButton4->isChecked()) {
        if (pad_) {
            pad_->FillReportS(true);
            pad_->GenRData();
        }
        if (self) Close();
        return;
    }
    ExportView();
}

void ExportWin::PushButton2_Action()
{
    Close();
}

QString ExportWin::MapViewFileName(const DragCanvas& canvas)
{
    // Either list being empty means there is no project caption to use.
    if (canvas.mPics->empty() || canvas.mSavedPics->empty()) return QStringLiteral("MainView.png");
    QString caption = canvas.mSavedPics->front()->Text;
    caption.remove(QLatin1Char(' '));
    return exportfile::FileNameFromCaption(caption) + QStringLiteral(".png");
}

QImage ExportWin::MapViewPicture(const DragCanvas& canvas)
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage& buffer = canvas.mBuffer.image();
    // The rectangle is centred on the canvas's cx/cy with integer halves (302 and 262). For
    // example, cx 200 and cy 300 give a rectangle from (-102, 38); against a 1000 x 800 buffer the
    // visible part starts at (0, 38) and is drawn at (102, 0), which leaves the left 102 columns
    // white.
    const QRect wanted(
        canvas.cx - kPictureWidth / 2, canvas.cy - kPictureHeight / 2, kPictureWidth, kPictureHeight);
    const QRect inside = wanted.intersected(buffer.rect());
    if (!inside.isEmpty()) {
        QPainter p(&picture);
        p.drawImage(inside.topLeft() - wanted.topLeft(), buffer, inside);
    }
    return picture;
}

void ExportWin::ExportView()
{
    if (!pad_) return;
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogRequest::Save;
    request.defaultName = MapViewFileName(*pad_);
    request.fileTypes = QStringList { QStringLiteral("image/png") };
    QString path = kit::fileDialog(request);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) return; // the chooser stays open
    // A dot is looked for only in the file name, not in the folders: "report" becomes
    // "report.png", while "a.b" keeps its name.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QStringLiteral(".png");

    // The canvas pointer is copied before Close, because only the local copy is used once the
    // chooser may be gone.
    QPointer<DragCanvas> pad = pad_;
    hide();
    Close();
    if (!pad) return;
    // The picture is the canvas as it shows now.
    pad->FullRedraw();
    // The PNG is first encoded into memory, so a failed encoding never touches the file on disk.
    // The bytes are then written atomically; only a successful write returns without an alert.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "png");
    QString reason;
    if (!writer.write(MapViewPicture(*pad)))
        reason = writer.errorString();
    else if (kit::writeFileAtomically(path, png, &reason))
        return;
    // Told as the other exports tell it: the system's reason, or the file another program holds.
    kit::alert(exportfile::WriteFailureMessage(QFileInfo(path).fileName(), reason));
}

void showExportChooser(
    DragCanvas& canvas, const QString& title, int lastChoice, std::function<void(int)> onChoice)
{
    // The title is set after instance(), so it also applies to a chooser that was already open.
    ExportWin::instance(&canvas, lastChoice, std::move(onChoice)).SetTitle(title);
}
