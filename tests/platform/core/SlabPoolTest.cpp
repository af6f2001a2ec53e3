/*
 * Checks that the pool rounds sizes up to classes, hands back freed blocks last in, first out, and
 * serves bigger requests too.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/SlabPool.h"

using engine::SlabPool;

namespace {

TEST(SlabPool, BlocksOfAClassLieSideBySideAndFreedOnesComeBackFirst) {
    SlabPool pool(16, 256);
    std::vector<char*> made;
    for (int i = 0; i < 100; ++i) made.push_back(static_cast<char*>(pool.allocate(40)));
    // 40 bytes round up to three steps of 16, so neighbours lie 48 apart.
    for (std::size_t i = 1; i < made.size(); ++i) EXPECT_EQ(made[i] - made[i - 1], 48);
    for (char* block : made) std::memset(block, 0x5a, 40);  // every block is usable memory

    pool.release(made[7], 40);
    pool.release(made[3], 40);
    EXPECT_EQ(pool.allocate(33), made[3]) << "a size of the same class reuses the last freed";
    EXPECT_EQ(pool.allocate(48), made[7]);
    char* other = static_cast<char*>(pool.allocate(100));
    for (char* block : made) EXPECT_NE(other, block) << "another class takes other memory";

    void* large = pool.allocate(1000);  // above the largest class: the system's heap
    ASSERT_NE(large, nullptr);
    std::memset(large, 0, 1000);
    pool.release(large, 1000);
    // Blocks 3 and 7 were last taken as 33 and 48 bytes, but 40 names the same class.
    for (char* block : made) pool.release(block, 40);
    pool.release(other, 100);
}

}  // namespace
