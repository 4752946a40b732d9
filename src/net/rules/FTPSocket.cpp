#include "net/rules/FTPSocket.h"

#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "net/rules/CurlMulti.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <sys/socket.h>
#include <algorithm>
#include <functional>
#include <mutex>

namespace net {

int TcpErrorCode(int curlCode)
{
    switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return 103;
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
        return 102;
    default:
        return 1000 + curlCode;
    }
}

bool SafeForCommand(const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0') return false;
    }
    return true;
}

bool IsTextFileName(const QString& name)
{
    static const QStringList textTypes { QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("txt"),
        QStringLiteral("csv"), QStringLiteral("xml"), QStringLiteral("css") };
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && textTypes.contains(name.mid(dot + 1).toLower());
}

namespace {

// The limit as a person reads it: "1 GiB", "16 KiB".
QString SizeText(qint64 bytes)
{
    static const std::pair<qint64, const char*> units[] = { { qint64(1) << 30, "GiB" }, { qint64(1) << 20, "MiB" },
        { qint64(1) << 10, "KiB" } };
    for (const auto& [size, name] : units) {
        if (bytes >= size && bytes % size == 0) return QStringLiteral("%1 %2").arg(bytes / size).arg(QLatin1String(name));
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

struct FTPSocket::Private {
    enum class Op { None, Login, Folder, Upload, Download };

    // One operation on the network thread: the replies read, the file read from or written to,
    // and the progress, handed to the socket on the window's thread.
    struct Transfer : CurlTransfer {
        Transfer(Private* owner, Op what)
            : d(owner)
            , op(what)
        {
        }
        // Read only by the events this transfer posts, on the window's thread.
        Private* d;
        const Op op;

        // Set up before the transfer starts; the network thread's from then on, and the window's
        // again once the end was reported.
        std::unique_ptr<QFile> source;
        std::unique_ptr<kit::TextOutputStream> target;
        qint64 limit = 0;
        qint64 written = 0;
        bool tooLarge = false;
        bool saved = false;
        QStringList replyLines;
        FTPResponse lastReply;
        long responseCode = 0;
        qint64 lastDone = -1;
        qint64 lastTotal = -1;

        // The news for the window's thread (the latest reply, the bytes done), handed over coalesced.
        Coalesced news;
        std::mutex newsLock;
        FTPResponse newsReply;
        qint64 newsDone = -1;
        qint64 newsTotal = -1;

        void tell()
        {
            if (!news.note()) return;
            multi().post([t = std::static_pointer_cast<Transfer>(shared_from_this())] {
                t->news.taken();
                if (t->d->transfer == t) t->d->heard(*t);
            });
        }

        static int trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
        {
            auto* t = static_cast<Transfer*>(self);
            t->multi().traced(type, data, size);
            if (type == CURLINFO_HEADER_IN) t->reply(QByteArray(data, static_cast<qsizetype>(size)));
            return 0;
        }

        void reply(const QByteArray& bytes)
        {
            for (QByteArray line : bytes.split('\n')) {
                if (line.endsWith('\r')) line.chop(1);
                if (line.isEmpty()) continue;
                replyLines.append(QString::fromUtf8(line));
                const int code = ReplyCodeOf(line);
                if (code >= 0 && (line.size() == 3 || line[3] == ' ')) {
                    lastReply = { code, replyLines.join(u'\n') };
                    replyLines.clear();
                }
            }
            {
                std::lock_guard<std::mutex> l(newsLock);
                newsReply = lastReply;
            }
            tell();
        }

        static int progress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
        {
            auto* t = static_cast<Transfer*>(self);
            if (t->op == Op::Upload) t->moved(upNow, upTotal);
            else if (t->op == Op::Download) t->moved(downNow, downTotal);
            return 0;
        }

        void moved(qint64 done, qint64 total)
        {
            if (done == lastDone && total == lastTotal) return;
            lastDone = done;
            lastTotal = total;
            {
                std::lock_guard<std::mutex> l(newsLock);
                newsDone = done;
                newsTotal = total;
            }
            tell();
        }

        static size_t readOut(char* buffer, size_t size, size_t count, void* self)
        {
            const qint64 n = static_cast<Transfer*>(self)->source->read(buffer, static_cast<qint64>(size * count));
            return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
        }

        // The bytes go to the temporary file as they arrive; a file larger than the limit is
        // stopped there, whatever the server announced.
        static size_t writeIn(char* data, size_t size, size_t count, void* self)
        {
            auto* t = static_cast<Transfer*>(self);
            const qint64 n = static_cast<qint64>(size * count);
            if (t->written + n > t->limit) {
                t->tooLarge = true;
                return 0;
            }
            t->written += n;
            t->target->WriteBytes(QByteArrayView(data, n));
            return t->target->errorString().isEmpty() ? size * count : 0;
        }

        void finishing(CURLcode result) override
        {
            curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &responseCode);
            // What arrived whole replaces the local file here, off the window's thread; anything
            // less leaves it as it was.
            if (target) {
                if (result == CURLE_OK) saved = target->commit();
                else target->cancel();
            }
        }
    };

    FTPSocket* q;
    kit::Timer* timer;
    Op op = Op::None;
    // Abort and Disconnect move on, so nothing posted before them arrives after.
    EventPost post;
    std::shared_ptr<Transfer> transfer;

    QString host;
    QByteArray user;
    QByteArray password;
    QString folderPath; // "" before the first change of folder, else the folder followed by "/"
    QString requestedFolder;

    QString localPath;
    QString remoteName;
    bool text = false;
    qint64 shownDone = -1;
    qint64 shownTotal = -1;
    FTPResponse lastReply;
    // Last, so that its thread has ended before anything above goes.
    std::unique_ptr<CurlMulti> multi;

    explicit Private(FTPSocket* owner)
        : q(owner)
        , timer(new kit::Timer(owner))
        , post(owner)
        , multi(std::make_unique<CurlMulti>())
    {
        timer->setSingleShot(true);
        QObject::connect(timer, &kit::Timer::timeout, owner, [this] { timedOut(); });
    }

    ~Private()
    {
        drop();
        wipe(password);
        // The kept connection says goodbye as the driver goes.
        multi.reset();
    }

    static void wipe(QByteArray& secret)
    {
        secret.fill('\0');
        secret.clear();
    }

    // Ends the operation under way without a word: its connection is closed, not reused.
    void drop()
    {
        timer->stop();
        if (transfer) multi->remove(transfer.get());
        transfer.reset();
        op = Op::None;
    }

    QString base() const
    {
        const QString h = host.contains(u':') && !host.startsWith(u'[') ? u'[' + host + u']' : host;
        return QStringLiteral("ftp://%1:%2/").arg(h).arg(q->port_);
    }

    void restartTimer()
    {
        timer->setInterval(q->timeout_ * 1000);
        timer->start();
    }

    // What the network thread had to say: a reply or bytes moved keep the operation alive.
    void heard(Transfer& t)
    {
        FTPResponse reply;
        qint64 done;
        qint64 total;
        {
            std::lock_guard<std::mutex> l(t.newsLock);
            reply = t.newsReply;
            done = t.newsDone;
            total = t.newsTotal;
        }
        lastReply = reply;
        restartTimer();
        showProgress(done, total);
    }

    void showProgress(qint64 done, qint64 total)
    {
        if (done < 0 || (done == shownDone && total == shownTotal)) return;
        shownDone = done;
        shownTotal = total;
        post([this, done, total] { Q_EMIT q->TransferProgress(done, total); });
    }

    bool begin(Op what, const QString& path)
    {
        if (op != Op::None) {
            qWarning("FTPSocket: an operation is already under way");
            return false;
        }
        auto t = std::make_shared<Transfer>(this, what);
        CURL* easy = t->easy();
        if (!easy) {
            post([this] { Q_EMIT q->TCPError(1000 + CURLE_OUT_OF_MEMORY); });
            return false;
        }
        op = what;
        lastReply = {};
        shownDone = shownTotal = -1;
        const QByteArray url = (base() + QString::fromLatin1(QUrl::toPercentEncoding(path))).toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        if (!user.isEmpty()) {
            curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
        }
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
        // The data connection goes to the host we are talking to, never where the server points.
        curl_easy_setopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        // The socket's own clock gives up on a silent server and cuts the connection off;
        // libcurl's limits stand far behind it, for a wait that nothing else would end.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(q->timeout_) * 10);
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(q->timeout_) * 10);
        // Replies are read from the protocol trace; what we send (the password among it) is not kept.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Transfer::trace);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Private::smallSendBuffer);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        transfer = std::move(t);
        return true;
    }

    void run()
    {
        restartTimer();
        multi->add(transfer, [this](CURLcode result) { finished(result); });
    }

    // A small send buffer keeps "sent" close to "arrived": the progress shown is what the server
    // has, and the wait for its word on a finished upload stays short.
    static int smallSendBuffer(void*, curl_socket_t s, curlsocktype)
    {
        const int bytes = 64 * 1024;
        ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
        return CURL_SOCKOPT_OK;
    }

    void finished(CURLcode result)
    {
        timer->stop();
        const std::shared_ptr<Transfer> t = std::move(transfer);
        const Op was = op;
        op = Op::None;
        if (result != CURLE_OK) {
            failed(result, *t);
            return;
        }
        switch (was) {
        case Op::Login:
            post([this] { Q_EMIT q->LoggedIn(); });
            break;
        case Op::Folder: {
            const QString folder = requestedFolder.isEmpty() ? QStringLiteral("/") : requestedFolder;
            post([this, folder] { Q_EMIT q->ChangedDirectory(folder, true); });
            break;
        }
        case Op::Upload: {
            const qint64 size = t->source->size();
            showProgress(size, size);
            post([this, name = remoteName, path = localPath] { Q_EMIT q->FileComplete(name, path); });
            break;
        }
        case Op::Download:
            if (!t->saved) {
                post([this, why = t->target->errorString()] { Q_EMIT q->ProtocolError({ 0, why }); });
                break;
            }
            post([this, name = remoteName, path = localPath] { Q_EMIT q->FileComplete(name, path); });
            break;
        case Op::None:
            break;
        }
    }

    void failed(CURLcode result, const Transfer& t)
    {
        const int code = static_cast<int>(t.responseCode);
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            post([this, text = tooLargeText()] { Q_EMIT q->ProtocolError({ 0, text }); });
            return;
        }
        if (result == CURLE_WRITE_ERROR && t.target && !t.target->errorString().isEmpty()) {
            post([this, why = t.target->errorString()] { Q_EMIT q->ProtocolError({ 0, why }); });
            return;
        }
        FTPResponse r = t.lastReply;
        if (code != 0 && r.Code != code) r = { code, QString::number(code) };
        const bool lost = TcpErrorCode(result) == 102;
        if (result == CURLE_OPERATION_TIMEDOUT) post([this, r] { Q_EMIT q->TimedOut(r); });
        else if (result == CURLE_LOGIN_DENIED) post([this, r] { Q_EMIT q->LoginFailed(r); });
        else if (result == CURLE_COULDNT_RESOLVE_HOST) post([this] { Q_EMIT q->TCPError(103); });
        else if (code >= 400 && !(lost && r.Code < 400)) post([this, r] { Q_EMIT q->ProtocolError(r); });
        else post([this, result] { Q_EMIT q->TCPError(TcpErrorCode(result)); });
    }

