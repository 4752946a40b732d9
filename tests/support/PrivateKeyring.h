#pragma once
// A session bus and an unlocked keyring of the test's own, in a fresh home, started by the object
// and stopped with it. The environment is set before the process first talks to a session bus, so
// the keyring store finds this one.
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

private:
    QTemporaryDir home_;
    QProcess bus_;
    QProcess keyring_;
};

} // namespace qmtest
