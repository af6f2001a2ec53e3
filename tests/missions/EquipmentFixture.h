#pragma once

#include <string>
#include <vector>

#include "packages/character/ItemManager.h"
#include "support/TestWorld.h"

namespace missions_test {

// A character tagged "Player" with an item manager, and helpers that give it items and
// equip areas of slots.
class Equipment {
public:
    explicit Equipment(testing_support::TestWorld& world);

    packages::InventoryItem& item(int id, packages::ItemType type, std::string name);
    // An area with one slot per entry, each accepting the listed types.
    packages::EquipArea& area(std::string name,
                              std::vector<std::vector<packages::ItemType>> slotTypes);
    // What each slot of the area holds, by item ID (-1 for empty).
    static std::vector<int> held(const packages::EquipArea& area);

    testing_support::TestWorld& world;
    engine::GameObject& character;
    packages::ItemManager& manager;
};

}  // namespace missions_test
