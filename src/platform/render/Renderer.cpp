/*
 * Keeps two lists by slot: the shared materials, which are described as a field, and private
 * instances made on demand. Drawing prefers the instance, and setting a new shared material
 * discards it so that the new one shows.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace engine {

void Renderer::describe(Describe<Renderer>& d) {
    d.field("sharedMaterials", &Renderer::sharedMaterials);
}

Material& Renderer::material(int slot) {
    // A negative slot means slot 0 here, whereas the other methods treat it as out of range.
    if (slot < 0) slot = 0;
    const auto index = static_cast<std::size_t>(slot);
    // Growing this list too makes materialCount() include the slot that was asked for.
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    if (instances_.size() <= index) instances_.resize(index + 1);
    if (!instances_[index]) {
        const Material* shared = sharedMaterial(slot);
        instances_[index] = std::make_unique<Material>(shared ? *shared : Material());
        instances_[index]->name += " (Instance)";
    }
    return *instances_[index];
}

Material* Renderer::sharedMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    MaterialAsset* asset = sharedMaterials[static_cast<std::size_t>(slot)].get();
    return asset ? &asset->material : nullptr;
}

void Renderer::setSharedMaterial(Ref<MaterialAsset> asset, int slot) {
    if (slot < 0) return;
    const auto index = static_cast<std::size_t>(slot);
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    sharedMaterials[index] = asset;
    // Ends the life of the instance, so a reference from an earlier material(slot) must not be
    // used after this.
    if (index < instances_.size()) instances_[index].reset();
}

bool Renderer::hasInstance(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < instances_.size() &&
           instances_[static_cast<std::size_t>(slot)] != nullptr;
}

const Material* Renderer::renderedMaterial(int slot) const {
    if (hasInstance(slot)) return instances_[static_cast<std::size_t>(slot)].get();
    return sharedMaterial(slot);
}

}  // namespace engine
