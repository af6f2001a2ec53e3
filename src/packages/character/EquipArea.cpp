/*
 * Keeps track of which slot of a row supplies the item in use. Filling a slot records its index in
 * lastFilled_, and itemInUse tries that slot before the others; slotAt does the range check for
 * them, so a bad index reads as no slot.
 */
#include "packages/character/EquipArea.h"

namespace packages {

void EquipArea::AddItemToEquipSlot(int slotIndex, InventoryItem& item, bool autoEquip) {
    EquipSlot* slot = slotAt(slotIndex);
    if (!slot) return;
    // An item already in the slot is replaced.
    slot->item = &item;
    lastFilled_ = slotIndex;
    if (autoEquip) currentSlot = slotIndex;
}

void EquipArea::UnequipItem(EquipSlot& slot) {
    // lastFilled_ still points at an emptied slot, and itemInUse passes over it because it checks
    // the item too.
    slot.item = nullptr;
}

InventoryItem* EquipArea::currentEquippedItem() const {
    EquipSlot* slot = slotAt(currentSlot);
    return slot ? slot->item.get() : nullptr;
}

InventoryItem* EquipArea::itemInUse() const {
    if (const EquipSlot* last = slotAt(lastFilled_); last && last->item) return last->item.get();
    if (InventoryItem* current = currentEquippedItem()) return current;
    for (const auto& slot : equipSlots)
        if (slot && slot->item) return slot->item.get();
    return nullptr;
}

EquipSlot* EquipArea::slotAt(int index) const {
    if (index < 0 || index >= static_cast<int>(equipSlots.size())) return nullptr;
    return equipSlots[static_cast<std::size_t>(index)].get();
}

void EquipArea::describe(engine::Describe<EquipArea>& d) {
    d.field("equipSlots", &EquipArea::equipSlots).field("currentSlot", &EquipArea::currentSlot);
}

ENGINE_REGISTER_COMPONENT(EquipArea);

}  // namespace packages
