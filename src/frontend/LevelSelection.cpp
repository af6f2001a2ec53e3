/*
 * Opens level buttons from saved progress and starts the chosen level. Start reads two independent
 * sets of flags, completed levels and levels unlocked by video, and either one is enough to remove
 * a lock. SelectLevel stores the choice in the static LevelNo, shows the loading panel and
 * schedules Next_Scene, which loads the gameplay scene after the delay. The video commands all
 * pass through unlockByVideo, which saves the unlock so that Start finds it on the next visit.
 */
#include "frontend/LevelSelection.h"

#include "frontend/SavedKeys.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(LevelSelection);

int LevelSelection::LevelNo = 0;

void LevelSelection::describe(engine::Describe<LevelSelection>& d) {
    using L = LevelSelection;
    d.field("LevelButton", &L::LevelButton)
        .field("loading_p", &L::loading_p)
        .field("internetpanel", &L::internetpanel)
        .field("totalcoins", &L::totalcoins)
        .command("SelectLevel", &L::SelectLevel)
        .command("Next_Scene", &L::Next_Scene)
        .command("Back", &L::Back)
        .command("Level2", &L::Level2)
        .command("Level3", &L::Level3)
        .command("Level4", &L::Level4)
        .command("Level5", &L::Level5);
}

void LevelSelection::Start() {
    engine::KeyValueStore& store = engine().store();
    ScreenParts::wakeScreen(engine());
    ScreenParts::write(totalcoins, ScreenParts::coins(store));
    // Completing level k opens the button of the level after it: the flag for level 0 opens entry
    // 0, which belongs to LevelNo 1.
    for (int k = 0; k < static_cast<int>(LevelButton.size()); ++k) {
        if (SavedKeys::levelCompleted.read(store, k) == 1) unlockButton(k, true);
    }
    // Here n counts levels from 1, so n = 2 is entry 0 and n = 5 is entry 3. Only the lock overlay
    // is removed; the button's interactable state stays as it is.
    for (int n = kFirstVideoLevel; n <= kLastVideoLevel; ++n) {
        if (SavedKeys::dayUnlocked.read(store, n) == 1) unlockButton(n - kFirstVideoLevel, false);
    }
}

// A second choice before the scene changes only moves LevelNo: the pending load is the first.
void LevelSelection::SelectLevel(int LevelS) {
    engine().setTimeScale(1);
    LevelNo = LevelS;
    ScreenParts::show(loading_p, true);
    engine().adverts().ShowInterstitial();
    engine().audio().setListenerVolume(1);
    // The method is scheduled by name, so this string and the one in Next_Scene have to change
    // together with it.
    Invoke("Next_Scene", kGameplayDelay);
}

void LevelSelection::Next_Scene() {
    // Drops calls still pending from further choices, so the scene is not loaded again.
    CancelInvoke("Next_Scene");
    engine().scenes().LoadScene(SceneNames::gameplay);
}

void LevelSelection::Back() {
    engine().scenes().LoadScene(SceneNames::mode);
}

void LevelSelection::Level2() {
    unlockByVideo(2);
}
void LevelSelection::Level3() {
    unlockByVideo(3);
}
void LevelSelection::Level4() {
    unlockByVideo(4);
}
void LevelSelection::Level5() {
    unlockByVideo(5);
}

// The level opens as the video is asked for, whether or not it is shown or watched.
void LevelSelection::unlockByVideo(int n) {
    engine::KeyValueStore& store = engine().store();
    // A level already unlocked returns here, before another video is asked for.
    if (SavedKeys::dayUnlocked.read(store, n) == 1) return;
    // Offline the player gets the internet panel and the level stays locked.
    if (!engine().device().networkReachable()) {
        ScreenParts::show(internetpanel, true);
        return;
    }
    engine().adverts().ShowRewardedVideo();
    SavedKeys::dayUnlocked.write(store, n, 1);
    unlockButton(n - kFirstVideoLevel, false);
}

// Does nothing for an index outside the list or an empty entry, so the callers can pass their
// indices unchecked. Calling it again for an open level has no further effect.
void LevelSelection::unlockButton(int index, bool makeInteractable) {
    if (index < 0 || index >= static_cast<int>(LevelButton.size()) || !LevelButton[index]) return;
    engine::GameObject& button = *LevelButton[index];
    if (makeInteractable) {
        if (auto* clickable = button.GetComponent<engine::Button>()) clickable->interactable = true;
    }
    if (button.transform().childCount() > 0)
        button.transform().children().front()->gameObject().SetActive(false);
}
