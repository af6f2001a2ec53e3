#pragma once

#include <vector>

#include "packages/character/EquipSlot.h"

namespace packages {

// A row of equip slots (the hands, the belt, ...) with one of them current: the item in the
// current slot is the one the character uses from this area.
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

    static void describe(engine::Describe<EquipArea>& d);

private:
    EquipSlot* slotAt(int index) const;
};

}  // namespace packages
