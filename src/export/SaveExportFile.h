#pragma once
// Saving an export where the user chooses: the file dialog, then the bytes written as they are made.
#include "kit/rules/Files.h"

#include <QString>

namespace exportfile {

// Asks for a file of the type (the default name offered), adds the extension to a name typed
// without a dot, and has `body` write the file's bytes. A cancelled dialog writes nothing and says
// nothing; a file that cannot be written is told with WriteFailureMessage and left as it was. True
// when the file was written.
bool WriteExportBytes(
    const QString& fileType, const QString& defaultName, const QString& extension, const kit::FileBody& body);

} // namespace exportfile
