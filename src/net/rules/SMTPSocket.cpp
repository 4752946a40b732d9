#include "net/rules/SMTPSocket.h"

namespace net {

SmtpRoute& smtpRoute()
{
    static SmtpRoute route;
    return route;
}

struct SMTPSocket::Private {
};

SMTPSocket::SMTPSocket(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

SMTPSocket::~SMTPSocket() = default;

void SMTPSocket::SendMail() { }

void SMTPSocket::DisconnectFromServer() { Messages.clear(); }

void SMTPSocket::Close() { DisconnectFromServer(); }

bool SMTPSocket::busy() const { return false; }

SMTPSecureSocket::SMTPSecureSocket(QObject* parent)
    : SMTPSocket(parent)
{
    Secure = true;
    ConnectionType = ImplicitTls;
    Port = 465;
}

} // namespace net
