/*
 * Supports window tests by saving widget grabs under the running test's name, setting date locale
 * variables and date seams for one scope, queueing answers for modal windows, pumping events,
 * closing windows, fixing the clock and finding child widgets. TimeLocale restores in its
 * destructor what its constructor changed.
 */
#include "support/TestSupport.h"

#include "app/Window1.h"
#include "model/DragCanvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

namespace qmtest {

namespace {

// Outside a running test the name is "grab". Slashes become underscores so the name stays one
// file: suite "Canvas", test "Draw/1" and suffix "ring" give "Canvas_Draw_1_ring.png".
QString testFileName(const QString& suffix)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = info ? QStringLiteral("%1_%2").arg(QString::fromUtf8(info->test_suite_name()),
                                                      QString::fromUtf8(info->name()))
                        : QStringLiteral("grab");
    if (!suffix.isEmpty()) name += QLatin1Char('_') + suffix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QStringLiteral(".png");
}

} // namespace

void keep(const QImage& image, const QString& suffix)
{
    const QByteArray dir = qgetenv("QM_GRAB_DIR");
    // Nothing is written unless QM_GRAB_DIR is set, and a null image is never saved.
    if (dir.isEmpty() || image.isNull()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + testFileName(suffix), "PNG");
}

QImage grab(QWidget* widget, const QString& suffix)
{
    if (!widget) return {};
    // Pending events run first, so the widget's queued paints and layout are done before the
    // picture is taken.
    processEvents();
    QImage image = widget->grab().toImage();
    keep(image, suffix);
    return image;
}

TimeLocale::TimeLocale(const QByteArray& lang, const QByteArray& lcTime, const QByteArray& lcAll)
    : saved_ { { "LANG", false, {} }, { "LC_TIME", false, {} }, { "LC_ALL", false, {} } }
{
    // An empty wanted value unsets its variable rather than setting it empty.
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
    shortDate_ = kit::seams().shortDate;
    longDate_ = kit::seams().longDate;
    // Resetting a copy of the seams gives date formatters built under the new locale. Only those
    // two are taken; every other seam stays as the test left it.
    kit::Seams kept = kit::seams();
    kit::resetSeams();
    kept.shortDate = kit::seams().shortDate;
    kept.longDate = kit::seams().longDate;
    kit::seams() = std::move(kept);
}

TimeLocale::~TimeLocale()
{
    // A variable that was unset before is unset again, not set to an empty value.
    for (const Saved& s : saved_) {
        if (s.wasSet)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
    kit::seams().shortDate = shortDate_;
    kit::seams().longDate = longDate_;
}

void whenModal(std::function<void(QWidget*)> answer)
{
    kit::seams().modalScript.push_back(std::move(answer));
}

void processEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // Objects queued with deleteLater are deleted each round, not left for the next loop. Each
        // round then processes events for at most 10 ms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void closeAllWindows()
{
    // The test is done with its windows: nobody is there to answer whether to save the project.
    if (Window1* main = Window1::existing(); main && main->Pad1) main->Pad1->projmod = false;
    // Only visible top-level windows are closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) w->close();
    }
    processEvents();
}

void setNow(const QDateTime& now)
{
    kit::seams().now = [now] { return now; };
}

QWidget* child(QWidget* parent, const QString& name)
{
    QWidget* w = parent ? parent->findChild<QWidget*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << "no child widget named " << name.toStdString();
    return w;
}

} // namespace qmtest
