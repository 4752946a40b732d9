/*
 * Holds named drawers and caches each picture the first time it is asked for. Lookups call fill,
 * which runs registerAll once; define replaces a drawer and drops its cached picture, so the next
 * named call draws it again. fromAlpha turns transparency into a picture's mask.
 */
#include "pictures/rules/Pictures.h"

#include "pictures/rules/Groups.h"

#include <QImage>

#include <map>

namespace pictures {

namespace {

struct Registry {
    std::map<QString, Drawer> drawers;
    std::map<QString, kit::Picture> drawn;
    bool filled = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void fill()
{
    Registry& r = registry();
    if (r.filled) return;
    // Set before registerAll, so a lookup made during registration does not start it again.
    r.filled = true;
    registerAll();
}

} // namespace

kit::Picture fromAlpha(const QImage& image)
{
    // The rows are read as 32-bit pixels: other formats are converted first.
    const QImage argb = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Fully opaque (alpha 255) gives 0, black and shown; fully transparent gives 255,
            // white and hidden.
            const int hidden = 255 - qAlpha(in[x]);
            mask.setPixel(x, y, qRgb(hidden, hidden, hidden));
        }
    }
    kit::Picture pic(argb);
    pic.mask().graphics().DrawImage(mask, 0, 0);
    return pic;
}

void define(const QString& name, Drawer drawer)
{
    Registry& r = registry();
    r.drawers[name] = std::move(drawer);
    r.drawn.erase(name);
}

bool exists(const QString& name)
{
    fill();
    return registry().drawers.count(name) != 0;
}

QStringList names()
{
    fill();
    QStringList out;
    for (const auto& [name, drawer] : registry().drawers) out.append(name);
    return out;
}

const kit::Picture& named(const QString& name)
{
    fill();
    Registry& r = registry();
    auto it = r.drawn.find(name);
    if (it != r.drawn.end()) return it->second;
    auto d = r.drawers.find(name);
    if (d == r.drawers.end()) {
        static const kit::Picture none;
        return none;
    }
    // The drawer runs once per name; std::map keeps this reference valid through later insertions,
    // until define erases the name.
    return r.drawn.emplace(name, d->second()).first->second;
}

} // namespace pictures
