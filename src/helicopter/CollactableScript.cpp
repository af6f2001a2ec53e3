/*
 * Pays out a pickup when the helicopter touches its trigger, then removes it. The kind selects the
 * receiver: the gun controller for either ammunition, the fuel store for gasoline. The clip goes
 * along with the amount, so this code plays no sound itself.
 */
#include "helicopter/CollactableScript.h"

#include "helicopter/GunController.h"
#include "packages/flight/FuelStore.h"
#include "platform/physics/Collider.h"

void CollactableScript::OnTriggerEnter(engine::Collider& other) {
    // 1. Only the helicopter collects.
    if (!other.CompareTag("Helicopter") || collected_) return;
    // Set before paying, so a second helicopter collider entering in the same frame finds the
    // pickup taken.
    collected_ = true;
    // 2. What it holds.
    GunController* gun = GunController::Instance.get();
    switch (collactableType) {
        case CollactableType::AmmoMissile:
            // If the receiver is absent nothing is paid, yet the pickup still goes.
            if (gun) gun->Add_Ammo_Missile(Amount, audioClip);
            break;
        case CollactableType::AmmoMachinegun:
            if (gun) gun->Add_Ammo_MachineGun(Amount, audioClip);
            break;
        case CollactableType::Gasoline:
            if (packages::FuelStore* fuel = packages::FuelStore::Instance.get())
                fuel->AddFuel(static_cast<float>(Amount), audioClip);
            break;
    }
    // 3. Gone.
    scene().Destroy(gameObject());
}

void CollactableScript::describe(engine::Describe<CollactableScript>& d) {
    d.field("collactableType", &CollactableScript::collactableType)
        .field("Amount", &CollactableScript::Amount)
        .field("audioClip", &CollactableScript::audioClip);
}

ENGINE_REGISTER_COMPONENT(CollactableScript);
