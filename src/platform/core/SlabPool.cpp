/*
 * Hands out a block by rounding the size up to a class, then taking from that class's free list,
 * from the uncut rest of its newest slab, or from a new slab, in that order. A released block goes
 * to the front of the same list, so release must be given a size of the same class as allocate
 * was. Under AddressSanitizer the uncut rest stays poisoned.
 */
#include "platform/core/SlabPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLAB_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define SLAB_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define SLAB_POISON(address, size) ((void)(address), (void)(size))
#define SLAB_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {
namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;

}  // namespace

// The extra entry makes index equal to size in granules: with a granule of 16 and a largest of
// 256, index 16 serves 256 bytes and index 0 stays unused.
SlabPool::SlabPool(std::size_t granule, std::size_t largest)
    : granule_(granule), classes_(largest / granule + 1) {}

SlabPool::~SlabPool() {
    for (const Slab& slab : slabs_) {
        SLAB_UNPOISON(slab.memory, slab.bytes);
        ::operator delete(slab.memory);
    }
}

std::size_t SlabPool::classOf(std::size_t size) const {
    // Rounds up, with zero treated as one: at a granule of 16, sizes 0 to 16 give class 1 and 17
    // gives class 2.
    return (std::max<std::size_t>(size, 1) + granule_ - 1) / granule_;
}

void* SlabPool::allocate(std::size_t size) {
    const std::size_t index = classOf(size);
    if (index >= classes_.size()) return ::operator new(size);
    const std::size_t blockSize = index * granule_;
    SizeClass& sizeClass = classes_[index];
    if (FreeBlock* block = sizeClass.free) {
        SLAB_UNPOISON(block, blockSize);
        sizeClass.free = block->next;
        return block;
    }
    // Both pointers start as null, so the first request of a class also lands here.
    if (sizeClass.unused == sizeClass.end) {
        const std::size_t blocks = std::max<std::size_t>(kSlabBytes / blockSize, 8);
        auto* slab = static_cast<char*>(::operator new(blocks* blockSize));
        slabs_.push_back({slab, blocks * blockSize});
        SLAB_POISON(slab, blocks * blockSize);
        sizeClass.unused = slab;
        sizeClass.end = slab + blocks * blockSize;
    }
    char* block = sizeClass.unused;
    sizeClass.unused += blockSize;
    SLAB_UNPOISON(block, blockSize);
    return block;
}

void SlabPool::release(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    const std::size_t index = classOf(size);
    // Must mirror the test in allocate, or a heap block would join a free list.
    if (index >= classes_.size()) {
        ::operator delete(memory);
        return;
    }
    SizeClass& sizeClass = classes_[index];
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = sizeClass.free;
    sizeClass.free = block;
    // A freed block is out of bounds until it is handed out again, but for its link.
    SLAB_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                index * granule_ - sizeof(FreeBlock));
}

}  // namespace engine
