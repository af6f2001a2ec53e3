/*
 * Reacts to the volumes the helicopter flies into: a checkpoint only plays a sound, while the
 * finish freezes the helicopter, swaps its controls for the closing scene and leaves the manager
 * to complete the level after a delay. Without a manager both are ignored.
 */
#include "missions/HelicopterScript.h"

#include "level/GameManager.h"
#include "missions/MissionSwitches.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneReferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using S = MissionSwitches;
using engine::entry;
using engine::setActive;

namespace {

// The closing shot of the helicopter stretch runs this long before the level completes.
constexpr float kFinaleLength = 19;

}  // namespace

void HelicopterScript::OnTriggerEnter(engine::Collider& other) {
    if (!manager) return;
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("complete"))
        finish(volume);
    else if (volume.CompareTag("CheckPoint"))
        S::play(
            entry(manager->allsounds,
                  GameManager::Sound::checkpoint));  // the volume stays; Checkpoints moves it on
}

void HelicopterScript::finish(engine::GameObject& volume) {
    GameManager& m = *manager;
    S::setKinematic(&gameObject(), true);
    setActive(m.helicoptercontroller, false);
    // Removing the volume keeps it from triggering the finish a second time.
    scene().Destroy(volume);
    setActive(m.vekcanvas, true);
    setActive(entry(m.finalscene, 4), true);
    setActive(m.minimap, false);
    // The delayed call is placed on the manager, not on this component.
    m.Invoke("complete", kFinaleLength);
}

void HelicopterScript::describe(engine::Describe<HelicopterScript>& d) {
    d.field("manager", &HelicopterScript::manager);
}

ENGINE_REGISTER_COMPONENT(HelicopterScript);
