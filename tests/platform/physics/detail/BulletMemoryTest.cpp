/*
 * Checks that the physics allocator hands a released block to the next request of its size class,
 * and that small and large blocks alike are aligned and writable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/physics/detail/BulletMemory.h"

using engine::detail::BulletMemory;

namespace {

TEST(BulletMemoryTest, AFreedBlockServesTheNextRequestOfItsSize) {
    void* first = BulletMemory::allocate(100);
    std::memset(first, 1, 100);
    BulletMemory::release(first);
    void* again = BulletMemory::allocate(90);  // the same size class
    EXPECT_EQ(again, first);
    // The only block known to be free has just been taken again, so this one must lie elsewhere.
    void* other = BulletMemory::allocate(100);
    EXPECT_NE(other, again);
    BulletMemory::release(other);
    BulletMemory::release(again);
    BulletMemory::release(nullptr);
}

TEST(BulletMemoryTest, BlocksAreAlignedAndLargeOnesWork) {
    for (std::size_t size : {1u, 17u, 4096u, 1u << 20}) {
        void* block = BulletMemory::allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
        std::memset(block, 7, size);
        BulletMemory::release(block);
    }
}

}  // namespace
