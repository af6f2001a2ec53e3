/*
 * Walks the scene depth first and sorts drawable components into three lists for the drawers. The
 * lists hold plain pointers to components owned elsewhere, so gather() has to run again before
 * drawing once objects have been removed.
 */
#include "app/desktop/SceneContents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace app::desktop {
namespace {

void visit(const engine::GameObject& object, SceneContents& contents) {
    // Returning here skips the whole subtree, so children of an inactive object aren't visited.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        engine::Component* part = component.get();
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(part)) {
            const auto* filter = object.GetComponent<engine::MeshFilter>();
            // A renderer without a usable mesh is dropped here, so each listed entry has a
            // non-null filter.
            if (renderer->enabled() && filter && filter->hasMesh())
                contents.renderers.push_back({renderer, filter});
        } else if (auto* light = dynamic_cast<engine::Light*>(part)) {
            if (light->enabled()) contents.lights.push_back(light);
        } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(part)) {
            // Empty systems are left out, which spares the particle drawer a call with no
            // vertices.
            if (particles->particleCount() > 0) contents.particles.push_back(particles);
        }
    }
    for (const engine::Transform* child : object.transform().children())
        visit(child->gameObject(), contents);
}

}  // namespace

void SceneContents::gather(const engine::Scene& scene) {
    renderers.clear();
    lights.clear();
    particles.clear();
    for (const engine::Transform* root : scene.roots()) visit(root->gameObject(), *this);
}

}  // namespace app::desktop
