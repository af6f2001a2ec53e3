#include "frontend/Splash.h"

#include "frontend/LinkPages.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"

ENGINE_REGISTER_COMPONENT(Splash);

void Splash::Start() {
    StartCoroutine(askForConsent());
}

void Splash::Acccept() {
    StartCoroutine(continueToProfile());
}

void Splash::privacy() {
    LinkPages::open(engine(), LinkPages::privacyPolicy);
}

engine::Sequence Splash::askForConsent() {
    co_await engine::wait(kHoldSeconds);
    engine().adverts().ShowAppOpen();
    ScreenParts::show(privacypanel, true);
}

// A second press while the first is waiting loads nothing more: the first load ends this
// screen and every sequence on it.
engine::Sequence Splash::continueToProfile() {
    co_await engine::wait(kAcceptDelay);
    engine().scenes().LoadScene(SceneNames::profile);
}
