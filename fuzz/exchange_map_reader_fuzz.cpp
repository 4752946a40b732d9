// libFuzzer target of the mind-map reader alone: no application, no window. Each input must end
// refused or in a tree with its project node, every level starting with its centre, no level more
// than one below the one above it, and as many nodes as the reader counted.
#include "exchange/rules/FreeMindMap.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const exchange::MapRead read = exchange::ReadFreeMindMap(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 3e9);
    if (read.refused != exchange::MapRead::Accepted) {
        check(!read.top);
        return 0;
    }
    check(read.top && !read.top->empty() && read.top->front()->cangle == -1);
    long nodes = 0;
    std::vector<const CanvasLevel*> levels { read.top.get() };
    while (!levels.empty()) {
        const CanvasLevel* level = levels.back();
        levels.pop_back();
        nodes += static_cast<long>(level->size()) - (level == read.top.get() ? 0 : 1);
        for (size_t i = 1; i < level->size(); ++i) {
            const DragPic& node = *(*level)[i];
            if (!node.hasSubLevel()) continue;
            const DragPic& centre = *node.mPics->front();
            check(centre.cangle == -1 && centre.Text == node.Text && node.HasLink && node.mPics->size() > 1);
            levels.push_back(node.mPics.get());
        }
    }
    check(nodes == read.nodes);
    return 0;
}
