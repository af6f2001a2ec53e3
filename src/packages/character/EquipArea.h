#pragma once

#include <vector>

#include "packages/character/EquipSlot.h"

namespace packages {

// A row of equip slots (the hands, the belt, ...) with one of them current. The item the
// character uses from this area is the one last put into a slot, while it is there; else the
// current slot's item, else the first slot's that holds one.
class EquipArea : public engine::Behaviour {
public:
    std::vector<engine::Ref<EquipSlot>> equipSlots;
    int currentSlot = 0;

    // Puts the item into the slot at that index of equipSlots; with autoEquip that slot becomes
    // the current one. An index outside the list or an unset slot is ignored.
    void AddItemToEquipSlot(int slotIndex, InventoryItem& item, bool autoEquip);
    void UnequipItem(EquipSlot& slot);
    // The item in the current slot, or null.
    InventoryItem* currentEquippedItem() const;
    // The item the character uses from this area, or null when all slots are empty.
    InventoryItem* itemInUse() const;

    static void describe(engine::Describe<EquipArea>& d);

private:
    EquipSlot* slotAt(int index) const;

    int lastFilled_ = -1;
};

}  // namespace packages
