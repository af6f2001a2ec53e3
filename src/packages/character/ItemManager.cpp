/*
 * Passes equip requests and lookups on to the equip areas, which hold the slots and settle which
 * item is in use.
 */
#include "packages/character/ItemManager.h"

namespace packages {

void Inventory::describe(engine::Describe<Inventory>& d) {
    d.field("equipAreas", &Inventory::equipAreas);
}

void ItemManager::EquipItemToCurrentEquipSlot(InventoryItem& item, int areaIndex,
                                              bool /*ignoreAnimation: no animations here*/) {
    if (areaIndex < 0 || areaIndex >= static_cast<int>(inventory.equipAreas.size())) return;
    EquipArea* area = inventory.equipAreas[static_cast<std::size_t>(areaIndex)].get();
    // The slot filled is already the current one, so autoEquip does not move currentSlot here.
    if (area) area->AddItemToEquipSlot(area->currentSlot, item, true);
}

InventoryItem* ItemManager::itemInUse(ItemType type) const {
    for (const auto& area : inventory.equipAreas) {
        if (!area) continue;
        // An area offers just its one item in use: a weapon in another of its slots is not found
        // while that item is of a different kind.
        if (InventoryItem* item = area->itemInUse(); item && item->type == type) return item;
    }
    return nullptr;
}

void ItemManager::describe(engine::Describe<ItemManager>& d) {
    d.field("items", &ItemManager::items).field("inventory", &ItemManager::inventory);
}

ENGINE_REGISTER_COMPONENT(ItemManager);

}  // namespace packages
