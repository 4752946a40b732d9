#include "net/rules/CurlMulti.h"

#include <QMetaObject>
#include <QUrl>

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {
// How long the network thread sleeps at most between two passes while transfers run: libcurl
// 7.88 can leave an FTP transfer between two steps with neither a socket to watch nor a deadline
// (its data connection not yet begun), and only a pass moves it on. Idle, it sleeps until woken.
constexpr int kLongestWait = 100;
constexpr int kIdleWait = 1000;
} // namespace

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {
// An IPv6 address without its brackets.
bool Ipv6Address(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7e) return false;
    in6_addr address {};
    return inet_pton(AF_INET6, text.toLatin1().constData(), &address) == 1;
}
} // namespace

bool PlainHostName(const QString& host)
{
    if (host.isEmpty()) return false;
    for (const QChar c : host)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f) return false;
    if (host.startsWith(u'[') && host.endsWith(u']'))
        return Ipv6Address(QStringView(host).sliced(1, host.size() - 2));
    // Bare, an IPv6 address is put in brackets by the sockets.
    if (host.contains(u':')) return Ipv6Address(host);
    // What libcurl refuses in a name, and what would end it early.
    static const QString refused = QStringLiteral("/#?!@{}[]\\$'\"^`*<>=;,+&()%|");
    bool ascii = true;
    for (const QChar c : host) {
        if (refused.contains(c)) return false;
        if (c.unicode() > 0x7e) ascii = false;
    }
    return ascii || !QUrl::toAce(host).isEmpty();
}

QString ServerNameIn(const QString& typed)
{
    QStringView t = QStringView(typed).trimmed();
    if (const qsizetype scheme = t.indexOf(u"://"); scheme >= 0) t = t.sliced(scheme + 3);
    // A path, a query or a fragment ends the part that names the server.
    for (const QChar end : { u'/', u'?', u'#' })
        if (const qsizetype at = t.indexOf(end); at >= 0) t = t.first(at);
    if (const qsizetype at = t.lastIndexOf(u'@'); at >= 0) t = t.sliced(at + 1);
    t = t.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0 && (close + 1 == t.size() || t.sliced(close + 1).trimmed().startsWith(u':')))
            t = t.first(close + 1);
    } else if (t.count(u':') == 1) {
        // One colon is a port; more are an IPv6 address's own.
        t = t.first(t.indexOf(u':')).trimmed();
    }
    const QString name = t.toString();
    return PlainHostName(name) ? name : QString();
}

QString ServerNameMessage(const QString& typed, const QString& service, const QString& portUsed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return {};
    const QString name = ServerNameIn(t);
    if (name == t) return {};
    if (name.isEmpty())
        return QStringLiteral("Please enter the %1 server's name: \"%2\" is not a server's name. %3")
            .arg(service, t, portUsed);
    return QStringLiteral("Please enter the %1 server's name alone: \"%2\" in place of \"%3\". %4")
        .arg(service, name, t, portUsed);
}

int ReplyCodeOf(QByteArrayView line)
{
    const auto digit = [&line](qsizetype i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    if (!digit(0) || !digit(1) || !digit(2)) return -1;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

QString CodeWithReason(int code)
{
    if (code <= 1000 || code >= 1000 + CURL_LAST) return QString::number(code);
    return QStringLiteral("%1 (%2)").arg(code).arg(QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(code - 1000))));
}

void EventPost::operator()(std::function<void()> event)
{
    const quint64 g = generation_;
    QMetaObject::invokeMethod(
        receiver_, [this, g, event = std::move(event)] {
            if (g == generation_) event();
        },
        Qt::QueuedConnection);
}

CurlTransfer::CurlTransfer()
    : easy_((initCurl(), curl_easy_init()))
{
}

CurlTransfer::~CurlTransfer()
{
    release();
}

curl_slist* CurlTransfer::keep(curl_slist* list)
{
    lists_.push_back(list);
    return list;
}

void CurlTransfer::release()
{
    // The handle first: the parts it points into must outlive it.
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    curl_mime_free(mime);
    mime = nullptr;
    for (curl_slist* list : lists_) curl_slist_free_all(list);
    lists_.clear();
}

CurlMulti::CurlMulti()
    : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    initCurl();
}

CurlMulti::~CurlMulti()
{
    {
        std::lock_guard<std::mutex> l(postLock_);
        posting_ = false;
    }
    if (worker_.joinable()) {
        // A transfer under way is cut off; what libcurl then waits for ends at once.
        if (!pending_.empty()) shutdownSockets(SHUT_RDWR);
        send({ Command::Quit, nullptr });
        worker_.join();
    }
    if (wake_ >= 0) ::close(wake_);
}

