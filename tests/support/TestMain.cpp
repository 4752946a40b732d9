// The main of every test program: a real application on Qt's offscreen platform, a fixed
// date locale, and a fresh set of seams, application settings and window hooks, and no windows
// left over between tests.
#include "app/App.h"
#include "commands/PendingWindows.h"
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        qmtest::closeAllWindows();
        reset();
    }
    static void reset()
    {
        qmtest::resetRulesSeams();
        // Timers fire when a test fires them, never on the machine's clock.
        kit::seams().timersRun = false;
        // The application-wide settings and the hooks of the windows not built yet start afresh
        // (large fonts went with the seams above).
        App::instance().settings() = AppSettings {};
        commands::resetPendingWindows();
        kit::seams().alert = [](const QString& text) {
            ADD_FAILURE() << "unexpected alert: " << text.toStdString();
        };
        kit::seams().fileDialog = [](const kit::FileDialogRequest& r) {
            ADD_FAILURE() << "unexpected file dialog: " << r.title.toStdString();
            return QString();
        };
        kit::seams().printDialog = [](QPrinter&) {
            ADD_FAILURE() << "unexpected printer dialog";
            return false;
        };
        kit::seams().popupMenu = [](QMenu* menu, const QPoint&) {
            ADD_FAILURE() << "a menu popped up with nobody to choose: " << menu->objectName().toStdString();
            return static_cast<QAction*>(nullptr);
        };
        kit::seams().unscriptedModal = [](QWidget* w) {
            ADD_FAILURE() << "a modal window opened with nobody to answer it: "
                          << w->windowTitle().toStdString();
            w->close();
        };
        kit::Graphics::setTextRecorder(nullptr);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
