/*
 * Checks which targets a radar shows, where their icons stand and how entries come and go. The
 * fixture wires one radar to a canvas, an icon template and a player; tracked() places an object
 * and registers it, and icon() reads the result back by index. Indices follow the order of
 * registration until an entry is removed. Tests about position or visibility run a few frames
 * first, because the radar updates its icons there, while sprites and list entries are checked
 * directly after registration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helicopter/RadarItem.h"
#include "helicopter/RadarSystem.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A radar of distance 100 over a player at (0, 50, 0), drawn on a 200-unit background.
class RadarSystemTest : public ::testing::Test {
protected:
    RadarSystemTest() {
        world.add<engine::RectTransform>(background).sizeDelta = {200, 200};
        GameObject& point = world.scene().CreateTemplate("Icon");
        world.add<engine::RectTransform>(point);
        world.add<engine::Image>(point);
        // The radar sits on a child of the holder, so switching the holder off takes the radar's
        // object out of the active scene with it.
        GameObject& radarObject = world.object("Radar", &holder);
        world.add<engine::Camera>(radarObject);
        radar = &world.add<RadarSystem>(radarObject);
        radar->RadarDistance = 100;
        radar->Background = &world.add<engine::Image>(background);
        radar->RadarPoint = point.GetComponent<engine::RectTransform>();
        radar->Root = &root.transform();
        // Order matters here: the enemy entry comes first and serves as the fallback for types
        // that have no entry.
        radar->RadarTypeInfo = {{RadarTargetType::Enemy, "enemy-icon"},
                                {RadarTargetType::Collactable_Ammo, "ammo-icon"}};
        radar->PlayerTarget = &player.transform();
        player.transform().setPosition({0, 50, 0});
    }

    // The position is set before registration, so the radar never sees the object at its default
    // place.
    GameObject& tracked(const std::string& name, Vector3 at,
                        RadarTargetType type = RadarTargetType::Enemy) {
        GameObject& made = world.object(name);
        made.transform().setPosition(at);
        radar->AddTarget(&made, type);
        return made;
    }
    // The index is checked by at(), which throws for a missing entry. The same index can mean
    // another target after a removal.
    engine::RectTransform& icon(std::size_t index) {
        return *radar->TargetList.at(index).second.TargetPoint;
    }
    Vector3 iconAt(std::size_t index) { return icon(index).transform().localPosition(); }

    TestWorld world;
    GameObject& canvas = world.make<engine::Canvas>("Canvas").gameObject();
    GameObject& background = world.object("Background", &canvas);
    GameObject& root = world.object("Root", &canvas);
    GameObject& holder = world.object("RadarHolder");
    GameObject& player = world.object("Player");
    RadarSystem* radar = nullptr;
};

TEST_F(RadarSystemTest, ShowsWhatLiesWithinAThirdOfItsDistance) {
    struct Case {
        float share;
        bool shown;
    };
    // All three are unit vectors, the last because 0.6² + 0.8² = 1, so a share of 0.30 always
    // means 30 units across the ground. With the 40-unit drop added, the straight-line distance is
    // 50, and those targets must still show: height does not count.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}};
    for (const Case& c : {Case{0.30f, true}, Case{0.33f, false}})
        for (Vector3 direction : directions)
            tracked("Target", player.transform().position() + direction * (100 * c.share) +
                                  Vector3(0, -40, 0));
    world.frames(3);
    for (std::size_t index = 0; index < radar->TargetList.size(); ++index) {
        SCOPED_TRACE(index);
        // The shown case is registered first with its three directions, so indices 0 to 2 are
        // visible and 3 to 5, at 33 units, are hidden.
        EXPECT_EQ(icon(index).gameObject().activeSelf(), index < 3);
    }
}

TEST_F(RadarSystemTest, IconsTurnWithTheHelicoptersHeading) {
    // Directly under the player, so its icon marks the centre that the other two are compared
    // with.
    tracked("Below", {0, 0, 0});
    tracked("North", {0, 0, 20});
    tracked("East", {20, 0, 0});
    world.frames(3);
    EXPECT_NEAR(iconAt(0).x, -50, 0.01f) << "the middle of the square, less the background width";
    EXPECT_NEAR(iconAt(0).y, -50, 0.01f);
    EXPECT_NEAR(iconAt(1).x, -50, 0.01f);
    EXPECT_GT(iconAt(1).y, -40) << "ahead is up";
    const Vector3 northWhileFacingNorth = iconAt(1);
    // Facing east, the player has East straight ahead, so that icon must take the place North had
    // before the turn. North itself moves to the left of the centre at x = -50.
    player.transform().setEulerAngles({0, 90, 0});
    world.frames(3);
    EXPECT_NEAR(iconAt(2).x, northWhileFacingNorth.x, 0.01f);
    EXPECT_NEAR(iconAt(2).y, northWhileFacingNorth.y, 0.01f);
    EXPECT_LT(iconAt(1).x, -60) << "what was ahead is now on the left";
    // A pitch of 90 points the radar camera straight down, and its yaw follows the player's.
    EXPECT_NEAR(radar->transform().eulerAngles().x, 90, 0.01f);
    EXPECT_NEAR(radar->transform().eulerAngles().y, 90, 0.01f);
}

TEST_F(RadarSystemTest, ItsCameraDrawsA200PixelSquareAtTheBottomLeft) {
    world.input().setScreenSize({1000, 500});
    world.frames(3);
    const engine::Rect rect = radar->GetComponent<engine::Camera>()->rect;
    // The rectangle is given as fractions of the screen: 200 / 1000 = 0.2 wide and 200 / 500 = 0.4
    // high.
    EXPECT_EQ(rect, engine::Rect(0, 0, 0.2f, 0.4f));
}

TEST_F(RadarSystemTest, IconsComeFromTheTemplateWithTheirTypesSprite) {
    tracked("Ammo", {0, 0, 0}, RadarTargetType::Collactable_Ammo);
    tracked("Rock", {0, 0, 0}, RadarTargetType::Rock);
    EXPECT_EQ(icon(0).GetComponent<engine::Image>()->sprite, "ammo-icon");
    EXPECT_EQ(icon(1).GetComponent<engine::Image>()->sprite, "enemy-icon") << "no entry: entry 0";
    EXPECT_EQ(icon(0).transform().parent(), &root.transform());
    EXPECT_EQ(icon(0).transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    radar->RadarTypeInfo.clear();
    tracked("Bare", {0, 0, 0});
    EXPECT_EQ(icon(2).GetComponent<engine::Image>()->sprite, "") << "no icons at all: none";
}

TEST_F(RadarSystemTest, AnObjectIsTrackedOnce) {
    GameObject& unit = tracked("Unit", {0, 0, 0});
    // A second registration is ignored even with a different type, and so is a null object. The
    // child count confirms that neither left a stray icon under the root.
    radar->AddTarget(&unit, RadarTargetType::Rock);
    radar->AddTarget(nullptr, RadarTargetType::Rock);
    EXPECT_EQ(radar->TargetList.size(), 1u);
    EXPECT_EQ(root.transform().childCount(), 1);
}

TEST_F(RadarSystemTest, RemovingATargetHidesItsIcon) {
    GameObject& unit = tracked("Unit", {0, 0, 0});
    tracked("Other", {5, 0, 0});
    world.frames(3);
    // Taken before the removal, because afterwards index 0 belongs to Other. The icon object
    // survives being hidden, so the reference stays usable.
    engine::GameObject& unitIcon = icon(0).gameObject();
    radar->RemoveTarget(&unit);
    EXPECT_FALSE(unitIcon.activeSelf());
    ASSERT_EQ(radar->TargetList.size(), 1u);
    EXPECT_EQ(radar->TargetList[0].first->name, "Other");
    world.frames(3);
    EXPECT_FALSE(unitIcon.activeSelf());
}

TEST_F(RadarSystemTest, ACollectedPickupKeepsItsEntryAndLastIcon) {
    GameObject& pickup = tracked("Pickup", {10, 0, 0}, RadarTargetType::Collactable_Ammo);
    world.frames(3);
    const Vector3 drawn = iconAt(0);
    world.scene().Destroy(pickup);
    world.frame();
    // Had the pickup still existed, it would now be 30 units away instead of 10 and its icon would
    // have moved. An unchanged position therefore shows that the entry is no longer updated.
    player.transform().setPosition({-20, 50, 0});
    world.frames(3);
    ASSERT_EQ(radar->TargetList.size(), 1u);
    EXPECT_TRUE(icon(0).gameObject().activeSelf());
    EXPECT_EQ(iconAt(0), drawn);
}

TEST_F(RadarSystemTest, WithoutAPlayerNothingMoves) {
    tracked("Unit", {10, 0, 0});
    radar->PlayerTarget = nullptr;
    radar->transform().setPosition({1, 2, 3});
    world.frames(3);
    EXPECT_EQ(radar->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(iconAt(0), Vector3::zero());
}

TEST_F(RadarSystemTest, TheViewMarkerShowsTheCameraHeadingAgainstThePlayers) {
    GameObject& view = world.object("View", &canvas);
    GameObject& camera = world.object("Camera");
    radar->PlayerView = &view.transform();
    radar->PlayerCamera = &camera.transform();
    player.transform().setEulerAngles({0, 30, 0});
    camera.transform().setEulerAngles({10, 120, 0});
    world.frames(3);
    // The marker turns by the difference in yaw, 120 - 30 = 90 degrees, about the negative z axis.
    // The camera's pitch of 10 has no part in it.
    const auto expected = engine::Quaternion::AngleAxis(90, {0, 0, -1});
    EXPECT_LT(engine::Quaternion::Angle(view.transform().localRotation(), expected), 0.05f);
}

TEST_F(RadarSystemTest, ItemsJoinTheRadarThatExistsWhenTheyStart) {
    GameObject& pickup = world.object("Pickup");
    world.add<RadarItem>(pickup).TargetType = RadarTargetType::Collactable_Gas;
    world.frame();
    ASSERT_EQ(radar->TargetList.size(), 1u);
    EXPECT_EQ(radar->TargetList[0].first.get(), &pickup);

    // A second world is needed because the fixture's already holds a radar. Here the item runs its
    // first frame alone, and the radar made afterwards does not look for items that started
    // earlier.
    TestWorld empty;
    GameObject& early = empty.object("Early");
    empty.add<RadarItem>(early);
    empty.frame();
    auto& late = empty.make<RadarSystem>("LateRadar");
    empty.frames(2);
    EXPECT_TRUE(late.TargetList.empty())
        << "an item that started before the radar is never tracked";
}

TEST_F(RadarSystemTest, SetPlayerAndDeletePlayerSwitchTheWholeRadar) {
    radar->DeletePlayer(&player.transform());
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_EQ(radar->PlayerTarget, nullptr);
    radar->SetPlayer(&player.transform());
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(radar->PlayerTarget.get(), &player.transform());
}

}  // namespace
