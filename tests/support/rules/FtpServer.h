#pragma once
// A real FTP server for the tests (pyftpdlib, run by the system's own Python) on a free port of
// 127.0.0.1, serving a fresh folder; stopped when the object goes. See
// tests/fixtures/net/ftpserver.py for its user, its log and the ways it can misbehave.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace qmtest {

class FtpServer {
public:
    explicit FtpServer(const QString& mode = QStringLiteral("normal"));
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    int port() const { return port_; }
    // The folder the server serves as its root.
    QString root() const { return root_.path(); }
    // The commands received so far, one a line ("PASS ****" for a password).
    QStringList commands() const;
    // Lets every answer the server holds go, now and from now on.
    void release();

    static const char* user() { return "u"; }
    static const char* password() { return "p:w@/x"; }

private:
    QTemporaryDir root_;
    QTemporaryDir work_;
    QProcess process_;
    int port_ = 0;
};

// Starts a test server script (a path below the sources) with the system's own Python, the one
// that has the system's server packages, and returns the port it announces on its first line
// ("PORT <n>"); 0, with a test failure, when it did not start.
int startServerScript(QProcess& process, const char* script, const QStringList& arguments);

// Tells a test server script started so to let the answers it holds go (a line on its input).
void releaseHeldAnswers(QProcess& process);

// Runs the event loop until `done` holds; false when it never did. The guard is long, only there
// to end a hung run: the tests wait for events, never for time to pass.
bool runUntil(const std::function<bool()>& done, int guardSeconds = 120);

} // namespace qmtest
