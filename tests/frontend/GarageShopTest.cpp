/*
 * Runs the same set of tests against the vehicle shop and the gun shop, which share the GarageShop
 * type and differ in scene, store key prefix, neighbouring scenes and browsed index. The tests
 * open a shop, browse with the arrow buttons, buy or unlock items, and compare the panels with the
 * coins and ownership keys in the store. The browsed index is static and so outlives each
 * ScreenWorld, which is why the fixture resets it before every test. The last test ties the
 * vehicle shop to the player vehicles listed in the gameplay scene file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "frontend/GunSelection.h"
#include "frontend/Vehicalselection.h"
#include "platform/content/SceneFile.h"

namespace {

using engine::AdvertKind;
using frontend_testing::ScreenWorld;

// The two shops are one screen with their own keys, neighbours and browsed index.
struct Shop {
    const char* scene;
    const char* prefix;
    const char* selectLeadsTo;
    const char* backLeadsTo;
    // Points at the static index of the shop's own class, so a test can read it after the scene
    // has been left.
    int* index;
};

// GoogleTest uses this to name the parameter in its output; without it the struct would be printed
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shop& shop) {
    return out << shop.scene;
}

class GarageShopScreen : public ::testing::TestWithParam<Shop> {
protected:
    ScreenWorld screens;

    // The index is static and would otherwise carry over from the test before.
    void SetUp() override { *GetParam().index = 0; }

    void open() { screens.open(GetParam().scene); }
    // Asks for the type the two shops have in common, which lets one fixture serve both scenes.
    GarageShop& shop() { return screens.screen<GarageShop>(); }
    int index() { return *GetParam().index; }
    int count() { return static_cast<int>(shop().Vehicle.size()); }
    std::string key(int item) { return GetParam().prefix + std::to_string(item); }
    int price(int item) { return shop().VehiclePrice.at(item); }
    // Goes right only and relies on wrapping to reach lower items. The item must exist in the
    // shop, since the index would otherwise never match. A failed tap ends this helper but not the
    // test that called it.
    void browseTo(int item) {
        while (index() != item) ASSERT_TRUE(screens.click("RightButton"));
    }
    // The one item whose display and details panel are up, or -1.
    int shownItem() {
        // Looks at every item instead of stopping at the first, so that a second visible display,
        // or a details panel out of step with its display, fails the test.
        int shown = -1;
        for (int item = 0; item < count(); ++item) {
            const bool display = screens.isActive("Stage/Item" + std::to_string(item));
            EXPECT_EQ(display, screens.isActive("Spec" + std::to_string(item))) << item;
            if (display) {
                EXPECT_EQ(shown, -1) << "two items shown";
                shown = item;
            }
        }
        return shown;
    }
    // Checks the price text and all three buttons, including those that must be hidden, so an item
    // cannot pass as both owned and for sale.
    bool showsOwned() {
        return screens.text("Price") == "Owned" && screens.isActive("SelectButton") &&
               !screens.isActive("BuyButton") && !screens.isActive("WatchVideoButton");
    }
    bool showsForSale(int item) {
        return screens.text("Price") == "$ " + std::to_string(price(item)) &&
               !screens.isActive("SelectButton") && screens.isActive("BuyButton") &&
               screens.isActive("WatchVideoButton");
    }
    // The frame after the tap lets the requested scene change happen before the caller reads the
    // scene name.
    void leaveBy(const char* button) {
        ASSERT_TRUE(screens.click(button));
        screens.world().frame();
    }
};

TEST_P(GarageShopScreen, EveryItemHasADisplayASpecificationAndAPrice) {
    open();
    EXPECT_GE(count(), 2);
    EXPECT_EQ(shop().specpanel.size(), shop().Vehicle.size());
    EXPECT_EQ(shop().VehiclePrice.size(), shop().Vehicle.size());
    EXPECT_EQ(shop().Panel.size(), 2u);
}

// Begins with a leftover index of 3 and a stopped time scale, to show that opening the shop puts
// both back. Only the first item gets an ownership key; the second has no key at all, not merely a
// zero.
TEST_P(GarageShopScreen, AFreshInstallOwnsTheFirstItem) {
    *GetParam().index = 3;
    screens.engine().setTimeScale(0);
    open();
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(screens.store().GetInt(key(0)), 1);
    EXPECT_FALSE(screens.store().HasKey(key(1)));
    EXPECT_TRUE(showsOwned());
    EXPECT_EQ(shownItem(), 0);
    EXPECT_EQ(screens.text("Coins/Value"), "0");
    EXPECT_EQ(screens.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(screens.engine().targetFrameRate, 0);
    EXPECT_EQ(screens.engine().sleepTimeout, -1);
}

TEST_P(GarageShopScreen, BrowsingWrapsAroundBothWays) {
    open();
    // One step left of item 0 lands on the last item, and one step right from there returns to
    // item 0.
    ASSERT_TRUE(screens.click("LeftButton"));
    EXPECT_EQ(index(), count() - 1);
    EXPECT_EQ(shownItem(), count() - 1);
    EXPECT_TRUE(showsForSale(count() - 1));

    ASSERT_TRUE(screens.click("RightButton"));
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(shownItem(), 0);
    EXPECT_TRUE(showsOwned());
}

TEST_P(GarageShopScreen, BuyingWithExactlyThePriceLeavesNothing) {
    open();
    browseTo(1);
    // Set after the shop has opened, so the purchase must read the balance from the store at the
    // tap and not rely on one remembered from opening.
    screens.store().SetInt("TotalCash", price(1));
    ASSERT_TRUE(screens.click("BuyButton"));
    // The default of -1 tells a stored zero apart from a missing key.
    EXPECT_EQ(screens.store().GetInt("TotalCash", -1), 0);
    EXPECT_EQ(screens.store().GetInt(key(1)), 1);
    EXPECT_TRUE(screens.isActive("PurchaseDonePanel"));
    EXPECT_TRUE(showsOwned());
    EXPECT_EQ(screens.text("Coins/Value"), "0");

    ASSERT_TRUE(screens.click("PurchaseOkButton"));
    EXPECT_FALSE(screens.isActive("PurchaseDonePanel"));
}

TEST_P(GarageShopScreen, BuyingWithTooFewCoinsChangesNothing) {
    open();
    browseTo(1);
    // One coin short is the nearest balance that must be refused, the counterpart of buying with
    // exactly the price.
    screens.store().SetInt("TotalCash", price(1) - 1);
    ASSERT_TRUE(screens.click("BuyButton"));
    EXPECT_EQ(screens.store().GetInt("TotalCash"), price(1) - 1);
    EXPECT_FALSE(screens.store().HasKey(key(1)));
    EXPECT_TRUE(screens.isActive("NotEnoughCoinsPanel"));
    EXPECT_FALSE(screens.isActive("PurchaseDonePanel"));
    EXPECT_TRUE(showsForSale(1));

    ASSERT_TRUE(screens.click("CoinsOkButton"));
    EXPECT_FALSE(screens.isActive("NotEnoughCoinsPanel"));
}

TEST_P(GarageShopScreen, BuyingAnOwnedItemChangesNothing) {
    screens.store().SetInt("TotalCash", 100000);
    open();
    // Called directly because the buy button is hidden while an owned item is shown.
    shop().Buy();
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 100000);
    EXPECT_FALSE(screens.isActive("PurchaseDonePanel"));
    EXPECT_FALSE(screens.isActive("NotEnoughCoinsPanel"));
    EXPECT_TRUE(showsOwned());
}

TEST_P(GarageShopScreen, AVideoUnlockOwnsTheItemAndMayLeaveADebt) {
    screens.store().SetInt("TotalCash", 100);
    open();
    browseTo(2);
    ASSERT_TRUE(screens.click("WatchVideoButton"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 1);
    // The full price is taken even though the balance does not cover it. The next check needs the
    // third item to cost more than 100, so that the result is really negative.
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 100 - price(2));
    EXPECT_LT(screens.store().GetInt("TotalCash"), 0);
    EXPECT_EQ(screens.text("Coins/Value"), std::to_string(100 - price(2)));
    EXPECT_EQ(screens.store().GetInt(key(2)), 1);
    EXPECT_TRUE(screens.isActive("PurchaseDonePanel"));
    EXPECT_TRUE(showsOwned());
}

TEST_P(GarageShopScreen, AVideoUnlockWithoutANetworkDoesNothing) {
    screens.device().setNetworkReachable(false);
    open();
    browseTo(1);
    // The button still takes the tap; the refusal comes afterwards, with no advert and no key
    // written.
    ASSERT_TRUE(screens.click("WatchVideoButton"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Rewarded), 0);
    EXPECT_FALSE(screens.store().HasKey("TotalCash"));
    EXPECT_FALSE(screens.store().HasKey(key(1)));
    EXPECT_FALSE(screens.isActive("PurchaseDonePanel"));
}

TEST_P(GarageShopScreen, UnlockAllCarsOwnsEveryItemAtOpening) {
    // Must be saved before opening, because that is when the ownership keys are written for every
    // item.
    screens.store().SetInt("UnlockAllCars", 1);
    open();
    for (int item = 0; item < count(); ++item)
        EXPECT_EQ(screens.store().GetInt(key(item)), 1) << item;
    // Wraps to the last item, which a fresh store would show as for sale.
    ASSERT_TRUE(screens.click("LeftButton"));
    EXPECT_TRUE(showsOwned());
}

TEST_P(GarageShopScreen, BackMarksTheProfilePanelAndKeepsTheShownItem) {
    open();
    browseTo(2);
    leaveBy("BackButton");
    EXPECT_EQ(screens.sceneName(), GetParam().backLeadsTo);
    EXPECT_EQ(screens.store().GetInt("profilepanelshow"), 2);
    // The index is static, so the browsed item is still known after the scene is gone.
    EXPECT_EQ(index(), 2);
}

TEST_P(GarageShopScreen, SelectAndLevelsLeadOn) {
    open();
    leaveBy("SelectButton");
    EXPECT_EQ(screens.sceneName(), GetParam().selectLeadsTo);

    open();
    leaveBy("LevelsButton");
    EXPECT_EQ(screens.sceneName(), "Level");
}

// The shops are chained: selecting in the garage leads to the gun shop, and going back from the
// gun shop leads to the garage.
INSTANTIATE_TEST_SUITE_P(
    Shops, GarageShopScreen,
    ::testing::Values(Shop{"Garage", "Vehicle", "GunSelect", "Mainmenu", &Vehicalselection::_index},
                      Shop{"GunSelect", "Gun", "Mode", "Garage", &GunSelection::_index}));

// Item i of the vehicle shop stands for GameManager.Players[i] of the gameplay scene.
TEST(VehicleShop, HasOneItemForEachPlayerVehicleOfTheGameplayScene) {
    const auto gameplay =
        engine::SceneFile::load(std::string(CITYGAME_SOURCE_DIR) + "/content/scenes/Gameplay.json");
    std::size_t players = 0;
    for (const engine::JsonNode& object : gameplay.root().member("objects")->items) {
        const engine::JsonNode* components = object.member("components");
        // Objects without components give a null pointer, which ends the loop before its first
        // step.
        for (std::size_t i = 0; components && i < components->items.size(); ++i) {
            const engine::JsonNode& component = components->items[i];
            if (component.member("type")->text != "GameManager") continue;
            players = component.member("fields")->member("Players")->items.size();
        }
    }
    // Pins the number found in the file, so a search that matched nothing stops here with 0 and is
    // not compared with the shop.
    ASSERT_EQ(players, 9u);

    ScreenWorld screens;
    screens.open("Garage");
    EXPECT_EQ(screens.screen<Vehicalselection>().Vehicle.size(), players);
}

}  // namespace
