/*
 * Builds a tagged character with an item manager in a test world, then registers items and equip
 * areas with that manager in the order in which tests ask for them.
 */
#include "EquipmentFixture.h"

namespace missions_test {

using packages::EquipArea;
using packages::EquipSlot;
using packages::InventoryItem;

Equipment::Equipment(testing_support::TestWorld& world)
    : world(world),
      character(world.object("Man")),
      manager(*character.AddComponent<packages::ItemManager>()) {
    character.tag = "Player";
}

InventoryItem& Equipment::item(int id, packages::ItemType type, std::string name) {
    auto& made = world.make<InventoryItem>(std::move(name), &character);
    made.id = id;
    made.type = type;
    manager.items.emplace_back(&made);
    return made;
}

EquipArea& Equipment::area(std::string name,
                           std::vector<std::vector<packages::ItemType>> slotTypes) {
    auto& made = world.make<EquipArea>(name, &character);
    for (std::size_t i = 0; i < slotTypes.size(); ++i) {
        auto& slot = world.make<EquipSlot>(name + "Slot" + std::to_string(i), &made.gameObject());
        // slotTypes was passed by value, so its lists can be moved out without touching the
        // caller's data.
        slot.itemTypes = std::move(slotTypes[i]);
        made.equipSlots.emplace_back(&slot);
    }
    manager.inventory.equipAreas.emplace_back(&made);
    return made;
}

std::vector<int> Equipment::held(const EquipArea& area) {
    std::vector<int> ids;
    // Results keep slot order, so a test can compare positions. Since -1 marks an empty slot, a
    // test item should not use it as its id.
    for (const auto& slot : area.equipSlots) ids.push_back(slot->item ? slot->item->id : -1);
    return ids;
}

}  // namespace missions_test
