/*
 * Turns the fire command or a held mouse button into ray shots and keeps one weapon object active.
 * Each Update first lets the inventory choose the weapon and only then fires, so a mouse shot has
 * the figures of the weapon equipped by that frame. fire works out the player's ray and passes it
 * to Shoot, where the death check and the cooldown sit, so direct callers of Shoot are bound by
 * them too. Shoot reads the Firearm that select caches, so a change of weapon has to go through
 * select.
 */
#include "packages/character/CharacterWeapons.h"

#include <cmath>

#include "packages/character/CharacterCamera.h"
#include "packages/character/Firearm.h"
#include "packages/character/ItemManager.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace packages {
void CharacterWeapons::Start() {
    // Room for what a shot's ray passes through in a street, so that no shot in a fight
    // allocates, the first one included.
    shotHits_.reserve(kShotHitsKept);
    inventory_ = GetComponent<ItemManager>();
    // Until this call firearm_ is unset; it also brings the active states of the weapon objects in
    // line with current.
    select(current);
    followInventory();
}

void CharacterWeapons::Update() {
    followInventory();
    const auto* character = GetComponent<ThirdPersonCharacter>();
    // A following camera marks the player's character: an enemy carries this component too and
    // must not fire when the player clicks.
    if (!character || !character->followingCamera() || !engine().hasInput()) return;
    const engine::Input& input = engine().input();
    // On a touch screen the first finger is also the mouse: only the fire button shoots there.
    if (input.touchCount() == 0 && input.GetMouseButton(0)) fire();
}

void CharacterWeapons::select(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return;
    current = index;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (engine::GameObject* weapon = weapons[i].get())
            weapon->SetActive(static_cast<int>(i) == index);
    // An unset entry can still be selected: firearm_ then becomes null and shots fall back on this
    // component's own figures.
    engine::GameObject* inHand = weapons[static_cast<std::size_t>(index)].get();
    firearm_ = inHand ? inHand->GetComponent<Firearm>() : nullptr;
}

// An inventory with no weapon in use leaves the weapon in hand as it is.
void CharacterWeapons::followInventory() {
    const ItemManager* inventory = inventory_.get();
    if (!inventory) return;
    const InventoryItem* item = inventory->itemInUse(ItemType::ShooterWeapon);
    const int index = item ? indexOf(&item->gameObject()) : -1;
    // This runs every frame, so select is called only on a change and does not set every weapon
    // object's active state again.
    if (index >= 0 && index != current) select(index);
}

int CharacterWeapons::indexOf(const engine::GameObject* weapon) const {
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].get() == weapon) return static_cast<int>(i);
    return -1;
}

void CharacterWeapons::fire() {
    auto* character = GetComponent<ThirdPersonCharacter>();
    const CharacterCamera* camera = character ? character->followingCamera() : nullptr;
    const engine::Transform& view = camera ? camera->transform() : transform();
    const engine::Vector3 origin =
        camera ? view.position()
               : view.position() + engine::Vector3::up() * ThirdPersonCharacter::kChestHeight;
    // The body turns only for a shot that was fired; a click during the cooldown leaves its facing
    // alone.
    if (Shoot(origin, view.forward()) && character) character->Face(view.forward());
}

bool CharacterWeapons::ready() const {
    return engine().time().time() >= nextShotTime_;
}

bool CharacterWeapons::Shoot(engine::Vector3 origin, engine::Vector3 direction) {
    const auto* shooter = GetComponent<ThirdPersonCharacter>();
    if (shooter && shooter->dead()) return false;
    const float now = engine().time().time();
    // The negated comparison turns away a length that is not a number as well as zero, neither of
    // which gives a direction.
    if (now < nextShotTime_ || !(direction.magnitude() > 0)) return false;
    const Firearm* gun = firearm_.get();
    // The cooldown counts from the shot, hit or miss: with an interval of 0.25, a shot at time 10
    // blocks others until 10.25.
    nextShotTime_ = now + (gun ? gun->fireInterval : fireInterval);
    engine::Physics::RaycastAll(scene(), origin, direction.normalized(), shotHits_,
                                gun ? gun->range : range, engine::Physics::kDefaultRaycastLayers,
                                engine::QueryTriggerInteraction::Ignore);
    // The first hit that is not the shooter's own ends the loop, so this relies on the hits being
    // ordered from near to far. A wall in front of a character therefore takes the shot without
    // damage.
    for (const engine::RaycastHit& hit : shotHits_) {
        if (!hit.transform || hit.transform->IsChildOf(transform())) continue;
        if (auto* victim = hit.transform->GetComponentInParent<ThirdPersonCharacter>())
            victim->TakeDamage(gun ? gun->damage : damage);
        break;  // the first thing in the way takes the shot
    }
    return true;
}

void CharacterWeapons::describe(engine::Describe<CharacterWeapons>& d) {
    d.field("weapons", &CharacterWeapons::weapons)
        .field("current", &CharacterWeapons::current)
        .field("damage", &CharacterWeapons::damage)
        .field("range", &CharacterWeapons::range)
        .field("fireInterval", &CharacterWeapons::fireInterval)
        .command("select", &CharacterWeapons::select)
        .command("fire", &CharacterWeapons::fire);
}

ENGINE_REGISTER_COMPONENT(CharacterWeapons);

}  // namespace packages
