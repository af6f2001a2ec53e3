/*
 * Keeps the registry of component types by short name, which ComponentType::of fills and find and
 * all read. It also numbers the lookup slots that index each type's kinship answers. The shared
 * state sits in function-local statics, so types can register during static initialisation in any
 * file order.
 */
#include "platform/core/ComponentType.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
    return types;
}

}  // namespace

const CommandInfo* ComponentType::command(std::string_view commandName) const {
    // The first match wins if two commands share a name.
    for (const auto& candidate : commands)
        if (candidate.name == commandName) return &candidate;
    return nullptr;
}

const ComponentType* ComponentType::find(std::string_view typeName) {
    auto& types = registry();
    auto found = types.find(typeName);
    return found == types.end() ? nullptr : found->second.get();
}

std::vector<const ComponentType*> ComponentType::all() {
    std::vector<const ComponentType*> types;
    for (const auto& [name, type] : registry()) types.push_back(type.get());
    return types;
}

void ComponentType::learnKinship(std::size_t slot, bool is) const {
    // Slots in between stay Unknown: learning slot 3 on an empty list grows it to 4 entries.
    if (slot >= kinships_.size()) kinships_.resize(slot + 1, Kinship::Unknown);
    kinships_[slot] = is ? Kinship::Is : Kinship::IsNot;
}

const ComponentType& ComponentType::add(std::unique_ptr<ComponentType> type) {
    // A new name gets an empty entry here, so a filled one means the name is taken.
    auto& slot = registry()[type->name];
    // Two types with one short name would make scene files ambiguous.
    if (slot) std::abort();
    slot = std::move(type);
    return *slot;
}

namespace reflection {

std::size_t newLookupSlot() {
    static std::size_t slots = 0;
    return slots++;
}

RecordInfo* newRecord(std::string name) {
    static std::vector<std::unique_ptr<RecordInfo>> records;
    // Each record is allocated on its own, so pointers already returned stay valid when the vector
    // grows.
    records.push_back(std::make_unique<RecordInfo>());
    records.back()->name = std::move(name);
    return records.back().get();
}

}  // namespace reflection
}  // namespace engine
