#pragma once
// What the remote windows' tests over the report fixture share: the program's folder in a fresh
// temporary folder, no keyring (a test that wants one starts its own), alerts collected, and every
// window closed afterwards.
#include "kit/rules/Seams.h"
#include "net/SecretStore.h"
#include "report/ReportFixture.h"

#include <QStringList>

class RemoteWindowTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        useOwnProgramFolder();
        net::secretBackend() = net::noKeyring();
        kit::seams().alert = [this](const QString& text) { alerts << text; };
    }
    void TearDown() override
    {
        qmtest::closeAllWindows();
        net::resetSecretBackend();
        ReportTest::TearDown();
    }

    QStringList alerts;
};
