#include "OnFootCity.h"

#include <cmath>

#include "frontend/Vehicalselection.h"
#include "packages/character/EnemyController.h"
#include "platform/math/Mathf.h"

using engine::Vector3;

packages::CharacterCamera& OnFootCity::look() {
    auto* camera = manager().manCam->GetComponent<packages::CharacterCamera>();
    if (!camera) throw std::runtime_error("the on-foot camera has no CharacterCamera");
    return *camera;
}

void OnFootCity::lookAt(Vector3 point) {
    // The view looks past the shoulder: the turn that lines the camera up with the point
    // moves the camera a little, so a second look settles it.
    turnView(point);
    turnView(point);
}

void OnFootCity::turnView(Vector3 point) {
    const Vector3 toPoint = point - look().transform().position();
    const float heading = std::atan2(toPoint.x, toPoint.z) * engine::Mathf::Rad2Deg;
    const float turn = engine::Mathf::DeltaAngle(look().yaw, heading);
    const float perPixel = engine::Input::kMouseAxisPerPixel * look().mouseSensitivity;
    world.input().addMouseDelta(turn / perPixel, 0);
    world.frame();
}

bool OnFootCity::shootDown(packages::ThirdPersonCharacter& enemy, float seconds) {
    world.input().mouseButtonDown(0);
    for (float waited = 0; !enemy.dead() && waited < seconds; waited += 1.0f / 60) {
        lookAt(enemy.transform().position());
    }
    world.input().mouseButtonUp(0);
    world.frame();
    return enemy.dead();
}

void OnFootCity::drag(engine::Vector2 from, engine::Vector2 by) {
    world.input().touchDown(1, from.x, from.y);
    world.frame();
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        const engine::Vector2 at = from + by * (static_cast<float>(step) / kSteps);
        world.input().touchMove(1, at.x, at.y);
        world.frame();
    }
    world.input().touchUp(1, from.x + by.x, from.y + by.y);
    world.frame();
}

void OnFootCity::touch(const engine::GameObject& element) {
    finger(element, true);
    finger(element, false);
}

void OnFootCity::reachShootingStage(int level) {
    // Without traffic: a car passing through the stage takes shots meant for the character,
    // and the shoot-outs' checks should not turn on such luck.
    startLevel(level, 2048);
    playIntro();
    if (level == 0 || level == 1) driveInto("Levels/Level" + std::to_string(level) + "/Finish");
    if (level == 2) driveInto("Levels/Level2/JeepPoint");
    world.advance(1.5f);
    ASSERT_TRUE(character().activeInHierarchy()) << "the character is not on foot";
}

void OnFootCity::driveInto(const std::string& volumePath) {
    engine::GameObject& car = *manager().Players[2];
    board(car);
    ASSERT_EQ(Vehicalselection::_index, 2);
    // The drive there is the vehicles' business: the car is set down in the volume.
    car.transform().setPosition(find(volumePath).transform().position());
    world.advance(0.2f);
}

std::vector<packages::ThirdPersonCharacter*> OnFootCity::enemies() {
    std::vector<packages::ThirdPersonCharacter*> live;
    for (auto* enemy : world.scene().FindObjectsOfType<packages::EnemyController>())
        if (auto* body = enemy->GetComponent<packages::ThirdPersonCharacter>(); !body->dead())
            live.push_back(body);
    return live;
}
