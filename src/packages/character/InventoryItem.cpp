/*
 * Exposes an item's id and kind by name and registers the component.
 */
#include "packages/character/InventoryItem.h"

namespace packages {

void InventoryItem::describe(engine::Describe<InventoryItem>& d) {
    d.field("id", &InventoryItem::id).field("type", &InventoryItem::type);
}

ENGINE_REGISTER_COMPONENT(InventoryItem);

}  // namespace packages
