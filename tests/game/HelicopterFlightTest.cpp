#include <algorithm>
#include <map>

#include "ShippedCity.h"
#include "helicopter/BulletScript.h"
#include "helicopter/EnemyAI.h"
#include "helicopter/MissileScript.h"
#include "helicopter/RadarSystem.h"
#include "packages/flight/FlightController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// Level 4's helicopter stretch in the shipped city, flown with the keys and the mouse.
class HelicopterFlight : public ShippedCity {
protected:
    GameObject& helicopter() { return find("Helicopter"); }
    engine::Rigidbody& body() { return *helicopter().GetComponent<engine::Rigidbody>(); }
    packages::FlightController& flight() {
        return *helicopter().GetComponent<packages::FlightController>();
    }
    Vector3 at() { return helicopter().transform().position(); }

    // Level 4 through its intro, then on foot into the helicopter's boarding volume.
    void boardHelicopter() {
        startLevel(4);
        playIntro();
        character().transform().setPosition(find("Levels/Level4/HelicopterBoarding")
                                                .transform()
                                                .position());
        world.advance(0.5f);
        ASSERT_FALSE(character().activeInHierarchy()) << "the character is still on foot";
        ASSERT_TRUE(find("HelicopterControls").activeInHierarchy());
    }
    // Holds a key for a while of game time.
    void holdKey(KeyCode key, float seconds) {
        world.input().keyDown(key);
        world.advance(seconds);
        world.input().keyUp(key);
        world.frame();
    }
    // Puts the hovering helicopter somewhere, as the script's place verb does.
    void placeHelicopter(Vector3 position) {
        helicopter().transform().setPosition(position);
        body().setVelocity(Vector3::zero());
        world.advance(0.5f);
    }
    void pressMouse(int button, float seconds) {
        world.input().mouseButtonDown(button);
        world.advance(seconds);
        world.input().mouseButtonUp(button);
        world.frame();
    }
    Vector2 screen() { return world.input().screenSize(); }
    Vector2 centreOnScreen(const GameObject& element) {
        const engine::Rect rect = engine::RectTransform::screenRectOf(element, screen());
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // The radar icon of a tracked object (the one the radar drew last there), or null.
    GameObject* radarIcon(const GameObject& tracked);
};

GameObject* HelicopterFlight::radarIcon(const GameObject& tracked) {
    auto* radar = find("HelicopterControls/RadarHolder/RadarCamera").GetComponent<RadarSystem>();
    for (auto& [item, map] : radar->TargetList)
        if (item.get() == &tracked && map.TargetPoint) return &map.TargetPoint->gameObject();
    return nullptr;
}

TEST_F(HelicopterFlight, ParkedOnItsPadUntilBoardedThenHoldsItsHeightWithNoInput) {
    startLevel(4);
    const Vector3 pad = at();
    playIntro();
    world.advance(5);
    EXPECT_LT(Vector3::Distance(at(), pad), 0.01f) << "parked, it stays on its pad";
    EXPECT_TRUE(body().isKinematic);

    character().transform().setPosition(
        find("Levels/Level4/HelicopterBoarding").transform().position());
    world.advance(0.5f);
    ASSERT_FALSE(character().activeInHierarchy());
    EXPECT_FALSE(body().isKinematic) << "the pilot is aboard: it flies";
    holdKey(KeyCode::Space, 2);
    world.advance(2);  // the climb eases out
    const float height = at().y;
    EXPECT_GT(height, 10);
    world.advance(5);
    EXPECT_NEAR(at().y, height, 0.3f) << "no input, no climb";
    EXPECT_LT(body().velocity().magnitude(), 0.2f);
}

}  // namespace
