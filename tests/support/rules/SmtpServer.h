#pragma once
// A real SMTP server for the tests (aiosmtpd, run by the system's own Python) on a free port of
// 127.0.0.1, with a certificate authority and a server certificate of its own made by openssl;
// stopped when the object goes. See tests/fixtures/net/smtpserver.py for its modes, its user and
// the addresses at which it misbehaves.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace qmtest {

// A message the server accepted.
struct ReceivedMail {
    QString from;        // MAIL FROM
    QStringList to;      // RCPT TO, in order
    bool tls = false;    // it came over TLS
    bool auth = false;   // the client had logged in
    QByteArray raw;      // the message's bytes as received, dots unstuffed
    QList<QPair<QString, QString>> headers; // decoded
    QStringList toNames; // the display names of the To header, decoded
    struct Part {
        QString type;
        QString fileName;
        QByteArray bytes; // decoded
    };
    QList<Part> parts;

    // The decoded value of the first header of that name (any capitals); empty when there is none.
    QString header(const QString& name) const;
    int headerCount(const QString& name) const;
};

class SmtpServer {
public:
    // `certificateHosts`: the names the server's certificate is made out to. By default the
    // tests' mail host and the secure provider's server.
    explicit SmtpServer(const QString& mode = QStringLiteral("plain"), const QStringList& certificateHosts = {});
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int port() const { return port_; }
    // The PEM file of the certificate authority that signed the server's certificate.
    QString caFile() const;
    // The commands received so far, one a line ("AUTH PLAIN" without what followed it).
    QStringList commands() const;
    // The messages accepted so far, in the order accepted.
    QList<ReceivedMail> mails() const;
    // Lets every answer the server holds go, now and from now on.
    void release();

    // The name the tests give the server (the certificate's first name); the route leads it here.
    static QString host() { return QStringLiteral("mail.example.test"); }
    static QString user() { return QStringLiteral("u"); }
    static QString password() { return QStringLiteral("pw:ä ß"); }

private:
    bool makeCertificates(const QStringList& hosts);
    QTemporaryDir work_;
    QProcess process_;
    int port_ = 0;
};

} // namespace qmtest
