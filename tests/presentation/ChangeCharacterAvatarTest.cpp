/*
 * Checks that a picker shows the one model its index names and gives the animator the avatar at
 * the same index. The fixture fills both lists with three entries and hangs the models under the
 * animator's object. Tests set the index, let the picker start, then compare the active flags and
 * the avatar name.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "presentation/ChangeCharacterAvatar.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

class ChangeCharacterAvatarTest : public ::testing::Test {
protected:
    ChangeCharacterAvatarTest() {
        picker.avatars = {"SoldierAvatar", "AgentAvatar", "RacerAvatar"};
        picker.banda = &animator;
        for (const char* name : {"Soldier", "Agent", "Racer"})
            picker.playerbanda.emplace_back(&world.object(name, &animator.gameObject()));
        animator.avatar = "Default";
    }

    // Which models are showing, in list order.
    std::vector<bool> shown() const {
        std::vector<bool> on;
        for (const auto& model : picker.playerbanda) on.push_back(model->activeSelf());
        return on;
    }

    // The order matters: the animator and the picker are made from the world, and all three exist
    // before the constructor body fills the lists.
    TestWorld world;
    engine::Animator& animator = world.make<engine::Animator>("Player");
    ChangeCharacterAvatar& picker = world.make<ChangeCharacterAvatar>("AvatarPicker");
};

TEST_F(ChangeCharacterAvatarTest, ShowsTheChosenModelAloneWithItsAvatar) {
    picker.index = 1;
    world.frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(animator.avatar, "AgentAvatar");
}

TEST_F(ChangeCharacterAvatarTest, IndexOutOfRangeHidesEveryModel) {
    // The valid indices are 0 to 2, so these lie one step outside at either end.
    for (int index : {-1, 3}) {
        // Switched on again each round, so the hidden models are the work of this round's Start
        // and not left over from the last.
        for (const auto& model : picker.playerbanda) model->SetActive(true);
        picker.index = index;
        picker.Start();
        SCOPED_TRACE(index);
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(animator.avatar, "Default");
    }
}

TEST_F(ChangeCharacterAvatarTest, ModelListShorterThanTheAvatarsSkipsTheMissingModel) {
    // Index 2 now has an avatar but no model: the avatar is still applied and the two remaining
    // models are hidden.
    picker.playerbanda.resize(2);
    picker.index = 2;
    world.frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(animator.avatar, "RacerAvatar");
}

}  // namespace
