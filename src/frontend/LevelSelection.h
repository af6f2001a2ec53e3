#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Text;
}

// The level-select screen: the first level is always open; each other level opens once the
// one before it has been completed, or for a rewarded video. Choosing a level hands its index
// to the gameplay scene.
class LevelSelection : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr float kGameplayDelay = 4.1f;
    static constexpr int kFirstVideoLevel = 2;  // "dayunlock2" .. "dayunlock5"
    static constexpr int kLastVideoLevel = 5;

    // The level being played, 0..4. Process-wide and never saved: it outlives scene loads so
    // that the gameplay scene knows which level to stage, and starts at 0 with the process.
    static int LevelNo;

    // Entry k: the button of the level with LevelNo k + 1; its first child is the lock overlay.
    std::vector<ObjectRef> LevelButton;
    ObjectRef loading_p;
    ObjectRef internetpanel;
    engine::Ref<engine::Text> totalcoins;

    static void describe(engine::Describe<LevelSelection>& d);

    void Start() override;

    void SelectLevel(int LevelS);
    void Next_Scene();
    void Back();
    void Level2();
    void Level3();
    void Level4();
    void Level5();

private:
    // The n-th level (n = 2..5), opened for a rewarded video.
    void unlockByVideo(int n);
    void unlockButton(int index, bool makeInteractable);
};
