#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ValueTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/Bounds.h"

namespace engine {

// The built-in shapes, sized as the scenes' scales expect them: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder of height 2 and diameter 1, a 10 x 10 plane facing up
// and a 1 x 1 quad facing -z.
enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveType> {
    static inline const EnumInfo info{
        {"None", "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"}};
};

// Triangle geometry given as arrays. Front faces wind clockwise seen from outside, as in the
// rest of the left-handed world. Attribute arrays other than vertices may be empty; when set
// they must have one entry per vertex for the mesh to be drawn (see drawable()).
class Mesh {
public:
    static Mesh Primitive(PrimitiveType type);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    Bounds bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting vertices recalculates the bounds. An array given by reference is copied into
    // the mesh's own storage, which a mesh rebuilt every frame then keeps.
    void setVertices(std::vector<Vector3>&& vertices);
    void setVertices(const std::vector<Vector3>& vertices);
    void setNormals(std::vector<Vector3>&& normals);
    void setNormals(const std::vector<Vector3>& normals);
    void setTangents(std::vector<Vector4>&& tangents);
    void setTangents(const std::vector<Vector4>& tangents);
    void setColors(std::vector<Color>&& colors);
    void setColors(const std::vector<Color>& colors);
    void setUV(std::vector<Vector2>&& uv);
    void setUV(const std::vector<Vector2>& uv);
    // Refused (false, triangles unchanged) unless the count is a multiple of three and every
    // index names a vertex.
    bool setTriangles(std::vector<int>&& triangles);
    bool setTriangles(const std::vector<int>& triangles);
    void Clear();
    void RecalculateBounds();

    // Every attribute array is empty or matches the vertex count.
    bool drawable() const;
    // Rises with every change, so a renderer knows when to upload again.
    std::uint64_t version() const { return version_; }

private:
    template <class Vertices>
    void storeVertices(Vertices&& vertices);
    template <class Array, class Values>
    void storeArray(Array& into, Values&& values);
    template <class Triangles>
    bool storeTriangles(Triangles&& triangles);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
