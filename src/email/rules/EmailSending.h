#pragma once
// Sending the report by e-mail, apart from any window or socket: the address checks of SEND and
// their messages, the recipients of a To text, the subject and the two bodies, and what the
// sending window shows of an exchange (the bar, the result texts, the height of its text).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace email {

// Whether one address has a form SEND accepts: a bare address ("a@b.c": five characters at
// least, one at-sign, a dot, none at the end, no blank), or a name and the address in angle
// brackets ("Name <a@b.c>"). Blanks around it do not count; a control character inside it fails
// it, since it would end an SMTP command or header early.
bool ValidEmail(const QString& address);

// The entries of a To text: one a line, where the text's first "," and then its first ";" also
// break a line (only the first of each). Each entry trimmed; empty ones are left out.
QStringList ToEntries(const QString& toText);

// The message of the first To entry ValidEmail refuses; empty when every entry passes.
QString CheckToEmail(const QString& toText);
// The message of the first address check that fails, in the order From missing, From not valid,
// To missing (also when it holds only blanks and line breaks: a message to nobody cannot go),
// a To entry not valid; empty when sending may go on.
QString CheckFields(const QString& fromText, const QString& toText);

// What Continue says of a server name typed with more than the name (a scheme, a user, a port) or
// with no name at all, with the port the e-mail goes to (465 for the secure provider's servers,
// else 25); empty for a plain name.
QString ServerNameProblem(const QString& server);

// The subject as it goes out: trimmed, a control character made a blank so that it cannot start
// a header of its own.
QString SubjectText(const QString& subjectField);

// The bodies in UTF-8, made by appending to the report's own bytes in place (a report of a million
// rows is hundreds of megabytes: it is never copied).
// The plain-text body: the text report, then the notes under "Notes:" when any were typed (blanks
// alone count).
QByteArray PlainBody(QByteArray textReport, const QString& notes);
// The HTML body: the report page without its closing lines, the notes (every line shown as
// typed, followed by "<br>") when any were typed, then the page's closing lines.
QByteArray HtmlBody(QByteArray reportPage, const QString& notes);

// The progress bar while the message is written: 80 in all at most, the last fifth kept for the
// server's taking the message; 100 once the mail was reported sent; 0 while nothing is known.
int SendProgressValue(qint64 sent, qint64 left, bool done);

// "SERVER ERROR #  550:    " and the reply as received; a 501 (a malformed address) adds the hint
// to check the addresses.
QString ServerErrorText(int code, const QString& reply);
// "SMTP Error # 1007    Message couldn't be sent!"; a name that could not be resolved (103) adds
// three lines on what to check. With `withReason`, libcurl's words go beside its number:
// "SMTP Error # 1007 (Couldn't connect to server)    Message couldn't be sent!".
QString SocketErrorText(int code, bool withReason = false);

// The height of the sending window's status text for a text of `length` characters: 15 a line
// of 40 characters, and 45 more.
int StatusTextHeight(qsizetype length);

} // namespace email
