#pragma once
// libcurl's multi interface on the Qt event loop: libcurl's sockets are watched with
// QSocketNotifier and its own timer runs on a QTimer, so every transfer advances on the thread that
// owns this object, between other events, without threads of ours. Shared by the FTP and mail
// transfers; each owner keeps its own driver, so closing one closes only its connections.
#include <curl/curl.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace net {

class CurlMulti : public QObject {
    Q_OBJECT
public:
    explicit CurlMulti(QObject* parent = nullptr);
    ~CurlMulti() override;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Starts the transfer of `easy` (owned by the caller). `done` runs once, from the event loop,
    // with libcurl's result, unless the transfer is removed first.
    void add(CURL* easy, std::function<void(CURLcode)> done);
    // Stops a transfer under way; its `done` never runs. A connection left in the middle of a
    // transfer is closed without a goodbye.
    void remove(CURL* easy);
    bool running(CURL* easy) const { return done_.count(easy) != 0; }
    // Closes the connections kept for reuse; each still sound says goodbye first (FTP's QUIT).
    void closeConnections();

private:
    static int socketCallback(CURL* easy, curl_socket_t s, int what, void* self, void* socketData);
    static int timerCallback(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t s, int what);
    void act(curl_socket_t s, int flags);
    void finishTransfers();
    void makeMulti();

    struct Watch {
        QPointer<QSocketNotifier> read;
        QPointer<QSocketNotifier> write;
    };
    CURLM* multi_ = nullptr;
    QTimer* timer_;
    std::map<curl_socket_t, Watch> watches_;
    std::map<CURL*, std::function<void(CURLcode)>> done_;
};

// Hands a socket's events to the event loop, to be sent from there, never from inside a call or a
// libcurl callback. An event posted before moveOn() is dropped: nothing of an operation that was
// abandoned arrives after.
class EventPost {
public:
    explicit EventPost(QObject* receiver)
        : receiver_(receiver)
    {
    }
    void operator()(std::function<void()> event);
    void moveOn() { ++generation_; }

private:
    QObject* receiver_;
    quint64 generation_ = 0;
};

// libcurl, once per process, before the first handle.
void initCurl();

// Whether a server's name may go into an address as its host: anything that could end the host
// part or smuggle in a user or path is refused, which to the caller looks like a name that does
// not resolve.
bool PlainHostName(const QString& host);

} // namespace net
