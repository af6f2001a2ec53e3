#pragma once

#include <epoxy/gl.h>

#include "platform/render/Bounds.h"

namespace engine {
class Mesh;
}

namespace app::desktop {

// One mesh uploaded to the GL: interleaved position, normal, texture coordinate and colour,
// and the triangle indices. Missing normals are made smooth from the faces; missing colours
// read white, missing texture coordinates zero.
class GpuMesh {
public:
    explicit GpuMesh(const engine::Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    bool empty() const { return indexCount_ == 0; }
    // The box around the mesh's vertices, in its own space.
    const engine::Bounds& bounds() const { return bounds_; }

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    engine::Bounds bounds_;
};

}  // namespace app::desktop
