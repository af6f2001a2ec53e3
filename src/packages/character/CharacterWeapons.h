#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace packages {

class Firearm;
class ItemManager;

// The weapons a character carries, one object each, with the one in hand (its object is the
// active one), and the shooting: a shot is a ray that hurts the first character it hits. The
// player's character shoots along its camera's view with the left mouse button or the fire
// command (the touch fire button); enemies shoot through Shoot.
//
// With an ItemManager on the character, the inventory says which weapon is in hand: the
// shooter weapon in use from its equip areas, when that item is one of the weapon objects.
// A weapon object with a Firearm shoots with the Firearm's figures, else with the ones here.
class CharacterWeapons : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    int current = 0;
    float damage = 25;           // health a hit takes
    float range = 100;           // metres a shot reaches
    float fireInterval = 0.25f;  // seconds of game time between shots

    void Start() override;
    // Follows the inventory; holding the left mouse button fires the player's weapon (touch
    // screens use the button).
    void Update() override;
    // Takes weapon index in hand; an index outside the list is ignored.
    void select(int index);
    // The player's shot: along the view of the camera that follows the character, or straight
    // ahead from the character's chest without one.
    void fire();
    // A shot along a ray, unless the character is dead or the last shot is too recent; true if
    // it was fired. The shooter's own colliders and triggers are passed through.
    bool Shoot(engine::Vector3 origin, engine::Vector3 direction);
    // The last shot is long enough ago for another.
    bool ready() const;

    static void describe(engine::Describe<CharacterWeapons>& d);

private:
    void followInventory();
    int indexOf(const engine::GameObject* weapon) const;

    static constexpr std::size_t kShotHitsKept = 32;

    float nextShotTime_ = 0;
    std::vector<engine::RaycastHit> shotHits_;  // kept, so each shot's ray reuses it
    engine::Ref<ItemManager> inventory_;
    engine::Ref<Firearm> firearm_;  // of the weapon in hand, if it has one
};

}  // namespace packages
