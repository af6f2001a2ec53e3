#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Text;
}

// The profile screen: the player types a name and a company and picks a flag and a picture.
// Every choice is saved the moment it is made; the screen never reads them back.
class PlayerData : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr float kEntryPanelSeconds = 6.0f;
    static constexpr float kOkAdvertDelay = 2.0f;
    static constexpr float kOkPanelAfterAdvert = 1.0f;
    static constexpr float kContinueDelay = 1.0f;

    std::string nameofplayer;
    std::string nameofcompany;
    std::string savename;
    std::string savecompanyname;
    std::vector<ObjectRef> selectorsflag;
    std::vector<ObjectRef> selectorimg;
    std::vector<ObjectRef> profilepanelpics;
    ObjectRef adloadingpanel;
    TextRef inputtext;
    TextRef inputtextcompany;
    TextRef loadname;
    TextRef loadcompanyname;
    TextRef editloadname;
    TextRef editloadcompanyname;

    static void describe(engine::Describe<PlayerData>& d);

    void Start() override;

    void setname();
    void setCompany();
    void setfalgname(const std::string& flagname);
    void setprofilepic(const std::string& picname);
    void okbutton();
    void loadscene();

private:
    engine::Sequence coverWhileLoading();
    engine::Sequence advertBehindPanel();
    engine::Sequence continueToDailyReward();
};
