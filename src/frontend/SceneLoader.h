#pragma once

#include <string>

#include "platform/core/Core.h"

// A button's way to a scene on a screen that has no screen class of its own ("LevelSnow").
class SceneLoader : public engine::Behaviour {
public:
    std::string sceneName;

    static void describe(engine::Describe<SceneLoader>& d) {
        d.field("sceneName", &SceneLoader::sceneName).command("Load", &SceneLoader::Load);
    }

    void Load() { engine().scenes().LoadScene(sceneName); }
};
