// What a person sees of the main window on a 1024 x 768 screen and, in the compact layout, on an
// 800 x 600 one: the whole window fits the free part of the screen.
#include "app/Window1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QMenuBar>

TEST(MainWindowLook, At1024x768)
{
    kit::seams().screenGeometry = [] { return QRect(0, 0, 1024, 768); };
    kit::seams().availableGeometry = [] { return QRect(0, 0, 1024, 740); };
    Window1& w = Window1::instance();
    const QImage image = qmtest::grab(&w);
    EXPECT_EQ(image.size(), QSize(885, 646 + w.menuBar()->height()));
}

TEST(MainWindowLook, At800x600)
{
    kit::seams().screenGeometry = [] { return QRect(0, 0, 800, 600); };
    kit::seams().availableGeometry = [] { return QRect(0, 0, 800, 576); };
    Window1& w = Window1::instance();
    const QImage image = qmtest::grab(&w);
    EXPECT_EQ(image.width(), 800);
    EXPECT_LE(image.height(), 576 - 20 + 1);
}
