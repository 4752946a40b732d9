#include "net/rules/SMTPSocket.h"

#include "kit/rules/Seams.h"
#include "kit/rules/Timer.h"
#include "net/rules/CurlMulti.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <curl/curl.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace net {

SmtpRoute& smtpRoute()
{
    static SmtpRoute route;
    return route;
}

namespace {

// libcurl's code for a call it cannot make; ours for a message it must not send.
constexpr int kBadMessage = 1000 + CURLE_BAD_FUNCTION_ARGUMENT;

bool HasControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The address of "Name <address>", or the whole text when it has no angle brackets.
QString BareAddress(const QString& entry)
{
    const QString t = entry.trimmed();
    const qsizetype open = t.indexOf(u'<');
    const qsizetype close = open < 0 ? -1 : t.indexOf(u'>', open);
    return close < 0 ? t : t.mid(open + 1, close - open - 1).trimmed();
}

QString DisplayName(const QString& entry)
{
    const QString t = entry.trimmed();
    const qsizetype open = t.indexOf(u'<');
    if (open < 0 || t.indexOf(u'>', open) < 0) return {};
    QString name = t.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    return name;
}

bool PrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

// Non-ASCII header text as RFC 2047 encoded words, each short enough for its own folded line and
// never splitting a character's bytes.
QByteArray EncodedWords(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    constexpr qsizetype kChunk = 45; // 60 base64 characters, a 72-character word
    QList<QByteArray> words;
    qsizetype at = 0;
    while (at < utf8.size()) {
        qsizetype end = std::min(at + kChunk, utf8.size());
        while (end < utf8.size() && end > at && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        words.append("=?UTF-8?B?" + utf8.mid(at, end - at).toBase64() + "?=");
        at = end;
    }
    return words.join("\r\n ");
}

// A display name: as it is when it is a plain run of words, quoted when it holds a character with
// a meaning in an address list, encoded when it is not ASCII.
QByteArray Phrase(const QString& name)
{
    if (!PrintableAscii(name)) return EncodedWords(name);
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return specials.contains(c); })) return name.toLatin1();
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

QByteArray Mailbox(const QString& entry)
{
    const QString name = DisplayName(entry);
    const QByteArray address = BareAddress(entry).toUtf8();
    return name.isEmpty() ? address : Phrase(name) + " <" + address + '>';
}

// The subject's control characters (a line break would start a header of its own) become blanks;
// text that is not plain ASCII, or too long for one line, travels encoded.
QByteArray SubjectText(const QString& subject)
{
    QString s = subject;
    for (QChar& c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    }
    if (PrintableAscii(s) && s.size() <= 900) return s.toLatin1();
    return EncodedWords(s);
}

QByteArray DateText(const QDateTime& when)
{
    const QLocale c = QLocale::c();
    const int offset = when.offsetFromUtc() / 60;
    const int whole = offset < 0 ? -offset : offset;
    return (c.toString(when, QStringLiteral("ddd, d MMM yyyy HH:mm:ss"))
        + QStringLiteral(" %1%2%3").arg(QChar(offset < 0 ? u'-' : u'+')).arg(whole / 60, 2, 10, QChar(u'0')).arg(whole % 60, 2, 10, QChar(u'0')))
        .toLatin1();
}

QByteArray MessageId(const QString& from)
{
    QString domain = BareAddress(from).section(u'@', 1);
    if (domain.isEmpty() || !PrintableAscii(domain)) domain = QStringLiteral("quillmere.invalid");
    const quint64 a = QRandomGenerator::global()->generate64();
    const quint64 b = QRandomGenerator::global()->generate64();
    return '<' + QByteArray::number(a, 36) + '.' + QByteArray::number(b, 36) + '@' + domain.toLatin1() + '>';
}

