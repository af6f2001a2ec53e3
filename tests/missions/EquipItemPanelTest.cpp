/*
 * Puts EquipItemPanel in a small test world and checks which slots get filled, which id it
 * remembers and what it logs. The fixture supplies a knife, a pistol, a rifle and a two-slot Hands
 * area, runs one frame so start-up is done, and empties the log before a test begins. Areas that a
 * test adds come after Hands, and the panel goes through them in that order. The two start tests
 * at the end do without the fixture, because they are about how the panel gets its item manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipmentFixture.h"
#include "missions/EquipItemPanel.h"

using engine::LogLevel;
using packages::EquipArea;
using packages::ItemType;
using testing_support::TestWorld;
using Held = std::vector<int>;

namespace {

class EquipItemPanelTest : public ::testing::Test {
protected:
    EquipItemPanelTest() {
        gear.item(0, ItemType::MeleeWeapon, "Knife");
        gear.item(5, ItemType::ShooterWeapon, "Pistol");
        gear.item(7, ItemType::ShooterWeapon, "Rifle");
        // Set before the first frame, so the panel already has its manager when it starts. The
        // start tests leave it unset to exercise the lookup.
        panel.itemManager = &gear.manager;
        world.frame();
        world.log().clear();
    }

    // The texts of every message logged since the fixture was built, in order.
    std::vector<std::string> logged() {
        std::vector<std::string> texts;
        for (const auto& message : world.log().messages()) texts.push_back(message.text);
        return texts;
    }

    // Members are initialised in declaration order, before the constructor body runs. gear and
    // panel are built in world and hands is built through gear, so world has to stay first.
    TestWorld world;
    missions_test::Equipment gear{world};
    // Slot 0 takes shooter weapons and slot 1 melee weapons, so the pistol and the rifle compete
    // for the first slot while the knife fits just the second.
    EquipArea& hands = gear.area("Hands", {{ItemType::ShooterWeapon}, {ItemType::MeleeWeapon}});
    EquipItemPanel& panel = world.make<EquipItemPanel>("EquipPanel");
};

TEST_F(EquipItemPanelTest, EquipsIntoTheFirstFreeFittingSlotAndRemembersTheId) {
    panel.EquipItem(5);
    EXPECT_EQ(gear.held(hands), (Held{5, -1}));
    EXPECT_EQ(panel.previousId, 5);
    EXPECT_EQ(logged(), std::vector<std::string>{"Equipped Pistol (ID: 5)"});
    EXPECT_EQ(hands.currentSlot, 0) << "added without auto-equip";
}

TEST_F(EquipItemPanelTest, ZeroIsAnIdLikeAnyOther) {
    panel.EquipItem(0);
    // The knife passes over the free shooter slot and lands in slot 1. The 0 here is its id; an
    // empty slot reads -1.
    EXPECT_EQ(gear.held(hands), (Held{-1, 0}));
    EXPECT_EQ(panel.previousId, 0);
}

TEST_F(EquipItemPanelTest, SkipsInvalidTakenAndUnfittingSlotsAcrossAreasInOrder) {
    auto& belt = gear.area("Belt", {{ItemType::ShooterWeapon},
                                    {ItemType::ShooterWeapon},
                                    {ItemType::Ammo},
                                    {ItemType::ShooterWeapon}});
    auto& back = gear.area("Back", {{ItemType::ShooterWeapon}});
    // Each slot before the right one is ruled out for a different reason: Hands 0 is invalid,
    // Hands 1 takes melee weapons and Belt 0 is occupied. Belt 1 is the first that fits, so Belt 3
    // and Back stay empty.
    hands.equipSlots[0]->isValid = false;
    belt.equipSlots[0]->item = gear.manager.items[2];  // the rifle already sits there
    panel.EquipItem(5);
    EXPECT_EQ(gear.held(hands), (Held{-1, -1}));
    EXPECT_EQ(gear.held(belt), (Held{7, 5, -1, -1}));
    EXPECT_EQ(gear.held(back), (Held{-1}));
}

TEST_F(EquipItemPanelTest, AnotherIdTakesOffThePreviousItemFirst) {
    // A free slot that would also accept the rifle. The rifle still ends up in Hands 0, which
    // shows that the pistol comes off before the search for a slot begins.
    gear.area("Holster", {{ItemType::ShooterWeapon}});
    panel.EquipItem(5);
    panel.EquipItem(7);
    EXPECT_EQ(gear.held(hands), (Held{7, -1})) << "the pistol's slot is free again first";
    EXPECT_EQ(panel.previousId, 7);
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"Equipped Pistol (ID: 5)", "Unequipped Pistol (ID: 5)",
                                        "Equipped Rifle (ID: 7)"}));
}

TEST_F(EquipItemPanelTest, SameIdTwiceFillsASecondSlotOrWarns) {
    auto& holster = gear.area("Holster", {{ItemType::ShooterWeapon}});
    panel.EquipItem(5);
    // Repeating the remembered id does not take the item off first. Hands 0 is occupied, so the
    // search moves on and the pistol sits in Holster as well.
    panel.EquipItem(5);
    EXPECT_EQ(gear.held(hands), (Held{5, -1}));
    EXPECT_EQ(gear.held(holster), (Held{5}));
    world.log().clear();
    panel.EquipItem(5);
    EXPECT_EQ(gear.held(hands), (Held{5, -1})) << "stays equipped where it was";
    EXPECT_EQ(world.log().count(LogLevel::Warning, "No valid slot found for Pistol!"), 1);
    EXPECT_EQ(panel.previousId, 5);
    world.log().clear();
    // Removal by id goes on past the first match, so both slots are emptied and each logs its own
    // line.
    panel.UnequipItemById(5);
    EXPECT_EQ(gear.held(hands), (Held{-1, -1}));
    EXPECT_EQ(gear.held(holster), (Held{-1}));
    EXPECT_EQ(world.log().count(LogLevel::Info, "Unequipped Pistol (ID: 5)"), 2) << "one a slot";
}

TEST_F(EquipItemPanelTest, NoSlotForTheNewItemLeavesThePreviousOneOffButRemembered) {
    gear.item(9, ItemType::Defense, "Shield");
    panel.EquipItem(5);
    // The pistol comes off before the search, and no slot takes Defense, so the hands end up
    // empty. A failed equip does not update previousId, which still reads 5.
    panel.EquipItem(9);
    EXPECT_EQ(gear.held(hands), (Held{-1, -1}));
    EXPECT_EQ(panel.previousId, 5);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "No valid slot found for Shield!"), 1);
}

TEST_F(EquipItemPanelTest, UnknownIdWarnsAndChangesNothing) {
    panel.EquipItem(5);
    world.log().clear();
    // The id is looked up before anything is taken off, so an unknown id leaves the pistol in
    // place, unlike a known item that has no slot.
    panel.EquipItem(42);
    EXPECT_EQ(logged(), std::vector<std::string>{"Item ID 42 not found!"});
    EXPECT_EQ(world.log().count(LogLevel::Warning, "Item ID 42 not found!"), 1);
    EXPECT_EQ(gear.held(hands), (Held{5, -1}));
    EXPECT_EQ(panel.previousId, 5);
    world.log().clear();
    panel.UnequipItemById(42);
    EXPECT_TRUE(world.log().messages().empty());
}

TEST_F(EquipItemPanelTest, NegativeIdTakesOffTheCurrentItem) {
    panel.EquipItem(-1);
    EXPECT_TRUE(world.log().messages().empty()) << "nothing equipped, nothing said";
    panel.EquipItem(5);
    world.log().clear();
    panel.EquipItem(-1);
    EXPECT_EQ(gear.held(hands), (Held{-1, -1}));
    EXPECT_EQ(panel.previousId, -1);
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"Unequipped Pistol (ID: 5)",
                                        "Unequipped current item because ID was null or zero."}));
}

TEST_F(EquipItemPanelTest, CommandsWorkFromButtons) {
    // Commands are reached by name, so renaming one breaks this test even if the method itself
    // still works.
    ASSERT_TRUE(panel.runCommand("EquipItem", 7));
    EXPECT_EQ(gear.held(hands), (Held{7, -1}));
    ASSERT_TRUE(panel.runCommand("UnequipCurrentItem"));
    EXPECT_EQ(gear.held(hands), (Held{-1, -1}));
}

TEST(EquipItemPanelStartTest, FindsTheItemManagerOfAnInactiveCharacter) {
    TestWorld world;
    missions_test::Equipment gear{world};
    // Deactivated before the first frame, so the start-up search has to cover inactive objects
    // too.
    gear.character.SetActive(false);
    auto& panel = world.make<EquipItemPanel>("EquipPanel");
    world.frame();
    EXPECT_EQ(panel.itemManager.get(), &gear.manager);
}

TEST(EquipItemPanelStartTest, WithoutAnyItemManagerEverythingIsSkipped) {
    TestWorld world;
    auto& panel = world.make<EquipItemPanel>("EquipPanel");
    world.frame();
    // With no manager, taking off is silent, but equipping gives the same warning as an id that
    // the manager does not know.
    panel.EquipItem(-1);
    panel.UnequipItemById(3);
    EXPECT_TRUE(world.log().messages().empty());
    panel.EquipItem(3);
    EXPECT_EQ(world.log().count(LogLevel::Warning, "Item ID 3 not found!"), 1);
}

}  // namespace
