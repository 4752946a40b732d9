#include "net/rules/CurlMulti.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <vector>

namespace net {

namespace {
constexpr long kLongestWait = 250;
}

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlMulti::CurlMulti(QObject* parent)
    : QObject(parent)
    , timer_(new QTimer(this))
{
    initCurl();
    // libcurl's own schedule (connection steps, its retries): it asks for a call after so many
    // milliseconds, often none; the response time-outs users see are the owners' own timers.
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    makeMulti();
}

CurlMulti::~CurlMulti()
{
    const auto pending = done_;
    for (const auto& [easy, done] : pending) remove(easy);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    // The notifiers are children; libcurl told us to drop them while it cleaned up.
    for (auto& [s, w] : watches_) {
        delete w.read;
        delete w.write;
    }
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

bool PlainHostName(const QString& host)
{
    if (host.isEmpty()) return false;
    for (const QChar c : host) {
        if (c.unicode() <= 0x20 || c == u'/' || c == u'\\' || c == u'@' || c == u'?' || c == u'#'
            || c == u'%')
            return false;
    }
    return true;
}

void CurlMulti::makeMulti()
{
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMulti::socketCallback);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMulti::timerCallback);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

void CurlMulti::add(CURL* easy, std::function<void(CURLcode)> done)
{
    done_[easy] = std::move(done);
    curl_multi_add_handle(multi_, easy);
    if (!timer_->isActive()) timer_->start(0);
}

void CurlMulti::remove(CURL* easy)
{
    if (done_.erase(easy) == 0) return;
    curl_multi_remove_handle(multi_, easy);
}

void CurlMulti::closeConnections()
{
    const auto pending = done_;
    for (const auto& [easy, done] : pending) remove(easy);
    curl_multi_cleanup(multi_);
    timer_->stop();
    makeMulti();
}

int CurlMulti::socketCallback(CURL*, curl_socket_t s, int what, void* self, void*)
{
    static_cast<CurlMulti*>(self)->watch(s, what);
    return 0;
}

int CurlMulti::timerCallback(CURLM*, long timeoutMs, void* self)
{
    auto* me = static_cast<CurlMulti*>(self);
    if (timeoutMs < 0) me->timer_->stop();
    else me->timer_->start(static_cast<int>(timeoutMs));
    return 0;
}

void CurlMulti::watch(curl_socket_t s, int what)
{
    Watch& w = watches_[s];
    // A notifier may be the one whose signal is being handled: it is switched off and deleted
    // later, never deleted under its own feet.
    const auto drop = [](QPointer<QSocketNotifier>& n) {
        if (!n) return;
        n->setEnabled(false);
        n->disconnect();
        n->deleteLater();
        n = nullptr;
    };
    if (what == CURL_POLL_REMOVE) {
        drop(w.read);
        drop(w.write);
        watches_.erase(s);
        return;
    }
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read) {
        w.read = new QSocketNotifier(static_cast<qintptr>(s), QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, s] { act(s, CURL_CSELECT_IN); });
    } else if (!wantRead) {
        drop(w.read);
    }
    if (wantWrite && !w.write) {
        w.write = new QSocketNotifier(static_cast<qintptr>(s), QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this, [this, s] { act(s, CURL_CSELECT_OUT); });
    } else if (!wantWrite) {
        drop(w.write);
    }
}

void CurlMulti::act(curl_socket_t s, int flags)
{
    QPointer<CurlMulti> alive(this);
    int running = 0;
    if (s == CURL_SOCKET_TIMEOUT) {
        // On the timer every transfer runs, not only those whose deadline libcurl thinks has come:
        // libcurl 7.88 can leave an FTP transfer between two steps with neither a socket to watch
        // nor a deadline (its data connection not yet begun), and only a full pass moves it on.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
        curl_multi_socket_all(multi_, &running);
QT_WARNING_POP
    } else {
        curl_multi_socket_action(multi_, s, flags, &running);
    }
    if (!alive) return;
    // libcurl names a new deadline only when it changes, so it is asked again after every pass;
    // while transfers run the timer comes back at least every quarter second.
    long next = -1;
    curl_multi_timeout(multi_, &next);
    if (!done_.empty()) next = next < 0 ? kLongestWait : std::min(next, kLongestWait);
    if (next >= 0) timer_->start(static_cast<int>(next));
    finishTransfers();
}

void CurlMulti::finishTransfers()
{
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg == CURLMSG_DONE) finished.emplace_back(m->easy_handle, m->data.result);
    }
    QPointer<CurlMulti> alive(this);
    for (const auto& [easy, result] : finished) {
        if (!alive) return;
        auto it = done_.find(easy);
        if (it == done_.end()) continue;
        auto done = std::move(it->second);
        done_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        if (done) done(result);
    }
}

} // namespace net
