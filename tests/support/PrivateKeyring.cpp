#include "support/PrivateKeyring.h"

#include "net/SecretStore.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <unistd.h>

namespace qmtest {

PrivateKeyring::PrivateKeyring()
{
    QDir(home_.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(QDir(home_.path()).filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setHome(home_.path());
    // Each in a session of its own: the keyring signals its whole process group when its bus goes.
    bus_.setChildProcessModifier([] { ::setsid(); });
    bus_.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    QByteArray address;
    while (!address.contains('\n') && bus_.waitForReadyRead(60000))
        address += bus_.readAllStandardOutput();
    address = address.trimmed();
    EXPECT_FALSE(address.isEmpty()) << "no session bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    keyring_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    keyring_.setChildProcessModifier([] { ::setsid(); });
    keyring_.start(QStringLiteral("gnome-keyring-daemon"),
        { QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
            QStringLiteral("--foreground") });
    keyring_.write("unlock-me");
    keyring_.closeWriteChannel();
    // Up once it answers for a key it does not hold.
    EXPECT_TRUE(runUntil(
        [] { return net::readSecret(QStringLiteral("nothing")).status == net::SecretStatus::NotFound; }));
}

PrivateKeyring::~PrivateKeyring()
{
    keyring_.kill();
    keyring_.waitForFinished(60000);
    // The keyring's client library ends its process with SIGTERM once its session bus is gone;
    // this process outlives the bus it made for the test.
    std::signal(SIGTERM, SIG_IGN);
    bus_.kill();
    bus_.waitForFinished(60000);
}

void PrivateKeyring::setHome(const QString& home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", QDir(home).filePath(QStringLiteral("run")).toUtf8());
}

} // namespace qmtest
