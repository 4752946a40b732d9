#pragma once
// An FTP client on libcurl for the windows that upload and download files. Its calls start one
// operation at a time; each operation answers with events, always from the event loop (never from
// inside the call), and with exactly one ending event: the operation's success, LoginFailed,
// ProtocolError, TimedOut, TCPError or AbortSuccess. Nothing arrives after Disconnect, after Abort's
// AbortSuccess, or once the socket is gone.
//
// Plain FTP (credentials travel unencrypted, as the servers it talks to expect), passive data
// connections made to the control connection's own peer whatever address the server names.
//
// The operations run on a network thread (CurlMulti); the calls return at once, and a server that
// takes long to answer, or never does, holds nothing but its own operation. Abort and Disconnect
// take effect at once in every step, and the goodbye is not waited for.
#include <QObject>
#include <QString>
#include <memory>

namespace net {

// A server's reply: its code and its lines as received, without line ends, joined by "\n".
struct FTPResponse {
    int Code = 0;
    QString Text;
};

// The code of a connection failure: 103 when the server's name could not be resolved, 102 when
// the connection was refused or lost, else 1000 plus libcurl's result code.
int TcpErrorCode(int curlCode);

// Whether a text may travel in an FTP command: no line break and no NUL, which would end the
// command early and let the rest be read as another.
bool SafeForCommand(const QString& text);

// The transfer type a file travels with when the caller leaves the choice to the socket: text
// (type A) for web pages and plain text, image (type I) for everything else.
bool IsTextFileName(const QString& name);

// The most a download brings: a larger file is stopped at this size (or before it starts, when the
// server announces its size) with ProtocolError, and the local file is left as it was.
inline constexpr qint64 DownloadLimitBytes = qint64(1) << 30;

class FTPSocket : public QObject {
    Q_OBJECT
public:
    explicit FTPSocket(QObject* parent = nullptr);
    ~FTPSocket() override;

    // The server's port, 21 unless changed.
    void setPort(int port);
    int port() const { return port_; }
    // Seconds without a reply or a transferred byte after which the operation is given up, the
    // connection closed and TimedOut sent. 30 unless changed.
    void setTimeout(int seconds);
    int timeout() const { return timeout_; }
    // The largest file a download takes, DownloadLimitBytes unless changed.
    void setDownloadLimit(qint64 bytes);
    qint64 downloadLimit() const { return downloadLimit_; }

    // Connects and logs in; an empty user logs in anonymously. LoggedIn or LoginFailed.
    void Login(const QString& server, const QString& user, const QString& password);
    // Changes the server folder; an empty text is the root "/". ChangedDirectory(folder, true)
    // also when it is the current one already.
    void ChangeDirectory(const QString& folder);
    // Stores the local file under `remoteName` in the current folder, replacing a file there.
    // `customMode` false chooses the type by the local name, else `isText` decides.
    // ProgressChange and TransferProgress on the way, then FileComplete.
    void UploadFile(const QString& localPath, const QString& remoteName, bool customMode, bool isText);
    // Fetches `remoteName` of the current folder into the local file, replacing it whole only
    // once everything arrived; the type follows the remote name unless `customMode`. The bytes go
    // to disk as they arrive; a file over the download limit ends in ProtocolError (code 0). The
    // file is put in place on the network thread as the last byte arrives: an Abort that comes
    // after that, before FileComplete reached the window, answers AbortSuccess with the new file
    // in place. A caller that must not see a file it was not told of downloads into a copy.
    void DownloadFile(const QString& remoteName, const QString& localPath, bool customMode, bool isText);
    // Abandons the operation under way (closing the connection) and answers AbortSuccess at once,
    // whatever step it was in. The flag is kept for the callers' form and means nothing here.
    void Abort(bool force = false);
    // Says goodbye when still connected and closes; no event follows.
    void Disconnect();

    bool busy() const;

Q_SIGNALS:
    void LoggedIn();
    void LoginFailed(const net::FTPResponse& reply);
    void ChangedDirectory(const QString& folder, bool changed);
    void FileComplete(const QString& remoteName, const QString& localPath);
    // A main text (what the socket does) and a detail for the status line.
    void ProgressChange(const QString& main, const QString& detail);
    // Bytes of the current file done and in all (0 while unknown).
    void TransferProgress(qint64 done, qint64 total);
    void ProtocolError(const net::FTPResponse& reply);
    void TimedOut(const net::FTPResponse& lastReply);
    void TCPError(int code);
    void AbortSuccess();

private:
    struct Private;
    std::unique_ptr<Private> d;
    int port_ = 21;
    int timeout_ = 30;
    qint64 downloadLimit_ = DownloadLimitBytes;
    friend struct Private;
};

} // namespace net
