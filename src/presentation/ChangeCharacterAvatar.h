#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Animator;
}  // namespace engine

// Picks the character model at start: shows playerbanda[index] alone and gives the animator
// the matching avatar. An index outside the avatars shows no model at all.
class ChangeCharacterAvatar : public engine::Behaviour {
public:
    std::vector<std::string> avatars;  // avatar names, in the order of playerbanda
    engine::Ref<engine::Animator> banda;
    int index = 0;
    std::vector<engine::Ref<engine::GameObject>> playerbanda;

    void Start() override;

    static void describe(engine::Describe<ChangeCharacterAvatar>& d);
};
