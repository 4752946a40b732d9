#pragma once
// libcurl's multi interface on a network thread of its own. libcurl finishes some steps of a
// transfer waiting inside the call (the answer to a message's final "." and to QUIT, FTP's word on
// a file's data), so no libcurl call is made on the window's thread: each CurlMulti runs its
// transfers on one thread, and what they report reaches the thread that made the CurlMulti as
// events posted to its event loop, in the order they happened there. Stopping a transfer shuts its
// connections down from the window's thread, which ends whatever libcurl waits for at once. Shared
// by the FTP and mail transfers; each owner keeps its own, so closing one closes only its
// connections.
#include <curl/curl.h>

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace net {

class CurlMulti;

// One libcurl transfer: its handle and what the handle's callbacks keep. Made on the window's
// thread; from CurlMulti::add on, the handle and whatever its callbacks write belong to the network
// thread, until the transfer's end is reported (for good once it is removed).
class CurlTransfer : public std::enable_shared_from_this<CurlTransfer> {
public:
    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return easy_; }
    // What the handle points into, freed after it.
    curl_mime* mime = nullptr;
    curl_slist* keep(curl_slist* list);

    // The driver running the transfer, for its callbacks (set by CurlMulti::add).
    CurlMulti& multi() const { return *multi_; }

protected:
    friend class CurlMulti;
    // On the network thread once libcurl finished the transfer with `result`, before its handle
    // is freed; not called for a transfer that was removed.
    virtual void finishing(CURLcode) {}

private:
    void release();
    CURL* easy_;
    std::vector<curl_slist*> lists_;
    CurlMulti* multi_ = nullptr;
};

// News from the network thread of which only the latest counts (progress, the last reply):
// however often it is noted, at most one hand-over waits in the event loop at a time.
class Coalesced {
public:
    // Network thread: true when no hand-over waits, so the caller posts one.
    bool note() { return !queued_.exchange(true); }
    // Window's thread, first thing in the hand-over, before the news is read.
    void taken() { queued_.store(false); }

private:
    std::atomic<bool> queued_ { false };
};

class CurlMulti : public QObject {
    Q_OBJECT
public:
    CurlMulti();
    // Ends the network thread: a transfer under way is cut off, kept connections say goodbye
    // without waiting for the answer. Nothing posted arrives after.
    ~CurlMulti() override;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Starts `transfer` on the network thread. `done` runs once, on this object's thread from the
    // event loop, with libcurl's result, unless the transfer is removed first.
    void add(std::shared_ptr<CurlTransfer> transfer, std::function<void(CURLcode)> done);
    // Stops a transfer under way at once, whatever libcurl waits for: every connection of this
    // driver is shut down, without a goodbye; `done` never runs.
    void remove(const CurlTransfer* transfer);
    // Closes the connections kept for reuse; each still sound says goodbye (FTP's and SMTP's
    // QUIT), whose answer is not waited for.
    void closeConnections();

    // Runs `event` on this object's thread, from the event loop; callable from any thread. Events
    // still waiting when this object goes are dropped.
    void post(std::function<void()> event);
    // For the transfers' protocol trace, on the network thread: once QUIT has gone out, its answer
    // is not waited for.
    void traced(curl_infotype type, const char* data, size_t size);

private:
    struct Command {
        enum Kind { Add, Remove, Close, Quit } kind;
        std::shared_ptr<CurlTransfer> transfer;
    };
    struct Pending {
        std::shared_ptr<CurlTransfer> transfer;
        std::function<void(CURLcode)> done;
    };
    void send(Command command);
    void run();
    void finished(const CurlTransfer* transfer, CURLcode result);
    void shutdownSockets(int how);
    static curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr* address);
    static int closeSocket(void* self, curl_socket_t s);

    // The window's thread.
    std::map<const CurlTransfer*, Pending> pending_;
    std::thread worker_;
    int wake_ = -1; // an eventfd that wakes the network thread

    std::mutex commandsLock_;
    std::deque<Command> commands_;

    // The sockets libcurl opened through us and has not closed: shut down from the window's
    // thread, closed on the network thread, both under the lock, so that a number reused for
    // another file is never shut down.
    std::mutex socketsLock_;
    std::set<curl_socket_t> sockets_;

    std::mutex postLock_;
    bool posting_ = true;
};

// Hands a socket's events to the event loop, to be sent from there, never from inside a call. An
// event posted before moveOn() is dropped: nothing of an operation that was abandoned arrives after.
// The window's thread only.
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

// Whether a server's name may go into an address as its host as it is: a name with nothing in it
// that would end the host part, bring in a user, a port or a path, or that libcurl refuses in a
// name (a name in other letters must have an ASCII spelling), or an IPv6 address, in brackets or
// bare. Anything else, to the caller, looks like a name that does not resolve.
bool PlainHostName(const QString& host);

// The server's name in what a person typed for one, with a scheme ("smtp://"), a user part
// ("me@"), a path, a port ("mail.example.org:587", "[2001:db8::1]:2121") and the blanks around
// them taken off; empty when what is left is not a plain name.
QString ServerNameIn(const QString& typed);
// What a window says of a typed server name that is more than the name, or no name at all: the
// name is wanted alone, and `portUsed`, the caller's sentence, tells which port the window uses.
// Empty for a plain name and for blanks (the windows' own checks answer those). `service` names
// the server ("SMTP", "FTP").
QString ServerNameMessage(const QString& typed, const QString& service, const QString& portUsed);

// The code a server's reply line starts with (three digits), or -1 for a line that starts with
// none; what follows the code (a blank, "-", nothing) is the caller's to read.
int ReplyCodeOf(QByteArrayView line);

// A failure code as a person is shown it: 1000 plus libcurl's result code with libcurl's own words
// beside it ("1028 (Timeout was reached)"), any other code alone.
QString CodeWithReason(int code);

} // namespace net