    QString tooLargeText() const
    {
        return QStringLiteral("\"%1\" is larger than %2, the most a download may bring; it was not kept.")
            .arg(remoteName, SizeText(q->downloadLimit_));
    }

    void timedOut()
    {
        if (op == Op::None) return;
        drop();
        multi->closeConnections();
        post([this, r = lastReply] { Q_EMIT q->TimedOut(r); });
    }

    void refuse()
    {
        post([this] {
            Q_EMIT q->ProtocolError({ 501, QStringLiteral("A name holds a line break or NUL and was not sent.") });
        });
    }
};

FTPSocket::FTPSocket(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
}

FTPSocket::~FTPSocket() = default;

void FTPSocket::setPort(int port)
{
    port_ = port;
}

void FTPSocket::setTimeout(int seconds)
{
    timeout_ = std::max(1, seconds);
}

void FTPSocket::setDownloadLimit(qint64 bytes)
{
    downloadLimit_ = std::max<qint64>(1, bytes);
}

bool FTPSocket::busy() const
{
    return d->op != Private::Op::None;
}

void FTPSocket::Login(const QString& server, const QString& user, const QString& password)
{
    if (busy()) return;
    d->multi->closeConnections();
    d->folderPath.clear();
    if (!SafeForCommand(server) || !SafeForCommand(user) || !SafeForCommand(password)) {
        d->refuse();
        return;
    }
    const QString host = server.trimmed();
    if (!PlainHostName(host)) {
        d->post([this] { Q_EMIT TCPError(103); });
        return;
    }
    d->host = host;
    d->user = user.toUtf8();
    Private::wipe(d->password);
    d->password = password.toUtf8();
    if (!d->begin(Private::Op::Login, QString())) return;
    curl_easy_setopt(d->transfer->easy(), CURLOPT_NOBODY, 1L);
    d->post([this] { Q_EMIT ProgressChange(QStringLiteral("Connecting"), QStringLiteral("Opening Connection")); });
    d->run();
}

