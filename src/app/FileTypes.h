#pragma once
// The file types the program registers at start. File dialogs refer to them by name.
#include <QString>
#include <vector>

struct FileType {
    QString Name;
    QString Extensions;
    // Four-character type and creator codes of the original platform; kept with the record,
    // nothing on Linux reads them.
    QString MacType;
    QString MacCreator;
};

namespace FileTypes {

// The nine records, in the order they were made; made and registered by Init.
struct Records {
    FileType pText;
    FileType pQuillmereProject;
    FileType pHTML;
    FileType pCSV;
    FileType pXML;
    FileType pImagePng;
    FileType pCSVImportFile;
    FileType pFreeMindMap;
    FileType pXYZ;
};

// Makes the records (the first call) and registers their names with the file dialogs.
const Records& Init();
// Every record in order.
std::vector<const FileType*> All();
// The project file type.
const FileType& QuillmereProject();

} // namespace FileTypes
