/*
 * Makes the nine file type records once and registers each name with its extensions for the file
 * dialogs. Init keeps them in a function-local static, so whichever of Init, All or
 * QuillmereProject is called first makes and registers them, and later calls get the same records.
 */
#include "app/FileTypes.h"

#include "kit/rules/FileTypeRegistry.h"

namespace FileTypes {

namespace {

Records make()
{
    Records r;
    r.pText
        = { QStringLiteral("text"), QStringLiteral("*.txt"), QStringLiteral("TEXT"), QStringLiteral("R*ch") };
    r.pQuillmereProject
        = { QStringLiteral("Quillmere-Project"), QStringLiteral(".qmx"), QString(), QStringLiteral("QMXP") };
    r.pHTML = { QStringLiteral("HTML"), QStringLiteral("*.html"), QString(), QString() };
    r.pCSV = { QStringLiteral("CSV"), QStringLiteral(".csv"), QString(), QString() };
    r.pXML = { QStringLiteral("XML"), QStringLiteral(".xml"), QString(), QString() };
    r.pImagePng = { QStringLiteral("image/png"), QStringLiteral(".png"), QStringLiteral("PNG"),
        QStringLiteral("????") };
    r.pCSVImportFile = { QStringLiteral("CSV import-file"), QStringLiteral(".csv"), QString(), QString() };
    r.pFreeMindMap = { QStringLiteral("FreeMind Map"), QStringLiteral(".mm"), QString(), QString() };
    r.pXYZ = { QStringLiteral("XYZ"), QStringLiteral(".xyz"), QString(), QString() };
    return r;
}

} // namespace

const Records& Init()
{
    // The lambda runs only on the first call, so registration happens once however often Init is
    // called.
    static const Records records = [] {
        Records r = make();
        // Extensions split on ';' with empty parts dropped: ".qmx" gives one pattern, and an empty
        // string would give none.
        for (const FileType* t : { &r.pText, &r.pQuillmereProject, &r.pHTML, &r.pCSV, &r.pXML, &r.pImagePng,
                 &r.pCSVImportFile, &r.pFreeMindMap, &r.pXYZ })
            kit::registerFileType(t->Name, t->Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        return r;
    }();
    return records;
}

std::vector<const FileType*> All()
{
    const Records& r = Init();
    // The pointers address the static records, so they stay valid for the program's lifetime.
    return { &r.pText, &r.pQuillmereProject, &r.pHTML, &r.pCSV, &r.pXML, &r.pImagePng, &r.pCSVImportFile,
        &r.pFreeMindMap, &r.pXYZ };
}

const FileType& QuillmereProject()
{
    return Init().pQuillmereProject;
}

} // namespace FileTypes
