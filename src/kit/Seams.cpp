/*
 * Builds the real implementation of every seam and keeps one program-wide Seams, made on first use
 * by seams() and rebuilt by resetSeams(). The free accessors only forward to whatever function is
 * installed, so a test that replaces a member changes every caller at once. Modal boxes take
 * answers from the modalScript queue through runModalScript, which the real alert queues on a zero
 * timer so it runs inside the box's own modal loop. Two pieces of state outlive calls: the
 * monotonic timer and the cached short-date format.
 */
#include "kit/Seams.h"

#include "kit/Date.h"
#include "kit/FileTypeRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

namespace kit {

namespace {

// The timer starts on the first call, so ticks and microseconds count from the first use of
// either, not from program start.
QElapsedTimer& monotonic()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

QScreen* mainScreen()
{
    return QGuiApplication::primaryScreen();
}

QString realFileDialog(const FileDialogRequest& r)
{
    // Filters are joined with ";;", so the types A and B give "filterA;;filterB".
    QString filter;
    for (const QString& t : r.fileTypes) {
        if (!filter.isEmpty()) filter += ";;";
        filter += fileTypeFilter(t);
    }
    switch (r.kind) {
    case FileDialogRequest::Open:
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.folder, filter);
    case FileDialogRequest::Save: {
        // Folder "/docs" and name "x.txt" give "/docs/x.txt". An empty folder leaves the name
        // alone.
        QString start = r.folder.isEmpty() ? r.defaultName : r.folder + "/" + r.defaultName;
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, start, filter);
    }
    case FileDialogRequest::Folder:
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), r.title, r.folder);
    }
    return {};
}

QByteArray timeLocaleName()
{
    // The first variable that is set and non-empty wins, in the order the C library reads them.
    for (const char* variable : { "LC_ALL", "LC_TIME", "LANG" }) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) return name;
    }
    return QByteArrayLiteral("C");
}

QString realShortDate(const QDate& d)
{
    // The format is worked out again only when the environment names another locale.
    static QByteArray formatOf;
    static QString format;
    const QByteArray name = timeLocaleName();
    // An empty format means it has not been worked out yet. After that, it is worked out again
    // only when the locale name changes.
    if (format.isEmpty() || name != formatOf) {
        format = Date::numericShortFormat(QLocale(QString::fromLocal8Bit(name)));
        formatOf = name;
    }
    // The C locale's digits are the ones every date text of the program is read with.
    return QLocale::c().toString(d, format);
}

Seams makeReal()
{
    Seams s;
    s.now = [] { return QDateTime::currentDateTime(); };
    // This uses whole milliseconds times 60 over 1000, truncated: 1000 ms gives 60 ticks, and 25
    // ms gives 1.
    s.ticks = [] { return monotonic().elapsed() * 60 / 1000; };
    s.microseconds = [] { return monotonic().nsecsElapsed() / 1000; };
    s.shortDate = realShortDate;
    s.longDate = [](const QDate& d) { return timeLocale().toString(d, QLocale::LongFormat); };
    s.screenGeometry = [] {
        QScreen* sc = mainScreen();
        // Without a primary screen, a fixed 1024 by 768 rectangle stands in.
        return sc ? sc->geometry() : QRect(0, 0, 1024, 768);
    };
    s.availableGeometry = [] {
        QScreen* sc = mainScreen();
        return sc ? sc->availableGeometry() : QRect(0, 0, 1024, 768);
    };
    s.logicalDpi = [] {
        QScreen* sc = mainScreen();
        return sc ? sc->logicalDotsPerInch() : 96.0;
    };
    s.openUrl = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    s.modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    s.alert = [](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        if (!seams().modalScript.empty() || seams().unscriptedModal) {
            // The zero timer fires only once exec's loop runs, so the answer sees the box up.
            // Because the box is the timer's context, the callback is dropped if the box goes
            // first.
            QTimer::singleShot(0, &box, [&box] { runModalScript(&box); });
        }
        box.exec();
    };
    s.fileDialog = realFileDialog;
    s.printDialog = [](QPrinter& printer) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    };
    s.popupMenu = [](QMenu* menu, const QPoint& at) { return menu->exec(at); };
    return s;
}

} // namespace

Seams& seams()
{
    static Seams s = makeReal();
    return s;
}

void resetSeams()
{
    // This replaces every member, including the modal script, which makeReal leaves empty.
    seams() = makeReal();
}

QLocale timeLocale()
{
    return QLocale(QString::fromLocal8Bit(timeLocaleName()));
}

QDateTime now() { return seams().now(); }
qint64 ticks() { return seams().ticks(); }
qint64 microseconds() { return seams().microseconds(); }
QRect screenGeometry() { return seams().screenGeometry(); }
QRect availableGeometry() { return seams().availableGeometry(); }
bool openUrl(const QUrl& url) { return seams().openUrl(url); }
Qt::KeyboardModifiers keyboardModifiers() { return seams().modifiers(); }
void alert(const QString& text) { seams().alert(text); }
QString fileDialog(const FileDialogRequest& request) { return seams().fileDialog(request); }
bool printDialog(QPrinter& printer) { return seams().printDialog(printer); }
QAction* popupMenu(QMenu* menu, const QPoint& at) { return seams().popupMenu(menu, at); }

void runModalScript(QWidget* window)
{
    Seams& s = seams();
    if (!s.modalScript.empty()) {
        // The entry is taken off the queue before it runs. If the answer opens another modal
        // window, that window then takes the next entry, not this one again.
        auto answer = std::move(s.modalScript.front());
        s.modalScript.pop_front();
        answer(window);
    } else if (s.unscriptedModal) {
        s.unscriptedModal(window);
    }
}

} // namespace kit
