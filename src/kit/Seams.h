#pragma once
// The places where a person (or the machine around the program) sits at the other end.
// Each has a real implementation; tests replace the function to script the person.
#include <QDateTime>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace kit {

struct FileDialogRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString title;
    QString defaultName;   // suggested file name (save dialogs)
    QString folder;        // initial folder
    QStringList fileTypes; // registered file type names the dialog is filtered by
};

struct Seams {
    // The local wall-clock time.
    std::function<QDateTime()> now;
    // Ticks of 1/60 second, monotonic.
    std::function<qint64()> ticks;
    // Microseconds, monotonic.
    std::function<qint64()> microseconds;
    // The system's short and long date texts of a day, in the user's time locale (timeLocale()).
    // The real short date is always digits (Date::numericShortFormat).
    std::function<QString(const QDate&)> shortDate;
    std::function<QString(const QDate&)> longDate;
    // The main screen: its full geometry, the part not taken by panels, and its logical dpi.
    std::function<QRect()> screenGeometry;
    std::function<QRect()> availableGeometry;
    std::function<double()> logicalDpi;
    // The system's handler for web addresses, mailto: addresses and documents.
    std::function<bool(const QUrl&)> openUrl;
    // Keyboard state.
    std::function<Qt::KeyboardModifiers()> modifiers;
    // A plain modal alert with a fixed text and an OK button.
    std::function<void(const QString& text)> alert;
    // A contextual or pop-up menu shown at a screen point; the chosen item, or null when the
    // person dismissed the menu.
    std::function<QAction*(QMenu*, const QPoint&)> popupMenu;
    // File and folder dialogs; an empty result means the person cancelled.
    std::function<QString(const FileDialogRequest&)> fileDialog;
    // The printer dialog for a printer: true when the person chose to print (the printer then
    // holds their choices), false when they cancelled.
    std::function<bool(QPrinter&)> printDialog;
    // Scripted answers to modal windows: each modal window that opens takes the first entry
    // and runs it once the window is up (from inside its modal loop).
    std::deque<std::function<void(QWidget*)>> modalScript;
    // Called when a modal window opens and no scripted answer waits (tests fail and close it).
    std::function<void(QWidget*)> unscriptedModal;
};

Seams& seams();
// Puts every seam back to the real implementation and empties the modal script.
void resetSeams();

// The user's time locale, named by the environment as the C library reads it: LC_ALL, else
// LC_TIME, else LANG; the C locale when none is set. Read afresh at every call.
QLocale timeLocale();

// Convenience accessors used throughout the program.
QDateTime now();
qint64 ticks();
qint64 microseconds();
QRect screenGeometry();
QRect availableGeometry();
bool openUrl(const QUrl& url);
Qt::KeyboardModifiers keyboardModifiers();
void alert(const QString& text);
QString fileDialog(const FileDialogRequest& request);
bool printDialog(QPrinter& printer);
QAction* popupMenu(QMenu* menu, const QPoint& at);

// Runs the next scripted modal answer for the window, if any (called by modal windows).
void runModalScript(QWidget* window);

} // namespace kit
