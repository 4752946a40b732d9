/*
 * Runs a server script under Python with its errors passed through, reads standard output until a
 * first full line arrives, waiting up to a minute each time, and returns the port from "PORT <n>"
 * or 0.
 */
#include "rules/ServerScript.h"

namespace benchsupport {

int launchServerScript(
    QProcess& process, const QString& scriptPath, const QStringList& arguments, QByteArray* said)
{
    process.setProgram(QStringLiteral("/usr/bin/python3"));
    process.setArguments(QStringList { scriptPath } + arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    const int port = out.startsWith("PORT ") ? out.mid(5).trimmed().toInt() : 0;
    if (said) *said = out;
    return port;
}

} // namespace benchsupport
