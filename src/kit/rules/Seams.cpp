// The seams that need no window: clock, date texts, screen, handlers, keyboard state and the modal
// script. The dialogs' seams are in DesktopSeams.cpp, with the windows.
#include "kit/rules/Seams.h"

#include "kit/rules/Date.h"
#include "kit/rules/Files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>

namespace kit {

namespace {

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

std::uint64_t& dateTextsChanges()
{
    // Starts above 0, so that a cache marked 0 is stale.
    static std::uint64_t changes = 1;
    return changes;
}

// Read from the environment once per change of the date seams: the date texts of a list would
// otherwise read it once per cell.
const QByteArray& timeLocaleName()
{
    static QByteArray name;
    static std::uint64_t readAt = 0;
    if (readAt != dateTextsChanges()) {
        name = QByteArrayLiteral("C");
        for (const char* variable : { "LC_ALL", "LC_TIME", "LANG" }) {
            const QByteArray value = qgetenv(variable);
            if (!value.isEmpty()) {
                name = value;
                break;
            }
        }
        readAt = dateTextsChanges();
    }
    return name;
}

QString realShortDate(const QDate& d)
{
    static QString format;
    static std::uint64_t workedOutAt = 0;
    if (workedOutAt != dateTextsChanges()) {
        format = Date::numericShortFormat(timeLocale());
        workedOutAt = dateTextsChanges();
    }
    // The C locale's digits are the ones every date text of the program is read with.
    return Date::numericText(d, format);
}

Seams makeReal()
{
    Seams s;
    s.now = [] { return QDateTime::currentDateTime(); };
    s.ticks = [] { return monotonic().elapsed() * 60 / 1000; };
    s.microseconds = [] { return monotonic().nsecsElapsed() / 1000; };
    s.shortDate = realShortDate;
    s.longDate = [](const QDate& d) { return timeLocale().toString(d, QLocale::LongFormat); };
    s.screenGeometry = [] {
        QScreen* sc = mainScreen();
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
    s.openUrl = openWithDesktop;
    s.modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    s.fileFault = [](const QString&, FileStep) { return 0; };
    return s;
}

QString& lastFolder()
{
    static QString folder;
    return folder;
}

// The settings file the last folder is kept in between runs; empty: none.
QString& lastFolderFile()
{
    static QString file;
    return file;
}

std::function<QString()>& projectFolder()
{
    static std::function<QString()> folder;
    return folder;
}

// A folder a dialog of that kind can start in.
bool usableStart(const QString& folder, FileDialogRequest::Kind kind)
{
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    return info.isDir() && (kind != FileDialogRequest::Save || info.isWritable());
}

} // namespace

Seams& seams()
{
    static Seams s = makeReal();
    return s;
}

void resetSeams()
{
    seams() = makeReal();
    lastFolder().clear();
    lastFolderFile().clear();
}

QString fileDialogFolder(FileDialogRequest::Kind kind)
{
    const QString project = projectFolder() ? projectFolder()() : QString();
    if (usableStart(project, kind)) return project;
    if (usableStart(lastFolder(), kind)) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (usableStart(documents, kind)) return documents;
    return QDir::homePath();
}

void setProjectFolder(std::function<QString()> folder)
{
    projectFolder() = std::move(folder);
}

void noteChosenFile(const QString& path, FileDialogRequest::Kind kind)
{
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    const QString folder = kind == FileDialogRequest::Folder ? info.absoluteFilePath() : info.absolutePath();
    if (folder == lastFolder()) return;
    lastFolder() = folder;
    // A settings file that cannot be written costs only the start folder of the next run: nothing
    // is said.
    if (!lastFolderFile().isEmpty()) writeTextFileAtomically(lastFolderFile(), folder + QLatin1Char('\n'));
}

void keepLastFolderIn(const QString& path)
{
    lastFolderFile() = path;
    if (path.isEmpty()) return;
    QString text;
    if (!readTextFile(path, text)) return;
    const QStringList lines = splitLines(text);
    // A folder since removed is skipped when a dialog starts, like any folder it cannot use.
    if (!lines.isEmpty() && !lines.front().isEmpty()) lastFolder() = lines.front();
}

QLocale timeLocale()
{
    static QLocale locale = QLocale::c();
    static std::uint64_t madeAt = 0;
    if (madeAt != dateTextsChanges()) {
        locale = QLocale(QString::fromLocal8Bit(timeLocaleName()));
        madeAt = dateTextsChanges();
    }
    return locale;
}

void DateTextSeam::changed() { ++dateTextsChanges(); }

DateTextSeam& DateTextSeam::operator=(const DateTextSeam& other)
{
    function_ = other.function_;
    changed();
    return *this;
}

DateTextSeam& DateTextSeam::operator=(DateTextSeam&& other)
{
    function_ = std::move(other.function_);
    changed();
    return *this;
}

std::uint64_t dateTextsGeneration() { return dateTextsChanges(); }

QDateTime now() { return seams().now(); }
qint64 ticks() { return seams().ticks(); }
qint64 microseconds() { return seams().microseconds(); }
QRect screenGeometry() { return seams().screenGeometry(); }
QRect availableGeometry() { return seams().availableGeometry(); }
void openUrl(const QUrl& url, UrlHandlerSeam::Answer answer)
{
    seams().openUrl(url, std::move(answer));
}
Qt::KeyboardModifiers keyboardModifiers() { return seams().modifiers(); }

void runModalScript(QWidget* window)
{
    Seams& s = seams();
    if (!s.modalScript.empty()) {
        auto answer = std::move(s.modalScript.front());
        s.modalScript.pop_front();
        answer(window);
    } else if (s.unscriptedModal) {
        s.unscriptedModal(window);
    }
}

} // namespace kit