// A message body read out as it travels, made as libcurl reads it: its line ends (CR LF, CR or
// LF) as CR LF, in base64 lines of 76 characters with a CR LF between them, as libcurl's own
// encoder writes a part. A body of hundreds of megabytes is neither copied nor held twice. The
// encoding is done here because libcurl, encoding a part it reads through a callback, takes a few
// hundred bytes of it for each write to the network, which makes a large message crawl. libcurl
// owns the reader once it is a part's source and frees it with the part.
class BodyReader {
public:
    explicit BodyReader(QByteArray body)
        : body_(std::move(body))
    {
    }

    // The bytes read out in all.
    qint64 size() const
    {
        const qint64 bytes = crLfSize();
        if (bytes == 0) return 0;
        const qint64 chars = 4 * ((bytes + 2) / 3);
        return chars + 2 * ((chars - 1) / kLineChars);
    }

    static size_t read(char* buffer, size_t size, size_t count, void* self)
    {
        return static_cast<BodyReader*>(self)->readInto(buffer, size * count);
    }
    static int seek(void* self, curl_off_t offset, int origin)
    {
        // libcurl only ever starts a part over.
        if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
        auto* r = static_cast<BodyReader*>(self);
        r->at_ = 0;
        r->lineFeedOwed_ = false;
        r->lineSize_ = r->lineAt_ = 0;
        r->firstLine_ = true;
        return CURL_SEEKFUNC_OK;
    }
    static void dispose(void* self) { delete static_cast<BodyReader*>(self); }

private:
    static constexpr int kLineChars = 76;
    static constexpr int kLineBytes = kLineChars / 4 * 3;

    // The body's size with CR LF line ends: one more for each line end that is a lone CR or LF.
    qint64 crLfSize() const
    {
        const char* const begin = body_.constData();
        const char* const end = begin + body_.size();
        qint64 size = body_.size();
        for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
            ++size;
        for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
            size += p + 1 < end && p[1] == '\n' ? -1 : 1;
        return size;
    }

    // The body's next bytes with CR LF line ends, as many as there is room for; none at its end.
    size_t crLf(char* out, size_t room)
    {
        char* o = out;
        char* const full = out + room;
        const char* p = body_.constData() + at_;
        const char* const end = body_.constData() + body_.size();
        if (lineFeedOwed_ && o < full) {
            *o++ = '\n';
            lineFeedOwed_ = false;
        }
        while (o < full && p < end) {
            // The run up to the next line end goes as it is.
            const size_t span = std::min<size_t>(full - o, end - p);
            const char* stop = static_cast<const char*>(std::memchr(p, '\n', span));
            if (!stop) stop = p + span;
            if (const void* cr = std::memchr(p, '\r', stop - p)) stop = static_cast<const char*>(cr);
            std::memcpy(o, p, stop - p);
            o += stop - p;
            p = stop;
            // The room or the body ran out, or a line end is next.
            if (o == full || p == end) break;
            p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
            *o++ = '\r';
            if (o < full)
                *o++ = '\n';
            else
                lineFeedOwed_ = true;
        }
        at_ = p - body_.constData();
        return static_cast<size_t>(o - out);
    }

    // The next line of base64, after the CR LF that ends the one before; false at the body's end.
    bool nextLine()
    {
        unsigned char bytes[kLineBytes];
        size_t got = 0;
        while (got < sizeof bytes) {
            const size_t n = crLf(reinterpret_cast<char*>(bytes) + got, sizeof bytes - got);
            if (n == 0) break;
            got += n;
        }
        if (got == 0) return false;
        static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        char* o = line_;
        if (!firstLine_) {
            *o++ = '\r';
            *o++ = '\n';
        }
        firstLine_ = false;
        for (size_t i = 0; i < got; i += 3) {
            const unsigned v
                = bytes[i] << 16 | (i + 1 < got ? bytes[i + 1] << 8 : 0) | (i + 2 < got ? bytes[i + 2] : 0);
            *o++ = kDigits[v >> 18 & 63];
            *o++ = kDigits[v >> 12 & 63];
            *o++ = i + 1 < got ? kDigits[v >> 6 & 63] : '=';
            *o++ = i + 2 < got ? kDigits[v & 63] : '=';
        }
        lineSize_ = o - line_;
        lineAt_ = 0;
        return true;
    }

