#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ValueTypes.h"
#include "platform/render/MaterialAsset.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static inline const EnumInfo info{{"Linear", "Exponential", "ExponentialSquared"}};
};

// The scene-wide look: fog, ambient light and the skybox. A scene file gives it as a component
// on any object; code reaches it with RenderSettings::of(scene), which adds one with the
// defaults below when the scene has none.
class RenderSettings final : public Component {
public:
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;  // linear fog
    float fogEndDistance = 300;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    float ambientIntensity = 1;
    Ref<MaterialAsset> skybox;

    // The first one in the scene, inactive objects included; made on an object
    // "RenderSettings" when there is none.
    static RenderSettings& of(Scene& scene);
    // The shared skybox material, or null.
    Material* skyboxMaterial() const;

    static void describe(Describe<RenderSettings>& d);
};

}  // namespace engine
