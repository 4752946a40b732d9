#include "pictures/rules/Pictures.h"

#include "pictures/rules/Groups.h"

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
    r.filled = true;
    registerAll();
}

} // namespace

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
    return r.drawn.emplace(name, d->second()).first->second;
}

} // namespace pictures
