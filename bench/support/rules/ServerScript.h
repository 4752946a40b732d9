#pragma once
// Starting one of the test servers (tests/fixtures/net: Debian's aiosmtpd and pyftpdlib behind a
// small script) for the tests and the benchmarks alike.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace benchsupport {

// Starts the server script at `scriptPath` with the system's own Python, the one that has the
// system's server packages, and returns the port it announces on its first line ("PORT <n>"); 0
// when it did not start, with what it printed in `said`.
int launchServerScript(
    QProcess& process, const QString& scriptPath, const QStringList& arguments, QByteArray* said = nullptr);

} // namespace benchsupport
