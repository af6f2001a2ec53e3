/*
 * Checks that the level controller of the shipped gameplay scene has what it works with, from
 * single references up to a paid level. The first tests read its fields through the type
 * description and look up components on the objects they name; another gathers the commands that
 * buttons and deaths send to it. The last one runs level 0 on the clock and reads the result from
 * the store. Each test starts level 0 for itself and leans on no other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "bicycle/BicycleController.h"
#include "level/GameManager.h"
#include "motorbike/BikeControl.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

using engine::GameObject;

namespace {

// The level controller's wiring in the gameplay scene as the game ships it.
using GameplaySceneTest = ShippedCity;

// How many entries a list field of the level controller needs.
struct ListMinimum {
    // Looked up by this string in the type description, so it has to match the declared name
    // letter for letter.
    const char* field;
    std::size_t minimum;
};

TEST_F(GameplaySceneTest, EveryReferenceOfTheLevelControllerIsSet) {
    GameManager& manager = startLevel(0);
    // Walking the type's own field table, instead of naming members, means that a reference added
    // to it later is checked with no change here.
    const engine::ComponentType& type = manager.type();
    // Lists that no operation reads may stay empty; every entry that is there must resolve.
    // The exit point is found on the vehicle being left, at run time.
    for (const engine::FieldInfo& field : type.fields) {
        if (field.name == "targetPosition") continue;
        void* value = field.in(&manager);
        const engine::ValueType& kind = *field.type;
        if (kind.kind == engine::ValueKind::Reference) {
            EXPECT_TRUE(engine::Object::resolve(kind.getReference(value))) << field.name;
        } else if (kind.kind == engine::ValueKind::List &&
                   kind.element->kind == engine::ValueKind::Reference) {
            // An empty list passes this loop without a check, which is why the table of minimums
            // follows.
            for (std::size_t i = 0; i < kind.listSize(value); ++i)
                EXPECT_TRUE(
                    engine::Object::resolve(kind.element->getReference(kind.listAt(value, i))))
                    << field.name << "[" << i << "]";
        }
    }
    const std::vector<ListMinimum> minimums = {
        {"levels", 5},           {"startpos", 5},         {"Players", 9},     {"Level_cams", 5},
        {"extraob", 5},          {"destinationpoint", 5}, {"checkpoints", 1}, {"manpositions", 5},
        {"manshootposition", 4}, {"enemies", 3},          {"footsteps", 4},   {"finalscene", 5},
        {"allsounds", 7},        {"Target", 5},           {"allbikes", 2},    {"allcycles", 2},
    };
    for (const ListMinimum& list : minimums) {
        // A name the type does not know stops the test, so a renamed field cannot silently lose
        // its check.
        const engine::FieldInfo* field = type.field(list.field);
        ASSERT_NE(field, nullptr) << list.field;
        EXPECT_GE(field->type->listSize(field->in(&manager)), list.minimum) << list.field;
    }
    // The table sets lower bounds only, and a sixth root would pass it; here the count has to be
    // exact.
    EXPECT_EQ(manager.levels.size(), 5u) << "levels: one root per level";
}

TEST_F(GameplaySceneTest, PlayersAreCarsThenMotorbikesThenBicycles) {
    GameManager& manager = startLevel(0);
    ASSERT_GE(manager.Players.size(), 9u);
    for (std::size_t i = 0; i < manager.Players.size(); ++i) {
        const GameObject& vehicle = *manager.Players[i];
        const bool bike = i == 5 || i == 6;
        const bool cycle = i == 7 || i == 8;
        const std::string where = "Players[" + std::to_string(i) + "] " + vehicle.name;
        // Each kind is tested both ways, present where it belongs and absent elsewhere. Slot 5
        // must have BikeControl and must have neither CarController nor BicycleController.
        EXPECT_EQ(vehicle.GetComponent<packages::CarController>() != nullptr, !bike && !cycle)
            << where;
        EXPECT_EQ(vehicle.GetComponent<BikeControl>() != nullptr, bike) << where;
        EXPECT_EQ(vehicle.GetComponent<BicycleController>() != nullptr, cycle) << where;
        EXPECT_TRUE(vehicle.GetComponent<engine::Rigidbody>()) << where;
        EXPECT_TRUE(vehicle.GetComponent<packages::MinimapCamera>()) << where;
        EXPECT_TRUE(vehicle.GetComponent<packages::MinimapMarker>()) << where;
        EXPECT_TRUE(vehicle.GetComponent<packages::WaypointPlayer>()) << where;
        EXPECT_GE(vehicle.transform().childCount(), 4) << where;
        // The name comes from the manager, so one setting has to fit a child of every vehicle in
        // the list.
        EXPECT_TRUE(vehicle.transform().Find(manager.childObjectName)) << where;
    }
    // These lists hold references of their own, which may be wrong even when the slots in Players
    // are right.
    for (std::size_t i = 0; i < manager.allbikes.size(); ++i)
        EXPECT_TRUE(manager.allbikes[i]->GetComponent<BikeControl>()) << "allbikes[" << i << "]";
    for (std::size_t i = 0; i < manager.allcycles.size(); ++i)
        EXPECT_TRUE(manager.allcycles[i]->GetComponent<BicycleController>())
            << "allcycles[" << i << "]";
}

TEST_F(GameplaySceneTest, PackageObjectsCarryTheirComponents) {
    GameManager& manager = startLevel(0);
    // The camera of this rig sits two levels down and is reached by index, so both child counts
    // are asserted before the lookup. vek_cam below carries its camera itself.
    const engine::Transform& rig = manager.mainvek_cam->transform();
    ASSERT_GE(rig.childCount(), 1) << "mainvek_cam";
    ASSERT_GE(rig.GetChild(0)->childCount(), 1) << "mainvek_cam";
    EXPECT_TRUE(rig.GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Camera>())
        << "mainvek_cam";
    EXPECT_TRUE(manager.vek_cam->GetComponent<engine::Camera>()) << "vek_cam";
    EXPECT_TRUE(manager.mancontroller->GetComponent<packages::MinimapCamera>()) << "mancontroller";
    EXPECT_TRUE(manager.mancontroller->GetComponent<packages::MinimapMarker>()) << "mancontroller";
    EXPECT_TRUE(manager.mancontroller->GetComponent<packages::WaypointPlayer>()) << "mancontroller";
    EXPECT_TRUE(manager.minimaprender->GetComponent<packages::MinimapRenderer>())
        << "minimaprender";
    EXPECT_TRUE(manager.minimaproutes->GetComponent<packages::MinimapRoute>()) << "minimaproutes";
    EXPECT_TRUE(manager.hudnavigation->GetComponent<packages::WaypointSystem>()) << "hudnavigation";
    // A source with no clip is still a reference that resolves, so the walk over the fields would
    // not notice it.
    for (std::size_t i = 0; i < manager.allsounds.size(); ++i)
        EXPECT_FALSE(manager.allsounds[i]->clip.empty()) << "allsounds[" << i << "]";
    EXPECT_FALSE(manager.cyclesound->clip.empty()) << "cyclesound";
}

TEST_F(GameplaySceneTest, ButtonsAndDeathsAreBoundToTheLevelsCommands) {
    GameManager& manager = startLevel(0);
    // Only calls aimed at this manager are gathered; the right command bound to some other object
    // does not count.
    std::multiset<std::string> bound;
    for (auto* button : world.scene().FindObjectsOfType<engine::Button>(true))
        for (const auto& call : button->onClick.calls)
            if (call.target.get() == &manager) bound.insert(call.command);
    // These are the strings as the scene binds them. A spelling tidied here alone, such as that of
    // resumecycke, would no longer be found.
    for (const char* command :
         {"forwardspeed", "normalspeed",     "exitcar",    "exitBike", "exitCycle",
          "brakedrag",    "normaldrag",      "horn",       "hornbike", "horncycle",
          "indictoron",   "rightindictoron", "next",       "restart",  "Gamerestart",
          "Pause",        "Pausebike",       "Pausecycle", "resume",   "resumebike",
          "resumecycke",  "speed1x",         "speed2x",    "speed3x",  "home",
          "gotolevels",   "gotomode",        "coinsdouble"})
        EXPECT_TRUE(bound.contains(command)) << "no button runs " << command;

    // Counts bindings, not characters: a character with enemydeath bound twice would add two.
    // khuddeath is accepted on the player's own character only, so that no enemy's death can run
    // it.
    int kills = 0;
    for (auto* character : world.scene().FindObjectsOfType<packages::ThirdPersonCharacter>(true))
        for (const auto& call : character->onDeath.calls) {
            ASSERT_EQ(call.target.get(), &manager) << character->gameObject().path();
            if (call.command == "enemydeath") ++kills;
            if (call.command == "khuddeath") {
                EXPECT_EQ(&character->gameObject(), manager.mancontroller.get());
            }
        }
    EXPECT_GE(kills, 6) << "enemies: level 0 and 1 end on the sixth kill";
}

TEST_F(GameplaySceneTest, LevelZeroPlaysItsIntroAndPaysOnCompletion) {
    GameManager& manager = startLevel(0);
    EXPECT_TRUE(manager.vekcanvas->activeSelf());
    EXPECT_TRUE(manager.Level_cams[0]->activeSelf());
    // The intro is stepped by hand, not with playIntro, so that its middle can be looked at: the
    // speed button shows by 30.1 seconds, the character and the traffic by 30.1 + 73 = 103.1
    // seconds.
    world.advance(30.1f);
    EXPECT_TRUE(manager.forwardspeedbtn->activeSelf());
    world.advance(73);
    EXPECT_TRUE(manager.mancontroller->activeSelf());
    EXPECT_TRUE(manager.traffic->activeSelf());
    // Called directly, so no mission has to be played. The reward is added to what the store
    // holds, so the bare 500 below relies on a store that starts with no cash.
    manager.complete();
    world.advance(6.1f);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 500);
    EXPECT_EQ(world.store().GetInt("Level0"), 1);
}

}  // namespace
