#pragma once

#include <vector>

#include "packages/character/EquipArea.h"
#include "packages/character/InventoryItem.h"

namespace packages {

// The character's inventory: the equip areas its items can be equipped into.
struct Inventory {
    std::vector<engine::Ref<EquipArea>> equipAreas;

    static void describe(engine::Describe<Inventory>& d);
};

// Sits on the character: the items it owns and its inventory of equip areas. Equipping has
// no animation in this package, so every equip takes effect at once.
class ItemManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<InventoryItem>> items;
    Inventory inventory;

    // Puts the item into the current slot of the area at that index of the inventory, which
    // makes it the item the character uses from that area. An index outside the inventory
    // (-1 for "no area fits") changes nothing.
    void EquipItemToCurrentEquipSlot(InventoryItem& item, int areaIndex, bool ignoreAnimation);
    // The item of that kind in use from the first area that uses one, or null.
    InventoryItem* itemInUse(ItemType type) const;

    static void describe(engine::Describe<ItemManager>& d);
};

}  // namespace packages
