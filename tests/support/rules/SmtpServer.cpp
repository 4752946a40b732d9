/*
 * Runs a local SMTP server for mail tests: it makes a certificate authority and a server
 * certificate with openssl in a temporary folder, then starts a Python script that serves mail.
 * The script writes a command log and numbered pairs of JSON and raw message files into that
 * folder. commands() and mails() read those files back on each call. If making the certificates
 * fails, no server starts and port() stays 0. The destructor kills the script before the folder
 * goes.
 */
#include "support/rules/SmtpServer.h"

#include "net/rules/SMTPSocket.h"
#include "support/rules/FtpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace qmtest {

namespace {

// Output channels are merged so a failure message carries both openssl's output and its errors. A
// timeout after 60 seconds, a crash or a nonzero exit code adds a non-fatal failure and returns
// false.
bool runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(u' ').toStdString() << ": " << p.readAll().toStdString();
        return false;
    }
    return true;
}

} // namespace

QString ReceivedMail::header(const QString& name) const
{
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return {};
}

// Counts every header of the name, with any capitals; two "Received" headers give 2.
int ReceivedMail::headerCount(const QString& name) const
{
    int n = 0;
    for (const auto& h : headers) n += h.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

SmtpServer::SmtpServer(const QString& mode, const QStringList& certificateHosts)
{
    // With no hosts given, host() comes first, so the certificate's common name, taken from
    // hosts.first(), is the tests' mail host. The list is never empty here.
    const QStringList hosts = certificateHosts.isEmpty()
        ? QStringList { host(), QStringLiteral("smtp.") + QString::fromLatin1(net::SecureSmtpDomain) }
        : certificateHosts;
    // On failure the folder has no server files and port_ stays 0.
    if (!makeCertificates(hosts)) return;
    QDir(work_.path()).mkpath(QStringLiteral("mail"));
    port_ = startServerScript(process_, "tests/fixtures/net/smtpserver.py",
        { QStringLiteral("--dir"), work_.filePath(QStringLiteral("mail")), QStringLiteral("--log"),
            work_.filePath(QStringLiteral("commands.log")), QStringLiteral("--mode"), mode, QStringLiteral("--cert"),
            work_.filePath(QStringLiteral("server.pem")), QStringLiteral("--key"), work_.filePath(QStringLiteral("server.key")) });
}

SmtpServer::~SmtpServer()
{
    // Kills the script and waits up to 60 seconds in the destructor body, which runs before the
    // members, the temporary folder among them, are destroyed.
    process_.kill();
    process_.waitForFinished(60000);
}

// Three openssl runs chained with &&, so each stops after the first failure. First comes a
// self-signed authority marked CA:TRUE, then a server key and request with the first host as
// common name. Last, the authority signs that request with server.ext. For hosts {a, b} the
// extension line reads "subjectAltName=DNS:a,DNS:b".
bool SmtpServer::makeCertificates(const QStringList& hosts)
{
    const QString dir = work_.path();
    const QStringList ec { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };
    QStringList names;
    for (const QString& h : hosts) names.append(QStringLiteral("DNS:") + h);
    QFile ext(work_.filePath(QStringLiteral("server.ext")));
    // If the extension file cannot be written, no openssl step runs.
    if (!ext.open(QIODevice::WriteOnly)) return false;
    ext.write(("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + names.join(u',') + "\n").toUtf8());
    ext.close();
    return runOpenssl(dir,
               QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ec
                   + QStringList { QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                       QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Quillmere Test CA"), QStringLiteral("-addext"),
                       QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                       QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") })
        && runOpenssl(dir,
            QStringList { QStringLiteral("req") } + ec
                + QStringList { QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                    QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + hosts.first() })
        && runOpenssl(dir,
            { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("3650"),
                QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem") });
}

void SmtpServer::release()
{
    releaseHeldAnswers(process_);
}

QString SmtpServer::caFile() const
{
    return work_.filePath(QStringLiteral("ca.pem"));
}

QStringList SmtpServer::commands() const
{
    QFile f(work_.filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QList<ReceivedMail> SmtpServer::mails() const
{
    QList<ReceivedMail> result;
    const QDir dir(work_.filePath(QStringLiteral("mail")));
    // Reads 1.json with 1.eml, then 2 and so on, stopping at the first number where either file is
    // missing; a gap ends the list there. Fields missing from the JSON give empty strings, empty
    // lists or false.
    for (int n = 1;; ++n) {
        QFile json(dir.filePath(QStringLiteral("%1.json").arg(n)));
        QFile raw(dir.filePath(QStringLiteral("%1.eml").arg(n)));
        if (!json.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly)) break;
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        ReceivedMail m;
        m.from = o.value(QLatin1String("from")).toString();
        for (const auto& t : o.value(QLatin1String("to")).toArray()) m.to.append(t.toString());
        m.tls = o.value(QLatin1String("tls")).toBool();
        m.auth = o.value(QLatin1String("auth")).toBool();
        m.raw = raw.readAll();
        for (const auto& h : o.value(QLatin1String("headers")).toArray())
            m.headers.append({ h.toArray().at(0).toString(), h.toArray().at(1).toString() });
        for (const auto& n : o.value(QLatin1String("to_names")).toArray()) m.toNames.append(n.toString());
        for (const auto& p : o.value(QLatin1String("parts")).toArray()) {
            const QJsonObject po = p.toObject();
            m.parts.append({ po.value(QLatin1String("type")).toString(), po.value(QLatin1String("filename")).toString(),
                QByteArray::fromBase64(po.value(QLatin1String("bytes")).toString().toLatin1()) });
        }
        result.append(m);
    }
    return result;
}

} // namespace qmtest
