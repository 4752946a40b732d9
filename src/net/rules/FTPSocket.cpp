#include "net/rules/FTPSocket.h"

#include "kit/rules/Files.h"
#include "kit/rules/Timer.h"
#include "net/rules/CurlMulti.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <sys/socket.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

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

struct FTPSocket::Private {
    enum class Op { None, Login, Folder, Upload, Download };

    FTPSocket* q;
    CurlMulti* multi;
    kit::Timer* timer;
    CURL* easy = nullptr;
    Op op = Op::None;
    // Abort and Disconnect move on, so nothing posted before them arrives after.
    EventPost post;

    QString host;
    QByteArray user;
    QByteArray password;
    QString folderPath; // "" before the first change of folder, else the folder followed by "/"
    QString requestedFolder;

    QByteArray outgoing;
    qsizetype sent = 0;
    QByteArray incoming;
    QString localPath;
    QString remoteName;
    bool text = false;
    qint64 lastDone = -1;
    qint64 lastTotal = -1;

    QStringList replyLines;
    FTPResponse lastReply;

    explicit Private(FTPSocket* owner)
        : q(owner)
        , multi(new CurlMulti(owner))
        , timer(new kit::Timer(owner))
        , post(owner)
    {
        timer->setSingleShot(true);
        QObject::connect(timer, &kit::Timer::timeout, owner, [this] { timedOut(); });
    }

