#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/core/SceneSystem.h"

// The weapons' hit effects in a scene: copies of each effect template, shown where something
// strikes and put away once any effect has played out, to be shown again at a later strike.
// Effects carry no code of their own; their particle systems start again each time.
class HitEffects final : public engine::SceneSystem {
public:
    explicit HitEffects(engine::Scene& scene);

    // Copies ready, hidden, for count more strikes at once.
    void prepare(const engine::GameObject& effect, int count);
    void show(const engine::GameObject& effect, engine::Vector3 position,
              engine::Quaternion rotation);
    void lateUpdate(float deltaTime) override;

private:
    struct Copy {
        const engine::GameObject* effect;
        engine::Ref<engine::GameObject> object;
        double putAwayAt = 0;
    };

    Copy& make(const engine::GameObject& effect, engine::Vector3 position,
               engine::Quaternion rotation);

    engine::Scene& scene_;
    std::vector<Copy> copies_;
};
