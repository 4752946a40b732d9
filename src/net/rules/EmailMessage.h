#pragma once
// An e-mail as the compose window puts it together: sender, subject, extra headers, one body
// (plain text or HTML), recipients and file attachments. The SMTP sockets turn it into the text
// that travels (SMTPSocket.h); nothing here knows the wire format.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace net {

// A file carried by a message, read whole when loaded.
class EmailAttachment {
public:
    // Reads the file; its name (without folders) names the attachment and its extension chooses
    // the type ("image/png" for ".png", else "application/octet-stream"). False, with nothing
    // kept, when the file cannot be read.
    bool LoadFromFile(const QString& path);

    QString FileName;
    QString MIMEType;
    QByteArray Data;
};

// The message's own headers, in the order first set; names compare without regard to case.
class EmailHeaders {
public:
    // Sets the header, replacing a value set before under the same name.
    void SetHeader(const QString& name, const QString& value);
    // The value, or an empty text when the header is not set.
    QString Header(const QString& name) const;
    const QList<QPair<QString, QString>>& all() const { return headers_; }

private:
    QList<QPair<QString, QString>> headers_;
};

class EmailMessage {
public:
    // The sender as typed: a bare address or "Name <address>".
    QString FromAddress;
    QString Subject;
    // "Content-type" names the body's type ("text/plain;charset=UTF-8" or
    // "text/html;charset=UTF-8"); without it the body is plain text unless only BodyHTML is set.
    EmailHeaders Headers;
    // The bodies in UTF-8, their lines ended as they come (CR LF, CR or LF): the socket sends
    // every line end as CR LF. A large body is shared by the copies of the message, never copied.
    QByteArray BodyPlainText;
    QByteArray BodyHTML;
    QList<EmailAttachment> Attachments;

    // Adds a recipient (a bare address or "Name <address>"); recipients keep the order added.
    void AddRecipient(const QString& address);
    const QStringList& Recipients() const { return recipients_; }

private:
    QStringList recipients_;
};

} // namespace net
