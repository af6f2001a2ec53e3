// The built-in shapes of Mesh::Primitive.
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the y axis
// Each hemisphere takes half of these by integer division, so an odd count would lose one.
constexpr int kRings = 12;     // from pole to pole of a sphere

// Collects vertices in parallel arrays, where one index names the same vertex in each, and
// triangles as index triples. The shapes below add to it through face, lathe and cap, then build
// hands the result to a Mesh.
struct Builder {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int add(Vector3 position, Vector3 normal, Vector4 tangent, Vector2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        tangents.push_back(tangent);
        uv.push_back(texture);
        return static_cast<int>(vertices.size()) - 1;
    }

    // Winds the triangle clockwise seen from the side its normals face.
    void triangle(int a, int b, int c) {
        // The cross product shows which way the corners wind, so callers may pass them in either
        // direction.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (face.sqrMagnitude() < 1e-12f) return;  // a pole's collapsed corner
        const Vector3 facing = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(face, facing) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Splits along a to c. Where two neighbouring corners meet at a pole, one half collapses and
    // triangle drops it, leaving the other.
    void quad(int a, int b, int c, int d) {  // a b c d around the edge
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat rectangle: centre, the two half-edges along u and v, and its facing.
    void face(Vector3 center, Vector3 halfU, Vector3 halfV, Vector3 normal) {
        // The tangent follows halfU, the direction in which the texture's u grows.
        const Vector4 tangent(halfU.normalized(), 1);
        const int a = add(center - halfU - halfV, normal, tangent, {0, 0});
        const int b = add(center + halfU - halfV, normal, tangent, {1, 0});
        const int c = add(center + halfU + halfV, normal, tangent, {1, 1});
        const int d = add(center - halfU + halfV, normal, tangent, {0, 1});
        quad(a, b, c, d);
    }

    // One point of a profile swept around the y axis.
    struct ProfilePoint {
        float radius, height;
        float normalRadial, normalHeight;
        float v;
    };

    // Makes one ring of vertices per profile point and joins neighbouring rings with quads.
    // Profile normals may have any length but zero, since they are normalized here.
    void lathe(const std::vector<ProfilePoint>& profile) {
        const int first = static_cast<int>(vertices.size());
        // The last column repeats the first one's position with u at 1 instead of 0, so the
        // texture does not run backwards across the seam.
        const int ring = kSegments + 1;
        for (const ProfilePoint& point : profile)
            for (int s = 0; s <= kSegments; ++s) {
                const float angle = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
                const Vector3 around(std::sin(angle), 0, std::cos(angle));
                const Vector3 normal =
                    (around * point.normalRadial + Vector3(0, point.normalHeight, 0)).normalized();
                // The derivative of the sweep direction by angle, so it points toward growing u
                // and already has unit length.
                const Vector4 tangent(std::cos(angle), 0, -std::sin(angle), 1);
                add(around * point.radius + Vector3(0, point.height, 0), normal, tangent,
                    {static_cast<float>(s) / kSegments, point.v});
            }
        for (std::size_t p = 0; p + 1 < profile.size(); ++p)
            for (int s = 0; s < kSegments; ++s) {
                // Rings are 25 vertices apart: for p = 1 and s = 2 the corners are first + 27, 28,
                // 53 and 52. Adding first lets several lathes share one builder.
                const int low = first + static_cast<int>(p) * ring + s;
                quad(low, low + 1, low + ring + 1, low + ring);
            }
    }

    // A disc facing straight up or down, as a lathe from its centre to its rim.
    void cap(float radius, float height, float facing) {
        // The centre is a ring of coincident points, so each segment gives one triangle rather
        // than two.
        lathe({{0, height, 0, facing, 0}, {radius, height, 0, facing, 1}});
    }

    // Half a sphere of the given radius centred at height centre, toward the side of facing.
    std::vector<ProfilePoint> hemisphere(float radius, float centre, float facing) {
        std::vector<ProfilePoint> points;
        // Runs from the pole at r = 0 to the equator at r = 6, in steps of 15 degrees.
        for (int r = 0; r <= kRings / 2; ++r) {
            const float polar = Mathf::PI * 0.5f * static_cast<float>(r) / (kRings / 2);
            const float up = std::cos(polar) * facing, out = std::sin(polar);
            // v follows the height of the normal: 0 at the bottom pole, 0.5 at the equator, 1 at
            // the top pole.
            points.push_back({radius * out, centre + radius * up, out, up, 0.5f + up * 0.5f});
        }
        // Both halves come back ordered from low to high, so a bottom and a top can be joined into
        // one profile.
        if (facing < 0) return points;
        return {points.rbegin(), points.rend()};  // from the equator up to the pole
    }

    // Moves the arrays out, so a builder is good for one mesh.
    Mesh build() {
        Mesh mesh;
        mesh.setVertices(std::move(vertices));
        mesh.setNormals(std::move(normals));
        mesh.setTangents(std::move(tangents));
        mesh.setUV(std::move(uv));
        mesh.setTriangles(std::move(triangles));
        return mesh;
    }
};

void cube(Builder& b) {
    const float h = 0.5f;
    // Each side has four vertices of its own, which keeps the edges hard. In every call
    // Cross(halfV, halfU) points along the normal, so no side shows the texture mirrored.
    b.face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, Vector3::back());
    b.face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, Vector3::forward());
    b.face({h, 0, 0}, {0, 0, h}, {0, h, 0}, Vector3::right());
    b.face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, Vector3::left());
    b.face({0, h, 0}, {h, 0, 0}, {0, 0, h}, Vector3::up());
    b.face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, Vector3::down());
}

void sphere(Builder& b) {
    std::vector<Builder::ProfilePoint> profile = b.hemisphere(0.5f, 0, -1);
    std::vector<Builder::ProfilePoint> top = b.hemisphere(0.5f, 0, 1);
    // Skips the top half's equator, which the bottom half already ends with: 7 + 6 points make 13
    // rings of vertices.
    profile.insert(profile.end(), top.begin() + 1, top.end());
    b.lathe(profile);
}

void capsule(Builder& b) {
    std::vector<Builder::ProfilePoint> profile = b.hemisphere(0.5f, -0.5f, -1);
    std::vector<Builder::ProfilePoint> top = b.hemisphere(0.5f, 0.5f, 1);
    // Here both equators stay. They lie at heights -0.5 and 0.5, and the band between them is the
    // straight side; the whole capsule is 2 high.
    profile.insert(profile.end(), top.begin(), top.end());
    b.lathe(profile);
}

void cylinder(Builder& b) {
    // The side and caps have separate rim vertices, because their normals differ there.
    b.lathe({{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}});
    b.cap(0.5f, 1, 1);
    b.cap(0.5f, -1, -1);
}

}  // namespace

Mesh Mesh::Primitive(PrimitiveType type) {
    Builder builder;
    switch (type) {
        case PrimitiveType::None:
            return {};
        case PrimitiveType::Cube:
            cube(builder);
            break;
        case PrimitiveType::Sphere:
            sphere(builder);
            break;
        case PrimitiveType::Capsule:
            capsule(builder);
            break;
        case PrimitiveType::Cylinder:
            cylinder(builder);
            break;
        case PrimitiveType::Plane:
            // Half-edges of 5 make a plane of 10 by 10, from two triangles.
            builder.face({}, {5, 0, 0}, {0, 0, 5}, Vector3::up());
            break;
        case PrimitiveType::Quad:
            builder.face({}, {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back());
            break;
    }
    return builder.build();
}

}  // namespace engine
