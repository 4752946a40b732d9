// The keyring store against a real keyring: a private session bus with its own unlocked keyring,
// started and stopped by the test, and a session bus that is not there at all.
#include "net/SecretStore.h"
#include "support/PrivateKeyring.h"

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
