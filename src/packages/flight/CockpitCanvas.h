#pragma once

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace packages {

// The helicopter flight package's cockpit canvas: the ammunition read-outs, the fire buttons'
// firing state, the cockpit panel, and the touch or keyboard layout of the controls. The most
// recently woken one is the package's current cockpit.
class CockpitCanvas : public engine::Behaviour {
public:
    static inline engine::Ref<CockpitCanvas> Instance;

    engine::Ref<engine::Text> machineGunAmmo;
    engine::Ref<engine::Text> missileAmmo;
    // Set by the fire buttons: -1 fires missiles, 1 the machine gun, anything else nothing.
    int firingState = 0;
    engine::Ref<engine::RectTransform> cockpitPanel;
    engine::Ref<engine::GameObject> radarPanel;
    engine::Ref<engine::GameObject> touchControls;
    engine::Ref<engine::GameObject> keyboardControls;
    // Which panels the layout shows; the helicopter's configuration sets them before it
    // configures the layout.
    bool showCockpit = true;
    bool showRadar = true;
    // The touch sticks, each -1..1, held by the touch layout's buttons.
    float touchLift = 0;
    float touchForward = 0;
    float touchTurn = 0;

    void Awake() override;

    void ConfigureForMobile();
    void ConfigureForKeyboard();
    bool mobileLayout() const { return mobile_; }

    // Button commands.
    void SetFiringState(int state) { firingState = state; }
    void setTouchLift(float value);
    void setTouchForward(float value);
    void setTouchTurn(float value);

    static void describe(engine::Describe<CockpitCanvas>& d);

private:
    void showLayout(bool mobile);

    bool mobile_ = false;
};

}  // namespace packages
