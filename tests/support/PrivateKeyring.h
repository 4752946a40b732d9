#pragma once
// An unlocked keyring of the test's own, in a fresh home, started by the object and ended with
// it, on a session bus private to the test program. The bus is started with the first keyring
// and serves every later one until the program ends: the keyring's client library keeps the
// session bus it first reached for the whole process, so a bus per test would leave the next
// test talking to the one before. Each keyring still starts empty, and the client forgets the
// last one when it ends.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace qmtest {

class PrivateKeyring {
public:
    PrivateKeyring();
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    // Points HOME and the XDG folders into `home`.
    static void setHome(const QString& home);
    QString home() const { return home_.path(); }

    // The session bus stops answering anyone, as a hung bus does, and answers again.
    void pauseBus();
    void resumeBus();

private:
    QTemporaryDir home_;
    QProcess keyring_;
    bool paused_ = false;
};

// While it lives, every wait for the keyring's answer runs out as soon as the program has nothing
// else to do (the time passes as the kit's clock seam lets timers pass in tests), and is counted.
class KeyringWaitsRunOut {
public:
    KeyringWaitsRunOut();
    ~KeyringWaitsRunOut();
    KeyringWaitsRunOut(const KeyringWaitsRunOut&) = delete;
    KeyringWaitsRunOut& operator=(const KeyringWaitsRunOut&) = delete;
    int count() const { return count_; }

private:
    class QTimer* idle_;
    int count_ = 0;
};

} // namespace qmtest
