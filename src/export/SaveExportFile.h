#pragma once
// Saving an export where the user chooses: the file dialog, then the bytes written whole.
#include <QByteArray>
#include <QString>

namespace exportfile {

// Asks for a file of the type (the default name offered), adds the extension to a name typed
// without a dot, and writes the bytes. A cancelled dialog writes nothing and says nothing; a file
// that cannot be written is told with WriteFailureMessage and left as it was. True when the file
// was written.
bool WriteExportBytes(
    const QString& fileType, const QString& defaultName, const QString& extension, const QByteArray& bytes);

} // namespace exportfile
