#pragma once

#include <epoxy/gl.h>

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

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace app::desktop
