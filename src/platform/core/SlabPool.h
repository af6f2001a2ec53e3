#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Memory for many small objects of a few sizes. Blocks of one size class are cut in a row from
// large slabs, so objects made one after another sit side by side (a pass over them reads
// memory in order), and a freed block goes to the next object of its class, so that making
// and freeing objects in play reaches the system's heap only when a class needs a new slab.
// Slabs are kept for the pool's life: a run keeps making the same kinds of objects.
class SlabPool {
public:
    // Sizes are rounded up to the granule (a multiple of 16, the alignment new gives); sizes
    // above largest go to the system's heap.
    SlabPool(std::size_t granule, std::size_t largest);
    // Frees the slabs: only when nothing made from them is left.
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    void* allocate(std::size_t size);
    void release(void* memory, std::size_t size) noexcept;

private:
    std::size_t classOf(std::size_t size) const;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* unused = nullptr;  // the rest of the newest slab
        char* end = nullptr;
    };

    std::size_t granule_;
    std::vector<SizeClass> classes_;
    struct Slab {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Slab> slabs_;
};

}  // namespace engine
