/*
 * Joins the scene's AnimatorSystem while enabled and hands Build and Evaluate down to the rigs of
 * its layers in list order, so a later layer works on the pose left by earlier ones. Layers whose
 * rig reference is empty are skipped.
 */
#include "platform/anim/RigBuilder.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

void RigLayer::describe(Describe<RigLayer>& d) {
    d.field("rig", &RigLayer::rig).field("active", &RigLayer::active);
}

void RigBuilder::describe(Describe<RigBuilder>& d) {
    d.field("layers", &RigBuilder::layers);
}

void RigBuilder::OnEnable() {
    scene().system<AnimatorSystem>().add(*this);
}

void RigBuilder::OnDisable() {
    if (auto* system = scene().findSystem<AnimatorSystem>()) system->remove(*this);
}

// Inactive layers are built too, unlike in Evaluate, so switching one on later needs no new Build.
void RigBuilder::Build() {
    for (RigLayer& layer : layers)
        if (Rig* rig = layer.rig.get()) rig->Build();
}

void RigBuilder::Evaluate() {
    for (RigLayer& layer : layers)
        if (Rig* rig = layer.rig.get(); rig && layer.active) rig->Evaluate();
}

ENGINE_REGISTER_COMPONENT(RigBuilder);

}  // namespace engine
