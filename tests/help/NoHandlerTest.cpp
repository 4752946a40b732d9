// The help centre's and the about box's links on a machine where no program takes an address:
// the person is told which address could not be opened, instead of nothing happening.
#include "HelpFixture.h"

#include "help/AboutAboutWin.h"
#include "help/AboutWin.h"

#include <string_view>

TEST_F(HelpTest, HelpLinksNoProgramOpensSaySoWithTheAddress)
{
    mainWindow();
    kit::seams().openUrl = [this](const QUrl& url) {
        urls << url.toString();
        return false;
    };
    QStringList said;
    kit::seams().alert = [&](const QString& text) { said << text; };

    auto window = [](const char* command) -> QWidget* {
        MenuBar1::instance().item(QString::fromLatin1(command))->trigger();
        qmtest::processEvents();
        if (std::string_view(command) == "About") return AboutAboutWin::existing();
        return AboutWin::existing();
    };
    struct Case {
        const char* command; // the Help menu item that shows the link
        const char* link;
        QString handed;
        QString message;
    };
    const QString none = QStringLiteral("No program on this computer could open the ");
    const Case cases[] = {
        { "HelpAbout", "StaticText7", AboutWin::kOnlineTutorials,
            none + QStringLiteral("web address:\n") + AboutWin::kOnlineTutorials },
        { "About", "StaticText3", QStringLiteral("mailto:") + AboutAboutWin::kSupportEmail,
            none + QStringLiteral("e-mail address:\n") + AboutAboutWin::kSupportEmail },
        { "About", "StaticText4", QStringLiteral("http://") + AboutAboutWin::kSupportPage,
            none + QStringLiteral("web address:\nhttp://") + AboutAboutWin::kSupportPage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        urls.clear();
        said.clear();
        QWidget* shown = window(c.command);
        ASSERT_NE(shown, nullptr);
        QTest::mouseClick(
            qmtest::child(shown, QString::fromLatin1(c.link)), Qt::LeftButton, {}, QPoint(5, 5));
        qmtest::processEvents();
        EXPECT_EQ(urls, QStringList { c.handed });
        EXPECT_EQ(said, QStringList { c.message });
    }
}
