#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::setTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    ++version_;
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::setUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) return false;
    const int count = vertexCount();
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int index) { return index < 0 || index >= count; }))
        return false;
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 low = vertices_.front(), high = vertices_.front();
    for (Vector3 vertex : vertices_) {
        low = Vector3::Min(low, vertex);
        high = Vector3::Max(high, vertex);
    }
    bounds_ = {(low + high) * 0.5f, high - low};
}

bool Mesh::drawable() const {
    const std::size_t count = vertices_.size();
    auto fits = [count](std::size_t size) { return size == 0 || size == count; };
    return fits(normals_.size()) && fits(tangents_.size()) && fits(colors_.size()) &&
           fits(uv_.size());
}

}  // namespace engine
