#pragma once
// "Email Report", the first step of e-mailing the status report: the SMTP server, HTML or plain
// text, and a login when the server asks for one. Continue keeps the settings for this run in App,
// writes "email.cfd" (the password goes to the desktop keyring, never the file) and opens the
// compose window.
#include "kit/Window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class EmailWin : public kit::Window, public kit::ImplicitInstance<EmailWin> {
    Q_OBJECT
public:
    EmailWin();

    // The open dialog, or a fresh one that has read the settings file.
    static EmailWin& instance();
    // Where the settings are kept; also the keyring's key of the password.
    static QString settingsPath();

    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QWidget* Rectangle2 = nullptr;
    QLineEdit* sname = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QWidget* Rectangle1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QWidget* Rectangle3 = nullptr;
    QLineEdit* EditField2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;

    // The field pressed last with the mouse: the menu's Cut, Copy and Paste act on it.
    QLineEdit* Target = nullptr;

    void ContextualMenu1_Action(const QString& item);

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckBox1_Action(bool on);
    void PushButton1_Action();
    void readSettings();
    void writeSettings();

    bool continueflag = false;
};
