#include "support/PrivateKeyring.h"

#include "kit/rules/Timer.h"
#include "net/SecretStore.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

namespace {

// The test program's session bus: no service on it starts by itself (a keyring that ended stays
// ended), and it ends with the program, also when the program dies.
class PrivateBus {
public:
    PrivateBus()
    {
        QFile config(dir_.filePath(QStringLiteral("bus.conf")));
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                .arg(dir_.path())
                .toUtf8());
        config.close();
        const QByteArray program
            = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).toLocal8Bit();
        const QByteArray configArg = "--config-file=" + config.fileName().toLocal8Bit();
        EXPECT_FALSE(program.isEmpty()) << "no dbus-daemon";
        int out[2];
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], STDOUT_FILENO);
            ::execl(program.constData(), program.constData(), configArg.constData(), "--nofork",
                "--print-address=1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            address_ += c;
        ::close(out[0]);
        EXPECT_FALSE(address_.isEmpty()) << "no session bus";
    }
    ~PrivateBus()
    {
        if (pid_ <= 0) return;
        // The keyring's client library ends its process with SIGTERM once its session bus is
        // gone; this process outlives the bus it made for its tests.
        std::signal(SIGTERM, SIG_IGN);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QByteArray& address() const { return address_; }
    pid_t pid() const { return pid_; }

private:
    QTemporaryDir dir_;
    pid_t pid_ = -1;
    QByteArray address_;
};

PrivateBus& privateBus()
{
    static PrivateBus bus;
    return bus;
}

// The keyring's client library keeps a session with the keyring it last reached; after that
// keyring has ended, the next one is met afresh.
void forgetKeyring()
{
    QLibrary client(QStringLiteral("secret-1"), 0);
    using Disconnect = void (*)();
    if (auto disconnect = reinterpret_cast<Disconnect>(client.resolve("secret_service_disconnect")))
        disconnect();
    else
        ADD_FAILURE() << "the keyring's client library has no secret_service_disconnect";
}

} // namespace

PrivateKeyring::PrivateKeyring()
{
    QDir(home_.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(QDir(home_.path()).filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setHome(home_.path());
    qputenv("DBUS_SESSION_BUS_ADDRESS", privateBus().address());
    keyring_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // In a session of its own: the keyring signals its whole process group when its bus goes.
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
    resumeBus();
    keyring_.kill();
    keyring_.waitForFinished(60000);
    forgetKeyring();
}

void PrivateKeyring::pauseBus()
{
    if (!paused_) ::kill(privateBus().pid(), SIGSTOP);
    paused_ = true;
}

void PrivateKeyring::resumeBus()
{
    if (paused_) ::kill(privateBus().pid(), SIGCONT);
    paused_ = false;
}

void PrivateKeyring::setHome(const QString& home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", QDir(home).filePath(QStringLiteral("run")).toUtf8());
}

KeyringWaitsRunOut::KeyringWaitsRunOut()
    : idle_(new QTimer)
{
    // A zero timer runs whenever the event loop has nothing else to do: the keyring had its
    // chance to answer by then.
    idle_->setInterval(0);
    QObject::connect(idle_, &QTimer::timeout, [this] {
        const auto waits = QCoreApplication::instance()->findChildren<kit::Timer*>(
            QString::fromLatin1(net::kKeyringWaitTimer), Qt::FindDirectChildrenOnly);
        for (kit::Timer* wait : waits) {
            if (!wait->isActive()) continue;
            ++count_;
            wait->fire();
        }
    });
    idle_->start();
}

KeyringWaitsRunOut::~KeyringWaitsRunOut()
{
    delete idle_;
}

} // namespace qmtest