void CurlMulti::send(Command command)
{
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    {
        std::lock_guard<std::mutex> l(commandsLock_);
        commands_.push_back(std::move(command));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

void CurlMulti::add(std::shared_ptr<CurlTransfer> transfer, std::function<void(CURLcode)> done)
{
    CURL* easy = transfer->easy();
    transfer->multi_ = this;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlMulti::openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlMulti::closeSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    // A name still being looked up when the transfer goes is left to its lookup, not waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    pending_[transfer.get()] = { transfer, std::move(done) };
    send({ Command::Add, std::move(transfer) });
}

void CurlMulti::remove(const CurlTransfer* transfer)
{
    const auto it = pending_.find(transfer);
    if (it == pending_.end()) return;
    // libcurl 7.88 ends an SMTP transfer taken away from it as if its message were complete (it
    // writes the end-of-data mark and waits for the answer), and may be waiting for a reply right
    // now: shut down first, so that nothing more leaves and nothing is waited for.
    shutdownSockets(SHUT_RDWR);
    send({ Command::Remove, std::move(it->second.transfer) });
    pending_.erase(it);
}

void CurlMulti::closeConnections()
{
    if (worker_.joinable()) send({ Command::Close, nullptr });
}

void CurlMulti::post(std::function<void()> event)
{
    std::lock_guard<std::mutex> l(postLock_);
    if (posting_) QMetaObject::invokeMethod(this, std::move(event), Qt::QueuedConnection);
}

void CurlMulti::traced(curl_infotype type, const char* data, size_t size)
{
    if (type == CURLINFO_HEADER_OUT && size >= 4 && std::strncmp(data, "QUIT", 4) == 0) shutdownSockets(SHUT_RD);
}

void CurlMulti::finished(const CurlTransfer* transfer, CURLcode result)
{
    const auto it = pending_.find(transfer);
    if (it == pending_.end()) return;
    const Pending p = std::move(it->second);
    pending_.erase(it);
    if (p.done) p.done(result);
}

void CurlMulti::shutdownSockets(int how)
{
    std::lock_guard<std::mutex> l(socketsLock_);
    for (const curl_socket_t s : sockets_) ::shutdown(s, how);
}

curl_socket_t CurlMulti::openSocket(void* self, curlsocktype, curl_sockaddr* address)
{
    auto* me = static_cast<CurlMulti*>(self);
    std::lock_guard<std::mutex> l(me->socketsLock_);
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s != CURL_SOCKET_BAD) me->sockets_.insert(s);
    return s;
}

int CurlMulti::closeSocket(void* self, curl_socket_t s)
{
    auto* me = static_cast<CurlMulti*>(self);
    std::lock_guard<std::mutex> l(me->socketsLock_);
    me->sockets_.erase(s);
    return ::close(s);
}

void CurlMulti::run()
{
    // A write to a connection shut down under it says so instead of ending the program (libcurl
    // keeps its hands off signals here, as a threaded program needs).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const auto makeMulti = [] { return curl_multi_init(); };
    CURLM* multi = makeMulti();
    std::map<CURL*, std::shared_ptr<CurlTransfer>> transfers;
    const auto dropAll = [&] {
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            transfer->release();
        }
        transfers.clear();
    };
    curl_waitfd wake {};
    wake.fd = wake_;
    wake.events = CURL_WAIT_POLLIN;
    for (;;) {
        std::deque<Command> todo;
        {
            std::lock_guard<std::mutex> l(commandsLock_);
            todo.swap(commands_);
        }
        bool quit = false;
        for (Command& c : todo) {
            switch (c.kind) {
            case Command::Add:
                transfers[c.transfer->easy()] = c.transfer;
                curl_multi_add_handle(multi, c.transfer->easy());
                break;
            case Command::Remove:
                if (transfers.erase(c.transfer->easy()) != 0) {
                    curl_multi_remove_handle(multi, c.transfer->easy());
                    c.transfer->release();
                }
                break;
            case Command::Close:
            case Command::Quit:
                dropAll();
                // Each sound connection says goodbye on its way out; reading stops first, so the
                // answer is not waited for.
                shutdownSockets(SHUT_RD);
                curl_multi_cleanup(multi);
                multi = nullptr;
                if (c.kind == Command::Quit) quit = true;
                else multi = makeMulti();
                break;
            }
            if (quit) break;
        }
        if (quit) return;

        int running = 0;
        curl_multi_perform(multi, &running);
        std::vector<std::pair<CURL*, CURLcode>> ended;
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg == CURLMSG_DONE) ended.emplace_back(m->easy_handle, m->data.result);
        }
        for (const auto& [easy, result] : ended) {
            const auto it = transfers.find(easy);
            if (it == transfers.end()) continue;
            std::shared_ptr<CurlTransfer> transfer = std::move(it->second);
            transfers.erase(it);
            curl_multi_remove_handle(multi, easy);
            transfer->finishing(result);
            transfer->release();
            post([this, transfer, result = result] { finished(transfer.get(), result); });
        }

        curl_multi_poll(multi, &wake, 1, transfers.empty() ? kIdleWait : kLongestWait, nullptr);
        if (wake.revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
        }
    }
}

} // namespace net
