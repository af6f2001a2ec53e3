/*
 * Covers the ways a level ends or is interrupted: completing, failing, pausing, restarting, moving
 * on or leaving for another scene, plus the buttons for speed, sound and vehicle reset. Commands
 * are called on the manager directly, and their effects are read from panels, the stored cash, the
 * recorded adverts, the time scale and the listener volume. Several commands finish only after a
 * delay, so tests step time to either side of it. A reload replaces the manager, which is why
 * tests ask for it again through the fixture instead of keeping a reference.
 */
#include <string>
#include <vector>

#include "packages/vehicle/CarController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "support/gameplay/GameplayWorld.h"

using engine::AdvertKind;

namespace {

class ResultsTest : public GameplayWorld {
protected:
    std::string text(const engine::Ref<engine::Text>& label) { return label->text; }
    const std::string& activeSceneName() { return engine().activeScene().name(); }
};

TEST_F(ResultsTest, CompletePaysTheRewardAndOpensTheLevel) {
    startLevel(2);
    // A known balance makes the order visible: the panel shows the 1200 from before the reward and
    // the 500 earned, while the store ends at 1700.
    store->SetInt("TotalCash", 1200);
    manager().minimap->SetActive(true);
    manager().complete();
    EXPECT_FALSE(active(manager().minimap));
    EXPECT_TRUE(active(manager().addloadingpannel));
    // The sequence has two marks, bracketed by these steps: the advert comes between 1.9 and 2.1
    // s, the panel and the payment between 5.9 and 6.1 s. Until the panel opens, the cash stays
    // untouched.
    world.advance(1.9f);
    EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 0);
    world.advance(0.2f);
    EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 1);
    world.advance(3.8f);
    EXPECT_FALSE(active(manager().completepanel));
    EXPECT_EQ(store->GetInt("TotalCash"), 1200);
    world.advance(0.2f);
    EXPECT_TRUE(active(manager().completepanel));
    EXPECT_FALSE(active(manager().addloadingpannel));
    EXPECT_EQ(text(manager().totalcoins), "1200");
    EXPECT_EQ(text(manager().levelcoins), "500");
    EXPECT_EQ(store->GetInt("TotalCash"), 1700);
    EXPECT_EQ(store->GetInt("Level2"), 1);
    // Progress is stored under the number of the level just played, so completing level 2 must not
    // mark level 1.
    EXPECT_FALSE(store->HasKey("Level1"));
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_EQ(listenerVolume(), 0);
}

TEST_F(ResultsTest, EachCompleteCallPaysAgain) {
    startLevel(4);
    manager().complete();
    world.advance(1);
    manager().complete();
    // The second call came at 1 s and needs about 6 s of its own, so both sequences are over at 8
    // s. Each pays 500 and shows its own advert, while the level mark stays at 1.
    world.advance(7);
    EXPECT_EQ(store->GetInt("TotalCash"), 1000);
    EXPECT_EQ(store->GetInt("Level4"), 1);
    EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 2);
}

TEST_F(ResultsTest, FailStopsTheLevelBehindTheFailPanel) {
    startLevel(1);
    manager().minimap->SetActive(true);
    manager().fail();
    EXPECT_FALSE(active(manager().minimap));
    EXPECT_TRUE(active(manager().fail_p));
    // Unlike completing, failing has no delay: panel, advert, silence and stopped time are all
    // there as soon as the call returns.
    EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 1);
    EXPECT_EQ(listenerVolume(), 0);
    EXPECT_EQ(engine().time().timeScale(), 0);
}

TEST_F(ResultsTest, NextOnTheLastLevelGoesStraightToTheMainMenu) {
    startLevel(4);
    manager().next();
    EXPECT_FALSE(active(manager().addloadingpannel));
    // The scene change takes effect with the next frame, not inside the call. There is no loading
    // panel or wait on this path, and the level number stays at 4.
    world.frame();
    EXPECT_EQ(activeSceneName(), "Mainmenu");
    EXPECT_EQ(LevelSelection::LevelNo, 4);
}

TEST_F(ResultsTest, NextOnAMiddleLevelReloadsWithTheFollowingLevel) {
    startLevel(1);
    // Kept only to compare addresses. The object behind it belongs to the old scene, so it must
    // not be used after the reload.
    const GameManager* first = &manager();
    manager().next();
    EXPECT_TRUE(active(manager().addloadingpannel));
    world.advance(3.9f);
    // The number moves on together with the reload at about 4 s, not when the button is pressed.
    EXPECT_EQ(LevelSelection::LevelNo, 1);
    world.advance(0.2f);
    EXPECT_EQ(LevelSelection::LevelNo, 2);
    EXPECT_EQ(activeSceneName(), "Gameplay");
    EXPECT_NE(&manager(), first);
    // The new scene needs a frame before its start code has opened the level and its intro camera.
    world.frame();
    EXPECT_TRUE(active(manager().levels[2]));
    EXPECT_TRUE(active(manager().Level_cams[2]));
}

