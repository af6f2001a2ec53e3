#include "packages/character/CharacterWeapons.h"

namespace packages {

void CharacterWeapons::Start() {
    select(current);
}

void CharacterWeapons::select(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return;
    current = index;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (engine::GameObject* weapon = weapons[i].get())
            weapon->SetActive(static_cast<int>(i) == index);
}

void CharacterWeapons::describe(engine::Describe<CharacterWeapons>& d) {
    d.field("weapons", &CharacterWeapons::weapons)
        .field("current", &CharacterWeapons::current)
        .command("select", &CharacterWeapons::select);
}

ENGINE_REGISTER_COMPONENT(CharacterWeapons);

}  // namespace packages
