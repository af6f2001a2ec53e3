/*
 * Hides the listed models, then shows one and gives the animator the avatar at the same index.
 */
#include "presentation/ChangeCharacterAvatar.h"

#include "platform/anim/Animator.h"

void ChangeCharacterAvatar::Start() {
    // The chosen model goes off here too, and comes on again only after the avatar is set.
    for (const auto& model : playerbanda)
        if (model) model->SetActive(false);
    // The avatars set the valid range, even when playerbanda is longer.
    if (index < 0 || index >= static_cast<int>(avatars.size())) return;
    const auto chosen = static_cast<std::size_t>(index);
    if (banda) banda->avatar = avatars[chosen];
    // A model list shorter than the avatars leaves the missing model out.
    if (chosen < playerbanda.size() && playerbanda[chosen]) playerbanda[chosen]->SetActive(true);
}

void ChangeCharacterAvatar::describe(engine::Describe<ChangeCharacterAvatar>& d) {
    d.field("avatars", &ChangeCharacterAvatar::avatars)
        .field("banda", &ChangeCharacterAvatar::banda)
        .field("index", &ChangeCharacterAvatar::index)
        .field("playerbanda", &ChangeCharacterAvatar::playerbanda);
}

ENGINE_REGISTER_COMPONENT(ChangeCharacterAvatar);
