#pragma once
// Helpers shared by the tests: grabbing what a person would see, scripting the person at modal
// windows, and waiting for the event loop.
#include "kit/Seams.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << "}";
}
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace qmtest {

// Grabs a widget as a person sees it. When QM_GRAB_DIR names a folder, the picture is also saved
// there as "<Suite>_<Test>[_<suffix>].png".
QImage grab(QWidget* widget, const QString& suffix = QString());
// Saves an image the same way (for pictures drawn off-screen).
void keep(const QImage& image, const QString& suffix = QString());

// Queues an answer for the next modal window that opens.
void whenModal(std::function<void(QWidget*)> answer);

// Lets the event loop run queued events (timers of 0 ms, deferred deletes).
void processEvents(int rounds = 3);

// Closes every top-level window and deletes it.
void closeAllWindows();

// A fixed local time for the clock seam.
void setNow(const QDateTime& now);

// The user's time locale as the environment names it, for the object's lifetime: LANG set to
// `lang` (unset when empty), LC_TIME to `lcTime` and LC_ALL to `lcAll` (unset when empty). The
// date texts are the program's real ones, read from that environment; the destructor puts the
// environment and the date seams back.
class TimeLocale {
public:
    explicit TimeLocale(const QByteArray& lang, const QByteArray& lcTime = {}, const QByteArray& lcAll = {});
    ~TimeLocale();
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    Saved saved_[3];
    std::function<QString(const QDate&)> shortDate_;
    std::function<QString(const QDate&)> longDate_;
};

// Finds a child widget by object name (or fails the test).
QWidget* child(QWidget* parent, const QString& name);

} // namespace qmtest
