#pragma once
// The report upload window: server, user name, password, server folder and report name, whether
// the settings are kept and the chart goes along, and Start, which uploads "report.html" (and the
// chart picture) over FTP with progress in the status line and the bar. The settings are kept in
// "qm.cfd" in the settings folder; a kept password goes to the desktop keyring, never the file.
#include "kit/Window.h"

#include <QPointer>
#include <QString>

class DragCanvas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace net {
class FTPSocket;
struct FTPResponse;
}

class FTPWin : public kit::Window, public kit::ImplicitInstance<FTPWin> {
    Q_OBJECT
public:
    FTPWin();
    ~FTPWin() override;

    // The open window, or a new one over the main window's project; titled "FTP Report Upload".
    static FTPWin& instance();

    // Where the settings are kept, and the keyring's key of their password.
    static QString settingsPath();

    void StartFTP();
    void ResetFTP(bool success);
    // Composes the chart and writes "repchart.png" into the report folder; false when it could not.
    bool SavePlot();

    // The chart picture's name on the server for a report name.
    static QString ChartName(const QString& reportName);

    // Controls, in the order they are created.
    QGroupBox* ServerDetails = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtDir = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* txtFname = nullptr;
    QLabel* StaticText4 = nullptr;
    QPushButton* StartBtn = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Status = nullptr;
    net::FTPSocket* FTPS = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The transfer's files and names.
    QString file1;
    QString file2;
    bool file2sent = false;
    QString plotname;
    QString repname;

    static constexpr int kFormWidth = 307;
    static constexpr int kFormHeight = 320;

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;

private:
    void readSettings();
    void writeSettings();
    void StartBtn_Action();
    void stop();
    void failed(const QString& message);
    void FTPS_LoggedIn();
    void FTPS_ChangedDirectory();
    void FTPS_FileComplete();
    void FTPS_ProgressChange(const QString& detail);
    void FTPS_TransferProgress(qint64 done, qint64 total);
    void FTPS_ProtocolError(const net::FTPResponse& reply);
    void FTPS_TCPError(int code);
    void FTPS_AbortSuccess();

    bool transmitting_ = false;
    // Stop was pressed: whatever the transfer says before its abort is answered counts no more.
    bool stopping_ = false;
};
