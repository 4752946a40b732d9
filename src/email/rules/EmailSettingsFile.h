#pragma once
// The e-mail settings file "email.cfd": server, sender address and name, whether the server asks
// for a login, user name and a password frame, each text one length byte and its UTF-8 bytes.
// The frame only hides the password from a glance; the program keeps the password itself in the
// desktop keyring and writes an empty frame here.
#include <QByteArray>
#include <QString>

class QRandomGenerator;

namespace email {

struct EmailSettings {
    QString server;
    QString senderAddress;
    QString senderName;
    bool needsAuthentication = false;
    QString user;
    QString password;
    bool operator==(const EmailSettings&) const = default;
};

// What a file gives, read from its start up to the first field that is cut or missing. The user
// name and password count only when the flag byte is 1.
EmailSettings ReadEmailSettings(const QByteArray& file);

// The settings dialog's file: server, flag, user name and password from `settings`, the sender
// fields carried over from the file before (`old`, empty for a new file).
QByteArray WriteEmailSettings(const EmailSettings& settings, const QByteArray& old, QRandomGenerator& random);

// The compose window's rewrite: the sender fields replaced, the server, flag, user name and
// password frame kept byte for byte as far as the old file held them whole.
QByteArray WithSender(const QByteArray& old, const QString& address, const QString& name);

// A text's UTF-8 bytes cut to what one length byte states, never inside a character.
QByteArray FieldBytes(const QString& text);

// The password frame: layered Base64 between three random characters and the layer count, drawn
// among the counts at which the frame still fits its length byte. A password with no such count
// gets the empty password's frame.
QByteArray WrapPassword(const QString& password, QRandomGenerator& random);
// The password in a frame; empty for a damaged frame.
QString UnwrapPassword(const QByteArray& stored);

} // namespace email
