#pragma once
// The compose window "Email Report": sender, the project's recipients, subject, notes and a preview
// of the report as it goes out (its text in a fixed-pitch font, or the graphic report), with the
// progress chart composed for the attachment. Closing keeps the sender in "email.cfd" and, when
// asked, the recipients with the project.
#include "kit/Window.h"
#include "kit/rules/Picture.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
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

    void FillTextBuffer(int mode);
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

    kit::Picture rBuffer;
    kit::Picture plotBuffer;
    int rtop = 0;
    int oldrtop = 0;
    QStringList TXTLine;
    QString TEXTFull;
    bool ListChange = false;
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
    void FillrBuffer();
    void FillrPlotBuffer();
    void UpdateBlueCorners(kit::Graphics& g);
    void BackCanvas_Paint(kit::Graphics& g);
    void Canvas1_Paint(kit::Graphics& g);
    void ScrollBar1_ValueChanged();
};
