// Draws the program's icon and its project files' icon into an icon theme folder, one PNG of each
// at every size named:
//   MakeIcons <theme folder> <icon name> <file type icon name> <size>...
// writes <theme folder>/<n>x<n>/apps/<icon name>.png and .../mimetypes/<file type icon name>.png.
// Run by the build, so that the installed icons are the logo the program draws.
#include "pictures/rules/LogoPictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool write(const QImage& icon, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return false;
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!icon.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(
            stderr, "usage: %s <theme folder> <icon name> <file type icon name> <size>...\n", argv[0]);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString appName = QString::fromLocal8Bit(argv[2]);
    const QString typeName = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = theme + QStringLiteral("/%1x%1/").arg(size);
        if (!write(pictures::applicationIcon(size), folder + QStringLiteral("apps"), appName)
            || !write(pictures::projectFileIcon(size), folder + QStringLiteral("mimetypes"), typeName))
            return 1;
    }
    return 0;
}
