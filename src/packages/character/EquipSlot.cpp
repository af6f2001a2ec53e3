/*
 * Checks an item kind against the slot's list, so a slot with an empty list accepts nothing;
 * isValid plays no part in the answer.
 */
#include "packages/character/EquipSlot.h"

#include <algorithm>

namespace packages {

bool EquipSlot::accepts(ItemType type) const {
    return std::find(itemTypes.begin(), itemTypes.end(), type) != itemTypes.end();
}

void EquipSlot::describe(engine::Describe<EquipSlot>& d) {
    d.field("isValid", &EquipSlot::isValid)
        .field("itemTypes", &EquipSlot::itemTypes)
        .field("item", &EquipSlot::item);
}

ENGINE_REGISTER_COMPONENT(EquipSlot);

}  // namespace packages
