#pragma once
// The file types the program registers at start, by name. File dialogs are given a type's name;
// the dialog then shows the files of that type and, when saving, adds the type's extension to a
// name typed without one.
#include <QString>
#include <QStringList>

namespace kit {

// Registers (or replaces) a type: its name and its extensions ("*.txt", ".qmx" or "qmx").
void registerFileType(const QString& name, const QStringList& extensions);
// The extensions of a registered type, each as "qmx"; empty for a name not registered.
QStringList fileTypeExtensions(const QString& name);
// The dialog filter of a type: "Quillmere-Project (*.qmx)"; the name alone for an unknown type.
QString fileTypeFilter(const QString& name);

} // namespace kit