TEST_F(ResultsTest, RestartKeepsTheLevelAndShowsAnAdvertHalfway) {
    startLevel(3);
    const GameManager* first = &manager();
    manager().restart();
    EXPECT_TRUE(active(manager().addloadingpannel));
    world.advance(2.1f);
    EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 1);
    EXPECT_EQ(&manager(), first);
    // The reload comes at about 4 s, twice the time of the advert. At 2.1 s the old manager is
    // still there.
    world.advance(2);
    EXPECT_NE(&manager(), first);
    EXPECT_EQ(LevelSelection::LevelNo, 3);
}

TEST_F(ResultsTest, RestartAndNextWorkFromPanelsThatStopGameTime) {
    // These commands set the time scale to 0, so a restart delay counted in stopped game time
    // would never end. The new level must also come up with time and sound running again, whatever
    // the panel had switched off.
    for (auto stop : {&GameManager::fail, &GameManager::Pause, &GameManager::Pausecycle}) {
        startLevel(1);
        const GameManager* first = &manager();
        (manager().*stop)();
        manager().restart();
        world.advance(4.1f);
        EXPECT_NE(&manager(), first);
        world.frame();
        EXPECT_EQ(engine().time().timeScale(), 1);
        EXPECT_EQ(listenerVolume(), 1);
    }
    startLevel(0);
    manager().Pause();
    manager().next();
    world.advance(4.1f);
    EXPECT_EQ(LevelSelection::LevelNo, 1);
}

TEST_F(ResultsTest, EachPauseHasItsOwnPanelAndResume) {
    struct Case {
        void (GameManager::*pause)();
        void (GameManager::*resume)();
        GameManager::ObjectRef GameManager::*panel;
    };
    const std::vector<Case> cases = {
        {&GameManager::Pause, &GameManager::resume, &GameManager::pause_p},
        {&GameManager::Pausebike, &GameManager::resumebike, &GameManager::pause_pbike},
        {&GameManager::Pausecycle, &GameManager::resumecycke, &GameManager::pause_pcycle},
    };
    startLevel(3);
    // The level is started once for all the variants, so adverts add up from case to case: each
    // pause adds one and its resume adds none.
    int adverts = 0;
    for (const Case& c : cases) {
        (manager().*c.pause)();
        EXPECT_TRUE(active(manager().*c.panel));
        EXPECT_EQ(engine().time().timeScale(), 0);
        EXPECT_EQ(listenerVolume(), 0);
        EXPECT_EQ(countAdverts(AdvertKind::Interstitial), ++adverts);
        // Another variant's resume leaves this panel up.
        for (const Case& other : cases)
            if (other.panel != c.panel) (manager().*other.resume)();
        EXPECT_TRUE(active(manager().*c.panel));
        (manager().*c.resume)();
        EXPECT_FALSE(active(manager().*c.panel));
        EXPECT_EQ(engine().time().timeScale(), 1);
        EXPECT_EQ(listenerVolume(), 1);
        EXPECT_EQ(countAdverts(AdvertKind::Interstitial), adverts);
    }
}

TEST_F(ResultsTest, SpeedButtonsSetOnlyTheSelectedCarsTopSpeed) {
    startLevel(3);
    Vehicalselection::_index = 2;
    auto& other = *manager().Players[1]->GetComponent<packages::CarController>();
    other.maximumSpeed = 50;
    // The buttons set fixed speeds, 70, 80 and 90, and do not multiply the current one. Pressing
    // 1x last shows that it brings the speed back down from 90.
    const std::vector<std::pair<void (GameManager::*)(), float>> cases = {
        {&GameManager::speed2x, 80}, {&GameManager::speed3x, 90}, {&GameManager::speed1x, 70}};
    for (const auto& [press, expected] : cases) {
        (manager().*press)();
        EXPECT_EQ(manager().Players[2]->GetComponent<packages::CarController>()->maximumSpeed,
                  expected);
        EXPECT_EQ(other.maximumSpeed, 50);
    }
}

TEST_F(ResultsTest, SoundButtonsSetTheListenerVolume) {
    startLevel(3);
    manager().soundoff();
    EXPECT_EQ(listenerVolume(), 0);
    manager().soundon();
    EXPECT_EQ(listenerVolume(), 1);
}

