#pragma once
// The main window with a task store of the test's own, in a folder of the test, and the alerts
// it says noted.
#include "app/AppFixture.h"

#include "exchange/rules/TaskStoreFiles.h"

#include <QTemporaryDir>

class ExchangeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        exchange::setTaskStoreFolderOverride(dir.filePath("store"));
        kit::seams().alert = [this](const QString& text) { alerts << text; };
    }
    void TearDown() override
    {
        exchange::setTaskStoreFolderOverride(QString());
        AppTest::TearDown();
    }

    QTemporaryDir dir;
    QStringList alerts;
};