    size_t readInto(char* out, size_t room)
    {
        size_t written = 0;
        while (written < room && (lineAt_ < lineSize_ || nextLine())) {
            const size_t n = std::min(room - written, lineSize_ - lineAt_);
            std::memcpy(out + written, line_ + lineAt_, n);
            lineAt_ += n;
            written += n;
        }
        return written;
    }

    const QByteArray body_;
    qsizetype at_ = 0;
    // A line end's CR filled the room; its LF comes next.
    bool lineFeedOwed_ = false;
    // The base64 line being read out, and how much of it has gone.
    char line_[2 + kLineChars];
    size_t lineSize_ = 0;
    size_t lineAt_ = 0;
    bool firstLine_ = true;
};

bool HeaderName(const QString& name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u':';
    });
}

QByteArray LocalHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == 0) return "localhost";
    const QByteArray n(name);
    return std::all_of(n.begin(), n.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; })
        ? n
        : QByteArray("localhost");
}

} // namespace

struct SMTPSocket::Private {
    // One message's exchange on the network thread: the reply being read and the progress of the
    // message's text, handed to the socket on the window's thread.
    struct Transfer : CurlTransfer {
        explicit Transfer(Private* owner)
            : d(owner)
        {
        }
        // Read only by the events this transfer posts, on the window's thread.
        Private* d;

        // The network thread's, and the window's once the transfer's end was reported.
        QByteArray replyLines;  // what arrived of the reply being read
        qsizetype lineStart = 0; // where in it the line not yet ended starts
        int replyCode = 0;
        QByteArray reply; // the last whole reply, lines and line ends as received
        qint64 lastSent = -1;
        qint64 lastTotal = -1;

        // News of a reply, and the progress to show, handed over coalesced.
        Coalesced heard;
        Coalesced progressNews;
        std::mutex progressLock;
        qint64 sent = 0;
        qint64 left = 0;

        // Runs `event` on the window's thread, unless the socket has moved on from this transfer.
        void tell(std::function<void(Private&)> event)
        {
            multi().post([t = std::static_pointer_cast<Transfer>(shared_from_this()), event = std::move(event)] {
                if (t->d->transfer == t) event(*t->d);
            });
        }

        void replied(const char* data, size_t size)
        {
            replyLines.append(data, static_cast<qsizetype>(size));
            // A reply ends with the line whose code is followed by a blank (or nothing). Each byte is
            // looked at once, however many lines a reply has.
            qsizetype eol;
            while ((eol = replyLines.indexOf('\n', lineStart)) >= 0) {
                const char* line = replyLines.constData() + lineStart;
                const qsizetype length = eol - lineStart + 1;
                lineStart = eol + 1;
                const int code = ReplyCodeOf(QByteArrayView(line, length));
                if (code < 0 || (length > 3 && line[3] == '-')) continue;
                // libcurl says goodbye on a connection whose transfer failed before it reports the
                // failure: the answer to that QUIT is not the reply the transfer ended on.
                if (code != 221) {
                    reply = replyLines.left(lineStart);
                    replyCode = code;
                }
                replyLines.remove(0, lineStart);
                lineStart = 0;
                if (code == 220) tell([greeting = QString::fromUtf8(reply)](Private& d) { d.greeted(greeting); });
            }
            // A reply arriving keeps the exchange alive, however many lines it has.
            if (heard.note()) {
                tell([t = this](Private& d) {
                    t->heard.taken();
                    d.timer->start();
                });
            }
        }

