/*
 * Checks, on plain objects and without a scene file, that the cockpit canvas swaps its touch and
 * keyboard controls with the layout, and that commands given by name set the firing state and keep
 * a stick value between -1 and 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "packages/flight/CockpitCanvas.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(CockpitCanvasTest, LayoutsShowTheirOwnControlsAndTheChosenPanels) {
    TestWorld world;
    auto& cockpit = world.make<packages::CockpitCanvas>("Cockpit");
    cockpit.touchControls = &world.object("Touch");
    cockpit.keyboardControls = &world.object("Keys");
    cockpit.radarPanel = &world.object("Radar");
    cockpit.cockpitPanel = &world.add<engine::RectTransform>(world.object("Panel"));
    // One panel is switched off and the other left alone, so the checks can tell a layout that
    // follows the flags from one that shows or hides both.
    cockpit.showRadar = false;
    cockpit.ConfigureForMobile();
    EXPECT_TRUE(cockpit.mobileLayout());
    EXPECT_TRUE(cockpit.touchControls->activeSelf());
    EXPECT_FALSE(cockpit.keyboardControls->activeSelf());
    EXPECT_FALSE(cockpit.radarPanel->activeSelf());
    EXPECT_TRUE(cockpit.cockpitPanel->gameObject().activeSelf());
    cockpit.ConfigureForKeyboard();
    EXPECT_FALSE(cockpit.mobileLayout());
    EXPECT_FALSE(cockpit.touchControls->activeSelf());
    EXPECT_TRUE(cockpit.keyboardControls->activeSelf());
}

TEST(CockpitCanvasTest, ButtonsSetTheFiringStateAndTheSticks) {
    TestWorld world;
    auto& cockpit = world.make<packages::CockpitCanvas>("Cockpit");
    EXPECT_EQ(packages::CockpitCanvas::Instance.get(), &cockpit);
    EXPECT_TRUE(cockpit.runCommand("SetFiringState", -1));
    EXPECT_EQ(cockpit.firingState, -1);
    struct Case {
        float given, kept;
    };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{3, 1}, Case{-7, -1},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        // Values past an end stop at that end, 3 at 1 and -7 at -1. NaN is a case of its own
        // because every ordering comparison with it is false, so a clamp built on comparisons
        // alone may let it through.
        EXPECT_TRUE(cockpit.runCommand("setTouchForward", c.given));
        EXPECT_EQ(cockpit.touchForward, c.kept);
    }
}

}  // namespace
