/*
 * Saves the player's profile choices to the store as the buttons report them, and runs the
 * screen's timed panels. Name and company are taken from text labels at the moment their command
 * runs, while flag and picture arrive as the command's argument. The waits live in coroutines, so
 * a command returns at once and the panel change, advert or scene load follows later.
 */
#include "frontend/PlayerData.h"

#include "frontend/SavedKeys.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(PlayerData);

namespace {

// An unassigned label counts as empty text, so a command that uses it saves an empty string rather
// than failing.
std::string textOf(const PlayerData::TextRef& label) {
    return label ? label->text : std::string();
}

}  // namespace

void PlayerData::describe(engine::Describe<PlayerData>& d) {
    using P = PlayerData;
    d.field("nameofplayer", &P::nameofplayer)
        .field("nameofcompany", &P::nameofcompany)
        .field("savename", &P::savename)
        .field("savecompanyname", &P::savecompanyname)
        .field("selectorsflag", &P::selectorsflag)
        .field("selectorimg", &P::selectorimg)
        .field("profilepanelpics", &P::profilepanelpics)
        .field("adloadingpanel", &P::adloadingpanel)
        .field("inputtext", &P::inputtext)
        .field("inputtextcompany", &P::inputtextcompany)
        .field("loadname", &P::loadname)
        .field("loadcompanyname", &P::loadcompanyname)
        .field("editloadname", &P::editloadname)
        .field("editloadcompanyname", &P::editloadcompanyname)
        .command("setname", &P::setname)
        .command("setCompany", &P::setCompany)
        .command("setfalgname", &P::setfalgname)
        .command("setprofilepic", &P::setprofilepic)
        .command("okbutton", &P::okbutton)
        .command("loadscene", &P::loadscene);
}

// The panel goes up before its timer starts, and both banners are requested without waiting for
// the 6 s cover to end.
void PlayerData::Start() {
    ScreenParts::show(adloadingpanel, true);
    StartCoroutine(coverWhileLoading());
    engine().adverts().ShowBanner(engine::BannerPosition::TopLeft);
    engine().adverts().ShowBanner(engine::BannerPosition::TopRight);
}

void PlayerData::setname() {
    // The field keeps the same text that goes to the store.
    savename = textOf(inputtext);
    SavedKeys::playerName.write(engine().store(), savename);
}

void PlayerData::setCompany() {
    savecompanyname = textOf(inputtextcompany);
    SavedKeys::companyName.write(engine().store(), savecompanyname);
}

// The text is stored exactly as the binding passes it; no list of known flags is consulted.
void PlayerData::setfalgname(const std::string& flagname) {
    SavedKeys::flagName.write(engine().store(), flagname);
}

void PlayerData::setprofilepic(const std::string& picname) {
    SavedKeys::picture.write(engine().store(), picname);
}

void PlayerData::okbutton() {
    ScreenParts::show(adloadingpanel, true);
    StartCoroutine(advertBehindPanel());
}

void PlayerData::loadscene() {
    StartCoroutine(continueToDailyReward());
}

engine::Sequence PlayerData::coverWhileLoading() {
    co_await engine::wait(kEntryPanelSeconds);
    ScreenParts::show(adloadingpanel, false);
}

// The panel spans the advert request: with a press at 0 s, the advert is asked for at 2 s and the
// panel goes at 2 + 1 = 3 s.
engine::Sequence PlayerData::advertBehindPanel() {
    co_await engine::wait(kOkAdvertDelay);
    engine().adverts().ShowInterstitial();
    co_await engine::wait(kOkPanelAfterAdvert);
    ScreenParts::show(adloadingpanel, false);
}

// Nothing is saved here, since each choice was written by its own command.
engine::Sequence PlayerData::continueToDailyReward() {
    co_await engine::wait(kContinueDelay);
    engine().scenes().LoadScene(SceneNames::dailyReward);
}
