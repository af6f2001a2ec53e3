#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace packages {

// The helicopter's fuel: burnt while it flies, refilled by pickups. The most recently woken
// one is the package's current fuel store.
class FuelStore : public engine::Behaviour {
public:
    static inline engine::Ref<FuelStore> Instance;

    float fuel = 100;
    float capacity = 100;
    engine::Ref<engine::Image> fuelGauge;  // filled to fuel / capacity
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;

    // Adds fuel up to the capacity and plays the clip once.
    void AddFuel(float amount, const engine::AudioClip& clip);
    // Takes fuel out, down to empty.
    void Burn(float amount);
    bool empty() const { return !(fuel > 0); }

    static void describe(engine::Describe<FuelStore>& d);

private:
    void setFuel(float value);
};

}  // namespace packages
