// The keyring store against a real keyring: a private session bus with its own unlocked keyring,
// started and stopped by the test, and a session bus that is not there at all.
#include "net/SecretStore.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

namespace {

using net::SecretStatus;

// A session bus and a keyring of this test's own, in a fresh home. The environment is set before
// the process first talks to a session bus, so the store finds this one.
class PrivateKeyring {
public:
    PrivateKeyring()
    {
        QDir(home_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(QDir(home_.path()).filePath(QStringLiteral("run")), QFileDevice::ReadOwner
                | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setHome(home_.path());
        bus_.setChildProcessModifier([] { ::setsid(); });
        bus_.start(QStringLiteral("dbus-daemon"), { QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1") });
        QByteArray address;
        while (!address.contains('\n') && bus_.waitForReadyRead(60000)) address += bus_.readAllStandardOutput();
        address = address.trimmed();
        EXPECT_FALSE(address.isEmpty()) << "no session bus";
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        keyring_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // Each in a session of its own: the keyring signals its whole process group when its bus goes.
        keyring_.setChildProcessModifier([] { ::setsid(); });
        keyring_.start(QStringLiteral("gnome-keyring-daemon"), { QStringLiteral("--unlock"),
                                                                  QStringLiteral("--components=secrets"),
                                                                  QStringLiteral("--foreground") });
        keyring_.write("unlock-me");
        keyring_.closeWriteChannel();
        // Up once it answers for a key it does not hold.
        EXPECT_TRUE(qmtest::runUntil([] { return net::readSecret(QStringLiteral("nothing")).status == SecretStatus::NotFound; }));
    }
    ~PrivateKeyring()
    {
        keyring_.kill();
        keyring_.waitForFinished(60000);
        // The keyring's client library ends its process with SIGTERM once its session bus is gone;
        // this process outlives the bus it made for the test.
        std::signal(SIGTERM, SIG_IGN);
        bus_.kill();
        bus_.waitForFinished(60000);
    }
    static void setHome(const QString& home)
    {
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", QDir(home).filePath(QStringLiteral("run")).toUtf8());
    }
    QString home() const { return home_.path(); }

private:
    QTemporaryDir home_;
    QProcess bus_;
    QProcess keyring_;
};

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
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + QDir(home.path()).filePath(QStringLiteral("no-bus")).toUtf8());
    EXPECT_EQ(net::writeSecret(QStringLiteral("k"), QStringLiteral("secret")), SecretStatus::NoKeyring);
    EXPECT_EQ(net::readSecret(QStringLiteral("k")).status, SecretStatus::NoKeyring);
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
}

} // namespace
