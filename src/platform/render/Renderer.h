#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialAsset.h"

namespace engine {

// Base of everything drawn with materials. Each slot starts out drawing its shared material;
// asking for material(slot) gives the slot a private copy from then on, so that changes to it
// leave the shared material and its other users alone.
class Renderer : public Behaviour {
public:
    std::vector<Ref<MaterialAsset>> sharedMaterials;

    // The slot's own instance, copied from the shared material (or a default material when the
    // slot has none) the first time it is asked for.
    Material& material(int slot = 0);
    // The shared material of the slot; null when unset or out of range.
    Material* sharedMaterial(int slot = 0) const;
    // Points the slot at another shared material and drops the slot's instance.
    void setSharedMaterial(Ref<MaterialAsset> asset, int slot = 0);
    bool hasInstance(int slot) const;
    int materialCount() const { return static_cast<int>(sharedMaterials.size()); }
    // What the slot draws with: its instance, else its shared material, else null.
    const Material* renderedMaterial(int slot = 0) const;

    static void describe(Describe<Renderer>& d);

private:
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
