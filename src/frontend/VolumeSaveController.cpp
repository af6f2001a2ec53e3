#include "frontend/VolumeSaveController.h"

#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

ENGINE_REGISTER_COMPONENT(VolumeSaveController);

void VolumeSaveController::describe(engine::Describe<VolumeSaveController>& d) {
    d.field("Volumeslider", &VolumeSaveController::Volumeslider)
        .command("VolumeSlider", &VolumeSaveController::VolumeSlider)
        .command("LoadValues", &VolumeSaveController::LoadValues);
}

// Setting the start value quietly: raising the slider's event here would save 1.0 over the
// player's volume on every launch.
void VolumeSaveController::Start() {
    if (Volumeslider) Volumeslider->SetValueWithoutNotify(1.0f);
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
