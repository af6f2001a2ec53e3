#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class Rigidbody;
}  // namespace engine

class BikeControl;

// The dashboard widgets the camera fills each frame.
struct BikeUIClass {
    engine::Ref<engine::Image> tachometerNeedle;
    engine::Ref<engine::Image> barShiftGUI;  // the nitro bar
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> GearText;

    static void describe(engine::Describe<BikeUIClass>& d) {
        d.field("tachometerNeedle", &BikeUIClass::tachometerNeedle)
            .field("barShiftGUI", &BikeUIClass::barShiftGUI)
            .field("speedText", &BikeUIClass::speedText)
            .field("GearText", &BikeUIClass::GearText);
    }
};

// The motorbike's camera: finds the ridden motorbike, follows it with a chase view drawn in
// in front of walls or with one of the motorbike's fixed views, looks at the thrown rider,
// widens with speed, draws the dashboard and passes the dashboard buttons to the controller.
class BikeCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lastTarget;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> BikerMan;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<engine::Ref<engine::Transform>> cameraSwitchView;
    BikeUIClass BikeUI;
    int lineOfSightMask = 0;
    float yVelocity = 0;
    int Switch = 0;  // 0 chase view; k >= 1 fixed view k - 1
    int gearst = 0;
    float thisAngle = -150;
    float restTime = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<BikeControl> bikeScript;
    int PLValue = 0;

    static constexpr float kRightingHop = 0.5f;  // m the righted motorbike rises
    static constexpr float kRightingPause = 2;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Dashboard buttons: the controller's touch values and flags.
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);

    void RestBike();
    void CameraSwitch();
    void PoliceLightSwitch();
    engine::Transform* FindActiveBikeWithControl() const;
    void ShowBikeUI();
    float AdjustLineOfSight(engine::Vector3 from, engine::Vector3 direction) const;

    static void describe(engine::Describe<BikeCamera>& d);

private:
    engine::Sequence DelayLittle();
    void takeTarget();  // the target's controller, body, fixed views and rider
    void readKeys();
    void view(float dt);
    void chase(engine::Transform& followed, float dt);
};
