/*
 * Checks mesh data set by hand, the built-in primitive shapes, and the filter that supplies a mesh
 * to an object. Setting arrays updates the bounds and validates the triangles, while drawable()
 * tells whether the arrays fit together.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshFilter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(MeshTest, ArraysSetTheMeshAndBadTrianglesAreRefused) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {0, 0, 2}, {4, 1, 0}});
    // The vertices span 0 to 4, 0 to 1 and 0 to 2, so the centre is half of each.
    EXPECT_EQ(mesh.bounds().center, Vector3(2, 0.5f, 1));
    EXPECT_EQ(mesh.bounds().size, Vector3(4, 1, 2));
    EXPECT_TRUE(mesh.setTriangles({0, 1, 2}));
    EXPECT_FALSE(mesh.setTriangles({0, 1, 3}));  // no vertex 3
    EXPECT_FALSE(mesh.setTriangles({0, 1}));     // not whole triangles
    // A refused array leaves the last accepted one in place.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    mesh.setColors({Color::black()});
    // One colour for three vertices: the array is accepted, but the mesh can't be drawn until the
    // counts match.
    EXPECT_FALSE(mesh.drawable());
    mesh.setColors({Color::black(), Color::black(), Color::black()});
    EXPECT_TRUE(mesh.drawable());
}

TEST(MeshTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    for (const Case& c :
         {Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
          Case{PrimitiveType::Capsule, {1, 2, 1}}, Case{PrimitiveType::Cylinder, {1, 2, 1}},
          Case{PrimitiveType::Plane, {10, 0, 10}}}) {
        const Mesh mesh = Mesh::Primitive(c.type);
        ASSERT_TRUE(mesh.drawable());
        ASSERT_FALSE(mesh.triangles().empty());
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(mesh.bounds().size[axis], c.size[axis], 1e-4f);
        // Clockwise seen from outside: each face's winding normal agrees with its normals.
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle with no area would give a cross product of zero and fail here, so the
            // primitives may hold no collapsed faces, not even at a sphere's poles.
            EXPECT_GT(Vector3::Dot(face, mesh.normals()[t[i]]), 0);
        }
    }
}

TEST(MeshTest, AFilterMakesItsShapeOnFirstUse) {
    testing_support::TestWorld world;
    MeshFilter& filter = world.make<MeshFilter>("box");
    EXPECT_FALSE(filter.hasMesh());
    filter.primitive = PrimitiveType::Cube;
    // Each of the six faces has four vertices of its own, 6 x 4 = 24, as corners shared between
    // faces could not carry separate normals.
    EXPECT_EQ(filter.mesh().vertexCount(), 24);
    auto built = std::make_shared<Mesh>();
    filter.setMesh(built);
    // Compared by address: the filter hands out the very mesh it was given, in place of the cube
    // it had made.
    EXPECT_EQ(&filter.mesh(), built.get());
}

}  // namespace
