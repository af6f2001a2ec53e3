/*
 * Copies an engine mesh into GL buffers once, in the constructor, and afterwards only binds and
 * draws them. A mesh that is not drawable or has no triangles creates no GL objects: indexCount_
 * stays 0, empty() is true and draw() does nothing. Construction, drawing and destruction all call
 * GL, so each needs the context current.
 */
#include "app/desktop/GpuMesh.h"

#include <vector>

#include "app/desktop/MeshMerge.h"
#include "platform/render/Mesh.h"

namespace app::desktop {
namespace {

// Twelve tightly packed floats, 48 bytes, with the members at byte offsets 0, 12, 24 and 32. The
// attribute setup takes its stride and offsets from this struct.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[4];
};

}  // namespace

GpuMesh::GpuMesh(const engine::Mesh& mesh) : bounds_(mesh.bounds()) {
    if (!mesh.drawable() || mesh.triangles().empty()) return;
    const std::vector<engine::Vector3> normals =
        mesh.normals().empty() ? smoothNormals(mesh) : mesh.normals();
    std::vector<Vertex> vertices(mesh.vertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 p = mesh.vertices()[i], n = normals[i];
        const engine::Vector2 uv = mesh.uv().empty() ? engine::Vector2::zero() : mesh.uv()[i];
        const engine::Color c = mesh.colors().empty() ? engine::Color::white() : mesh.colors()[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // Converted to GLuint because draw() tells GL to read GL_UNSIGNED_INT.
    const std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it must be bound before this call; draw() then
    // needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    attribute(3, 4, offsetof(Vertex, colour));
    glBindVertexArray(0);
}

// For an empty mesh the names are still 0, which the glDelete calls ignore.
GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::draw() const {
    if (empty()) return;
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace app::desktop
