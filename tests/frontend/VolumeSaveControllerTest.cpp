/*
 * Checks that the menu's volume slider, the audio listener and the stored "VolumeValue" agree.
 * Opening Mainmenu a second time within a test plays the next visit or launch: the scene is loaded
 * anew while the store keeps its values. The fixture is rebuilt for each test.
 */
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

namespace {

using frontend_testing::ScreenWorld;

class VolumeSlider : public ::testing::Test {
protected:
    ScreenWorld screens;

    // Looks the slider up at each call, since a reference kept across a second open would belong
    // to the earlier scene.
    engine::Slider& slider() {
        return *screens.object("VolumeSlider").GetComponent<engine::Slider>();
    }
    float listener() { return screens.engine().audio().listenerVolume(); }
};

TEST_F(VolumeSlider, AFirstLaunchPlaysAtFullVolumeAndKeepsItAsTheChoice) {
    screens.open("Mainmenu");
    EXPECT_EQ(slider().value(), 1.0f);
    EXPECT_EQ(listener(), 1.0f);
    EXPECT_EQ(screens.store().GetFloat("VolumeValue"), 1.0f);

    screens.engine().audio().setListenerVolume(0.0f);  // a result panel's doing
    screens.open("Mainmenu");
    EXPECT_EQ(listener(), 1.0f);
}

TEST_F(VolumeSlider, AChosenSilenceIsKeptAtTheNextLaunch) {
    screens.open("Mainmenu");
    slider().setValue(0.0f);
    screens.open("Mainmenu");
    // A saved 0 has to count as a choice; treated as nothing saved, it would come back as the
    // first launch's 1.
    EXPECT_EQ(slider().value(), 0.0f);
    EXPECT_EQ(listener(), 0.0f);
    EXPECT_EQ(screens.store().GetFloat("VolumeValue"), 0.0f);
}

TEST_F(VolumeSlider, TheSavedVolumeIsLoadedAtStart) {
    screens.store().SetFloat("VolumeValue", 0.4f);
    screens.open("Mainmenu");
    EXPECT_FLOAT_EQ(slider().value(), 0.4f);
    EXPECT_FLOAT_EQ(listener(), 0.4f);
    EXPECT_FLOAT_EQ(screens.store().GetFloat("VolumeValue"), 0.4f);
}

TEST_F(VolumeSlider, MovingTheSliderSavesItsValueForTheNextVisit) {
    screens.open("Mainmenu");
    slider().setValue(0.7f);
    EXPECT_FLOAT_EQ(screens.store().GetFloat("VolumeValue"), 0.7f);
    EXPECT_FLOAT_EQ(listener(), 0.7f);

    // Moves the listener without the slider, so the reopened menu must restore 0.7 from the store,
    // not adopt the current 1.
    screens.engine().audio().setListenerVolume(1.0f);  // another screen's doing
    screens.open("Mainmenu");
    EXPECT_FLOAT_EQ(slider().value(), 0.7f);
    EXPECT_FLOAT_EQ(listener(), 0.7f);
}

}  // namespace
