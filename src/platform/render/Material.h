#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

template <class T>
class Describe;

// One named float a shader reads ("_Rotation", "_Intensity").
struct MaterialFloat {
    std::string name;
    float value = 0;
    static void describe(Describe<MaterialFloat>& d);
};

// Placement of one named texture ("_MainTex"): which image, its offset and tiling.
struct MaterialTexture {
    std::string name;
    std::string image;  // content path of the picture; empty for none
    Vector2 offset = Vector2::zero();
    Vector2 scale = Vector2::one();
    static void describe(Describe<MaterialTexture>& d);
};

// How a surface is drawn: a shader by name with its colour, named floats and textures.
// A plain value: a scene shares one through a MaterialAsset, and renderers copy it when they
// need an instance of their own.
class Material {
public:
    static constexpr int kGeometryQueue = 2000;

    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    int renderQueue = kGeometryQueue;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialTexture> textures;

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    bool HasProperty(std::string_view property) const;
    // 0 for a property the material does not have.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // Zero for a texture the material does not have.
    Vector2 GetTextureOffset(std::string_view texture) const;
    void SetTextureOffset(std::string_view texture, Vector2 offset);
    Vector2 GetTextureScale(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, Vector2 scale);
    // The main texture is "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void setMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }

    static constexpr std::string_view kMainTexture = "_MainTex";
    static void describe(Describe<Material>& d);

private:
    MaterialTexture& texture(std::string_view name);
    const MaterialTexture* findTexture(std::string_view name) const;
};

}  // namespace engine
