/*
 * Pure checks and texts for sending the report: addresses are validated entry by entry, the bodies
 * grow by appending the notes to the report bytes, and progress and error values become what the
 * sending window shows. CheckFields runs the From checks before ToEntries and CheckToEmail, so the
 * person sees one message at a time. ToEntries and HtmlBody share Lines, so a typed line break of
 * any platform style splits the same way. No function keeps state beyond the one compiled
 * line-break pattern.
 */
#include "email/rules/EmailSending.h"

#include "net/rules/CurlMulti.h"
#include "net/rules/SMTPSocket.h"

#include <QRegularExpression>
#include <algorithm>

namespace email {

namespace {

// C0 controls, DEL and the C1 range, plus the Unicode line and paragraph separators: any of these
// could end a line of an SMTP exchange or a header.
bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

const QRegularExpression& LineBreak()
{
    // Built once on first use and shared; the alternatives are tried in order, so "\r\n" is one
    // break, not two.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// The text cut where a person sees a new line.
QStringList Lines(const QString& text)
{
    return text.split(LineBreak());
}

QString NotValid(const QString& first, const QString& quoted)
{
    return first + QLatin1Char('\n') + QLatin1Char('"') + quoted + QLatin1Char('"')
        + QStringLiteral("doesn't appear to be a valid email address.");
}

} // namespace

bool ValidEmail(const QString& address)
{
    const QString s = address.trimmed();
    // Trimmed first, so surrounding blanks never count toward the five-character minimum.
    if (s.isEmpty() || s.endsWith(QLatin1Char('.')) || s.size() < 5) return false;
    if (s.count(QLatin1Char('@')) != 1 || !s.contains(QLatin1Char('.'))) return false;
    if (std::any_of(s.begin(), s.end(), IsControl)) return false;
    const bool blank = s.contains(QLatin1Char(' '));
    const qsizetype open = s.indexOf(QLatin1Char('<'));
    const qsizetype close = s.indexOf(QLatin1Char('>'));
    if (blank && open < 0) return false;
    if (close >= 0 && open < 0) return false;
    if (open >= 0 && close < 0) return false;
    const qsizetype at = s.indexOf(QLatin1Char('@'));
    // With a blank, the at-sign must lie between the brackets, so an address whose only at-sign is
    // in the name part fails.
    if (blank && (at < open || at > close)) return false;
    return true;
}

QStringList ToEntries(const QString& toText)
{
    QString t = toText;
    if (const qsizetype comma = t.indexOf(QLatin1Char(',')); comma >= 0) t[comma] = QLatin1Char('\n');
    if (const qsizetype semicolon = t.indexOf(QLatin1Char(';')); semicolon >= 0)
        t[semicolon] = QLatin1Char('\n');
    QStringList entries;
    for (const QString& line : Lines(t))
        if (const QString e = line.trimmed(); !e.isEmpty()) entries << e;
    return entries;
}

QString CheckToEmail(const QString& toText)
{
    for (const QString& e : ToEntries(toText))
        if (!ValidEmail(e)) return NotValid(QStringLiteral("Please enter valid \"To:\" email addresses."), e);
    return {};
}

QString CheckFields(const QString& fromText, const QString& toText)
{
    if (fromText.isEmpty()) return QStringLiteral("Please enter a \"From:\" email address.");
    if (!ValidEmail(fromText))
        return NotValid(QStringLiteral("Please enter a valid \"From:\" email address."), fromText);
    // Checked on the entries, not the raw text, so a To of only blanks and breaks counts as
    // missing.
    if (ToEntries(toText).isEmpty()) return QStringLiteral("Please enter a \"To:\" email address.");
    return CheckToEmail(toText);
}

QString ServerNameProblem(const QString& server)
{
    // ServerNameMessage decides whether there is a problem; this only picks the port sentence it
    // adds.
    return net::ServerNameMessage(server, QStringLiteral("SMTP"),
        net::SecureServerName(server)
            ? QStringLiteral("Email goes to port 465 of the server, encrypted from the first byte.")
            : QStringLiteral(
                "Email goes to port 25 of the server, encrypted with STARTTLS when the server offers it."));
}

QString SubjectText(const QString& subjectField)
{
    QString s = subjectField.trimmed();
    // Each control character is replaced in place, keeping the length; trimming comes first, so
    // leading or trailing whitespace is dropped rather than blanked.
    for (QChar& c : s)
        if (IsControl(c)) c = QLatin1Char(' ');
    return s;
}

QByteArray PlainBody(QByteArray textReport, const QString& notes)
{
    // Taken by value so the caller can move the report in and the notes are appended to that same
    // buffer.
    if (!notes.isEmpty()) textReport += "\nNotes:\n" + notes.toUtf8();
    return textReport;
}

QByteArray HtmlBody(QByteArray reportPage, const QString& notes)
{
    if (!notes.isEmpty()) {
        QString shown = QStringLiteral("<br>Notes:<br><br>\n");
        // What the person typed is shown as text: a "<" or "&" of theirs must not become markup.
        for (const QString& line : Lines(notes))
            shown += line.toHtmlEscaped() + QStringLiteral("<br>");
        // The page's closing lines are added after the notes, so the notes appear inside the body.
        reportPage += shown.toUtf8() + '\n';
    }
    reportPage += "</body>\n</html>";
    return reportPage;
}

int SendProgressValue(qint64 sent, qint64 left, bool done)
{
    // Trace: 300 bytes sent and 100 left gives 80*300/400 = 60; with nothing left but not yet
    // done, it holds at 80.
    if (done) return 100;
    if (sent <= 0) return 0;
    if (left <= 0) return 80;
    return static_cast<int>(80.0 * static_cast<double>(sent) / static_cast<double>(sent + left));
}

QString ServerErrorText(int code, const QString& reply)
{
    // Two blanks after the sign and four after the colon: code 550 with "No such user" gives
    // "SERVER ERROR #  550:    No such user".
    QString text = QStringLiteral("SERVER ERROR #  ") + QString::number(code) + QStringLiteral(":    ") + reply;
    if (code == 501) text += QStringLiteral("  Please double check your email addresses and try again.");
    return text;
}

namespace {
// 1000 plus libcurl's codes for a server that would not switch to TLS and for a certificate that
// failed verification.
constexpr int kNoStartTls = 1064;
constexpr int kCertificateRefused = 1060;
} // namespace

QString SocketErrorText(int code, bool withReason)
{
    QString text = QStringLiteral("SMTP Error # ") + (withReason ? net::CodeWithReason(code) : QString::number(code))
        + QStringLiteral("    Message couldn't be sent!");
    // Only 103 and the two refusals below get an extra explanation; every other code ends with the
    // sentence above.
    if (code == 103)
        text += QStringLiteral("\nPlease double check your SMTP server name."
                               "\nAlso make sure you are connected to the Internet."
                               "\nIt could also mean that your SMTP server is down or busy.");
    // The two refusals made on this side for the password's sake say why, since their numbers
    // alone tell the person nothing.
    else if (code == kNoStartTls)
        text += QStringLiteral(
            "\nThe server would not switch to an encrypted connection, so your password was not sent.");
    else if (code == kCertificateRefused)
        text += QStringLiteral("\nThe server's certificate could not be verified.");
    return text;
}

int StatusTextHeight(qsizetype length)
{
    // Rounds up to whole 40-character lines: 81 characters make 3 lines, 3*15+45 = 90; an empty
    // text gives 45.
    const qsizetype lines = (length + 39) / 40;
    return static_cast<int>(lines * 15 + 45);
}

} // namespace email
