// Link nodes: a new, empty link node handed to the link dialog, and following a link through the
// desktop's handler. No address is ever handed to a shell, and only what a link of its kind should
// open is opened: web pages, one mail address, or a document or folder (never a program).
#include "kit/rules/Seams.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A web address as the handler gets it, or an invalid address when it is not a web page.
QUrl webAddress(const QString& stored)
{
    const QString text = stored.trimmed();
    QUrl url(text, QUrl::StrictMode);
    // An address typed without its scheme ("www.example.com") is a web page.
    if (url.scheme().isEmpty()) url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return QUrl();
    return url;
}

// The mailto: address for exactly one mail address, or an invalid address.
QUrl mailAddress(const QString& stored)
{
    const QString address = stored.trimmed();
    if (address.isEmpty() || !address.contains(QLatin1Char('@'))) return QUrl();
    for (const QChar ch : address) {
        // Query parts would add headers or attachments; separators and blanks a second address.
        if (ch == QLatin1Char('?') || ch == QLatin1Char('&') || ch == QLatin1Char(',')
            || ch == QLatin1Char(';') || ch.isSpace() || ch.category() == QChar::Other_Control)
            return QUrl();
    }
    const QByteArray encoded = QUrl::toPercentEncoding(address, "@");
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded, QUrl::StrictMode);
}

// A file that would run rather than open: marked executable, a desktop launcher, or a script.
bool runsAsProgram(const QFileInfo& info)
{
    if (info.isExecutable()) return true;
    static const QStringList launchers { QStringLiteral("desktop"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("csh"), QStringLiteral("ksh"),
        QStringLiteral("command"), QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("rb"),
        QStringLiteral("jar"), QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("exe"), QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("com"),
        QStringLiteral("msi"), QStringLiteral("ps1"), QStringLiteral("vbs") };
    const QFileInfo target(info.canonicalFilePath());
    if (launchers.contains(info.suffix().toLower()) || launchers.contains(target.suffix().toLower()))
        return true;
    QFile file(target.filePath());
    if (file.open(QIODevice::ReadOnly) && file.read(2) == QByteArrayLiteral("#!")) return true;
    return false;
}

void refuse(const QString& text)
{
    kit::alert(text);
}

} // namespace

void DragCanvas::AddLink()
{
    const DragPicPtr link = nodeops::addNewNode(*this, QStringLiteral("extlink"), 10);
    if (!link) return;
    if (Highlit) {
        nodeops::setSelectedLook(*this, Highlit, false);
        RefreshPic(Highlit);
    }
    Highlit = link;
    RepaintRect(link->x - 55, link->y - 55, 110, 110);
    link->isLink = true;
    OpenLinkProperties();
}

void DragCanvas::FollowLink()
{
    if (!Highlit) return;
    const QString address = Highlit->LinkPath;
    switch (Highlit->LinkType) {
    case 1: {
        const QUrl url = webAddress(address);
        if (!url.isValid()) {
            refuse(QStringLiteral("This link does not hold a web address.  Only addresses starting with "
                                  "http:// or https:// are opened:\n")
                + address);
            return;
        }
        kit::openUrlOrSay(url);
        return;
    }
    case 2: {
        const QUrl url = mailAddress(address);
        if (!url.isValid()) {
            refuse(QStringLiteral("This e-mail link must hold one e-mail address, without \"?\", \"&\", "
                                  "blanks or line breaks:\n")
                + address);
            return;
        }
        kit::openUrlOrSay(url);
        return;
    }
    case 3: {
        const QFileInfo info(address);
        if (address.isEmpty() || !info.isAbsolute() || !info.exists()) {
            MsgWin& box = MsgWin::instance();
            box.SetTitle(QStringLiteral("Warning"));
            box.mstring = address;
            box.SetCode(29);
            return;
        }
        if (!info.isDir() && (!info.isFile() || runsAsProgram(info))) {
            refuse(QStringLiteral("Programs, scripts and launchers are not opened from a file link:\n")
                + address);
            return;
        }
        kit::openUrlOrSay(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    default:
        return;
    }
}
