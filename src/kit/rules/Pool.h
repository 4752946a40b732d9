#pragma once
// Room for the many small objects of a large tree (its nodes and dates), taken from slabs and
// reused when freed, so that each object costs no bookkeeping of the general allocator. The slabs
// are kept for the program's life: a freed object's room goes to the next object of its size.
//
// For std::allocate_shared: the pointer made is an ordinary std::shared_ptr, shared, copied and
// freed as any other.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kit {

namespace pool {

// Small slabs come from the general allocator; once a tree is large, slabs are whole blocks of
// kLargeSlab bytes, laid out so that the system can back each with one large page and made ready
// before use: a large tree then costs a few hundred page faults, not tens of thousands.
inline constexpr std::size_t kLargeSlab = std::size_t { 2 } << 20;
void* takeLargeSlab(); // throws std::bad_alloc

// The bytes of the objects living in the pool now (a measure for benchmarks: the room of freed
// objects stays with the pool, where the process's resident size does not show it again).
std::size_t bytesInUse();

// While a large tree is read, its many strings and arrays come from the general allocator's heap.
// Held over the read, this readies heap room for about `bytes` of them that the system can back
// with large pages, and puts the allocator's settings back at the end.
class TreeHeap {
public:
    explicit TreeHeap(std::size_t bytes);
    ~TreeHeap();
    TreeHeap(const TreeHeap&) = delete;
    TreeHeap& operator=(const TreeHeap&) = delete;

private:
    bool adjusted_ = false;
};

// The rooms of one size. A freed room is unreadable until it is taken again, where the address
// sanitizer watches.
class Slabs {
public:
    explicit Slabs(std::size_t size)
        : size_(size)
    {
    }
    Slabs(const Slabs&) = delete;
    Slabs& operator=(const Slabs&) = delete;

    void* take()
    {
        lock();
        void* room;
        if (free_) {
            unpoison(free_, size_);
            room = free_;
            free_ = free_->next;
        } else {
            if (next_ == end_) {
                // Slabs grow with the tree, from a few rooms to a large slab's worth.
                const bool large = slabRooms_ * size_ >= kLargeSlab;
                const std::size_t count = large ? kLargeSlab / size_ : slabRooms_;
                const std::size_t bytes = count * size_;
                if (!large) slabRooms_ *= 2;
                try {
                    slabs_.reserve(slabs_.size() + 1);
                    void* const slab = large ? takeLargeSlab() : ::operator new(bytes);
                    next_ = static_cast<char*>(slab);
                } catch (...) {
                    unlock();
                    throw;
                }
                slabs_.push_back(next_);
                end_ = next_ + bytes;
                poison(next_, bytes);
            }
            room = next_;
            next_ += size_;
            unpoison(room, size_);
        }
        ++taken_;
        unlock();
        return room;
    }

    void give(void* room) noexcept
    {
        lock();
        auto* f = static_cast<Free*>(room);
        f->next = free_;
        free_ = f;
        poison(room, size_);
        --taken_;
        unlock();
    }

    // The bytes of the rooms taken now.
    std::size_t bytesTaken()
    {
        lock();
        const std::size_t bytes = taken_ * size_;
        unlock();
        return bytes;
    }

private:
    struct Free {
        Free* next;
    };
    // Objects are made and freed on one thread at a time; the flag keeps the lists whole should two
    // ever meet.
    void lock() noexcept
    {
        while (busy_.test_and_set(std::memory_order_acquire)) { }
    }
    void unlock() noexcept { busy_.clear(std::memory_order_release); }
#if defined(__SANITIZE_ADDRESS__)
    static void poison(void* p, std::size_t n)
    {
        __asan_poison_memory_region(p, n);
    }
    static void unpoison(void* p, std::size_t n)
    {
        __asan_unpoison_memory_region(p, n);
    }
#else
    static void poison(void*, std::size_t) { }
    static void unpoison(void*, std::size_t) { }
#endif

    std::size_t size_;
    Free* free_ = nullptr;
    char* next_ = nullptr; // the unused end of the newest slab
    char* end_ = nullptr;
    std::size_t slabRooms_ = 8;
    std::size_t taken_ = 0; // rooms taken and not given back
    std::vector<char*> slabs_; // every slab, held for the program's life

    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
};

inline constexpr std::size_t kAlign = alignof(void*);

// Notes the rooms of one size among those `bytesInUse` counts.
void enlist(Slabs& slabs);

template <std::size_t Size> Slabs& slabsOf()
{
    // Never destroyed: objects freed while the program ends still give their room back.
    static Slabs* const slabs = [] {
        auto* made = new Slabs(Size);
        enlist(*made);
        return made;
    }();
    return *slabs;
}

} // namespace pool

template <typename T> struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= pool::kAlign, "pooled objects need no more than pointer alignment");
    static constexpr std::size_t kRoom = (sizeof(T) + pool::kAlign - 1) / pool::kAlign * pool::kAlign;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept // NOLINT: rebinding, as allocators do
    {
    }

    T* allocate(std::size_t n)
    {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool::slabsOf<kRoom>().take());
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        pool::slabsOf<kRoom>().give(p);
    }

    template <typename U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace kit
