#pragma once
// The link properties dialog: the name of a link node and what it points to (a web address, an
// e-mail address or a file), checked for its kind when OK is pressed.
//
// It edits the canvas's selected node as it is when the dialog opens, and does not block its
// opener. A new link node that is closed without a name or an address disappears again.
#include "kit/Window.h"
#include "model/rules/DragPic.h"

#include <QPointer>

class DragCanvas;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class Elink : public kit::Window, public kit::ImplicitInstance<Elink> {
    Q_OBJECT
public:
    // The dialog over a canvas.
    explicit Elink(DragCanvas* canvas);
    ~Elink() override;

    // The open dialog, or a new one made, filled from the canvas's selection and shown.
    static Elink& instance(DragCanvas* canvas);

    // The edit field the contextual menu acts on: 2 the name field, 1 the link field, 0 none.
    int cefield = 0;

    // The kinds of link, as the node stores them.
    enum Kind { WebAddress = 1, EmailAddress = 2, File = 3 };
    Kind SelectedKind() const;

    // Writes the fields into the node when the link text fits its kind; true keeps the dialog
    // open (a warning is showing).
    bool Bye();

    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void GetFile_Action();
    void PasteLink_Action();
    void ContextualMenu1_Action(const QString& item);
    void OK_Action();
    void CancelButton_Action();

    // Controls, in the order they are created.
    QWidget* Rectangle1 = nullptr;
    QLineEdit* EditField2 = nullptr; // the name
    QLabel* StaticText1 = nullptr;
    QMenu* ContextualMenu1 = nullptr;
    QWidget* Rectangle2 = nullptr;
    QLineEdit* EditField1 = nullptr; // the link
    QLabel* StaticText2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* GetFile = nullptr;
    QPushButton* PasteLink = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* CancelButton = nullptr;

    static constexpr int kFormWidth = 524;
    static constexpr int kFormHeight = 150;

protected:
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ContextualMenu1_Open();
    void applyKind(Kind kind);
    void warn(int code);
    // The node is a new link node that nothing was ever stored into.
    bool neverAccepted() const;

    QPointer<DragCanvas> pad_;
    DragPicPtr node_;
};
