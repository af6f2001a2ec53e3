#pragma once

#include <epoxy/gl.h>

namespace app::desktop {

// The one picture every textured material shows, since the game ships no images: soft
// paving tiles with a little grain, light enough to keep the material's colour, repeating so
// that scrolling texture offsets move smoothly.
class ProceduralTexture {
public:
    ProceduralTexture();
    ~ProceduralTexture();
    ProceduralTexture(const ProceduralTexture&) = delete;
    ProceduralTexture& operator=(const ProceduralTexture&) = delete;

    void bind(GLenum unit) const;

    static constexpr int kSize = 128;

private:
    GLuint texture_ = 0;
};

}  // namespace app::desktop
