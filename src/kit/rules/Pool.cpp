#include "kit/rules/Pool.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace kit::pool {

void* takeLargeSlab()
{
    // Twice the size is mapped so that an aligned block lies inside; the rest is given back.
    const std::size_t span = 2 * kLargeSlab;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargeSlab - 1) & ~(std::uintptr_t { kLargeSlab } - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t tail = aligned + kLargeSlab;
    if (start + span > tail) munmap(reinterpret_cast<void*>(tail), start + span - tail);
    void* slab = reinterpret_cast<void*>(aligned);
    // Both are requests: where the system has no large pages, or an older one knows neither, the
    // slab is an ordinary mapping that is backed page by page as it is used.
    madvise(slab, kLargeSlab, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(slab, kLargeSlab, MADV_POPULATE_WRITE);
#endif
    return slab;
}

namespace {
// The trimming threshold the allocator starts with, put back after a large read.
constexpr int kDefaultTrimThreshold = 128 * 1024;
// The heap is grown in steps below the size the allocator would map on its own (128 KiB at
// least), so that they come from the heap, whatever the allocator has learned so far.
constexpr std::size_t kHeapStep = 96 * 1024;
} // namespace

TreeHeap::TreeHeap(std::size_t bytes)
{
    if (bytes < 4 * kLargeSlab) return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Room taken and given back stays with the heap while the tree is read, however large the
    // heap's free end already was.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    adjusted_ = true;
    std::vector<void*> steps;
    steps.reserve(bytes / kHeapStep + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kHeapStep) {
        void* step = std::malloc(kHeapStep);
        if (!step) break;
        asm volatile("" : : "r"(step) : "memory"); // taken, not optimised away
        steps.push_back(step);
    }
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    for (void* step : steps)
        std::free(step);
    // The heap's new end is now one free block whose bookkeeping lies below `before`. The pages
    // its steps' bookkeeping touched are let go, so that the whole of it is backed by large pages
    // as it is used. Where the heap did not grow (another allocator, or no room), nothing is asked.
    const std::uintptr_t from = (before + kLargeSlab - 1) & ~(std::uintptr_t { kLargeSlab } - 1);
    const std::uintptr_t to = after & ~(std::uintptr_t { kLargeSlab } - 1);
    if (after != before && to > from) {
        void* const start = reinterpret_cast<void*>(from);
        madvise(start, to - from, MADV_DONTNEED);
        madvise(start, to - from, MADV_HUGEPAGE);
    }
}

namespace {

struct Enlisted {
    std::mutex lock;
    std::vector<Slabs*> slabs;
};

Enlisted& enlisted()
{
    static auto* const all = new Enlisted();
    return *all;
}

} // namespace

void enlist(Slabs& slabs)
{
    Enlisted& all = enlisted();
    const std::lock_guard<std::mutex> hold(all.lock);
    all.slabs.push_back(&slabs);
}

std::size_t bytesInUse()
{
    Enlisted& all = enlisted();
    const std::lock_guard<std::mutex> hold(all.lock);
    std::size_t bytes = 0;
    for (Slabs* slabs : all.slabs)
        bytes += slabs->bytesTaken();
    return bytes;
}

TreeHeap::~TreeHeap()
{
    if (adjusted_) mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}

} // namespace kit::pool
