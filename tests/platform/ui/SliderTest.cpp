/*
 * Checks how a slider limits, rounds and announces its value, and how the pointer moves it. The
 * fixture's listener collects announced values, so a test can tell a silent change from an
 * announced one. The limits hold on reading as well as on setting, which covers a range narrowed
 * later and a field written directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestParts.h"
#include "platform/core/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace engine;
using ui_test::CommandLog;
using ui_test::UiWorld;

namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }

    UiWorld ui;
    Slider& slider = ui.element<Slider>("Volume", {100, 100, 200, 20});
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsKeptInsideTheRange) {
    slider.minValue = 0.2f;
    slider.maxValue = 1.0f;
    const struct {
        float given, kept;
    } cases[] = {{0.5f, 0.5f}, {-3.0f, 0.2f}, {4.0f, 1.0f}, {0.2f, 0.2f}};
    for (const auto& c : cases) {
        slider.setValue(c.given);
        EXPECT_FLOAT_EQ(slider.value(), c.kept) << c.given;
    }
    // The last case left the value at the minimum, and (0.2 - 0.2) / (1.0 - 0.2) is 0.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);

    slider.setValue(0.9f);
    // No setter for the value runs here, so the new limit has to be applied when the value is
    // read.
    slider.maxValue = 0.5f;
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "a narrowed range holds the value too";

    *static_cast<float*>(slider.type().field("value")->in(&slider)) = 9.0f;
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "as written by a scene file";
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
    // for the first. The 12 is held at the maximum.
    const struct {
        float given, kept;
    } cases[] = {{2.4f, 2}, {2.6f, 3}, {2.5f, 2}, {3.5f, 4}, {12.0f, 10}};
    for (const auto& c : cases) {
        slider.setValue(c.given);
        EXPECT_FLOAT_EQ(slider.value(), c.kept) << c.given;
    }
}

TEST_F(SliderTest, ChangesAreAnnouncedOnceAndQuietSettingStaysQuiet) {
    slider.setValue(0.5f);
    slider.setValue(0.5f);
    // Announced as 1, the value after clamping, not as the 2 that was passed in.
    slider.setValue(2.0f);
    slider.setValue(1.5f);  // still 1 after clamping: no change
    slider.SetValueWithoutNotify(0.25f);
    // NaN is refused with a warning, and the quietly set 0.25 stays.
    slider.setValue(std::nanf(""));
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(ui.world.log().count(LogLevel::Warning, "must be a number"), 1);
}

TEST_F(SliderTest, BoundCommandsGetTheNewValueOrTheirOwnArgument) {
    auto& target = ui.world.make<CommandLog>("Saver");
    // An empty argument is filled with the slider's new value, while a written one such as "3" is
    // passed as it stands.
    slider.onValueChanged.calls.push_back({&target, "level", ""});
    slider.onValueChanged.calls.push_back({&target, "add", "3"});
    slider.setValue(0.75f);
    EXPECT_EQ(target.heard, (std::vector<std::string>{"level 0.750000", "add 3"}));
    EXPECT_EQ(heard, (std::vector<float>{0.75f})) << "listeners run after the bindings";
}

TEST_F(SliderTest, PressingAndDraggingFollowThePointer) {
    slider.gameObject().AddComponent<Image>();  // what the pointer hits
    // The slider starts at x = 100 and is 200 wide, so 150 gives 50 / 200 = 0.25 and 250 gives 150
    // / 200 = 0.75.
    ui.press(150, 110);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    ui.drag(250, 110);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    ui.drag(900, 110);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "past the end holds the end";
    ui.release(900, 110);

    slider.interactable = false;
    // Would set 0.25 if the slider still reacted, so the unchanged 1.0 shows the press was
    // ignored.
    ui.press(150, 110);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

}  // namespace