        static int trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
        {
            auto* t = static_cast<Transfer*>(self);
            t->multi().traced(type, data, size);
            if (type == CURLINFO_HEADER_IN) t->replied(data, size);
            return 0;
        }

        static int progress(void* self, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow)
        {
            auto* t = static_cast<Transfer*>(self);
            if (upTotal <= 0 || (upNow == t->lastSent && upTotal == t->lastTotal)) return 0;
            t->lastSent = upNow;
            t->lastTotal = upTotal;
            {
                std::lock_guard<std::mutex> l(t->progressLock);
                t->sent = upNow;
                t->left = std::max<qint64>(0, upTotal - upNow);
            }
            if (t->progressNews.note()) {
                t->tell([t](Private& d) {
                    t->progressNews.taken();
                    qint64 sent;
                    qint64 left;
                    {
                        std::lock_guard<std::mutex> l(t->progressLock);
                        sent = t->sent;
                        left = t->left;
                    }
                    // Text still going out keeps the exchange alive.
                    d.timer->start();
                    Q_EMIT d.q->SendProgress(sent, left);
                });
            }
            return 0;
        }
    };

    SMTPSocket* q;
    kit::Timer* timer;
    // DisconnectFromServer and Close move on, so nothing of an ended exchange arrives after.
    EventPost post;
    bool running = false;
    bool greetedYet = false;

    // The messages of the exchange still to go, the first being sent.
    QList<EmailMessage> outgoing;
    std::shared_ptr<Transfer> transfer;
    // Last, so that its thread has ended before anything above goes.
    std::unique_ptr<CurlMulti> multi;

    explicit Private(SMTPSocket* owner)
        : q(owner)
        , timer(new kit::Timer(owner))
        , post(owner)
        , multi(std::make_unique<CurlMulti>())
    {
        timer->setSingleShot(true);
        timer->setInterval(SmtpTimeoutSeconds * 1000);
        QObject::connect(timer, &kit::Timer::timeout, owner, [this] { timedOut(); });
    }

    ~Private()
    {
        release();
        // The kept connection says goodbye as the driver goes.
        multi.reset();
    }

    void greeted(const QString& greeting)
    {
        if (greetedYet) return;
        greetedYet = true;
        Q_EMIT q->ConnectionEstablished(greeting);
    }

    void postError(int code)
    {
        post([this, code] {
            q->lastErrorCode_ = code;
            Q_EMIT q->Error();
        });
    }

    // Ends the transfer under way without a word; its connection is closed, not reused.
    void release()
    {
        timer->stop();
        if (transfer) multi->remove(transfer.get());
        transfer.reset();
    }

    void end()
    {
        release();
        outgoing.clear();
        running = false;
    }

    bool sendable(const EmailMessage& m) const
    {
        if (m.Recipients().isEmpty() || HasControl(m.FromAddress)) return false;
        // An attachment's name and type go into its part's headers.
        for (const EmailAttachment& a : m.Attachments) {
            if (HasControl(a.FileName) || HasControl(a.MIMEType)) return false;
        }
        return std::none_of(m.Recipients().begin(), m.Recipients().end(),
            [](const QString& r) { return HasControl(r) || BareAddress(r).isEmpty(); });
    }

    QByteArray url() const
    {
        const QString host = q->Address.trimmed();
        const QString h = host.contains(u':') && !host.startsWith(u'[') ? u'[' + host + u']' : host;
        const bool implicitTls = q->Secure && q->ConnectionType == ImplicitTls;
        // The path is the name we greet the server with.
        return (implicitTls ? "smtps://" : "smtp://") + h.toUtf8() + ':' + QByteArray::number(q->Port) + '/'
            + LocalHostName();
    }

