#pragma once

#include <string_view>
#include <vector>

#include "frontend/SavedKeys.h"
#include "platform/core/Core.h"

namespace engine {
class Text;
}

// One shop screen of the garage: browse items one at a time, buy them with coins or unlock
// them for a rewarded video, and continue with an owned one. The vehicle shop and the gun
// shop are this screen with their own ownership keys, neighbouring scenes and browsed index.
class GarageShop : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    struct Rules {
        SavedKeys::NumberedInt ownedKey;  // prefix + item index; 1 = owned
        std::string_view selectScene;     // SelectVehicle goes on to this scene
        std::string_view backScene;       // Back returns to this one
        int& index;                       // the shop's process-wide browsed item
    };

    static constexpr int kProfilePanelAfterShop = 2;

    std::vector<ObjectRef> Panel;  // 0: purchase done, 1: not enough coins
    std::vector<ObjectRef> Vehicle;
    std::vector<ObjectRef> specpanel;
    std::vector<int> VehiclePrice;
    ObjectRef buyButton;
    ObjectRef selectButton;
    ObjectRef rewardpanel;
    ObjectRef watchaddbtn;
    TextRef totalCoins;
    TextRef price;

    static void describe(engine::Describe<GarageShop>& d);

    void Start() override;

    void Left();
    void Right();
    void Buy();
    void coinsdouble();
    void Ok();
    void SelectVehicle();
    void CarrierMode();
    void Back();

protected:
    explicit GarageShop(Rules rules) : rules_(rules) {}

private:
    void SetVehicle();
    int itemCount() const { return static_cast<int>(Vehicle.size()); }
    bool owned(int item);
    int shownPrice() const;
    void own(int item);
    void showPanel(std::size_t which);

    Rules rules_;
};
