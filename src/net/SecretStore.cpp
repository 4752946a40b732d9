#include "net/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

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

// Runs a keyring job to its end. The keyring never falls back to a file of its own.
void Finish(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop wait;
    QObject::connect(&job, &QKeychain::Job::finished, &wait, &QEventLoop::quit);
    job.start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

SecretBackend DesktopKeyring()
{
    SecretBackend b;
    b.read = [](const QString& key) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        Finish(job);
        const SecretStatus status = StatusOf(job);
        return SecretRead { status, status == SecretStatus::Ok ? job.textData() : QString() };
    };
    b.write = [](const QString& key, const QString& secret) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        Finish(job);
        return StatusOf(job);
    };
    b.remove = [](const QString& key) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        Finish(job);
        return StatusOf(job);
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
