#pragma once

#include <string>

#include "platform/core/Core.h"

namespace packages {

// What kind of thing an item is; equip slots accept some kinds only.
enum class ItemType { Consumable, MeleeWeapon, ShooterWeapon, Defense, Ammo };

// One item the character owns, kept on an object of its own below the item manager: the
// object's name is the item's name.
class InventoryItem : public engine::Behaviour {
public:
    int id = 0;
    ItemType type = ItemType::Consumable;

    const std::string& itemName() const { return gameObject().name; }

    static void describe(engine::Describe<InventoryItem>& d);
};

}  // namespace packages

template <>
struct engine::EnumNames<packages::ItemType> {
    static inline const EnumInfo info{
        {"Consumable", "MeleeWeapon", "ShooterWeapon", "Defense", "Ammo"}};
};
