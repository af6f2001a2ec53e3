/*
 * Moves a helicopter into trigger volumes in level 4 and checks how HelicopterScript changes the
 * helicopter and the game manager's objects. Each test starts the level first, because
 * helicopter() hands the current manager to the script. A finish volume ends the flight and starts
 * a timed wait, while a checkpoint just plays a sound.
 */
#include <gtest/gtest.h>

#include "missions/HelicopterScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/gameplay/GameplayWorld.h"

using engine::GameObject;

namespace {

class HelicopterScriptTest : public GameplayWorld {
protected:
    GameObject& helicopter() {
        GameObject& made = world.object("Helicopter");
        made.tag = "Helicopter";
        auto* body = made.AddComponent<engine::Rigidbody>();
        // Without gravity the helicopter moves only when a test moves it.
        body->useGravity = false;
        made.AddComponent<engine::BoxCollider>()->size = engine::Vector3(3, 2, 6);
        made.AddComponent<HelicopterScript>()->manager = &manager();
        return made;
    }
};

TEST_F(HelicopterScriptTest, CompleteFreezesTheHelicopterAndFinishesAfterNineteenSeconds) {
    startLevel(4);
    GameManager& m = manager();
    GameObject& flying = helicopter();
    // These three objects start in the opposite state to the one expected, so each later check
    // proves a change.
    m.helicoptercontroller->SetActive(true);
    m.minimap->SetActive(true);
    m.vekcanvas->SetActive(false);
    GameObject& finish = volume("complete");
    // Turns null once the object is destroyed. The plain reference finish must not be used after
    // that point.
    const engine::Ref<GameObject> finishRef = &finish;
    moveInto(flying, finish);
    EXPECT_TRUE(flying.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(active(m.helicoptercontroller));
    EXPECT_FALSE(finishRef) << "the volume is destroyed";
    EXPECT_TRUE(active(m.vekcanvas));
    EXPECT_TRUE(active(m.finalscene[4]));
    EXPECT_FALSE(active(m.minimap));
    // Just short of nineteen seconds; the further 0.3 s makes 19.1 and crosses the mark.
    advance(18.8f);
    EXPECT_FALSE(active(m.addloadingpannel));
    advance(0.3f);
    EXPECT_TRUE(active(m.addloadingpannel)) << "GameManager.complete has run";
}

TEST_F(HelicopterScriptTest, CheckpointOnlyPlaysTheChime) {
    startLevel(4);
    GameManager& m = manager();
    GameObject& flying = helicopter();
    GameObject& checkpoint = volume("CheckPoint");
    moveInto(flying, checkpoint);
    EXPECT_TRUE(m.allsounds[1]->isPlaying());
    EXPECT_TRUE(checkpoint.activeSelf());
    EXPECT_FALSE(flying.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(active(m.finalscene[4]));
}

}  // namespace
