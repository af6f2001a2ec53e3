/*
 * A character walks into a pickup's trigger volume, and the tests check which event fires and
 * which equipment slot receives the item. The constructor gives the character item 5 and makes the
 * pickup ask for it, each test lays out equipment areas, and walkIn causes the entry through
 * physics. The listeners append to heard, so that list shows both which events ran and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipmentFixture.h"
#include "missions/vEquipItemTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using engine::GameObject;
using engine::Vector3;
using packages::ItemType;
using testing_support::TestWorld;
using Held = std::vector<int>;

namespace {

// The two spots are 20 m apart, so a walker standing at one cannot touch a collider at the other.
const Vector3 kInside(0, 0, 10);
const Vector3 kOutside(0, 0, -10);

// Stands in for what a scene binds to the pickup's events.
class PickupCounter : public engine::Behaviour {
public:
    int picked = 0;
    void pick() { ++picked; }
    // Scene bindings find their target by name. "picked" is registered both as a field and as a
    // command, and the command is what an event calls.
    static void describe(engine::Describe<PickupCounter>& d) {
        d.field("picked", &PickupCounter::picked).command("picked", &PickupCounter::pick);
    }
};
ENGINE_REGISTER_COMPONENT(PickupCounter);

class vEquipItemTriggerTest : public ::testing::Test {
protected:
    // The collider must be a trigger, otherwise the walker would be pushed out instead of
    // entering. The listeners capture this, which works because the fixture outlives every event
    // its own world raises.
    vEquipItemTriggerTest() {
        pickup.AddComponent<engine::BoxCollider>()->isTrigger = true;
        pickup.transform().setPosition(kInside);
        trigger.itemID = 5;
        trigger.OnEquipSuccess.AddListener([this] { heard.push_back("success"); });
        trigger.OnEquipFail.AddListener([this] { heard.push_back("fail"); });
        makeWalker(gear.character);
        gear.item(5, ItemType::ShooterWeapon, "Pistol");
    }

    // Gives the object a body and a collider, standing well away from the pickup.
    void makeWalker(GameObject& walker) {
        // Without gravity the walker stays where it is put instead of falling past the pickup
        // between frames.
        auto* body = walker.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        walker.AddComponent<engine::BoxCollider>();
        walker.transform().setPosition(kOutside);
    }
    // The first two frames let physics register the walker outside, so the move that follows
    // counts as an entry. The last two give the trigger time to fire.
    void walkIn(GameObject& walker) {
        world.frames(2);
        walker.transform().setPosition(kInside);
        world.frames(2);
    }
    void walkOut(GameObject& walker) {
        walker.transform().setPosition(kOutside);
        world.frames(2);
    }

    // The order of declaration matters: gear, pickup and trigger are all built from world, and
    // trigger needs pickup.
    TestWorld world;
    missions_test::Equipment gear{world};
    GameObject& pickup = world.object("PistolPickup");
    vEquipItemTrigger& trigger = world.add<vEquipItemTrigger>(pickup);
    std::vector<std::string> heard;
};

TEST_F(vEquipItemTriggerTest, OwnedItemGoesToTheCurrentSlotOfTheFirstAreaWithAFittingSlot) {
    auto& pockets = gear.area("Pockets", {{ItemType::Consumable}});
    auto& hands = gear.area("Hands", {{ItemType::Consumable}, {ItemType::ShooterWeapon}});
    auto& holster = gear.area("Holster", {{ItemType::ShooterWeapon}});
    // Whether that slot is usable or free does not matter for the choice of area.
    hands.equipSlots[1]->isValid = false;
    // Pockets has no fitting slot and is skipped. Hands matches through its second slot and comes
    // before Holster, yet the item goes into its current slot 0, a Consumable one. In held, -1
    // stands for an empty slot.
    walkIn(gear.character);
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    EXPECT_EQ(gear.held(pockets), (Held{-1}));
    EXPECT_EQ(gear.held(hands), (Held{5, -1})) << "the area's current slot is slot 0";
    EXPECT_EQ(gear.held(holster), (Held{-1}));
}

TEST_F(vEquipItemTriggerTest, ItemTheCharacterLacksFiresTheFailureOnly) {
    auto& hands = gear.area("Hands", {{ItemType::ShooterWeapon}});
    // The character owns only item 5, so the lookup fails although Hands has a slot of the right
    // type.
    trigger.itemID = 8;
    walkIn(gear.character);
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    EXPECT_EQ(gear.held(hands), (Held{-1}));
}

TEST_F(vEquipItemTriggerTest, NoAreaForTheTypeStillReportsSuccess) {
    auto& pockets = gear.area("Pockets", {{ItemType::Consumable}});
    // Success means that the character owns the item, not that it was placed anywhere.
    walkIn(gear.character);
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    EXPECT_EQ(gear.held(pockets), (Held{-1}));
}

TEST_F(vEquipItemTriggerTest, FiresEveryTimeTheCharacterComesBack) {
    gear.area("Hands", {{ItemType::ShooterWeapon}});
    walkIn(gear.character);
    // Leaving first is required, since the event fires on entry and not while the walker stays
    // inside.
    walkOut(gear.character);
    walkIn(gear.character);
    EXPECT_EQ(heard, (std::vector<std::string>{"success", "success"}));
}

TEST_F(vEquipItemTriggerTest, OnlyAPlayerWithAnItemManagerCounts) {
    // Each walker lacks one of the two conditions: the first has the item manager but the wrong
    // tag, the second has the Player tag but no item manager.
    gear.character.tag = "man";
    walkIn(gear.character);
    GameObject& bare = world.object("Stranger");
    bare.tag = "Player";
    makeWalker(bare);
    walkIn(bare);
    EXPECT_TRUE(heard.empty());
}

TEST_F(vEquipItemTriggerTest, EventsRunTheirSceneBindings) {
    auto& counter = world.make<PickupCounter>("Counter");
    // The binding names its command by the string registered in describe. It runs in addition to
    // the listener that the constructor added in code.
    trigger.OnEquipSuccess.calls.push_back({&counter, "picked", ""});
    walkIn(gear.character);
    EXPECT_EQ(counter.picked, 1);
}

}  // namespace
