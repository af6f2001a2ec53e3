#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace desktop_test {
namespace {

constexpr engine::Color kBefore{0, 0, 1};   // the scene being left
constexpr engine::Color kLoaded{0, 1, 0};   // the new scene's camera as its file has it
constexpr engine::Color kStarted{1, 0, 0};  // the same camera once its Start ran

// Sets its camera's clear colour when it starts, as a scene's setup code does.
class ClearsOnStart : public engine::Behaviour {
public:
    engine::Color colour;
    void Start() override { GetComponent<engine::Camera>()->backgroundColor = colour; }
};

engine::Camera& clearingCamera(engine::Scene& scene, engine::Color colour) {
    auto* camera = scene.CreateGameObject("Eye").AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = colour;
    return *camera;
}

class DesktopFrameStageTest : public DesktopTest {};

TEST_F(DesktopFrameStageTest, AFreshlyLoadedSceneIsFirstDrawnAfterItsStartCalls) {
    clearingCamera(world.scene(), kBefore);
    world.addScene("Next", [](engine::Scene& scene) {
        engine::Camera& camera = clearingCamera(scene, kLoaded);
        camera.gameObject().AddComponent<ClearsOnStart>()->colour = kStarted;
    });
    frames(2);
    world.engine().scenes().LoadScene("Next");
    std::vector<bool> started;
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        const engine::Color seen = screenshot("stage").at(640, 360);
        EXPECT_FALSE(near(seen, kLoaded)) << "frame " << frame << " drew the scene before Start";
        EXPECT_TRUE(near(seen, kBefore) || near(seen, kStarted)) << "frame " << frame;
        started.push_back(near(seen, kStarted));
    }
    // The frame that loads still shows the scene it leaves; the next shows the new one.
    EXPECT_EQ(started, (std::vector<bool>{false, true, true}));
}

TEST_F(DesktopFrameStageTest, AnObjectDestroyedInAFrameIsStillDrawnInThatFrameOnly) {
    clearingCamera(world.scene(), kBefore);
    engine::Camera& front = clearingCamera(world.scene(), kStarted);
    front.depth = 1;
    frames(1);
    EXPECT_TRUE(near(screenshot("destroy_before").at(640, 360), kStarted));
    world.scene().Destroy(front.gameObject());
    frames(1);
    EXPECT_TRUE(near(screenshot("destroy_frame").at(640, 360), kStarted))
        << "destroys wait for the end of the frame, after its picture";
    frames(1);
    EXPECT_TRUE(near(screenshot("destroy_after").at(640, 360), kBefore));
}

}  // namespace
}  // namespace desktop_test
