#pragma once
// Helpers for every test, the rules' included (no window): readable Qt values in failure messages,
// keeping pictures for a person to look at, the event loop and the clock.
#include "kit/rules/Seams.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << "}";
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name().toStdString();
}

namespace qmtest {

// Saves an image for a person to look at: when QM_GRAB_DIR names a folder, as
// "<Suite>_<Test>[_<suffix>].png" there.
void keep(const QImage& image, const QString& suffix = QString());

// Lets the event loop run queued events (timers of 0 ms, deferred deletes).
void processEvents(int rounds = 3);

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

// Puts the seams that need no window back to the test's defaults: a US date text, a fixed screen
// of 96 dpi without large fonts, and no hand-over to the system.
void resetRulesSeams();

} // namespace qmtest
