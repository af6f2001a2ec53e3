#include "missions/vEquipItemTrigger.h"

#include "packages/character/ItemManager.h"
#include "platform/physics/Collider.h"

using packages::InventoryItem;

namespace {

// The first area with a slot for the type, whether that slot is free or usable or not.
int areaAccepting(const packages::ItemManager& manager, packages::ItemType type) {
    const auto& areas = manager.inventory.equipAreas;
    for (std::size_t index = 0; index < areas.size(); ++index) {
        const packages::EquipArea* area = areas[index].get();
        if (!area) continue;
        for (const auto& slot : area->equipSlots)
            if (slot && slot->accepts(type)) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace

void vEquipItemTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* manager = other.GetComponent<packages::ItemManager>()) EquipItemIfExist(*manager);
}

void vEquipItemTrigger::EquipItemIfExist(packages::ItemManager& manager) {
    InventoryItem* item = nullptr;
    for (const auto& owned : manager.items) {
        if (owned && owned->id == itemID) {
            item = owned.get();
            break;
        }
    }
    if (!item) {
        OnEquipFail.Invoke(*this);
        return;
    }
    // No area for the type passes -1 on: the package leaves everything as it is then.
    manager.EquipItemToCurrentEquipSlot(*item, areaAccepting(manager, item->type), true);
    OnEquipSuccess.Invoke(*this);
}

void vEquipItemTrigger::describe(engine::Describe<vEquipItemTrigger>& d) {
    d.field("itemID", &vEquipItemTrigger::itemID)
        .field("OnEquipSuccess", &vEquipItemTrigger::OnEquipSuccess)
        .field("OnEquipFail", &vEquipItemTrigger::OnEquipFail)
        .field("itemManager", &vEquipItemTrigger::itemManager);
}

ENGINE_REGISTER_COMPONENT(vEquipItemTrigger);
