#pragma once

#include "platform/core/Core.h"

class GameManager;

// On the helicopter: its own mission volumes, the level's finish and the checkpoint chime.
class HelicopterScript : public engine::Behaviour {
public:
    engine::Ref<GameManager> manager;

    void OnTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<HelicopterScript>& d);

private:
    void finish(engine::GameObject& volume);
};
