/*
 * Gives the screens shared helpers for panels, labels, sounds, the coin text and engine display
 * settings. None of them keeps state: the coin text is read from the store on each call, so a
 * label must be written again after the balance changes.
 */
#include "frontend/ScreenParts.h"

#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneReferences.h"
#include "platform/ui/Text.h"

void ScreenParts::show(const engine::Ref<engine::GameObject>& object, bool on) {
    engine::setActive(object, on);
}

void ScreenParts::write(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void ScreenParts::play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

std::string ScreenParts::coins(engine::KeyValueStore& store) {
    return std::to_string(SavedKeys::totalCash.read(store));
}

void ScreenParts::wakeScreen(engine::Engine& engine) {
    engine.setTimeScale(1);
    engine.targetFrameRate = 0;
    engine.sleepTimeout = -1;
}
