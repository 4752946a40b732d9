#pragma once
// Secrets (the FTP windows' passwords) in the desktop keyring, one per key, never in a file of
// ours. Each call waits for the keyring's answer, but not for long: a keyring (or session bus)
// that does not answer within a short wait counts as none, and so does every call while that
// question is still out. When no keyring runs, or it refuses, the answer says so, and the caller
// keeps the secret for this run only.
#include <QString>
#include <functional>

namespace net {

enum class SecretStatus {
    Ok,
    NotFound, // the keyring holds nothing under the key
    NoKeyring, // no keyring answered, or it refused
};

struct SecretRead {
    SecretStatus status = SecretStatus::NoKeyring;
    QString secret;
};

// Where the secrets go: the desktop keyring unless a test chose otherwise.
struct SecretBackend {
    std::function<SecretRead(const QString& key)> read;
    std::function<SecretStatus(const QString& key, const QString& secret)> write;
    std::function<SecretStatus(const QString& key)> remove;
};

SecretRead readSecret(const QString& key);
SecretStatus writeSecret(const QString& key, const QString& secret);
SecretStatus removeSecret(const QString& key);

// The one backend in use; tests replace it (noKeyring(), or a private keyring of their own).
SecretBackend& secretBackend();
// The desktop keyring again.
void resetSecretBackend();
// A machine with no keyring running: every call answers NoKeyring and keeps nothing.
SecretBackend noKeyring();

// The wait for the keyring's answer, in milliseconds, and the name of its timer (a kit::Timer,
// a direct child of the application while a call waits).
inline constexpr int kKeyringWaitMs = 2000;
inline constexpr char kKeyringWaitTimer[] = "keyringWait";

} // namespace net
