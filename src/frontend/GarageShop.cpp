/*
 * Runs a shop screen on top of the key-value store. Left and Right move the browsed index, while
 * Buy and coinsdouble change the balance and the ownership flag; each of them ends in SetVehicle,
 * which redraws the screen from the store. Ownership and coins are not cached here, so a change
 * has to be written before the redraw. What differs between shops, namely keys, neighbouring
 * scenes and index, comes in through rules_.
 */
#include "frontend/GarageShop.h"

#include <string>

#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"
#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace {

// An index outside the list leaves everything hidden, so lists shorter than Vehicle are accepted.
void showOnly(const std::vector<GarageShop::ObjectRef>& objects, int shown) {
    for (const auto& object : objects) ScreenParts::show(object, false);
    if (shown >= 0 && shown < static_cast<int>(objects.size()))
        ScreenParts::show(objects[shown], true);
}

}  // namespace

void GarageShop::describe(engine::Describe<GarageShop>& d) {
    using G = GarageShop;
    d.field("Panel", &G::Panel)
        .field("Vehicle", &G::Vehicle)
        .field("specpanel", &G::specpanel)
        .field("VehiclePrice", &G::VehiclePrice)
        .field("buyButton", &G::buyButton)
        .field("selectButton", &G::selectButton)
        .field("rewardpanel", &G::rewardpanel)
        .field("watchaddbtn", &G::watchaddbtn)
        .field("totalCoins", &G::totalCoins)
        .field("price", &G::price)
        .command("Left", &G::Left)
        .command("Right", &G::Right)
        .command("Buy", &G::Buy)
        .command("coinsdouble", &G::coinsdouble)
        .command("Ok", &G::Ok)
        .command("SelectVehicle", &G::SelectVehicle)
        .command("CarrierMode", &G::CarrierMode)
        .command("Back", &G::Back);
}

void GarageShop::Start() {
    engine::KeyValueStore& store = engine().store();
    ScreenParts::wakeScreen(engine());
    // The index is a reference to a process-wide variable that outlives the scene, so without this
    // reset the shop would reopen on the item browsed last.
    rules_.index = 0;
    // The first item is granted on every entry, so there is always one the player can continue
    // with.
    own(0);
    ScreenParts::write(totalCoins, ScreenParts::coins(store));
    // The general unlock is turned into a separate ownership flag for each item, which is what
    // owned() reads.
    if (SavedKeys::unlockAllCars.read(store) == 1) {
        for (int item = 0; item < itemCount(); ++item) own(item);
    }
    SetVehicle();
}

void GarageShop::Left() {
    // With 5 items, index 2 goes to 1 and index 0 wraps to 4.
    rules_.index = rules_.index <= 0 ? itemCount() - 1 : rules_.index - 1;
    SetVehicle();
}

void GarageShop::Right() {
    rules_.index = rules_.index < itemCount() - 1 ? rules_.index + 1 : 0;
    SetVehicle();
}

// A balance exactly equal to the price is enough.
void GarageShop::Buy() {
    engine::KeyValueStore& store = engine().store();
    // For an item already owned nothing is charged and no panel opens; the screen is merely
    // redrawn.
    if (!owned(rules_.index)) {
        if (SavedKeys::totalCash.read(store) < shownPrice()) {
            showPanel(1);
        } else {
            // Paid and owned together, or neither.
            const engine::KeyValueStore::Batch purchase(store);
            SavedKeys::changeCoins(store, -shownPrice());
            own(rules_.index);
            showPanel(0);
        }
    }
    SetVehicle();
}

// The item is paid for and owned as the video is asked for, whether or not it is shown or
// watched, and without a test of the balance: it may go below zero.
void GarageShop::coinsdouble() {
    // Without a network nothing changes: no video, no charge and no unlock.
    if (!engine().device().networkReachable()) return;
    engine().adverts().ShowRewardedVideo();
    {
        const engine::KeyValueStore::Batch unlock(engine().store());
        SavedKeys::changeCoins(engine().store(), -shownPrice());
        own(rules_.index);
    }
    showPanel(0);
    SetVehicle();
}

// Closes every panel, so it need not know which result Buy or coinsdouble has opened.
void GarageShop::Ok() {
    for (const ObjectRef& panel : Panel) ScreenParts::show(panel, false);
}

void GarageShop::SelectVehicle() {
    engine().scenes().LoadScene(rules_.selectScene);
}
// Goes to the same scene from every shop, unlike SelectVehicle and Back, whose targets come from
// rules_.
void GarageShop::CarrierMode() {
    engine().scenes().LoadScene(SceneNames::level);
}

void GarageShop::Back() {
    SavedKeys::profilePanelShow.write(engine().store(), kProfilePanelAfterShop);
    engine().scenes().LoadScene(rules_.backScene);
}

// The one place that redraws the item. It must run after any change of index, ownership or
// balance, or the price, buttons and coins go stale.
void GarageShop::SetVehicle() {
    const bool isOwned = owned(rules_.index);
    ScreenParts::write(price, isOwned ? "Owned" : "$ " + std::to_string(shownPrice()));
    ScreenParts::show(buyButton, !isOwned);
    ScreenParts::show(watchaddbtn, !isOwned);
    ScreenParts::show(selectButton, isOwned);
    ScreenParts::write(totalCoins, ScreenParts::coins(engine().store()));
    showOnly(Vehicle, rules_.index);
    showOnly(specpanel, rules_.index);
}

bool GarageShop::owned(int item) {
    return rules_.ownedKey.read(engine().store(), item) == 1;
}

// An item the price list does not reach costs nothing rather than reading past the list.
int GarageShop::shownPrice() const {
    const int item = rules_.index;
    return item >= 0 && item < static_cast<int>(VehiclePrice.size()) ? VehiclePrice[item] : 0;
}

void GarageShop::own(int item) {
    rules_.ownedKey.write(engine().store(), item, 1);
}

// A panel missing from the list is skipped silently, and the purchase itself is unaffected.
void GarageShop::showPanel(std::size_t which) {
    if (which < Panel.size()) ScreenParts::show(Panel[which], true);
}
