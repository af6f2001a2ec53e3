/*
 * Swaps a character's equipment by looking an ID up among the manager's items, then searching its
 * equip areas for a slot. previousId carries the choice from one call to the next: a successful
 * equip sets it, and UnequipCurrentItem uses and clears it. The lookup runs before any slot work,
 * so an unknown ID changes nothing.
 */
#include "missions/EquipItemPanel.h"

#include <string>

#include "packages/character/ItemManager.h"

using packages::EquipArea;
using packages::EquipSlot;
using packages::InventoryItem;

namespace {

std::string idText(int id) {
    return std::to_string(id);
}

}  // namespace

// A manager assigned in the scene is kept; the search is only a fallback.
void EquipItemPanel::Start() {
    // The character is often still inactive when the panel starts (the intro runs first).
    if (!itemManager) itemManager = FindObjectOfType<packages::ItemManager>(true);
}

void EquipItemPanel::EquipItem(int itemID) {
    if (itemID < 0) {
        UnequipCurrentItem();
        return;
    }
    InventoryItem* item = findItem(itemID);
    if (!item) {
        engine().log().warning("Item ID " + idText(itemID) + " not found!");
        return;
    }
    // Removal comes before the slot search so that the new item can use the place given up. If ID
    // 3 fills the only suitable slot, equipping 7 takes 3 out first.
    if (previousId != -1 && previousId != itemID) UnequipItemById(previousId);
    if (equipIntoFreeSlot(*item)) {
        previousId = itemID;
        engine().log().info("Equipped " + item->itemName() + " (ID: " + idText(itemID) + ")");
        return;
    }
    // previousId stays as it was, even though its item may just have been taken off.
    engine().log().warning("No valid slot found for " + item->itemName() + "!");
}

// Leaves previousId alone, so a direct call can take an item off while the panel still remembers
// its ID.
void EquipItemPanel::UnequipItemById(int id) {
    InventoryItem* item = findItem(id);
    // Also covers an absent manager, for which findItem returns null, so the loop below can use
    // itemManager unchecked.
    if (!item) return;
    for (const auto& areaRef : itemManager->inventory.equipAreas) {
        EquipArea* area = areaRef.get();
        if (!area) continue;
        for (const auto& slotRef : area->equipSlots) {
            EquipSlot* slot = slotRef.get();
            if (!slot || !slot->item || slot->item->id != id) continue;
            // The loops go on after a match, so an item held in several slots is removed from
            // each.
            area->UnequipItem(*slot);
            engine().log().info("Unequipped " + item->itemName() + " (ID: " + idText(id) + ")");
        }
    }
}

void EquipItemPanel::UnequipCurrentItem() {
    if (previousId == -1) return;
    UnequipItemById(previousId);
    // Cleared even if the lookup found no such item, so a repeated call returns at once.
    previousId = -1;
    engine().log().info("Unequipped current item because ID was null or zero.");
}

// If several items share an ID, the first in the list wins; empty entries are skipped.
InventoryItem* EquipItemPanel::findItem(int id) const {
    if (!itemManager) return nullptr;
    for (const auto& item : itemManager->items)
        if (item && item->id == id) return item.get();
    return nullptr;
}

// The first valid, empty slot accepting the item's type, in the first area that has one.
bool EquipItemPanel::equipIntoFreeSlot(InventoryItem& item) {
    // Needs a non-null itemManager, which EquipItem ensures by finding the item first.
    for (const auto& areaRef : itemManager->inventory.equipAreas) {
        EquipArea* area = areaRef.get();
        if (!area) continue;
        for (std::size_t index = 0; index < area->equipSlots.size(); ++index) {
            const EquipSlot* slot = area->equipSlots[index].get();
            if (!slot || !slot->isValid || slot->item || !slot->accepts(item.type)) continue;
            // The index counts every slot in the area, including those passed over: with the first
            // two unsuitable, the third is passed as 2.
            area->AddItemToEquipSlot(static_cast<int>(index), item, false);
            return true;
        }
    }
    return false;
}

void EquipItemPanel::describe(engine::Describe<EquipItemPanel>& d) {
    d.field("itemManager", &EquipItemPanel::itemManager)
        .field("previousId", &EquipItemPanel::previousId)
        .command("EquipItem", &EquipItemPanel::EquipItem)
        .command("UnequipCurrentItem", &EquipItemPanel::UnequipCurrentItem)
        .command("UnequipItemById", &EquipItemPanel::UnequipItemById);
}

ENGINE_REGISTER_COMPONENT(EquipItemPanel);
