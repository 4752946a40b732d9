// An address handed to the desktop is said to have found no program only once the desktop has
// answered so, which may be long after the hand-over returned.
#include "kit/rules/Seams.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(DesktopHandler, NoProgramIsSaidWhenTheDesktopAnswersSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<kit::UrlHandlerSeam::Answer> waiting;
    kit::seams().openUrl = [&waiting](const QUrl&, kit::UrlHandlerSeam::Answer answer) {
        waiting.push_back(std::move(answer));
    };
    QStringList said;
    kit::seams().alert = [&said](const QString& text) { said << text; };

    kit::openUrlOrSay(QUrl("https://example.com/plans"));
    kit::openUrlOrSay(QUrl::fromLocalFile(dir.path()));
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(said.isEmpty());
    waiting[0](true);
    EXPECT_TRUE(said.isEmpty());
    waiting[1](false);
    EXPECT_EQ(said, QStringList { "No program on this computer could open the folder:\n" + dir.path() });
}
