#pragma once

#include <string>

#include "platform/core/Core.h"

namespace testing_support {

// Makes the objects of a scene that a test writes in code.
class SceneBuilder {
public:
    explicit SceneBuilder(engine::Scene& scene) : scene_(scene) {}

    engine::GameObject& object(const std::string& name, bool active = true,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& made =
            scene_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        made.SetActive(active);
        return made;
    }

    // A component added switched off, as the game keeps the hooks of whatever it is not using.
    template <class T>
    T& disabled(engine::GameObject& on) {
        T& component = *on.AddComponent<T>();
        component.setEnabled(false);
        return component;
    }

private:
    engine::Scene& scene_;
};

}  // namespace testing_support
