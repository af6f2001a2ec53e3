#include "frontend/VolumeSaveController.h"

#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

ENGINE_REGISTER_COMPONENT(VolumeSaveController);

namespace {

constexpr float kStartVolume = 1.0f;

}  // namespace

void VolumeSaveController::describe(engine::Describe<VolumeSaveController>& d) {
    d.field("Volumeslider", &VolumeSaveController::Volumeslider)
        .command("VolumeSlider", &VolumeSaveController::VolumeSlider)
        .command("LoadValues", &VolumeSaveController::LoadValues);
}

// The slider starts at full volume, and a first launch keeps it: with no volume chosen yet
// the start value is saved as the choice, so the game is heard from the first menu on. Later
// launches set it quietly, since saving it again would undo the player's own choice.
void VolumeSaveController::Start() {
    engine::KeyValueStore& store = engine().store();
    if (!SavedKeys::volumeValue.exists(store)) SavedKeys::volumeValue.write(store, kStartVolume);
    if (Volumeslider) Volumeslider->SetValueWithoutNotify(kStartVolume);
    LoadValues();
}

void VolumeSaveController::VolumeSlider(float /*volume*/) {
    if (Volumeslider) SavedKeys::volumeValue.write(engine().store(), Volumeslider->value());
    LoadValues();
}

void VolumeSaveController::LoadValues() {
    const float volume = SavedKeys::volumeValue.read(engine().store());
    if (Volumeslider) Volumeslider->SetValueWithoutNotify(volume);
    engine().audio().setListenerVolume(volume);
}
