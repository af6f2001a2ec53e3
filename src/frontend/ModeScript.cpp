/*
 * Covers the mode screen with a loading panel when it starts, writes the coin balance under that
 * cover, and runs a timed sequence that asks for an interstitial advert, lifts the panel and plays
 * the screen's sound. The button commands run independently of that sequence: one goes on to the
 * level screen, one goes back to the gun shop, and one opens a promotion page.
 */
#include "frontend/ModeScript.h"

#include "frontend/LinkPages.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(ModeScript);

void ModeScript::describe(engine::Describe<ModeScript>& d) {
    d.field("totalCoins", &ModeScript::totalCoins)
        .field("loadingpanel", &ModeScript::loadingpanel)
        .field("modepanel", &ModeScript::modepanel)
        .field("modesound", &ModeScript::modesound)
        .command("Vorlanmode", &ModeScript::Vorlanmode)
        .command("Back", &ModeScript::Back)
        .command("Addbtn", &ModeScript::Addbtn);
}

void ModeScript::Start() {
    ScreenParts::show(loadingpanel, true);
    StartCoroutine(advertBehindPanel());
    ScreenParts::write(totalCoins, ScreenParts::coins(engine().store()));
}

void ModeScript::Vorlanmode() {
    engine().scenes().LoadScene(SceneNames::level);
}
void ModeScript::Back() {
    engine().scenes().LoadScene(SceneNames::gunSelect);
}
void ModeScript::Addbtn() {
    LinkPages::open(engine(), LinkPages::promotionCity);
}

// The panel outlasts the advert request: asked for at 2 s, uncovered at 2 + 2 = 4 s.
engine::Sequence ModeScript::advertBehindPanel() {
    co_await engine::wait(kEntryAdvertDelay);
    engine().adverts().ShowInterstitial();
    co_await engine::wait(kEntryPanelAfterAdvert);
    ScreenParts::show(loadingpanel, false);
    ScreenParts::play(modesound);
}
