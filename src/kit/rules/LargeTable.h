#pragma once
// Tables of a million rows (list rows, report rows, dated tasks) filled for the first time would
// take a page fault every 4 KB, which on a virtual machine costs more than filling them. A table of
// 4 MB and more comes from memory the kernel may back with huge pages; smaller ones come from the
// ordinary heap.
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace kit {

template <class T> struct LargeTableAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

    LargeTableAllocator() = default;
    template <class U> LargeTableAllocator(const LargeTableAllocator<U>&) // NOLINT: rebinding, as allocators do
    {
    }

    static bool huge(std::size_t n) { return n * sizeof(T) >= 2 * kHugePage; }
    static std::size_t hugeBytes(std::size_t n) { return (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage; }

    T* allocate(std::size_t n)
    {
        if (!huge(n)) return static_cast<T*>(::operator new(n * sizeof(T)));
        void* p = std::aligned_alloc(kHugePage, hugeBytes(n));
        if (!p) throw std::bad_alloc();
        madvise(p, hugeBytes(n), MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (huge(n))
            std::free(p);
        else
            ::operator delete(p);
    }
    friend bool operator==(const LargeTableAllocator&, const LargeTableAllocator&) { return true; }
};

template <class T> using LargeVector = std::vector<T, LargeTableAllocator<T>>;

} // namespace kit
