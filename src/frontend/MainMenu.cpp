/*
 * Drives the main menu: most commands load a scene, toggle a panel or open a link. Start restores
 * the name and control scheme and starts a coroutine that runs the entry advert. The coin label
 * and profile picture are polled from the store, in FixedUpdate and Update, so code that changes
 * them only has to write the saved value. Settings take effect at once and are saved for later.
 */
#include "frontend/MainMenu.h"

#include "frontend/ControlSchemeChoice.h"
#include "frontend/LinkPages.h"
#include "frontend/SavedKeys.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "packages/vehicle/MobileControls.h"
#include "platform/ads/Adverts.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MainMenu);

namespace {

// Where the scheme's highlight stands in selectedbars.
std::size_t highlightOf(packages::MobileControlScheme scheme) {
    switch (scheme) {
        case packages::MobileControlScheme::TouchScreen:
            return 0;
        case packages::MobileControlScheme::SteeringWheel:
            return 1;
        default:
            return 2;
    }
}

// The order matters: a name's position here is the index of its picture in profilepics.
constexpr std::string_view kPictures[] = {"image1", "image2", "image3", "image4", "image5"};

}  // namespace

void MainMenu::describe(engine::Describe<MainMenu>& d) {
    using M = MainMenu;
    d.field("seting_panel", &M::seting_panel)
        .field("exitpanel", &M::exitpanel)
        .field("addpanel", &M::addpanel)
        .field("rewardpanel", &M::rewardpanel)
        .field("totalCoins", &M::totalCoins)
        .field("loadname", &M::loadname)
        .field("selectedbars", &M::selectedbars)
        .field("profilepics", &M::profilepics)
        .field("profilepanelpics", &M::profilepanelpics)
        .field("mainsound", &M::mainsound)
        .command("play", &M::play)
        .command("Garadge", &M::Garadge)
        .command("createprofile", &M::createprofile)
        .command("laodprofile", &M::laodprofile)
        .command("laoddailyreward", &M::laoddailyreward)
        .command("seting", &M::seting)
        .command("setingclose", &M::setingclose)
        .command("exitpanelopen", &M::exitpanelopen)
        .command("exitpanelclose", &M::exitpanelclose)
        .command("quit", &M::quit)
        .command("setcontrolsarrow", &M::setcontrolsarrow)
        .command("setcontrolsStearing", &M::setcontrolsStearing)
        .command("setcontrolstilt", &M::setcontrolstilt)
        .command("HideAllSelectors", &M::HideAllSelectors)
        .command("SoundOn", &M::SoundOn)
        .command("SoundOff", &M::SoundOff)
        .command("coinsdouble", &M::coinsdouble)
        .command("rateus", &M::rateus)
        .command("more", &M::more)
        .command("privacy", &M::privacy)
        .command("Addbtn", &M::Addbtn)
        .command("farmingadd", &M::farmingadd)
        .command("Tractoradd", &M::Tractoradd);
}

void MainMenu::Start() {
    ScreenParts::write(loadname, SavedKeys::playerName.read(engine().store()));
    showChosenScheme();
    engine().sleepTimeout = -1;
    engine().setTimeScale(1);
    // The panel covers the menu until advertBehindPanel hides it again.
    ScreenParts::show(addpanel, true);
    StartCoroutine(advertBehindPanel());
    engine::Adverts& adverts = engine().adverts();
    adverts.HideBanner(engine::BannerPosition::Top);
    adverts.ShowBanner(engine::BannerPosition::TopLeft);
    adverts.ShowBanner(engine::BannerPosition::TopRight);
}

void MainMenu::FixedUpdate() {
    const int balance = SavedKeys::totalCash.read(engine().store());
    // shownBalance_ starts empty and an empty optional equals no number, so the first pass writes
    // the label even for a balance of 0.
    if (shownBalance_ == balance) return;
    shownBalance_ = balance;
    ScreenParts::write(totalCoins, std::to_string(balance));
}

void MainMenu::Update() {
    showSavedPicture();
}

void MainMenu::play() {
    engine().scenes().LoadScene(SceneNames::garage);
}
void MainMenu::Garadge() {
    engine().scenes().LoadScene(SceneNames::garage);
}
void MainMenu::createprofile() {
    engine().scenes().LoadScene(SceneNames::profile);
}
void MainMenu::laodprofile() {
    engine().scenes().LoadScene(SceneNames::profile);
}
void MainMenu::laoddailyreward() {
    engine().scenes().LoadScene(SceneNames::dailyReward);
}

