#include "kit/rules/Pool.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Room {
    long value[8] {};
};

// Enough objects that their slabs grow past the small ones into whole large blocks.
constexpr int kMany = 3 * static_cast<int>(kit::pool::kLargeSlab / sizeof(Room));

std::shared_ptr<Room> made(long v)
{
    auto r = std::allocate_shared<Room>(kit::PoolAllocator<Room>());
    for (long& x : r->value)
        x = v;
    return r;
}

} // namespace

TEST(Pool, ObjectsKeepTheirValuesAcrossSlabsAndFreedRoomsAreReused)
{
    std::vector<std::shared_ptr<Room>> rooms;
    std::set<const Room*> seen;
    for (int i = 0; i < kMany; ++i) {
        rooms.push_back(made(i));
        EXPECT_TRUE(seen.insert(rooms.back().get()).second) << "room handed out twice at " << i;
    }
    // Every other one freed, then as many made again: they take the freed rooms, the rest stay.
    std::set<const Room*> freed;
    for (int i = 0; i < kMany; i += 2) {
        freed.insert(rooms[static_cast<size_t>(i)].get());
        rooms[static_cast<size_t>(i)].reset();
    }
    int reused = 0;
    for (int i = 0; i < kMany; i += 2) {
        rooms[static_cast<size_t>(i)] = made(-i);
        reused += freed.count(rooms[static_cast<size_t>(i)].get()) ? 1 : 0;
    }
    EXPECT_EQ(reused, (kMany + 1) / 2);
    for (int i = 0; i < kMany; ++i) {
        const long want = i % 2 ? i : -i;
        for (long x : rooms[static_cast<size_t>(i)]->value)
            ASSERT_EQ(x, want) << "object " << i;
    }
}

TEST(Pool, TreeHeapLeavesTheAllocatorWorking)
{
    // A heap readied for a large read, used as the reader uses it, and let go.
    std::vector<QString> texts;
    {
        const kit::pool::TreeHeap heap(std::size_t { 40 } << 20);
        for (int i = 0; i < 200000; ++i)
            texts.push_back(QString::number(i) + QStringLiteral(" caption of a node"));
    }
    std::vector<std::vector<char>> large;
    for (int i = 0; i < 4; ++i)
        large.emplace_back(std::size_t { 1 } << 20, static_cast<char>(i));
    for (int i = 0; i < 200000; i += 9973)
        EXPECT_EQ(texts[static_cast<size_t>(i)], QString::number(i) + QStringLiteral(" caption of a node"));
    EXPECT_EQ(large[3][12345], 3);
}
