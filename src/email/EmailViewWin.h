#pragma once
// The compose window "Email Report": sender, the project's recipients, subject, notes and a preview
// of the report as it goes out (its text in a fixed-pitch font, or the graphic report), with the
// progress chart composed for the attachment. Closing keeps the sender in "email.cfd" and, when
// asked, the recipients with the project.
//
// Neither the preview nor the bodies are held whole: the window keeps the report's rows as they
// stood at opening and a picture of what the preview area shows, painted afresh at every change of
// the scroll position with the lines or rows in view; SEND makes the body from the same rows.
#include "export/rules/ReportFormats.h"
#include "kit/Window.h"
#include "kit/rules/Picture.h"
#include "report/rules/TextReport.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
namespace net {
class SMTPSocket;
class SMTPSecureSocket;
}
namespace kit {
class Canvas;
class Graphics;
}

class EmailViewWin : public kit::Window, public kit::ImplicitInstance<EmailViewWin> {
    Q_OBJECT
public:
    EmailViewWin();

    // The open window, or a fresh one filled from the settings file and the open project.
    static EmailViewWin& instance();

    // The report as it stood at opening, made when asked: the plain-text lines, and in UTF-8 the
    // plain-text body (each line followed by a line end) and the HTML body (the page without its
    // closing lines).
    QStringList TXTLine() const;
    QByteArray TEXTFull() const;
    QByteArray HtmlText() const;
    // SEND: checks the addresses, builds the message (the report with the notes, the chart when
    // asked) and starts the exchange on the socket the server name chooses.
    void PushButton1_Action();
    // The address checks; the first failure is shown and gives false.
    bool CheckFields();
    // Whether the folder the chart is written to can be used; tells the person when not.
    bool CheckTmp();
    // Writes the chart shown when the window opened as "repchart.png"; the file's path, or an
    // empty text when it could not be written (an older file is never left in its place).
    QString SavePlot();
    void ContextualMenu1_Action(const QString& item);

    kit::Canvas* BackCanvas = nullptr;
    kit::Canvas* Canvas1 = nullptr;
    QLineEdit* EditField1 = nullptr; // From
    QLineEdit* EditField5 = nullptr; // Name
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPlainTextEdit* EditField2 = nullptr; // To, one address a line
    QLabel* StaticText3 = nullptr;
    QLineEdit* EditField3 = nullptr; // Subject
    QPushButton* PushButton1 = nullptr; // SEND
    QCheckBox* CheckBox1 = nullptr;
    QLabel* StaticText5 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QPushButton* CancelButton = nullptr;
    QWidget* Rectangle2 = nullptr;
    QPlainTextEdit* EditField4 = nullptr; // Notes
    QLabel* StaticText4 = nullptr;
    QWidget* Rectangle3 = nullptr;
    QWidget* Rectangle4 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;

    // What the preview area shows at the scroll position: the preview's width, the area's height.
    kit::Picture rBuffer;
    // The preview's line at rBuffer's top row: Canvas1 draws rBuffer at (5, rtop + rBufferTop).
    int rBufferTop = 0;
    kit::Picture plotBuffer;
    // Where Canvas1 shows the preview's top: 5 at the top, 5 - 16 x the scroll bar's value below it.
    int rtop = 0;
    int oldrtop = 0;
    bool ListChange = false;
    // The two clients; SEND uses the secure one for a server name containing the secure domain.
    net::SMTPSocket* SMTP1 = nullptr;
    net::SMTPSecureSocket* SMTPSecure = nullptr;
    // Set by the exchange's result: the mail was sent, or an error was shown.
    bool EmailDone = false;
    bool EmailError = false;
    // The field pressed last with the mouse: the menu's Cut, Copy and Paste act on it.
    QWidget* Target = nullptr;

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls whose text this font makes wider than their place get the room they need.
    void fitControls();
    void fillSender();
    void fillRecipients();
    // Paints what the preview shows at the scroll position into rBuffer.
    void FillrBuffer();
    void FillrPlotBuffer();
    void UpdateBlueCorners(kit::Graphics& g);
    void BackCanvas_Paint(kit::Graphics& g);
    void Canvas1_Paint(kit::Graphics& g);
    void ScrollBar1_ValueChanged();

    // The exchange's events, the same for both sockets; an error ends the exchange of the socket
    // that reported it.
    void connectSocket(net::SMTPSocket* socket);
    void SMTP_ConnectionEstablished();
    void SMTP_SendProgress(qint64 sent, qint64 left);
    void SMTP_MailSent();
    void SMTP_ServerError(int code, const QString& text);
    void SMTP_Error(net::SMTPSocket& socket);

    // What the preview shows: nothing (no project), the text lines, or the graphic report of the
    // rows as the opening built them, drawn by a painter that keeps their measures between scrolls.
    enum class Preview { None, Text, Report };
    Preview preview_ = Preview::None;
    report::ReportSource reportRows_;
    QString reportDay_; // the day of the opening, as the report's "Updated on" writes it
    exportfile::ReportInput reportInput() const;
    report::TextReport reportPainter_;
    // How tall the preview is drawn, from its top to below its last line.
    int previewHeight_ = 0;
};
