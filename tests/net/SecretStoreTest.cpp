// The keyring store against a real keyring: a private session bus with its own unlocked keyring,
// started and stopped by the test, a bus that stops answering, and a session bus that is not
// there at all.
#include "net/SecretStore.h"
#include "support/PrivateKeyring.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {

using net::SecretStatus;

using qmtest::PrivateKeyring;

TEST(SecretStore, KeepsReplacesAndRemovesSecretsInTheKeyring)
{
    net::resetSecretBackend();
    PrivateKeyring keyring;
    const QString a = QStringLiteral("/home/x/.config/Quillmere/qm.cfd");
    const QString b = QStringLiteral("/home/x/.config/Quillmere/rf.cfd");
    EXPECT_EQ(net::writeSecret(a, QStringLiteral("p:w@/x ü")), SecretStatus::Ok);
    EXPECT_EQ(net::writeSecret(b, QStringLiteral("other")), SecretStatus::Ok);
    EXPECT_EQ(net::readSecret(a).secret, QStringLiteral("p:w@/x ü"));
    EXPECT_EQ(net::writeSecret(a, QStringLiteral("second")), SecretStatus::Ok);
    EXPECT_EQ(net::readSecret(a).secret, QStringLiteral("second"));
    EXPECT_EQ(net::removeSecret(a), SecretStatus::Ok);
    EXPECT_EQ(net::readSecret(a).status, SecretStatus::NotFound);
    EXPECT_EQ(net::readSecret(b).secret, QStringLiteral("other"));
}

// A session bus that stops answering holds each call only for the keyring wait, and then counts
// as no keyring; while that question is out, the calls after it do not wait at all. Once the bus
// answers again, so does the keyring.
TEST(SecretStore, ABusThatStopsAnsweringCountsAsNoKeyring)
{
    net::resetSecretBackend();
    PrivateKeyring keyring;
    const QString a = QStringLiteral("/home/x/.config/Quillmere/qm.cfd");
    EXPECT_EQ(net::writeSecret(a, QStringLiteral("first")), SecretStatus::Ok);
    {
        qmtest::KeyringWaitsRunOut waits;
        keyring.pauseBus();
        EXPECT_EQ(net::writeSecret(a, QStringLiteral("second")), SecretStatus::NoKeyring);
        EXPECT_EQ(waits.count(), 1);
        EXPECT_EQ(net::readSecret(a).status, SecretStatus::NoKeyring);
        EXPECT_EQ(net::removeSecret(a), SecretStatus::NoKeyring);
        EXPECT_EQ(waits.count(), 1) << "a call waited behind the unanswered one";
        keyring.resumeBus();
    }
    EXPECT_TRUE(qmtest::runUntil([&] { return net::readSecret(a).status == SecretStatus::Ok; }));
    EXPECT_EQ(net::writeSecret(a, QStringLiteral("third")), SecretStatus::Ok);
    EXPECT_EQ(net::readSecret(a).secret, QStringLiteral("third"));
}

// With no session bus there is no keyring: the store says so and keeps nothing anywhere.
TEST(SecretStore, WithoutAKeyringNothingIsKept)
{
    net::resetSecretBackend();
    QTemporaryDir home;
    PrivateKeyring::setHome(home.path());
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        QByteArray("unix:path=") + QDir(home.path()).filePath(QStringLiteral("no-bus")).toUtf8());
    EXPECT_EQ(net::writeSecret(QStringLiteral("k"), QStringLiteral("secret")), SecretStatus::NoKeyring);
    EXPECT_EQ(net::readSecret(QStringLiteral("k")).status, SecretStatus::NoKeyring);
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
}

} // namespace