    void start()
    {
        const EmailMessage& m = outgoing.first();
        auto t = std::make_shared<Transfer>(this);
        CURL* easy = t->easy();
        if (!easy) {
            fail(CURLE_OUT_OF_MEMORY);
            return;
        }
        const QByteArray address = url();
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        const bool implicitTls = q->Secure && q->ConnectionType == ImplicitTls;
        if (!implicitTls) {
            // A password never crosses in the clear: with credentials (or when asked to be secure)
            // the exchange ends unless the server takes STARTTLS.
            const bool required = q->Secure || !q->Username.isEmpty();
            curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(required ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        }
        if (!q->Username.isEmpty()) {
            const QByteArray user = q->Username.toUtf8();
            QByteArray password = q->Password.toUtf8();
            curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
            password.fill('\0');
        }
        const SmtpRoute& route = smtpRoute();
        if (!route.host.isEmpty() || route.port != 0) {
            const QByteArray to = "::" + route.host.toUtf8() + ':' + (route.port ? QByteArray::number(route.port) : QByteArray());
            curl_easy_setopt(easy, CURLOPT_CONNECT_TO, t->keep(curl_slist_append(nullptr, to.constData())));
        }
        if (!route.caFile.isEmpty()) curl_easy_setopt(easy, CURLOPT_CAINFO, route.caFile.toUtf8().constData());
        // The socket's own clock gives up on a silent server and cuts the connection off;
        // libcurl's limits stand far behind it, for a wait that nothing else would end.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(SmtpTimeoutSeconds * 10));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(SmtpTimeoutSeconds * 10));
        // The server's replies are read from libcurl's trace, which goes to us only and of which
        // only the incoming replies are kept: what we send (AUTH among it) is never kept.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Transfer::trace);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());

        curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ('<' + BareAddress(m.FromAddress).toUtf8() + '>').constData());
        curl_slist* recipients = nullptr;
        for (const QString& r : m.Recipients())
            recipients = curl_slist_append(recipients, ('<' + BareAddress(r).toUtf8() + '>').constData());
        curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, t->keep(recipients));
        compose(*t, m);

