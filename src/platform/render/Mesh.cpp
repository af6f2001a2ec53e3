/*
 * Holds a mesh's vertex attributes and indices, keeps the bounds in step with the vertices and
 * raises the version whenever an array is stored. Public setters come in moving and copying pairs
 * that share one private template, where overload resolution picks the matching store. Vertices
 * have to be set before triangles, because indices are checked against the vertex count at the
 * moment they are set.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {

template <class Value>
void store(std::vector<Value>& into, std::vector<Value>&& from) {
    into = std::move(from);
}
template <class Value>
void store(std::vector<Value>& into, const std::vector<Value>& from) {
    // Reuses the existing buffer when its capacity is enough. The source must be a different
    // vector, as assign may not read from its own elements.
    into.assign(from.begin(), from.end());
}

}  // namespace

template <class Vertices>
void Mesh::storeVertices(Vertices&& vertices) {
    store(vertices_, std::forward<Vertices>(vertices));
    RecalculateBounds();
    ++version_;
}

template <class Array, class Values>
void Mesh::storeArray(Array& into, Values&& values) {
    store(into, std::forward<Values>(values));
    ++version_;
}

template <class Triangles>
bool Mesh::storeTriangles(Triangles&& triangles) {
    // Both checks come before the store, so a refused array is not moved from and the version
    // stays put. With 4 vertices, {0, 1, 3} passes and {0, 1, 4} does not; an empty array passes
    // and removes all triangles.
    if (triangles.size() % 3 != 0) return false;
    const int count = vertexCount();
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int index) { return index < 0 || index >= count; }))
        return false;
    store(triangles_, std::forward<Triangles>(triangles));
    ++version_;
    return true;
}

void Mesh::setVertices(std::vector<Vector3>&& vertices) {
    storeVertices(std::move(vertices));
}
void Mesh::setVertices(const std::vector<Vector3>& vertices) {
    storeVertices(vertices);
}
void Mesh::setNormals(std::vector<Vector3>&& normals) {
    storeArray(normals_, std::move(normals));
}
void Mesh::setNormals(const std::vector<Vector3>& normals) {
    storeArray(normals_, normals);
}
void Mesh::setTangents(std::vector<Vector4>&& tangents) {
    storeArray(tangents_, std::move(tangents));
}
void Mesh::setTangents(const std::vector<Vector4>& tangents) {
    storeArray(tangents_, tangents);
}
void Mesh::setColors(std::vector<Color>&& colors) {
    storeArray(colors_, std::move(colors));
}
void Mesh::setColors(const std::vector<Color>& colors) {
    storeArray(colors_, colors);
}
void Mesh::setUV(std::vector<Vector2>&& uv) {
    storeArray(uv_, std::move(uv));
}
void Mesh::setUV(const std::vector<Vector2>& uv) {
    storeArray(uv_, uv);
}
bool Mesh::setTriangles(std::vector<int>&& triangles) {
    return storeTriangles(std::move(triangles));
}
bool Mesh::setTriangles(const std::vector<int>& triangles) {
    return storeTriangles(triangles);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    // Counts on rather than restarting at 0, so a renderer comparing versions notices the emptied
    // mesh.
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box: x values 2 and
    // 6 give centre 4 and size 4.
    Vector3 low = vertices_.front(), high = vertices_.front();
    for (Vector3 vertex : vertices_) {
        low = Vector3::Min(low, vertex);
        high = Vector3::Max(high, vertex);
    }
    bounds_ = {(low + high) * 0.5f, high - low};
}

bool Mesh::drawable() const {
    const std::size_t count = vertices_.size();
    // With 4 vertices, 0 or 4 normals fit and 3 do not. Triangles are not looked at, so an empty
    // mesh passes too.
    auto fits = [count](std::size_t size) { return size == 0 || size == count; };
    return fits(normals_.size()) && fits(tangents_.size()) && fits(colors_.size()) &&
           fits(uv_.size());
}

}  // namespace engine
