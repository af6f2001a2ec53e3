#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

// The hub of the front end: name, picture and coins; the way into the shops and play, the
// profile and daily-reward screens; settings (driving controls, sound); free coins for a
// rewarded video; store and privacy links; the quit question.
class MainMenu : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr float kEntryAdvertDelay = 2.0f;
    static constexpr float kEntryPanelAfterAdvert = 2.0f;
    static constexpr float kLinkDelay = 1.0f;
    static constexpr int kFreeCoins = 1000;

    ObjectRef seting_panel;
    ObjectRef exitpanel;
    ObjectRef addpanel;
    ObjectRef rewardpanel;
    TextRef totalCoins;
    TextRef loadname;
    std::vector<ObjectRef> selectedbars;  // highlights of the arrows, wheel and tilt buttons
    std::vector<ObjectRef> profilepics;   // entry k shows the saved picture "image" + (k + 1)
    std::vector<ObjectRef> profilepanelpics;
    engine::Ref<engine::AudioSource> mainsound;

    static void describe(engine::Describe<MainMenu>& d);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void play();
    void Garadge();
    void createprofile();
    void laodprofile();
    void laoddailyreward();
    void seting();
    void setingclose();
    void exitpanelopen();
    void exitpanelclose();
    void quit();
    void setcontrolsarrow();
    void setcontrolsStearing();
    void setcontrolstilt();
    void HideAllSelectors();
    void SoundOn();
    void SoundOff();
    void coinsdouble();
    void rateus();
    void more();
    void privacy();
    void Addbtn();
    void farmingadd();
    void Tractoradd();

private:
    engine::Sequence advertBehindPanel();
    engine::Sequence openAfterDelay(std::string_view page);
    void setSound(int on);
    void showSavedPicture();
    void showChosenScheme();

    std::optional<int> shownBalance_;  // the label is rewritten only when the balance changes
};
