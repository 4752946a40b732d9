// libFuzzer target of the task store's file reader alone: no application, no window. Each input
// must be refused or read into components that write back into a file reading as the same
// components, whose tasks read (or say why not) without failing.
#include "exchange/rules/TaskStoreFiles.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

bool same(const exchange::CalComponent& a, const exchange::CalComponent& b)
{
    if (a.name != b.name || a.lines != b.lines || a.children.size() != b.children.size()) return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!same(a.children[i], b.children[i])) return false;
    return true;
}

void readTasks(const exchange::CalComponent& c)
{
    for (const exchange::CalComponent& child : c.children) {
        if (child.name == QLatin1String("VTODO")) {
            QString problem;
            const kit::TaskItem item = exchange::readItem(child, &problem);
            check(item.PercentComplete >= 0 && item.PercentComplete <= 100);
        }
        readTasks(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString problem;
    const auto read = exchange::ReadCalendar(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &problem);
    if (!read) {
        check(!problem.isEmpty());
        return 0;
    }
    for (const exchange::CalComponent& c : *read)
        readTasks(c);
    const auto again = exchange::ReadCalendar(exchange::WriteCalendar(*read), &problem);
    check(again && again->size() == read->size());
    for (size_t i = 0; i < read->size(); ++i)
        check(same((*read)[i], (*again)[i]));
    return 0;
}