void MainMenu::seting() {
    ScreenParts::show(seting_panel, true);
}
void MainMenu::setingclose() {
    ScreenParts::show(seting_panel, false);
}
void MainMenu::exitpanelopen() {
    ScreenParts::show(exitpanel, true);
}
void MainMenu::exitpanelclose() {
    ScreenParts::show(exitpanel, false);
}
void MainMenu::quit() {
    engine().device().quit();
}

// The three scheme commands only pass on the choice. They leave the highlights alone, which
// HideAllSelectors, a command of its own, can clear.
void MainMenu::setcontrolsarrow() {
    ControlSchemeChoice::choose(engine().store(), packages::MobileControlScheme::TouchScreen);
}

void MainMenu::setcontrolsStearing() {
    ControlSchemeChoice::choose(engine().store(), packages::MobileControlScheme::SteeringWheel);
}

void MainMenu::setcontrolstilt() {
    ControlSchemeChoice::choose(engine().store(), packages::MobileControlScheme::Gyro);
}

// The settings open on the scheme the car will be driven with, chosen here at any launch.
void MainMenu::showChosenScheme() {
    // Must come before the highlight is worked out, since that reads the shared
    // MobileControls::scheme.
    ControlSchemeChoice::restore(engine().store());
    const std::size_t highlight = highlightOf(packages::MobileControls::scheme);
    // Tested before anything is hidden, so a list too short for the scheme keeps its bars as they
    // are.
    if (highlight >= selectedbars.size()) return;
    HideAllSelectors();
    ScreenParts::show(selectedbars[highlight], true);
}

void MainMenu::HideAllSelectors() {
    for (const ObjectRef& bar : selectedbars) ScreenParts::show(bar, false);
}

void MainMenu::SoundOn() {
    setSound(1);
}
void MainMenu::SoundOff() {
    setSound(0);
}

// The coins are paid as the video is asked for, whether or not it is shown or watched.
void MainMenu::coinsdouble() {
    // Offline there is no video, no reward panel and no coins.
    if (!engine().device().networkReachable()) return;
    engine().adverts().ShowRewardedVideo();
    ScreenParts::show(rewardpanel, true);
    // A balance of 250 becomes 1250. The label needs no update here, because FixedUpdate notices
    // the new balance.
    SavedKeys::changeCoins(engine().store(), kFreeCoins);
}

// The store and privacy links open after kLinkDelay, one second, whereas the promotion links
// further down open at once.
void MainMenu::rateus() {
    StartCoroutine(openAfterDelay(LinkPages::gameStore));
}
void MainMenu::more() {
    StartCoroutine(openAfterDelay(LinkPages::developerStore));
}
void MainMenu::privacy() {
    StartCoroutine(openAfterDelay(LinkPages::privacyPolicy));
}
void MainMenu::Addbtn() {
    LinkPages::open(engine(), LinkPages::promotionCity);
}
void MainMenu::farmingadd() {
    LinkPages::open(engine(), LinkPages::promotionFarming);
}
void MainMenu::Tractoradd() {
    LinkPages::open(engine(), LinkPages::promotionTractor);
}

// Counted from Start, the interstitial is asked for after 2 seconds; 2 seconds later the panel
// goes and the menu sound starts. The sound waits for the end so that it does not play behind the
// panel.
engine::Sequence MainMenu::advertBehindPanel() {
    co_await engine::wait(kEntryAdvertDelay);
    engine().adverts().ShowInterstitial();
    co_await engine::wait(kEntryPanelAfterAdvert);
    ScreenParts::show(addpanel, false);
    ScreenParts::play(mainsound);
}

// The view is held across the wait, so the text behind it must live that long. The LinkPages
// constants do, being string literals; a view of a temporary string would dangle.
engine::Sequence MainMenu::openAfterDelay(std::string_view page) {
    co_await engine::wait(kLinkDelay);
    LinkPages::open(engine(), page);
}

// Takes 1 or 0 and uses it both as the listener volume and as the saved setting, so the two agree
// after each change.
void MainMenu::setSound(int on) {
    engine().audio().setListenerVolume(static_cast<float>(on));
    SavedKeys::sound.write(engine().store(), on);
}

// Any other saved value, the empty one included, leaves the pictures as they are.
void MainMenu::showSavedPicture() {
    const std::string saved = SavedKeys::picture.read(engine().store());
    // A saved "image3" matches at k = 2, so profilepics[2] is shown and the others are hidden. If
    // the list has no entry k, all of its pictures end up hidden.
    for (std::size_t k = 0; k < std::size(kPictures); ++k) {
        if (saved != kPictures[k]) continue;
        for (std::size_t other = 0; other < profilepics.size(); ++other)
            ScreenParts::show(profilepics[other], other == k);
        return;
    }
}