        transfer = t;
        timer->start();
        multi->add(std::move(t), [this](CURLcode result) { finished(result); });
    }

    // The message's headers and its MIME parts; libcurl writes the boundaries and the encodings.
    static void compose(Transfer& t, const EmailMessage& m)
    {
        QList<QByteArray> lines { "Date: " + DateText(kit::now()), "From: " + Mailbox(m.FromAddress) };
        QList<QByteArray> boxes;
        for (const QString& r : m.Recipients()) boxes.append(Mailbox(r));
        lines.append("To: " + boxes.join(",\r\n "));
        lines.append("Subject: " + SubjectText(m.Subject));
        lines.append("Message-ID: " + MessageId(m.FromAddress));
        QString type;
        for (const auto& [name, value] : m.Headers.all()) {
            if (name.compare(QLatin1String("Content-type"), Qt::CaseInsensitive) == 0) {
                type = value.trimmed();
                continue;
            }
            static const QStringList ours { QStringLiteral("Date"), QStringLiteral("From"), QStringLiteral("To"),
                QStringLiteral("Subject"), QStringLiteral("Message-ID"), QStringLiteral("MIME-Version") };
            if (!HeaderName(name) || ours.contains(name, Qt::CaseInsensitive)) continue;
            lines.append(name.toLatin1() + ": " + SubjectText(value));
        }
        curl_slist* headers = nullptr;
        for (const QByteArray& line : lines) headers = curl_slist_append(headers, line.constData());
        curl_easy_setopt(t.easy(), CURLOPT_HTTPHEADER, t.keep(headers));

        if (type.isEmpty() || HasControl(type)) {
            type = m.BodyPlainText.isEmpty() && !m.BodyHTML.isEmpty() ? QStringLiteral("text/html;charset=UTF-8")
                                                                      : QStringLiteral("text/plain;charset=UTF-8");
        }
        const bool html = type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive);
        t.mime = curl_mime_init(t.easy());
        curl_mimepart* part = curl_mime_addpart(t.mime);
        auto body = std::make_unique<BodyReader>(html ? m.BodyHTML : m.BodyPlainText);
        if (curl_mime_data_cb(
                part, body->size(), &BodyReader::read, &BodyReader::seek, &BodyReader::dispose, body.get())
            == CURLE_OK)
            body.release();
        curl_mime_type(part, type.toLatin1().constData());
        // The part's headers as libcurl writes them when it encodes a part itself.
        curl_mime_headers(part, curl_slist_append(nullptr, "Content-Transfer-Encoding: base64"), 1);
        for (const EmailAttachment& a : m.Attachments) {
            curl_mimepart* file = curl_mime_addpart(t.mime);
            curl_mime_data(file, a.Data.constData(), static_cast<size_t>(a.Data.size()));
            curl_mime_filename(file, a.FileName.toUtf8().constData());
            curl_mime_type(file, (a.MIMEType.isEmpty() ? QStringLiteral("application/octet-stream") : a.MIMEType).toLatin1().constData());
            curl_mime_encoder(file, "base64");
        }
        curl_easy_setopt(t.easy(), CURLOPT_MIMEPOST, t.mime);
    }

    void finished(CURLcode result)
    {
        // The transfer is over and its connection kept for the next message or the goodbye.
        const std::shared_ptr<Transfer> t = std::move(transfer);
        timer->stop();
        const EmailMessage m = outgoing.takeFirst();
        if (result == CURLE_OK) {
            post([this, m] { Q_EMIT q->MessageSent(m); });
        } else if (t->replyCode >= 400 && result != CURLE_USE_SSL_FAILED) {
            // The server said no: its reply is the message's result, and the exchange goes on. A
            // refused STARTTLS is no answer about the message: the exchange ends here, before a
            // login could go out unencrypted.
            post([this, code = t->replyCode, text = QString::fromUtf8(t->reply), m] {
                Q_EMIT q->ServerError(code, text, m);
            });
        } else {
            outgoing.prepend(m);
            fail(result);
            return;
        }
        next();
    }

    void next()
    {
        if (!outgoing.isEmpty()) {
            start();
            return;
        }
        end();
        post([this] { Q_EMIT q->MailSent(); });
        // The exchange is over: goodbye, whose answer is not waited for, and the closing follows as 102.
        multi->closeConnections();
        postError(102);
    }

    void fail(CURLcode result)
    {
        end();
        multi->closeConnections();
        postError(result == CURLE_COULDNT_RESOLVE_HOST ? 103 : 1000 + static_cast<int>(result));
    }

    void timedOut()
    {
        if (!running) return;
        fail(CURLE_OPERATION_TIMEDOUT);
    }
};

SMTPSocket::SMTPSocket(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
}

SMTPSocket::~SMTPSocket() = default;

bool SMTPSocket::busy() const
{
    return d->running;
}

void SMTPSocket::SendMail()
{
    if (d->running) return;
    d->outgoing = Messages;
    Messages.clear();
    d->running = true;
    d->greetedYet = false;
    if (d->outgoing.isEmpty()) {
        d->next();
        return;
    }
    if (!std::all_of(d->outgoing.begin(), d->outgoing.end(), [this](const EmailMessage& m) { return d->sendable(m); })) {
        d->end();
        d->postError(kBadMessage);
        return;
    }
    if (!PlainHostName(Address.trimmed())) {
        d->end();
        d->postError(103);
        return;
    }
    d->start();
}

void SMTPSocket::DisconnectFromServer()
{
    Messages.clear();
    d->end();
    d->post.moveOn();
    d->multi->closeConnections();
}

void SMTPSocket::Close()
{
    DisconnectFromServer();
}

SMTPSecureSocket::SMTPSecureSocket(QObject* parent)
    : SMTPSocket(parent)
{
    Secure = true;
    ConnectionType = ImplicitTls;
    Port = 465;
}

} // namespace net
