/*
 * Plays level 2 of the shipped scene up to the point where the police are out, then checks that
 * their rams drain the damage bar and that an emptied bar fails the level. Both tests begin with
 * startTheChase, which has to get the player into the second car before anything about the police
 * is read. They then step the world half a second at a time until the awaited state shows or 60
 * simulated seconds have passed.
 */
#include "ShippedCity.h"
#include "packages/traffic/PoliceChaser.h"
#include "platform/ui/Image.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class PoliceChaseTest : public ShippedCity {
protected:
    // Level 2 up to its chase: on foot, into a car, to the jeep point, out, into another car.
    void startTheChase() {
        startLevel(2);
        playIntro();
        GameObject& first = find("Players/Car0");
        board(first);
        // The car is set down on the point instead of being driven there. The two seconds that
        // follow leave time for the hand-over, which board needs because it starts by asserting
        // that the character is on foot.
        first.transform().setPosition(find("Levels/Level2/JeepPoint").transform().position());
        world.advance(2);
        ASSERT_TRUE(character().activeInHierarchy()) << "the jeep point hands over to foot";
        board(getaway());
        ASSERT_TRUE(manager().extraob[0]->activeInHierarchy()) << "the police are not out";
    }
    GameObject& getaway() { return find("Players/Car1"); }
    engine::Image& damageBar() { return *manager().fillimage; }
    GameObject& policeCar(int index) {
        return manager().extraob[0]->transform().GetChild(index)->gameObject();
    }
};

TEST_F(PoliceChaseTest, PoliceRamTheCarAndTheDamageBarDrains) {
    startTheChase();
    ASSERT_TRUE(manager().fillimagemain->activeInHierarchy()) << "the damage bar is shown";
    EXPECT_FLOAT_EQ(damageBar().fillAmount(), 1);
    GameObject& police = policeCar(0);
    EXPECT_EQ(police.tag, "policecar");
    const float startDistance =
        Vector3::Distance(police.transform().position(), getaway().transform().position());

    // The player sits still: the police find the car and ram it, again and again.
    for (float waited = 0; waited < 60 && damageBar().fillAmount() > 0.85f; waited += 0.5f)
        world.advance(0.5f);
    // The loop also ends at its 60 s limit, so this check tells a drained bar from a timeout. The
    // 1e-4 absorbs rounding when the bar comes to rest right at 0.85.
    EXPECT_LE(damageBar().fillAmount(), 0.85f + 1e-4f) << "three rams at least";
    EXPECT_EQ(police.GetComponent<packages::PoliceChaser>()->quarry(), &getaway());
    EXPECT_LT(Vector3::Distance(police.transform().position(), getaway().transform().position()),
              startDistance);
    EXPECT_FALSE(manager().fail_p->activeInHierarchy()) << "the bar is not empty yet";
}

TEST_F(PoliceChaseTest, TheLastRamFailsTheLevel) {
    startTheChase();
    // Starting at 0.04 spares the test the long drain from 1. The 0 expected below also shows that
    // the bar stops there and does not go negative.
    damageBar().setFillAmount(0.04f);
    for (float waited = 0; waited < 60 && !manager().fail_p->activeInHierarchy(); waited += 0.5f)
        world.advance(0.5f);
    EXPECT_FLOAT_EQ(damageBar().fillAmount(), 0);
    EXPECT_TRUE(manager().fail_p->activeInHierarchy()) << "an empty bar fails the level";
}

}  // namespace
