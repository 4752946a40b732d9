// The desktop entry and the shared-mime-info type that let a desktop open project files with
// the program: they must name the same type, and the type must match the project files; both
// name icons, and installing puts those icons where a desktop looks for them.
#include "app/FileTypes.h"
#include "support/rules/TestPaths.h"
#include "kit/rules/Files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString packagingFile(const char* name)
{
    QString text;
    EXPECT_TRUE(
        kit::readTextFile(qmtest::sourcePath("packaging/") + QString::fromLatin1(name), text))
        << name;
    return text;
}

QString entry(const QString& desktop, const QString& key)
{
    const QRegularExpression line(
        QStringLiteral("^") + key + QStringLiteral("=(.*)$"), QRegularExpression::MultilineOption);
    return line.match(desktop).captured(1);
}

} // namespace

TEST(Packaging, TheDesktopOpensProjectFilesWithTheProgram)
{
    const QString desktop = packagingFile("quillmere.desktop");
    const QString mime = packagingFile("quillmere-mime.xml");
    ASSERT_TRUE(desktop.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_EQ(entry(desktop, QStringLiteral("Type")), "Application");
    EXPECT_EQ(entry(desktop, QStringLiteral("Name")), "Quillmere");
    // One file at a time: the program takes the first argument as its launch document.
    EXPECT_EQ(entry(desktop, QStringLiteral("Exec")), "quillmere %f");

    const QString type
        = QRegularExpression(QStringLiteral("<mime-type type=\"([^\"]+)\"")).match(mime).captured(1);
    ASSERT_FALSE(type.isEmpty());
    EXPECT_TRUE(entry(desktop, QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(type));
    // The pattern is the project type's extension, and the content test is the version line.
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*") + FileTypes::QuillmereProject().Extensions
        + QStringLiteral("\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("value=\"qmxv\" offset=\"0\"")));
}

namespace {

// Runs a program to its end; its exit code, with what it wrote in `output`.
int run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return -1;
    *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The value of a variable in this build's CMake cache.
QString cacheEntry(const QString& build, const QString& name)
{
    QString cache;
    EXPECT_TRUE(kit::readTextFile(build + QStringLiteral("/CMakeCache.txt"), cache)) << "not a build folder";
    return QRegularExpression(
        QStringLiteral("^") + name + QStringLiteral(":[A-Z]+=(.*)$"), QRegularExpression::MultilineOption)
        .match(cache)
        .captured(1);
}

} // namespace

TEST(Packaging, InstalledTheDesktopFindsTheIconsTheEntryAndTheFileTypeName)
{
    // The test program sits in the build folder; the desktop component is installed from there.
    const QString build = QCoreApplication::applicationDirPath();
    const QString cmake = cacheEntry(build, QStringLiteral("CMAKE_COMMAND"));
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QString said;
    ASSERT_EQ(run(cmake,
                  { QStringLiteral("--install"), build, QStringLiteral("--component"),
                      QStringLiteral("desktop"), QStringLiteral("--prefix"), prefix.path() },
                  &said),
        0)
        << said.toStdString();
    const QString share = prefix.filePath(QStringLiteral("share"));

    const QString entryFile = share + QStringLiteral("/applications/quillmere.desktop");
    ASSERT_EQ(run(QStringLiteral("desktop-file-validate"), { entryFile }, &said), 0) << said.toStdString();
    EXPECT_EQ(said, QString()) << "no hints or warnings either";
    QString desktop;
    ASSERT_TRUE(kit::readTextFile(entryFile, desktop));
    const QString appIcon = entry(desktop, QStringLiteral("Icon"));
    EXPECT_EQ(appIcon, QStringLiteral("quillmere")) << "a theme icon's name, not a path";

    // The shared-mime-info database built from the installed type says which icons the type has.
    ASSERT_EQ(run(QStringLiteral("update-mime-database"), { share + QStringLiteral("/mime") }, &said), 0)
        << said.toStdString();
    QString icons;
    QString generic;
    ASSERT_TRUE(kit::readTextFile(share + QStringLiteral("/mime/icons"), icons));
    ASSERT_TRUE(kit::readTextFile(share + QStringLiteral("/mime/generic-icons"), generic));
    const QString type = entry(desktop, QStringLiteral("MimeType")).section(QLatin1Char(';'), 0, 0);
    const QString typeIcon = icons.trimmed().section(QLatin1Char(':'), 1);
    EXPECT_EQ(icons.trimmed(), type + QStringLiteral(":") + typeIcon);
    EXPECT_EQ(generic.trimmed(), type + QStringLiteral(":x-office-document")) << "for themes without ours";

    // Every size a desktop asks for, of both icons: square PNGs of that size, transparent at the
    // corners and drawn in the middle.
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        for (const QString& icon :
            { QStringLiteral("apps/") + appIcon, QStringLiteral("mimetypes/") + typeIcon }) {
            const QString file
                = share + QStringLiteral("/icons/hicolor/%1x%1/").arg(size) + icon + QStringLiteral(".png");
            SCOPED_TRACE(file.toStdString());
            const QImage image(file, "PNG");
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
}
