#pragma once

#include <vector>

#include "packages/character/InventoryItem.h"

namespace packages {

// One place of an equip area that holds at most one item of the kinds it accepts. An invalid
// slot is one the layout shows but the character cannot use yet.
class EquipSlot : public engine::Behaviour {
public:
    bool isValid = true;
    std::vector<ItemType> itemTypes;
    engine::Ref<InventoryItem> item;

    bool accepts(ItemType type) const;

    static void describe(engine::Describe<EquipSlot>& d);
};

}  // namespace packages
