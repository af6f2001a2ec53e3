#pragma once

#include <string_view>

#include "platform/core/Core.h"

class GameManager;
namespace engine {
class Camera;
}

// The on-foot character's side of getting into vehicles: walking into a vehicle's entry volume
// offers the matching drive button, and the button hands the player over to that vehicle after
// an advert. It also carries the flag that arms the level-2 police chase, and puts the gun
// picked in the gun shop in the character's hands through the equipment panel.
class ManPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> drivebtn;
    engine::Ref<engine::GameObject> drivebtnbike;
    engine::Ref<engine::GameObject> drivebtnCycle;
    engine::Ref<engine::GameObject> adloadingpanel;
    engine::Ref<GameManager> manager;
    bool policon = false;  // set at the jeep point, never cleared

    // The gun bought in the gun shop is the one in hand when play begins.
    void Start() override;
    // E presses the drive button on offer (the keyboard's way in).
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The three drive buttons.
    void drivecar();
    void drivebike();
    void drivecycle();

    // The first object named exactly name among parent and its descendants, inactive ones
    // included, depth first with parent itself first; null when there is none.
    static engine::GameObject* FindNestedChildByName(engine::GameObject* parent,
                                                     std::string_view name);

    static void describe(engine::Describe<ManPlayer>& d);

private:
    void offerVehicle(const engine::GameObject& volume);
    void openHouse(engine::GameObject& volume);
    void boardHelicopter();

    engine::Sequence carEntry();
    engine::Sequence carCameraHandover(engine::Ref<engine::GameObject> car);
    engine::Sequence bikeEntry(engine::Ref<engine::GameObject> bike);
    engine::Sequence cycleEntry(engine::Ref<engine::GameObject> cycle);
    void startPoliceChase();
    void finishEntryAdvert(const engine::Ref<engine::GameObject>& button,
                           engine::GameObject* vehicle);
    void rideOff(engine::GameObject* vehicle);
    void leaveCharacter();
    void pointHudAt(engine::GameObject* vehicle, const engine::Ref<engine::Camera>& camera);
};