void FTPSocket::ChangeDirectory(const QString& folder)
{
    if (busy()) return;
    if (!SafeForCommand(folder)) {
        d->refuse();
        return;
    }
    // The folder is the directory part of the address: libcurl changes to it in one command.
    const QString path = folder.isEmpty() ? QStringLiteral("/") : folder + u'/';
    if (!d->begin(Private::Op::Folder, path)) return;
    d->requestedFolder = folder;
    curl_easy_setopt(d->transfer->easy(), CURLOPT_NOBODY, 1L);
    d->folderPath = path;
    d->run();
}

void FTPSocket::UploadFile(const QString& localPath, const QString& remoteName, bool customMode, bool isText)
{
    if (busy()) return;
    if (!SafeForCommand(remoteName)) {
        d->refuse();
        return;
    }
    // The file is read as it goes out, never held whole.
    auto file = std::make_unique<QFile>(localPath);
    if (!file->open(QIODevice::ReadOnly)) {
        d->post([this, why = file->errorString(), localPath] {
            Q_EMIT ProtocolError({ 0, QStringLiteral("Can't read %1: %2").arg(QFileInfo(localPath).fileName(), why) });
        });
        return;
    }
    if (!d->begin(Private::Op::Upload, d->folderPath + remoteName)) return;
    d->text = customMode ? isText : IsTextFileName(localPath);
    d->localPath = localPath;
    d->remoteName = remoteName;
    Private::Transfer& t = *d->transfer;
    const qint64 size = file->size();
    t.source = std::move(file);
    // In type A libcurl itself sends each line end as CR LF.
    curl_easy_setopt(t.easy(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(t.easy(), CURLOPT_TRANSFERTEXT, d->text ? 1L : 0L);
    curl_easy_setopt(t.easy(), CURLOPT_READFUNCTION, &Private::Transfer::readOut);
    curl_easy_setopt(t.easy(), CURLOPT_READDATA, &t);
    curl_easy_setopt(t.easy(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    d->post([this, name = QFileInfo(localPath).fileName()] {
        Q_EMIT ProgressChange(QStringLiteral("Uploading"), QStringLiteral("Transferring \"%1\"").arg(name));
    });
    d->run();
}

void FTPSocket::DownloadFile(const QString& remoteName, const QString& localPath, bool customMode, bool isText)
{
    if (busy()) return;
    if (!SafeForCommand(remoteName)) {
        d->refuse();
        return;
    }
    // The bytes go to a temporary file beside the local one, which replaces it only once all
    // arrived: a download cut short leaves the old file as it was.
    auto target = std::make_unique<kit::TextOutputStream>(localPath);
    if (!target->open()) {
        d->post([this, why = target->errorString()] { Q_EMIT ProtocolError({ 0, why }); });
        return;
    }
    if (!d->begin(Private::Op::Download, d->folderPath + remoteName)) return;
    d->text = customMode ? isText : IsTextFileName(remoteName);
    d->localPath = localPath;
    d->remoteName = remoteName;
    Private::Transfer& t = *d->transfer;
    t.target = std::move(target);
    t.limit = downloadLimit_;
    // A size the server announces is refused before the data flows; the count of what arrives
    // stops the rest. In type A libcurl itself turns the CR LF line ends back into LF.
    curl_easy_setopt(t.easy(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(downloadLimit_));
    curl_easy_setopt(t.easy(), CURLOPT_TRANSFERTEXT, d->text ? 1L : 0L);
    curl_easy_setopt(t.easy(), CURLOPT_WRITEFUNCTION, &Private::Transfer::writeIn);
    curl_easy_setopt(t.easy(), CURLOPT_WRITEDATA, &t);
    d->post([this, name = QFileInfo(localPath).fileName()] {
        Q_EMIT ProgressChange(QStringLiteral("Downloading"), QStringLiteral("Transferring \"%1\"").arg(name));
    });
    d->run();
}

void FTPSocket::Abort(bool)
{
    const bool under = busy();
    d->drop();
    d->post.moveOn();
    // The connection of an abandoned transfer is gone; a sound idle one is closed politely.
    if (!under) d->multi->closeConnections();
    d->folderPath.clear();
    d->post([this] { Q_EMIT AbortSuccess(); });
}

void FTPSocket::Disconnect()
{
    d->drop();
    d->post.moveOn();
    d->multi->closeConnections();
    d->folderPath.clear();
    Private::wipe(d->password);
}

} // namespace net
