#include "platform/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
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
std::array<int, kClassCount> made{};  // blocks of each class taken from the heap

int classOf(std::size_t size) {
    std::size_t capacity = kSmallestClass;
    for (int index = 0; index < kClassCount; ++index, capacity *= 2)
        if (size <= capacity) return index;
    return kUnpooled;
}

std::size_t capacityOf(int sizeClass) {
    return kSmallestClass << sizeClass;
}

// A class that runs dry takes as many blocks again as it has made: a world that grows busier
// goes to the heap a few times, at its first busy moments, rather than once for every block
// beyond its busiest moment so far.
void grow(int sizeClass) {
    const int count = std::max(1, made[sizeClass]);
    for (int i = 0; i < count; ++i) {
        auto* header = static_cast<Header*>(::operator new(sizeof(Header) + capacityOf(sizeClass)));
        header->sizeClass = sizeClass;
        header->next = waiting[sizeClass];
        waiting[sizeClass] = header;
        CITYGAME_POISON(header + 1, capacityOf(sizeClass));
    }
    made[sizeClass] += count;
}

}  // namespace

void BulletMemory::install() {
    static const bool installed = (btAlignedAllocSetCustom(&allocate, &release), true);
    (void)installed;
}

void* BulletMemory::allocate(std::size_t size) {
    const int sizeClass = classOf(size);
    if (sizeClass == kUnpooled) {
        auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
        header->sizeClass = kUnpooled;
        header->next = nullptr;
        return header + 1;
    }
    if (!waiting[sizeClass]) grow(sizeClass);
    Header* header = waiting[sizeClass];
    CITYGAME_UNPOISON(header + 1, capacityOf(sizeClass));
    waiting[sizeClass] = header->next;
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
