#pragma once
// What the two FTP windows share: the server form (server, user name, password, folder, file name,
// "Save Settings" and "Save Password"), Start and Cancel, the progress bar and the status line; the
// settings file with its password kept in the desktop keyring (or for this run only, never in the
// file); Stop, and the messages of a failed connection. Each window adds its own transfer.
#include "kit/Window.h"

#include <QString>
#include <optional>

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

class RemoteForm : public kit::Window {
    Q_OBJECT
public:
    // `fileLabel` names the file name field; the check boxes' text is `boxPixels` high.
    RemoteForm(const QString& objectName, const QString& title, const QString& fileLabel, int boxPixels);
    ~RemoteForm() override;

    static const QString& ReadyText(); // "Ready for Transmission: "
    static QString ConnectionErrorText();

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

    static constexpr int kFormWidth = 307;
    static constexpr int kFormHeight = 320;

protected:
    // The settings file of this window.
    virtual QString settingsFile() const = 0;
    virtual void StartBtn_Action() = 0;
    // Back to Ready (or to a success) once a transfer ended.
    virtual void ResetFTP(bool success) = 0;

    // Places Start below the status line and Cancel beside it, and applies the large-font layout.
    void layOut();
    void readSettings();
    void writeSettings();
    // Whether the fields may travel in FTP commands and the server is named without a port; tells
    // the user when not.
    bool fieldsUsable(const QString& what);
    // The controls of a running transfer.
    void showRunning();

    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;

    // Stop: the box, then the abort. Marked first: a transfer that ends while the box is up is not
    // taken as a success, and its bar stands still.
    void stop();
    // An ending failure: its box, then Ready. One that comes while the Stop box is up is shown once
    // that box is dismissed, in place of the abort: the transfer has ended already.
    void failed(const QString& message);
    // The messages of a connection failure and of a refused login, and the progress bar.
    void connectFailures();

    bool transmitting_ = false;
    bool stopping_ = false;

private:
    bool stopBoxUp_ = false;
    std::optional<QString> failureDuringStop_;
};
