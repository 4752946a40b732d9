#pragma once
// SMTP clients on libcurl for the report e-mail. SendMail connects to `Address` and sends every
// message queued in `Messages`; the exchange then reports through the signals below, always from the
// event loop (never from inside a call), in this order:
//   ConnectionEstablished   once the server has greeted;
//   SendProgress            while a message's text is written;
//   MessageSent             for each message the server accepted, or
//   ServerError             for each one it refused (the message is dropped, the next one goes on);
//   MailSent                once no queued message is left; the socket then says goodbye (QUIT) by
//                           itself, and Error with LastErrorCode 102 follows once the connection
//                           is closed.
// Error ends an exchange that failed before its result: LastErrorCode is 103 when the server's
// name did not resolve, otherwise 1000 plus libcurl's result code (a refused connection, a TLS or
// certificate failure, a connection lost before the result, a time-out; 1064 when a user name is
// set and the server does not offer STARTTLS or refuses it). 102 never reports a failure: it only
// follows MailSent. A queued message without a recipient, or with an address holding a control
// character, ends the exchange before anything is sent: Error with 1000 plus libcurl's code for a
// bad argument (1043).
//
// The queue is emptied as SendMail takes it, and by DisconnectFromServer and Close: a message is
// sent at most once, and one that was cancelled never goes out with a later exchange.
//
// The exchange runs on a network thread (CurlMulti); the calls return at once, and a server that
// takes long to answer, or never does, holds nothing but its own exchange. DisconnectFromServer
// takes effect at once in every step, and the goodbye after the result is not waited for.
//
// TLS: the server's certificate chain and host name are always verified. A plain socket (port 25)
// switches to TLS with STARTTLS when the server offers it, and insists on it when a user name is
// set, so that a password never crosses in the clear.
#include "net/rules/EmailMessage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace net {

// The domain of the webmail provider whose SMTP servers take mail over TLS from the first byte
// on port 465 (smtp.gmail.com:465): a server name containing it, in any capitals, is reached
// through the secure socket.
inline constexpr char SecureSmtpDomain[] = "gmail.com";
// Whether the report e-mail reaches `server` through the secure socket.
inline bool SecureServerName(const QString& server)
{
    return server.contains(QLatin1String(SecureSmtpDomain), Qt::CaseInsensitive);
}

// Seconds a connection may take to be made, and a reply or a written byte to arrive, before the
// exchange is given up as an Error (1000 plus libcurl's code for a time-out). A reply that comes
// later is not heard: the connection is cut off when the time is up.
inline constexpr int SmtpTimeoutSeconds = 60;

// Where the sockets actually connect and whom they trust. Tests point the sockets at a local
// server with it; the program itself never changes it, so a socket reaches `Address` on `Port`
// and trusts the system's certificate authorities.
struct SmtpRoute {
    // Connect here (a name or an IP address) instead of to `Address`; the certificate is still
    // checked against `Address`. Empty: `Address` itself.
    QString host;
    // Connect to this port instead of `Port`; 0: `Port`.
    int port = 0;
    // A PEM file of the certificate authorities to trust instead of the system's; empty: the system's.
    QString caFile;
};
SmtpRoute& smtpRoute();

class SMTPSocket : public QObject {
    Q_OBJECT
public:
    // The connection kinds of `ConnectionType`.
    enum { PlainConnection = 0, ImplicitTls = 3 };

    explicit SMTPSocket(QObject* parent = nullptr);
    ~SMTPSocket() override;

    // The server's name and port.
    QString Address;
    int Port = 25;
    // With Secure set and ConnectionType ImplicitTls the connection is TLS from the first byte;
    // Secure with another type requires STARTTLS. Without Secure, see the note at the top.
    bool Secure = false;
    int ConnectionType = PlainConnection;
    // Credentials for AUTH; an empty user name sends none.
    QString Username;
    QString Password;
    // The messages the next SendMail sends, in order.
    QList<EmailMessage> Messages;

    // Starts an exchange sending the queued messages; ignored while one is under way. An empty
    // queue gives MailSent alone, without connecting.
    void SendMail();
    // Ends the exchange under way (saying goodbye when the connection is sound), drops the queue
    // and returns to idle; no event of that exchange follows. Nothing happens when idle.
    void DisconnectFromServer();
    // As DisconnectFromServer, for a socket whose window closes.
    void Close();
    // The code of the last Error (0 before any).
    int LastErrorCode() const { return lastErrorCode_; }
    // Whether an exchange is under way.
    bool busy() const;

Q_SIGNALS:
    void ConnectionEstablished(const QString& greeting);
    // Bytes of the message text written and still to write.
    void SendProgress(qint64 sent, qint64 left);
    void MessageSent(const net::EmailMessage& message);
    void MailSent();
    // The server's refusal: its reply code and its reply as received (every line with its code
    // and its CRLF).
    void ServerError(int code, const QString& text, const net::EmailMessage& message);
    void Error();

private:
    struct Private;
    std::unique_ptr<Private> d;
    int lastErrorCode_ = 0;
    friend struct Private;
};

// The client that a server name containing SecureSmtpDomain is sent through: the same client,
// set to TLS from the first byte on port 465 unless told otherwise.
class SMTPSecureSocket : public SMTPSocket {
    Q_OBJECT
public:
    explicit SMTPSecureSocket(QObject* parent = nullptr);
};

} // namespace net
