/*
 * Keeps one process-wide table from type name to bare extensions, and builds dialog filters from
 * it; registering strips each extension and drops any left empty.
 */
#include "kit/rules/FileTypeRegistry.h"

#include <QHash>

namespace kit {

namespace {

QHash<QString, QStringList>& registry()
{
    // Made on first use, so registering works whenever it is called.
    static QHash<QString, QStringList> types;
    return types;
}

QString bareExtension(QString e)
{
    e = e.trimmed();
    // At most one "*" and then one "." are stripped: "*.txt" becomes "txt".
    if (e.startsWith(QLatin1Char('*'))) e.remove(0, 1);
    if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
    return e;
}

} // namespace

void registerFileType(const QString& name, const QStringList& extensions)
{
    QStringList bare;
    for (const QString& e : extensions) {
        const QString b = bareExtension(e);
        if (!b.isEmpty()) bare << b;
    }
    registry().insert(name, bare);
}

QStringList fileTypeExtensions(const QString& name)
{
    return registry().value(name);
}

QString fileTypeFilter(const QString& name)
{
    const QStringList extensions = fileTypeExtensions(name);
    if (extensions.isEmpty()) return name;
    QStringList patterns;
    for (const QString& e : extensions)
        patterns << QStringLiteral("*.") + e;
    // Extensions {"qmx", "bak"} give "Name (*.qmx *.bak)".
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace kit
