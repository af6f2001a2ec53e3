/*
 * Checks how items reach equip slots, through the manager by area index and through the area by
 * slot index. The fixture builds one area with two slots, so 0 is the one valid area index while
 * slots 0 and 1 both exist. The tests then compare the item in a slot, the area's current slot and
 * the equipped item that follows from the two.
 */
#include <gtest/gtest.h>

#include "packages/character/ItemManager.h"
#include "support/TestWorld.h"

using packages::EquipArea;
using packages::EquipSlot;
using packages::InventoryItem;
using packages::ItemManager;
using packages::ItemType;
using testing_support::TestWorld;

namespace {

class ItemManagerTest : public ::testing::Test {
protected:
    ItemManagerTest() {
        for (int i = 0; i < 2; ++i) {
            EquipSlot& slot =
                world.make<EquipSlot>("Slot" + std::to_string(i), &hands.gameObject());
            slot.itemTypes = {ItemType::ShooterWeapon};
            hands.equipSlots.emplace_back(&slot);
        }
        // No frame runs in these tests, so the lists are filled by hand.
        manager.inventory.equipAreas = {&hands};
        manager.items = {&pistol};
        pistol.type = ItemType::ShooterWeapon;
        pistol.id = 5;
    }

    // Order matters: the world makes the objects below, and manager has to exist before its two
    // children.
    TestWorld world;
    ItemManager& manager = world.make<ItemManager>("Man");
    EquipArea& hands = world.make<EquipArea>("Hands", &manager.gameObject());
    InventoryItem& pistol = world.make<InventoryItem>("Pistol", &manager.gameObject());
};

TEST_F(ItemManagerTest, ItemIsNamedAfterItsObject) {
    EXPECT_EQ(pistol.itemName(), "Pistol");
}

TEST_F(ItemManagerTest, EquipToCurrentSlotFillsTheAreasCurrentSlot) {
    hands.currentSlot = 1;
    manager.EquipItemToCurrentEquipSlot(pistol, 0, true);
    EXPECT_EQ(hands.equipSlots[0]->item.get(), nullptr);
    EXPECT_EQ(hands.equipSlots[1]->item.get(), &pistol);
    EXPECT_EQ(hands.currentEquippedItem(), &pistol);
}

TEST_F(ItemManagerTest, AreaIndexOutsideTheInventoryChangesNothing) {
    // With a single area, -1 lies below the range, 1 is the first index past its end and 40 is far
    // beyond.
    for (int area : {-1, 1, 40}) manager.EquipItemToCurrentEquipSlot(pistol, area, true);
    for (const auto& slot : hands.equipSlots) EXPECT_EQ(slot->item.get(), nullptr);
}

TEST_F(ItemManagerTest, AddingWithoutAutoEquipKeepsTheCurrentSlot) {
    // The pistol lies in slot 1 while slot 0 stays current, so nothing counts as equipped yet.
    hands.AddItemToEquipSlot(1, pistol, false);
    EXPECT_EQ(hands.currentSlot, 0);
    EXPECT_EQ(hands.currentEquippedItem(), nullptr);
    hands.AddItemToEquipSlot(1, pistol, true);
    EXPECT_EQ(hands.currentSlot, 1);
    hands.AddItemToEquipSlot(7, pistol, true);  // no such slot
    EXPECT_EQ(hands.currentSlot, 1);
    hands.UnequipItem(*hands.equipSlots[1]);
    EXPECT_EQ(hands.currentEquippedItem(), nullptr);
}

TEST_F(ItemManagerTest, SlotAcceptsOnlyItsTypes) {
    EXPECT_TRUE(hands.equipSlots[0]->accepts(ItemType::ShooterWeapon));
    EXPECT_FALSE(hands.equipSlots[0]->accepts(ItemType::MeleeWeapon));
}

}  // namespace
