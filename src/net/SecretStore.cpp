#include "net/SecretStore.h"

#include "kit/rules/Timer.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include <memory>

namespace net {

namespace {

const QString kService = QStringLiteral("Quillmere");

SecretStatus StatusOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStatus::Ok;
    case QKeychain::EntryNotFound:
        return SecretStatus::NotFound;
    default:
        return SecretStatus::NoKeyring;
    }
}

// The question the keyring left unanswered past the wait. The keyring takes one question at a
// time, so every later one would wait behind it: while it is out, no keyring is asked at all.
QPointer<QKeychain::Job>& Unanswered()
{
    static QPointer<QKeychain::Job> job;
    return job;
}

// Asks the keyring and waits for the answer, the person's input held back meanwhile, for at most
// the keyring wait. Returns the job with its answer, or null when there was none in time.
template <class Job, class Question> std::unique_ptr<Job> Ask(Question question)
{
    if (Unanswered()) return nullptr;
    auto job = std::make_unique<Job>(kService);
    job->setAutoDelete(false);
    // The keyring never falls back to a file of its own.
    job->setInsecureFallback(false);
    question(*job);
    QEventLoop wait;
    bool answered = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &wait, [&] {
        answered = true;
        wait.quit();
    });
    kit::Timer limit(QCoreApplication::instance());
    limit.setObjectName(QString::fromLatin1(kKeyringWaitTimer));
    limit.setSingleShot(true);
    limit.setInterval(kKeyringWaitMs);
    QObject::connect(&limit, &kit::Timer::timeout, &wait, &QEventLoop::quit);
    job->start();
    limit.start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (answered) return job;
    // The keyring's callback still refers to the job: it ends, and deletes itself, when the
    // answer comes at last; the keyring is asked again from then on.
    job->setAutoDelete(true);
    QObject::connect(job.get(), &QKeychain::Job::finished, [] { Unanswered() = nullptr; });
    Unanswered() = job.release();
    return nullptr;
}

SecretBackend DesktopKeyring()
{
    SecretBackend b;
    b.read = [](const QString& key) {
        const auto job
            = Ask<QKeychain::ReadPasswordJob>([&](QKeychain::ReadPasswordJob& j) { j.setKey(key); });
        if (!job) return SecretRead {};
        const SecretStatus status = StatusOf(*job);
        return SecretRead { status, status == SecretStatus::Ok ? job->textData() : QString() };
    };
    b.write = [](const QString& key, const QString& secret) {
        const auto job = Ask<QKeychain::WritePasswordJob>([&](QKeychain::WritePasswordJob& j) {
            j.setKey(key);
            j.setTextData(secret);
        });
        return job ? StatusOf(*job) : SecretStatus::NoKeyring;
    };
    b.remove = [](const QString& key) {
        const auto job
            = Ask<QKeychain::DeletePasswordJob>([&](QKeychain::DeletePasswordJob& j) { j.setKey(key); });
        return job ? StatusOf(*job) : SecretStatus::NoKeyring;
    };
    return b;
}

} // namespace

SecretBackend& secretBackend()
{
    static SecretBackend backend = DesktopKeyring();
    return backend;
}

void resetSecretBackend()
{
    secretBackend() = DesktopKeyring();
}

SecretBackend noKeyring()
{
    SecretBackend b;
    b.read = [](const QString&) { return SecretRead { SecretStatus::NoKeyring, {} }; };
    b.write = [](const QString&, const QString&) { return SecretStatus::NoKeyring; };
    b.remove = [](const QString&) { return SecretStatus::NoKeyring; };
    return b;
}

SecretRead readSecret(const QString& key)
{
    return secretBackend().read(key);
}

SecretStatus writeSecret(const QString& key, const QString& secret)
{
    return secretBackend().write(key, secret);
}

SecretStatus removeSecret(const QString& key)
{
    return secretBackend().remove(key);
}

} // namespace net
