/*
 * Gives every test shared helpers built on the kit seams. These save pictures under a name taken
 * from the running test, run queued events and fix the clock. TimeLocale swaps three locale
 * variables and the two date seams for its lifetime and restores them in its destructor.
 * resetRulesSeams sets the seams to fixed defaults, and the test program's listener calls it when
 * each test starts and ends.
 */
#include "support/rules/RulesSupport.h"

#include "kit/rules/Graphics.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocale>

namespace qmtest {

namespace {

// Builds "<suite>_<test>[_<suffix>].png", or "grab..." when no test is running. For example, suite
// GanttList, test X and suffix "due" give "GanttList_X_due.png". Slashes, which gtest puts in
// parameterized test names, become underscores so the name stays one file.
QString testFileName(const QString& suffix)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = info ? QStringLiteral("%1_%2").arg(
                       QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))
                        : QStringLiteral("grab");
    if (!suffix.isEmpty()) name += QLatin1Char('_') + suffix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QStringLiteral(".png");
}

} // namespace

void keep(const QImage& image, const QString& suffix)
{
    const QByteArray dir = qgetenv("QM_GRAB_DIR");
    // Nothing is saved when QM_GRAB_DIR is unset or empty, or when the image is null; mkpath
    // creates the folder if needed.
    if (dir.isEmpty() || image.isNull()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + testFileName(suffix), "PNG");
}

void processEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // Deferred deletes are delivered first in each round so deleteLater objects really go;
        // each processEvents call is capped at 10 ms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void setNow(const QDateTime& now)
{
    // The lambda captures the time by value, so every later read of the clock returns that same
    // moment.
    kit::seams().now = [now] { return now; };
}

// Saves whether each of the three variables was set and its value before changing it; an empty
// wanted value unsets the variable.
TimeLocale::TimeLocale(const QByteArray& lang, const QByteArray& lcTime, const QByteArray& lcAll)
    : saved_ { { "LANG", false, {} }, { "LC_TIME", false, {} }, { "LC_ALL", false, {} } }
{
    const QByteArray* wanted[] = { &lang, &lcTime, &lcAll };
    for (int i = 0; i < 3; ++i) {
        Saved& s = saved_[i];
        s.wasSet = qEnvironmentVariableIsSet(s.name);
        s.value = qgetenv(s.name);
        if (wanted[i]->isEmpty())
            qunsetenv(s.name);
        else
            qputenv(s.name, *wanted[i]);
    }
    // Keeps the current date functions for the destructor, then copies all seams, resets them,
    // takes only the two date functions from the reset state and puts the copy back. Every other
    // seam is kept as the test set it.
    shortDate_ = kit::seams().shortDate;
    longDate_ = kit::seams().longDate;
    kit::Seams kept = kit::seams();
    kit::resetSeams();
    kept.shortDate = kit::seams().shortDate;
    kept.longDate = kit::seams().longDate;
    kit::seams() = std::move(kept);
}

TimeLocale::~TimeLocale()
{
    // A variable that was unset before is unset again rather than set to an empty value.
    for (const Saved& s : saved_) {
        if (s.wasSet)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
    kit::seams().shortDate = shortDate_;
    kit::seams().longDate = longDate_;
}

void resetRulesSeams()
{
    kit::resetSeams();
    // A US short date unless a test chooses another.
    kit::seams().shortDate = [](const QDate& d) {
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QLocale::ShortFormat);
    };
    kit::seams().longDate = [](const QDate& d) {
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QLocale::LongFormat);
    };
    kit::seams().screenGeometry = [] { return QRect(0, 0, 1280, 1024); };
    kit::seams().availableGeometry = [] { return QRect(0, 0, 1280, 1000); };
    kit::seams().logicalDpi = [] { return 96.0; };
    // The 96 dpi screen asks for no large fonts, whatever the last test set.
    kit::ldpi() = 0;
    // Any hand-over to the system fails the running test and reports that it did not happen.
    kit::seams().openUrl = [](const QUrl& u) {
        ADD_FAILURE() << "unexpected hand-over to the system: " << u.toString().toStdString();
        return false;
    };
}

} // namespace qmtest
