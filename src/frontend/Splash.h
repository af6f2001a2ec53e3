#pragma once

#include "platform/core/Core.h"

// The second splash: after a while it asks for the app-open advert and shows the privacy
// panel, which the player must accept on every launch before the profile screen.
class Splash : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = 6.0f;
    static constexpr float kAcceptDelay = 1.0f;

    engine::Ref<engine::GameObject> privacypanel;

    static void describe(engine::Describe<Splash>& d) {
        d.field("privacypanel", &Splash::privacypanel)
            .command("Acccept", &Splash::Acccept)
            .command("privacy", &Splash::privacy);
    }

    void Start() override;

    void Acccept();
    void privacy();

private:
    engine::Sequence askForConsent();
    engine::Sequence continueToProfile();
};
