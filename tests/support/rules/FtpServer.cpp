#include "support/rules/FtpServer.h"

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
    // The system's Python is the one that has the system's pyftpdlib.
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments({ sourcePath("tests/fixtures/net/ftpserver.py"), QStringLiteral("--root"),
        root_.path(), QStringLiteral("--log"), QDir(work_.path()).filePath(QStringLiteral("commands.log")),
        QStringLiteral("--mode"), mode });
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    QByteArray out;
    while (!out.contains('\n') && process_.waitForReadyRead(60000))
        out += process_.readAllStandardOutput();
    if (out.startsWith("PORT ")) port_ = out.mid(5).trimmed().toInt();
    if (port_ == 0) ADD_FAILURE() << "the FTP test server did not start: " << out.toStdString();
}

FtpServer::~FtpServer()
{
    process_.kill();
    process_.waitForFinished(60000);
}

QStringList FtpServer::commands() const
{
    QFile f(QDir(work_.path()).filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool runUntil(const std::function<bool()>& done, int guardSeconds)
{
    QDeadlineTimer guard(guardSeconds * 1000);
    while (!done()) {
        if (guard.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace qmtest
