#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// One table for the process: the game has one thread, and handles stay unique across worlds.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> free;
};

HandleTable& table() {
    static HandleTable instance;
    return instance;
}

}  // namespace

Object::Object() {
    auto& handles = table();
    std::uint32_t index;
    if (handles.free.empty()) {
        index = static_cast<std::uint32_t>(handles.slots.size());
        handles.slots.push_back({});
    } else {
        index = handles.free.back();
        handles.free.pop_back();
    }
    handles.slots[index].object = this;
    handle_ = {index, handles.slots[index].generation};
}

Object::~Object() {
    auto& handles = table();
    auto& slot = handles.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    handles.free.push_back(handle_.index);
}

Object* Object::resolve(ObjectHandle handle) {
    const auto& slots = table().slots;
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const auto& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
