#pragma once

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

// The mode screen between the gun shop and level select. The game has one mode.
class ModeScript : public engine::Behaviour {
public:
    static constexpr float kEntryAdvertDelay = 2.0f;
    static constexpr float kEntryPanelAfterAdvert = 2.0f;

    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::GameObject> loadingpanel;
    engine::Ref<engine::GameObject> modepanel;
    engine::Ref<engine::AudioSource> modesound;

    static void describe(engine::Describe<ModeScript>& d);

    void Start() override;

    void Vorlanmode();
    void Back();
    void Addbtn();

private:
    engine::Sequence advertBehindPanel();
};
