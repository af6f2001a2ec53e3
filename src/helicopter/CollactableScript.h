#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

enum class CollactableType { Gasoline = 0, AmmoMachinegun = 1, AmmoMissile = 2 };

template <>
struct engine::EnumNames<CollactableType> {
    static inline const EnumInfo info{{"Gasoline", "AmmoMachinegun", "AmmoMissile"}};
};

// A pickup on a trigger volume: the helicopter flying into it takes its fuel or ammunition.
class CollactableScript : public engine::Behaviour {
public:
    CollactableType collactableType = CollactableType::Gasoline;
    int Amount = 0;
    engine::AudioClip audioClip;

    void OnTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<CollactableScript>& d);

private:
    bool collected_ = false;  // the pickup goes at the end of the frame; it pays once
};
