/*
 * Finds a material's floats and textures by name with linear searches, and lists the fields of all
 * three types for Describe. Reads leave the material unchanged and fall back to a default when a
 * name is missing, while writes change the first entry of that name or append a new one. The
 * vectors are public and may hold a name twice; the first match is then the one both read and
 * written.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/Describe.h"

namespace engine {

void MaterialFloat::describe(Describe<MaterialFloat>& d) {
    d.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void MaterialTexture::describe(Describe<MaterialTexture>& d) {
    d.field("name", &MaterialTexture::name)
        .field("image", &MaterialTexture::image)
        .field("offset", &MaterialTexture::offset)
        .field("scale", &MaterialTexture::scale);
}

void Material::describe(Describe<Material>& d) {
    d.field("name", &Material::name)
        .field("shader", &Material::shader)
        .field("color", &Material::color)
        .field("renderQueue", &Material::renderQueue)
        .field("floats", &Material::floats)
        .field("textures", &Material::textures);
}

// Looks only at the named lists, so the shader, colour and render queue do not count as
// properties.
bool Material::HasProperty(std::string_view property) const {
    return std::any_of(floats.begin(), floats.end(),
                       [&](const MaterialFloat& f) { return f.name == property; }) ||
           findTexture(property) != nullptr;
}

float Material::GetFloat(std::string_view property) const {
    for (const MaterialFloat& entry : floats)
        if (entry.name == property) return entry.value;
    return 0;
}

void Material::SetFloat(std::string_view property, float value) {
    for (MaterialFloat& entry : floats)
        if (entry.name == property) {
            entry.value = value;
            return;
        }
    // Reached only when no entry has the name: setting "_Rotation" to 90 and then 45 leaves one
    // entry, holding 45.
    floats.push_back({std::string(property), value});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialTexture* found = findTexture(name);
    return found ? found->offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    texture(name).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const MaterialTexture* found = findTexture(name);
    // One is the same tiling a newly added entry starts with, so a missing texture reads like an
    // untouched one.
    return found ? found->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    texture(name).scale = scale;
}

const MaterialTexture* Material::findTexture(std::string_view name) const {
    for (const MaterialTexture& entry : textures)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The reference lasts only until textures next grows, so the setters use it at once. An added
// entry has no image, zero offset and unit scale, so setting just the offset leaves the tiling
// neutral.
MaterialTexture& Material::texture(std::string_view name) {
    for (MaterialTexture& entry : textures)
        if (entry.name == name) return entry;
    MaterialTexture& added = textures.emplace_back();
    added.name = name;
    return added;
}

}  // namespace engine
