// libFuzzer target of the project file reader alone: no application, no window. Each input must end
// in a damaged outcome or a tree with its project node, every level starting with its centre and
// every centre on its ring. The whole way of File > Open on a canvas is fuzzed by
// projectfile_open_fuzz.
#include "projectfile/rules/ProjectIO.h"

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
    const projectfile::ReadResult r = projectfile::readProject(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), 865, 545);
    if (r.outcome == projectfile::kReadDamaged) return 0;
    check(!r.top->empty() && r.top->front()->BelongToCluster);
    std::vector<const CanvasLevel*> levels { r.top.get() };
    while (!levels.empty()) {
        const CanvasLevel* level = levels.back();
        levels.pop_back();
        for (const DragPicPtr& node : *level) {
            if (!node->hasSubLevel()) continue;
            const DragPic& centre = *node->mPics->front();
            check(centre.cangle == -1 && centre.parentNode() == node && centre.BelongToCluster);
            levels.push_back(node->mPics.get());
        }
    }
    return 0;
}
