#pragma once

#include <cstddef>

// Only the physics .cpp files include this.
namespace engine::detail {

// Bullet's heap blocks, recycled. Bullet makes small arrays and hash tables whenever two
// colliders start to overlap and frees them when they part, which in a busy scene happens every
// step. Freed blocks wait in lists by size for the next request of that size, so that a running
// world stops taking memory from the heap once it has been through its busiest moment. Fresh
// blocks come from operator new.
class BulletMemory {
public:
    // Routes Bullet's allocations here. Called before the first Bullet object is made, and
    // never undone: blocks made here must come back here.
    static void install();

    static void* allocate(std::size_t size);
    static void release(void* memory);
};

}  // namespace engine::detail
