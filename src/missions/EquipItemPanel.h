#pragma once

#include "platform/core/Core.h"

namespace packages {
class InventoryItem;
class ItemManager;
}  // namespace packages

// Lets scene buttons equip the character's items by ID, one at a time: equipping another ID
// first takes off the one this panel equipped last.
class EquipItemPanel : public engine::Behaviour {
public:
    engine::Ref<packages::ItemManager> itemManager;
    int previousId = -1;  // the ID this panel last equipped; -1 for none

    void Start() override;

    // A negative ID takes off the current item; 0 is an ID like any other.
    void EquipItem(int itemID);
    void UnequipCurrentItem();
    void UnequipItemById(int id);

    static void describe(engine::Describe<EquipItemPanel>& d);

private:
    packages::InventoryItem* findItem(int id) const;
    bool equipIntoFreeSlot(packages::InventoryItem& item);
};
