#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

// The weapons a character carries, one object each, with the one in hand. Aiming and shooting
// come with the on-foot issue; for now holding a weapon means its object is the active one.
class CharacterWeapons : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    int current = 0;

    void Start() override;
    // Takes weapon index in hand; an index outside the list is ignored.
    void select(int index);

    static void describe(engine::Describe<CharacterWeapons>& d);
};

}  // namespace packages