    ~Private()
    {
        drop();
        wipe(password);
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
        if (easy) {
            multi->remove(easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        op = Op::None;
        outgoing.clear();
        incoming.clear();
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

    bool begin(Op what, const QString& path)
    {
        if (op != Op::None) {
            qWarning("FTPSocket: an operation is already under way");
            return false;
        }
        easy = curl_easy_init();
        if (!easy) {
            post([this] { Q_EMIT q->TCPError(1000 + CURLE_OUT_OF_MEMORY); });
            return false;
        }
        op = what;
        replyLines.clear();
        lastReply = {};
        lastDone = lastTotal = -1;
        const QByteArray url = (base() + QString::fromLatin1(QUrl::toPercentEncoding(path))).toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (!user.isEmpty()) {
            curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
        }
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
        // The data connection goes to the host we are talking to, never where the server points.
        curl_easy_setopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        // libcurl's own limits stand behind ours, so a read it makes waiting for a reply ends too.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(q->timeout_));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(q->timeout_));
        // Replies are read from the protocol trace; what we send (the password among it) is not kept.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Private::trace);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Private::smallSendBuffer);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Private::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        return true;
    }

    void run()
    {
        restartTimer();
        multi->add(easy, [this](CURLcode result) { finished(result); });
    }

    // libcurl waits for the server's word on a finished upload without returning to the event
    // loop; a small send buffer keeps "finished" close to "arrived", so that wait stays short and
    // the progress shown is what the server has.
    static int smallSendBuffer(void*, curl_socket_t s, curlsocktype)
    {
        const int bytes = 64 * 1024;
        ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
        return CURL_SOCKOPT_OK;
    }

    static int trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type == CURLINFO_HEADER_IN) static_cast<Private*>(self)->reply(QByteArray(data, static_cast<qsizetype>(size)));
        return 0;
    }

    void reply(const QByteArray& bytes)
    {
        restartTimer();
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            if (line.isEmpty()) continue;
            replyLines.append(QString::fromUtf8(line));
            const bool last = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0]))
                && std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]))
                && (line.size() == 3 || line[3] == ' ');
            if (last) {
                lastReply = { line.left(3).toInt(), replyLines.join(u'\n') };
                replyLines.clear();
            }
        }
    }

    static int progress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
    {
        auto* d = static_cast<Private*>(self);
        if (d->op == Op::Upload) d->moved(upNow, upTotal);
        else if (d->op == Op::Download) d->moved(downNow, downTotal);
        return 0;
    }

    void moved(qint64 done, qint64 total)
    {
        if (done == lastDone && total == lastTotal) return;
        if (done != lastDone) restartTimer();
        lastDone = done;
        lastTotal = total;
        post([this, done, total] { Q_EMIT q->TransferProgress(done, total); });
    }

    static size_t readOut(char* buffer, size_t size, size_t count, void* self)
    {
        auto* d = static_cast<Private*>(self);
        const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), d->outgoing.size() - d->sent);
        std::memcpy(buffer, d->outgoing.constData() + d->sent, static_cast<size_t>(n));
        d->sent += n;
        return static_cast<size_t>(n);
    }

    static size_t writeIn(char* data, size_t size, size_t count, void* self)
    {
        static_cast<Private*>(self)->incoming.append(data, static_cast<qsizetype>(size * count));
        return size * count;
    }

    void finished(CURLcode result)
    {
        timer->stop();
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(easy);
        easy = nullptr;
        const Op was = op;
        op = Op::None;
        if (result != CURLE_OK) {
            failed(result, static_cast<int>(code));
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
            const qint64 size = outgoing.size();
            outgoing.clear();
            moved(size, size);
            post([this, name = remoteName, path = localPath] { Q_EMIT q->FileComplete(name, path); });
            break;
        }
        case Op::Download: {
            // In type A libcurl itself turns the CR LF line ends back into LF.
            const QByteArray bytes = incoming;
            incoming.clear();
            QString why;
            if (!kit::writeFileAtomically(localPath, bytes, &why)) {
                post([this, why] { Q_EMIT q->ProtocolError({ 0, why }); });
                break;
            }
            post([this, name = remoteName, path = localPath] { Q_EMIT q->FileComplete(name, path); });
            break;
        }
        case Op::None:
            break;
        }
    }

    void failed(CURLcode result, int code)
    {
        outgoing.clear();
        incoming.clear();
        FTPResponse r = lastReply;
        if (code != 0 && r.Code != code) r = { code, QString::number(code) };
        const bool lost = TcpErrorCode(result) == 102;
        if (result == CURLE_OPERATION_TIMEDOUT) post([this, r] { Q_EMIT q->TimedOut(r); });
        else if (result == CURLE_LOGIN_DENIED) post([this, r] { Q_EMIT q->LoginFailed(r); });
        else if (result == CURLE_COULDNT_RESOLVE_HOST) post([this] { Q_EMIT q->TCPError(103); });
        else if (code >= 400 && !(lost && r.Code < 400)) post([this, r] { Q_EMIT q->ProtocolError(r); });
        else post([this, result] { Q_EMIT q->TCPError(TcpErrorCode(result)); });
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
    curl_easy_setopt(d->easy, CURLOPT_NOBODY, 1L);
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
    curl_easy_setopt(d->easy, CURLOPT_NOBODY, 1L);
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
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        d->post([this, why = file.errorString(), localPath] {
            Q_EMIT ProtocolError({ 0, QStringLiteral("Can't read %1: %2").arg(QFileInfo(localPath).fileName(), why) });
        });
        return;
    }
    QByteArray bytes = file.readAll();
    file.close();
    if (!d->begin(Private::Op::Upload, d->folderPath + remoteName)) return;
    d->text = customMode ? isText : IsTextFileName(localPath);
    // In type A libcurl itself sends each line end as CR LF.
    d->outgoing = bytes;
    d->sent = 0;
    d->localPath = localPath;
    d->remoteName = remoteName;
    curl_easy_setopt(d->easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d->easy, CURLOPT_TRANSFERTEXT, d->text ? 1L : 0L);
    curl_easy_setopt(d->easy, CURLOPT_READFUNCTION, &Private::readOut);
    curl_easy_setopt(d->easy, CURLOPT_READDATA, d.get());
    curl_easy_setopt(d->easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(d->outgoing.size()));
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
    if (!d->begin(Private::Op::Download, d->folderPath + remoteName)) return;
    d->text = customMode ? isText : IsTextFileName(remoteName);
    d->incoming.clear();
    d->localPath = localPath;
    d->remoteName = remoteName;
    curl_easy_setopt(d->easy, CURLOPT_TRANSFERTEXT, d->text ? 1L : 0L);
    curl_easy_setopt(d->easy, CURLOPT_WRITEFUNCTION, &Private::writeIn);
    curl_easy_setopt(d->easy, CURLOPT_WRITEDATA, d.get());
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
