/*
 * Starts a timer when the boot scene opens and loads the second splash once it ends.
 */
#include "frontend/SplashAccount.h"

#include "frontend/SceneNames.h"

ENGINE_REGISTER_COMPONENT(SplashAccount);

void SplashAccount::Start() {
    StartCoroutine(showThenContinue());
}

engine::Sequence SplashAccount::showThenContinue() {
    co_await engine::wait(kHoldSeconds);
    engine().scenes().LoadScene(SceneNames::splash);
}
