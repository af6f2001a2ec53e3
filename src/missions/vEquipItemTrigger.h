#pragma once

#include "platform/core/Core.h"
#include "platform/ui/UiEvent.h"

namespace packages {
class ItemManager;
}  // namespace packages

// A pickup volume: the character walking in gets the item with itemID equipped if it owns
// it. It is not used up; the scene decides through the two events what else happens.
class vEquipItemTrigger : public engine::Behaviour {
public:
    int itemID = 0;
    engine::UiEvent<> OnEquipSuccess;
    engine::UiEvent<> OnEquipFail;
    // Kept for the scene's layout; the item manager of whoever walks in is the one used.
    engine::Ref<packages::ItemManager> itemManager;

    void OnTriggerEnter(engine::Collider& other) override;
    void EquipItemIfExist(packages::ItemManager& manager);

    static void describe(engine::Describe<vEquipItemTrigger>& d);
};
