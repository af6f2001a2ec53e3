/*
 * Plays the opening shots of levels 0, 1, 2 and 4 and the closing shot of level 0, and checks what
 * the camera on screen shows. The table of cases drives the first test, which follows each shot
 * second by second and looks for the start, the goal, walls and real movement. The second test
 * reaches its shot by reporting six kills to the manager after the intro. Both keep the camera
 * found as the shot opens and read its moving transform from then on.
 */
#include <algorithm>
#include <string>

#include "ShippedCity.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

const engine::Vector2 kScreen{1280, 720};

// A camera inside a wall shows the player nothing: what solid thing is around it, if any.
std::string wallAround(engine::Scene& scene, const engine::Camera& camera) {
    // Triggers are skipped because they are volumes and not walls. The path of the first solid
    // collider within 1 unit goes into the failure message, and an empty string means the camera
    // is clear.
    for (const engine::Collider* collider :
         engine::Physics::OverlapSphere(scene, camera.transform().position(), 1.0f))
        if (!collider->isTrigger) return collider->gameObject().path();
    return "";
}

// What each intro shot must show: where the player starts on foot and the first goal after.
struct IntroCase {
    int level;
    float length;  // of the shot, in seconds
    std::string camera;
    std::string start;  // seen as the shot opens
    std::string goal;   // seen as it goes on
};

const IntroCase kIntros[] = {
    {0, 103, "IntroCameras/IntroCamera0", "CharacterPositions/CharacterPosition0",
     "Levels/Level0/MissionStart"},
    {1, 71, "IntroCameras/IntroCamera1", "CharacterPositions/CharacterPosition1",
     "Levels/Level1/MissionStart"},
    {2, 85, "IntroCameras/IntroCamera2", "CharacterPositions/CharacterPosition2",
     "Levels/Level2/JeepPoint"},
    {4, 42, "IntroCameras/IntroCamera4", "CharacterPositions/CharacterPosition3",
     "Levels/Level4/HelicopterBoarding"},
};

TEST_F(ShippedCity, EachIntroShotFliesOverThePlaceItIntroduces) {
    for (const IntroCase& intro : kIntros) {
        SCOPED_TRACE("level " + std::to_string(intro.level));
        startLevel(intro.level);
        const engine::Camera* camera = screenCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(&camera->gameObject(), &find(intro.camera));
        world.advance(1);
        EXPECT_TRUE(camera->IsVisible(find(intro.start).transform().position(), kScreen));
        const engine::Vector3 opening = camera->transform().position();
        const engine::Vector3 goal = find(intro.goal).transform().position();
        bool goalSeen = false;
        float farthest = 0;
        // One second has already been played, so each pass advances first and then checks the
        // moment named by "at". For the 42 second shot the checks run from 2 to 40, which leaves
        // its end out.
        for (float at = 2; at < intro.length - 1; ++at) {
            world.advance(1, 1.0f / 20);
            goalSeen = goalSeen || camera->IsVisible(goal, kScreen);
            EXPECT_EQ(wallAround(world.scene(), *camera), "") << "at " << at << " s";
            // Keeps the maximum and not the last distance, so a shot that flies out and comes back
            // still counts as moving.
            farthest = std::max(farthest,
                                engine::Vector3::Distance(camera->transform().position(), opening));
        }
        EXPECT_TRUE(goalSeen) << "the shot never shows " << intro.goal;
        EXPECT_GT(farthest, 100.0f) << "the shot stays where it began";
    }
}

TEST_F(ShippedCity, LevelZerosClosingShotCirclesTheShootingStage) {
    startLevel(0);
    playIntro();
    for (int kill = 0; kill < 6; ++kill) manager().enemydeath();
    world.advance(2.1f);
    const engine::Camera* camera = screenCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), &find("FinalScenes/FinalScene0/ClosingCamera"));
    const engine::Vector3 stage = manager().manshootposition[0]->transform().position();
    const engine::Vector3 opening = camera->transform().position();
    world.advance(7);
    EXPECT_TRUE(camera->IsVisible(stage, kScreen));
    EXPECT_GT(engine::Vector3::Distance(camera->transform().position(), opening), 10.0f);
}

}  // namespace
