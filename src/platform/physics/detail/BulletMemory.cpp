#include "platform/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CITYGAME_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define CITYGAME_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define CITYGAME_POISON(address, size) ((void)(address), (void)(size))
#define CITYGAME_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine::detail {

namespace {

// Size classes are powers of two from 32 bytes; larger requests go straight to the heap.
constexpr std::size_t kSmallestClass = 32;
constexpr int kClassCount = 12;  // up to 64 KiB
constexpr int kUnpooled = kClassCount;

// Ahead of every block, keeping Bullet's 16-byte alignment for what follows.
struct alignas(16) Header {
    int sizeClass;
    Header* next;  // while waiting in its list
};

std::array<Header*, kClassCount> waiting{};

int classOf(std::size_t size) {
    std::size_t capacity = kSmallestClass;
    for (int index = 0; index < kClassCount; ++index, capacity *= 2)
        if (size <= capacity) return index;
    return kUnpooled;
}

std::size_t capacityOf(int sizeClass) {
    return kSmallestClass << sizeClass;
}

}  // namespace

void BulletMemory::install() {
    static const bool installed = (btAlignedAllocSetCustom(&allocate, &release), true);
    (void)installed;
}

void* BulletMemory::allocate(std::size_t size) {
    const int sizeClass = classOf(size);
    Header* header = sizeClass == kUnpooled ? nullptr : waiting[sizeClass];
    if (header) {
        CITYGAME_UNPOISON(header + 1, capacityOf(sizeClass));
        waiting[sizeClass] = header->next;
    } else {
        const std::size_t capacity = sizeClass == kUnpooled ? size : capacityOf(sizeClass);
        header = static_cast<Header*>(::operator new(sizeof(Header) + capacity));
        header->sizeClass = sizeClass;
    }
    header->next = nullptr;
    return header + 1;
}

void BulletMemory::release(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    const int sizeClass = header->sizeClass;
    if (sizeClass == kUnpooled) {
        ::operator delete(header);
        return;
    }
    header->next = waiting[sizeClass];
    waiting[sizeClass] = header;
    // A waiting block is nobody's: touching it is a use after free. The header stays readable
    // for the list (and the leak checker) to follow.
    CITYGAME_POISON(header + 1, capacityOf(sizeClass));
}

}  // namespace engine::detail
