// The main of the rules' test program: a plain Qt GUI application (no widgets) on Qt's offscreen
// platform, with a fixed date locale and fresh seams for every test.
#include "kit/rules/Graphics.h"
#include "support/rules/RulesSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset(); }
    static void reset()
    {
        qmtest::resetRulesSeams();
        kit::Graphics::setTextRecorder(nullptr);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillmere"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
