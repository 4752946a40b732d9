#pragma once
// The places where a person (or the machine around the program) sits at the other end.
// Each has a real implementation; tests replace the function to script the person.
#include <QDateTime>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace kit {

struct FileDialogRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString title;
    // A line above the files saying what to choose; empty: none.
    QString prompt;
    // The caption of the button that takes the choice; empty: the usual one.
    QString acceptLabel;
    QString defaultName;   // suggested file name (save dialogs)
    QString folder;        // initial folder; empty: fileDialogFolder()
    QStringList fileTypes; // registered file type names the dialog is filtered by
};

// A date-text seam. Formats are worked out from it once and kept (the date texts of a large list
// are written from them); every assignment counts as a change, after which they are worked out
// again (dateTextsGeneration()).
class DateTextSeam {
public:
    using Function = std::function<QString(const QDate&)>;
    DateTextSeam() = default;
    DateTextSeam(const DateTextSeam&) = default;
    DateTextSeam(DateTextSeam&&) = default;
    DateTextSeam& operator=(const DateTextSeam& other);
    DateTextSeam& operator=(DateTextSeam&& other);
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, DateTextSeam>)
    DateTextSeam& operator=(F&& f)
    {
        function_ = std::forward<F>(f);
        changed();
        return *this;
    }
    QString operator()(const QDate& d) const { return function_(d); }
    explicit operator bool() const { return static_cast<bool>(function_); }
    operator const Function&() const { return function_; }

private:
    static void changed();
    Function function_;
};

// Counts the changes of the date-text seams (and so of the time locale, which is changed with
// them); what is worked out from them is kept while this stays the same.
std::uint64_t dateTextsGeneration();

// The system's handler for web addresses, mailto: addresses and documents. It answers whether a
// program took the address: the desktop's answer comes once its opener has finished, after the
// call has returned, so the window never waits for it. A handler that knows at once (a test's)
// may be given as one returning that answer.
class UrlHandlerSeam {
public:
    using Answer = std::function<void(bool taken)>;
    using Function = std::function<void(const QUrl&, Answer)>;
    UrlHandlerSeam() = default;
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, UrlHandlerSeam>
            && std::invocable<F&, const QUrl&, Answer>)
    UrlHandlerSeam& operator=(F&& f)
    {
        function_ = std::forward<F>(f);
        return *this;
    }
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, UrlHandlerSeam>
            && std::is_invocable_r_v<bool, F&, const QUrl&>)
    UrlHandlerSeam& operator=(F&& f)
    {
        function_ = [g = std::forward<F>(f)](const QUrl& url, const Answer& answer) mutable {
            const bool taken = g(url);
            if (answer) answer(taken);
        };
        return *this;
    }
    void operator()(const QUrl& url, Answer answer) const { function_(url, std::move(answer)); }
    explicit operator bool() const { return static_cast<bool>(function_); }

private:
    Function function_;
};

// The desktop's own handler: the desktop's opener (xdg-open) run with the address as its one
// argument; a program took it when the opener ends with status 0.
void openWithDesktop(const QUrl& url, UrlHandlerSeam::Answer answer);

// A step of writing a file that can fail once the file is open.
enum class FileStep { Write, Replace };

struct Seams {
    // The local wall-clock time.
    std::function<QDateTime()> now;
    // Whether timers (kit::Timer) run on the wall clock; when false they fire only when told to.
    bool timersRun = true;
    // Ticks of 1/60 second, monotonic.
    std::function<qint64()> ticks;
    // Microseconds, monotonic.
    std::function<qint64()> microseconds;
    // The system's short and long date texts of a day, in the user's time locale (timeLocale()).
    // The real short date is always digits (Date::numericShortFormat).
    DateTextSeam shortDate;
    DateTextSeam longDate;
    // The main screen: its full geometry, the part not taken by panels, and its logical dpi.
    std::function<QRect()> screenGeometry;
    std::function<QRect()> availableGeometry;
    std::function<double()> logicalDpi;
    // The system's handler for web addresses, mailto: addresses and documents.
    UrlHandlerSeam openUrl;
    // Keyboard state.
    std::function<Qt::KeyboardModifiers()> modifiers;
    // The seams below are windows: empty until first used through their accessors, which then
    // fill in the real ones (DesktopSeams.cpp).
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
    // The disk under a file being written: asked before each write and before the finished file
    // replaces the old one; a system error number (ENOSPC, EIO, ...) fails that step, 0 lets it run.
    std::function<int(const QString& path, FileStep step)> fileFault;
};

Seams& seams();
// Puts every seam back to the real implementation (the windows' on their next use), empties the
// modal script and forgets the last folder used in a file dialog (and where it was kept).
void resetSeams();

// The user's time locale, named by the environment as the C library reads it: LC_ALL, else
// LC_TIME, else LANG; the C locale when none is set. Read once, and again after a change of the
// date-text seams (resetSeams() is one).
QLocale timeLocale();

// Convenience accessors used throughout the program.
QDateTime now();
qint64 ticks();
qint64 microseconds();
QRect screenGeometry();
QRect availableGeometry();
// Hands the address to the system's handler; `answer`, when given, hears whether a program took it.
void openUrl(const QUrl& url, UrlHandlerSeam::Answer answer = {});
Qt::KeyboardModifiers keyboardModifiers();
void alert(const QString& text);
QString fileDialog(const FileDialogRequest& request);
bool printDialog(QPrinter& printer);
QAction* popupMenu(QMenu* menu, const QPoint& at);

// Hands the address to the system's handler; when no program takes it, tells the person so, with
// the address.
void openUrlOrSay(const QUrl& url);

// Where a file dialog starts when its request names no folder: the open project's folder, else the
// folder of the file last chosen in a file dialog, else the user's documents folder (never the
// working folder, which is wherever the program was started from). A save dialog skips a folder it
// could not write into.
QString fileDialogFolder(FileDialogRequest::Kind kind);
// The folder of the open project's file, asked afresh at each dialog; empty when the project has
// no file on this computer. Set by the main window.
void setProjectFolder(std::function<QString()> folder);
// The folder a file chosen in a file dialog lies in (a chosen folder itself) becomes the last
// folder used; resetSeams() forgets it.
void noteChosenFile(const QString& path, FileDialogRequest::Kind kind);
// Keeps the last folder used between runs in the settings file at `path`: the folder it names is
// the last folder used from now on, and each new one is written to it. An empty path keeps the
// last folder in memory only, as resetSeams() leaves it.
void keepLastFolderIn(const QString& path);

// Runs the next scripted modal answer for the window, if any (called by modal windows).
void runModalScript(QWidget* window);

} // namespace kit
