#include "email/rules/EmailText.h"

#include "kit/rules/TextCodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace email {

QString TextBody(const QStringList& lines)
{
    QString body;
    for (const QString& line : lines)
        body += line + QLatin1Char('\n');
    return body;
}

QPoint TextLineAt(int index)
{
    return { 15, 15 * index + 10 };
}

bool PreviewScrolls(int rows)
{
    return rows > kRowsWithoutScrolling;
}

int ScrollMaximum(int rows)
{
    return static_cast<int>(static_cast<qint64>(rows) * 5 / 4);
}

int PreviewHeight(int rows)
{
    return rows * 20 + 500;
}

QStringList RecipientFileLines(const QByteArray& file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(file);
    if (utf8.hasError()) text = kit::fromWindows1252(file);
    return Recipients(text);
}

QString ToText(const QStringList& recipients)
{
    return recipients.join(QLatin1Char('\n'));
}

QStringList Recipients(const QString& toText)
{
    QStringList out;
    for (const QString& line : toText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (const QString address = line.trimmed(); !address.isEmpty()) out << address;
    }
    return out;
}

} // namespace email
