/*
 * Keeps the fuel level within the tank and the gauge in step with it. Awake(), AddFuel() and
 * Burn() all change the level through setFuel(), which clamps and repaints together.
 */
#include "packages/flight/FuelStore.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace packages {

void FuelStore::Awake() {
    Instance = this;
    // Passing the starting value through setFuel() clamps it and paints the gauge before any fuel
    // is burnt.
    setFuel(fuel);
}

void FuelStore::AddFuel(float amount, const engine::AudioClip& clip) {
    if (std::isfinite(amount) && amount > 0) setFuel(fuel + amount);
    // The sound doesn't depend on the amount: it plays even when the tank was already full.
    engine::AudioSource* source = audioSource.get();
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

void FuelStore::Burn(float amount) {
    if (std::isfinite(amount) && amount > 0) setFuel(fuel - amount);
}

void FuelStore::setFuel(float value) {
    // A negative capacity counts as zero, so the clamp's limits stay in order.
    fuel = engine::Mathf::Clamp(value, 0.0f, engine::Mathf::Max(capacity, 0.0f));
    if (engine::Image* gauge = fuelGauge.get())
        gauge->setFillAmount(capacity > 0 ? fuel / capacity : 0.0f);
}

void FuelStore::describe(engine::Describe<FuelStore>& d) {
    d.field("fuel", &FuelStore::fuel)
        .field("capacity", &FuelStore::capacity)
        .field("fuelGauge", &FuelStore::fuelGauge)
        .field("audioSource", &FuelStore::audioSource);
}

ENGINE_REGISTER_COMPONENT(FuelStore);

}  // namespace packages
