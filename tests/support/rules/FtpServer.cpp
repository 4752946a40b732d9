/*
 * Runs a test FTP server script as a child process and reads the commands it logs. Also provides
 * the shared helpers that start server scripts, release their held answers and run the event loop
 * until a condition holds.
 */
#include "support/rules/FtpServer.h"

#include "rules/ServerScript.h"
#include "support/rules/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>

namespace qmtest {

FtpServer::FtpServer(const QString& mode)
{
    // The command log goes in a separate folder, so it is not among the files the server serves.
    port_ = startServerScript(process_, "tests/fixtures/net/ftpserver.py",
        { QStringLiteral("--root"), root_.path(), QStringLiteral("--log"),
            QDir(work_.path()).filePath(QStringLiteral("commands.log")), QStringLiteral("--mode"), mode });
}

FtpServer::~FtpServer()
{
    process_.kill();
    process_.waitForFinished(60000);
}

QStringList FtpServer::commands() const
{
    QFile f(QDir(work_.path()).filePath(QStringLiteral("commands.log")));
    // Before the server has logged anything the file may not exist, and the result is then an
    // empty list.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void FtpServer::release()
{
    releaseHeldAnswers(process_);
}

void releaseHeldAnswers(QProcess& process)
{
    process.write("release\n");
    process.waitForBytesWritten(60000);
}

int startServerScript(QProcess& process, const char* script, const QStringList& arguments)
{
    QByteArray out;
    const int port = benchsupport::launchServerScript(process, sourcePath(script), arguments, &out);
    // A port of 0 means the script never announced one; its output so far goes into the failure
    // message.
    if (port == 0) ADD_FAILURE() << script << " did not start: " << out.toStdString();
    return port;
}

bool runUntil(const std::function<bool()>& done, int guardSeconds)
{
    // The guard is in milliseconds: the default 120 seconds gives 120000.
    QDeadlineTimer guard(guardSeconds * 1000);
    while (!done()) {
        if (guard.hasExpired()) return false;
        // The condition is checked before the guard, so one that already holds returns true at
        // once. Each pass waits up to 50 ms for an event before checking again.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace qmtest
