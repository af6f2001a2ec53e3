#pragma once

#include <epoxy/gl.h>

namespace app::desktop {

// A triangle covering the viewport, for passes that shade every pixel (the sky, image
// effects). The vertex shader makes the corners from gl_VertexID; the core profile still
// wants a vertex array bound.
class FullScreenTriangle {
public:
    FullScreenTriangle() { glGenVertexArrays(1, &vertexArray_); }
    ~FullScreenTriangle() { glDeleteVertexArrays(1, &vertexArray_); }
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    void draw() const {
        glBindVertexArray(vertexArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Vertex shader text giving vNdc (-1..1) and vUv (0..1) across the viewport.
    static constexpr const char* kVertexShader = R"(#version 330 core
out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

private:
    GLuint vertexArray_ = 0;
};

}  // namespace app::desktop
