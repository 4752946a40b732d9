/*
 * Builds a message's parts: attachments read whole from files, headers matched without regard to
 * case and kept in first-set order, and recipients in the order added.
 */
#include "net/rules/EmailMessage.h"

#include <QFile>
#include <QFileInfo>

namespace net {

bool EmailAttachment::LoadFromFile(const QString& path)
{
    QFile file(path);
    // A failed open clears all three fields, so nothing of an earlier load remains.
    if (!file.open(QIODevice::ReadOnly)) {
        FileName.clear();
        MIMEType.clear();
        Data.clear();
        return false;
    }
    Data = file.readAll();
    FileName = QFileInfo(path).fileName();
    MIMEType = FileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? QStringLiteral("image/png")
                                                                            : QStringLiteral("application/octet-stream");
    return true;
}

void EmailHeaders::SetHeader(const QString& name, const QString& value)
{
    for (auto& header : headers_) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            // The first match keeps its place and the spelling of its name; only the value
            // changes.
            header.second = value;
            return;
        }
    }
    headers_.append({ name, value });
}

QString EmailHeaders::Header(const QString& name) const
{
    for (const auto& header : headers_) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
    }
    return {};
}

void EmailMessage::AddRecipient(const QString& address)
{
    // Duplicates are not checked, so the same address added twice is kept twice.
    recipients_.append(address);
}

} // namespace net