TEST_F(ResultsTest, LeavingCommandsLoadTheirScenesWithGameTimeRunning) {
    struct Case {
        void (GameManager::*leave)();
        std::string scene;
        float volume;  // only home turns the sound back on
    };
    const std::vector<Case> cases = {{&GameManager::home, "Profile", 1},
                                     {&GameManager::gotolevels, "Level", 0},
                                     {&GameManager::gotomode, "LevelSnow", 0}};
    for (const Case& c : cases) {
        startLevel(2);
        // Pausing first stops time, mutes the sound and shows one advert. The expectations then
        // tell what leaving changes: time runs again, the advert count stays at 1, and the volume
        // depends on the command.
        manager().Pause();
        (manager().*c.leave)();
        world.frame();
        EXPECT_EQ(activeSceneName(), c.scene);
        EXPECT_EQ(engine().time().timeScale(), 1) << c.scene;
        EXPECT_EQ(listenerVolume(), c.volume) << c.scene;
        EXPECT_EQ(countAdverts(AdvertKind::Interstitial), 1) << c.scene;
    }
}

TEST_F(ResultsTest, VehicleResetPutsTheCarAtTheLevelsStart) {
    startLevel(2);
    // The car index differs from the level number on purpose: the position must follow the level,
    // 2, and the car the selection, 3.
    Vehicalselection::_index = 3;
    auto& body = *manager().Players[3]->GetComponent<engine::Rigidbody>();
    body.isKinematic = false;
    manager().Gamerestart();
    EXPECT_EQ(manager().Players[3]->transform().position(), startPositionAt(2));
    EXPECT_FALSE(body.isKinematic);
}

TEST_F(ResultsTest, NextPressedTwiceAdvancesOneLevelAndNeverPastTheLast) {
    struct Case {
        int level;
        bool sameFrame;  // else the second press comes a second later, as from a second panel
        int expected;
    };
    for (const Case& c : std::vector<Case>{{3, true, 4}, {3, false, 4}, {1, true, 2}}) {
        startLevel(c.level);
        manager().next();
        if (!c.sameFrame) world.advance(1);
        manager().next();
        // Either way this is 4.1 s after the first press, for example 1 + 3.1, so the first press
        // decides when the reload happens. From level 3, a second press that counted again would
        // aim past level 4, the last one.
        world.advance(c.sameFrame ? 4.1f : 3.1f);
        EXPECT_EQ(LevelSelection::LevelNo, c.expected) << c.level;
        world.frame();
        EXPECT_TRUE(active(manager().levels[c.expected])) << c.level;
    }
}

TEST_F(ResultsTest, DoubleRewardPaysTheRewardOnceMoreForAVideo) {
    struct Case {
        const char* name;
        bool online;
        bool panelShown;
        int presses;
        int cash;
        int videos;
        const char* reward;
    };
    // Completing pays 500 and a watched video adds the same again, so 1200 becomes 2200 and the
    // label reads 1000. Three presses still give one video, and without a network the normal 500
    // is all there is.
    const std::vector<Case> cases{
        {"online", true, true, 1, 1200 + 1000, 1, "1000"},
        {"pressed again", true, true, 3, 1200 + 1000, 1, "1000"},
        {"offline", false, true, 1, 1200 + 500, 0, "500"},
        {"before the panel pays", true, false, 1, 1200, 0, ""},
    };
    for (const Case& c : cases) {
        startLevel(2);
        store->SetInt("TotalCash", 1200);
        device->setNetworkReachable(c.online);
        manager().complete();
        // The panel opens and pays at about 6 s. At 1 s nothing has been paid, so a press then
        // must neither start a video nor change the later reward.
        world.advance(c.panelShown ? 6.1f : 1.0f);
        for (int press = 0; press < c.presses; ++press) manager().coinsdouble();
        if (!c.panelShown) world.advance(5.1f);
        EXPECT_EQ(countAdverts(AdvertKind::Rewarded), c.videos) << c.name;
        if (c.panelShown) {
            EXPECT_EQ(store->GetInt("TotalCash"), c.cash) << c.name;
            EXPECT_EQ(text(manager().levelcoins), c.reward) << c.name;
            // This label keeps showing the balance from before the level's reward, even after
            // doubling.
            EXPECT_EQ(text(manager().totalcoins), "1200") << c.name;
        } else {
            EXPECT_EQ(store->GetInt("TotalCash"), 1200 + 500) << c.name;
        }
    }
}

}  // namespace
