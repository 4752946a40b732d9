// The desktop entry and the shared-mime-info type that let a desktop open project files with
// the program: they must name the same type, and the type must match the project files.
#include "app/FileTypes.h"
#include "support/TestPaths.h"
#include "kit/Files.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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
