/*
 * Checks how still meshes are combined to save draw calls. The first test merges two placed cubes
 * directly and examines the resulting geometry. The others let a fixture gather the scene and
 * update the batches once per simulated frame, then ask which renderers are batched and how many
 * batches there are. Because a mesh must stay still for a number of frames before joining, the
 * count of updates between a change and a check is part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/MeshMerge.h"
#include "app/desktop/SceneContents.h"
#include "app/desktop/StaticBatches.h"
#include "desktop/DesktopFixture.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace desktop_test {
namespace {

using app::desktop::StaticBatches;

TEST(MeshMergeTest, PlacedMeshesBecomeOneWorldMeshWhoseFrontsStillFaceOut) {
    const engine::Mesh cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    const engine::Matrix4x4 moved = engine::Matrix4x4::Translate({10, 0, 0});
    // The negative x scale mirrors the cube, which reverses the winding of its triangles. The
    // merge has to swap the index order for such a matrix, or these faces would point inward. The
    // uneven scale and the turn also put the normals to the test.
    const engine::Matrix4x4 mirrored =
        engine::Matrix4x4::TRS({-10, 0, 0}, engine::Quaternion::Euler({0, 30, 0}), {-1, 2, 1});
    const engine::Mesh merged = app::desktop::mergeInWorld({{&cube, moved}, {&cube, mirrored}});

    ASSERT_EQ(merged.vertexCount(), 2 * cube.vertexCount());
    ASSERT_EQ(merged.triangles().size(), 2 * cube.triangles().size());
    EXPECT_TRUE(merged.drawable());
    EXPECT_NEAR(merged.bounds().max().x, 10.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds().max().y, 1.0f, 1e-4f) << "the mirrored cube is twice as tall";
    const auto& v = merged.vertices();
    const auto& n = merged.normals();
    const auto& t = merged.triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]), b = static_cast<std::size_t>(t[i + 1]),
                   c = static_cast<std::size_t>(t[i + 2]);
        const engine::Vector3 face = engine::Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // Tells the cubes apart by vertex index: the merge appends meshes in the order given, so
        // the first cube's vertices come first. The centre is needed to know which way is out.
        const engine::Vector3 centre = a < static_cast<std::size_t>(cube.vertexCount())
                                           ? engine::Vector3(10, 0, 0)
                                           : engine::Vector3(-10, 0, 0);
        // Clockwise fronts: the face's cross product, its normals and the way out all agree.
        EXPECT_GT(engine::Vector3::Dot(face, v[a] - centre), 0) << "triangle " << i / 3;
        EXPECT_GT(engine::Vector3::Dot(n[a], face), 0) << "triangle " << i / 3;
        // Normals must be made unit length again after the scaled transform, since lighting
        // depends on it.
        EXPECT_NEAR(n[a].magnitude(), 1, 1e-4f);
    }
}

// Three cubes of one material on a block, followed frame by frame as the drawer does.
class StaticBatchesTest : public DesktopTest {
protected:
    // The cubes share one material asset and stand at x = 0, 2 and 4, which lets them fall into a
    // single batch. Tests that want them apart change a cube before the first follow.
    StaticBatchesTest() {
        material = &world.make<engine::MaterialAsset>("Brick");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& cube = world.object("Cube" + std::to_string(i));
            cube.transform().setPosition({static_cast<float>(i) * 2, 0, 5});
            cube.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
            cube.AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
            cubes.push_back(&cube);
        }
    }
    // Gathering comes first in each frame, because the update works on the gathered list and its
    // answers are indexed by position in that list.
    void follow(int frames) {
        for (int i = 0; i < frames; ++i) {
            contents.gather(world.scene());
            batches.update(contents);
        }
    }
    // Counts over the most recent gather, each true adding 1. It is meaningful only after at least
    // one follow.
    int batchedCount() const {
        int count = 0;
        for (std::size_t i = 0; i < contents.renderers.size(); ++i) count += batches.batched(i);
        return count;
    }

    engine::MaterialAsset* material = nullptr;
    std::vector<engine::GameObject*> cubes;
    app::desktop::SceneContents contents;
    StaticBatches batches;
};

TEST_F(StaticBatchesTest, StillMeshesJoinOneBatchOnceSettledAndLeaveItWhenTheyMoveOrGo) {
    follow(StaticBatches::kSettleFrames - 1);
    EXPECT_EQ(batchedCount(), 0) << "not yet settled";
    follow(1);
    EXPECT_EQ(batchedCount(), 3);
    ASSERT_EQ(batches.batches().size(), 1u);
    // From -0.5 at the first cube's side to 4.5 at the last one's.
    EXPECT_NEAR(batches.batches()[0].bounds.size.x, 5, 1e-4f) << "three cubes two metres apart";

    cubes[1]->transform().setPosition({0, 3, 5});
    // A single update is enough to leave a batch, while joining takes kSettleFrames; a moved mesh
    // must not be drawn at its old place even once.
    follow(1);
    EXPECT_EQ(batchedCount(), 2) << "a moved cube is drawn on its own";
    // Index 1 is the second cube, which relies on renderers being gathered in the order the cubes
    // were created.
    EXPECT_FALSE(batches.batched(1));

    cubes[2]->SetActive(false);
    follow(1);
    EXPECT_EQ(batchedCount(), 1) << "a switched-off cube leaves its batch";
    // A full settling period after the move brings the second cube back, joining the first; the
    // switched-off third stays out.
    follow(StaticBatches::kSettleFrames);
    EXPECT_EQ(batchedCount(), 2) << "the moved cube settles again where it now stands";
}

TEST_F(StaticBatchesTest, SeeThroughMaterialsAndBlocksApartMakeTheirOwnChoices) {
    cubes[2]->transform().setPosition({StaticBatches::kBlockSize * 3, 0, 5});
    // An alpha of 0.5 makes the middle cube see-through. The two remaining cubes stand three
    // blocks apart, so they share a material but not a batch.
    engine::MaterialAsset& glass = world.make<engine::MaterialAsset>("Glass");
    glass.material.color.a = 0.5f;
    cubes[1]->GetComponent<engine::MeshRenderer>()->sharedMaterials = {&glass};
    follow(StaticBatches::kSettleFrames);
    EXPECT_FALSE(batches.batched(1)) << "see-through meshes are sorted one by one";
    EXPECT_TRUE(batches.batched(0));
    EXPECT_TRUE(batches.batched(2));
    EXPECT_EQ(batches.batches().size(), 2u) << "one batch a block of ground";
}

TEST_F(StaticBatchesTest, SmallMeshesGoInBatchesOfTheirOwnOverSmallerBlocks) {
    // The half diagonal of a unit cube is 0.87, and at four times the size it is 3.46. The
    // small-mesh limit lies between them, so this cube is batched apart from the small ones
    // although it stands near one.
    cubes[0]->transform().setLocalScale({4, 4, 4});
    cubes[2]->transform().setPosition({StaticBatches::kSmallBlockSize * 1.5f, 0, 5});
    follow(StaticBatches::kSettleFrames);
    ASSERT_EQ(batchedCount(), 3);
    ASSERT_EQ(batches.batches().size(), 3u) << "the large cube, and a small one in each block";
    int small = 0;
    // Batches are told apart by radius, since their order is not relied on.
    for (const StaticBatches::Batch& batch : batches.batches()) {
        const bool isSmall = batch.largestRadius < StaticBatches::kSmallRadius;
        small += isSmall;
        // The sphere around a cube reaches its corners.
        EXPECT_NEAR(batch.largestRadius, (isSmall ? 1.0f : 4.0f) * std::sqrt(3.0f) * 0.5f, 1e-4f);
        if (isSmall) {
            // A width of one cube shows that the small cubes in neighbouring blocks were not
            // merged.
            EXPECT_LE(batch.bounds.size.x, 1.0f + 1e-4f) << "one cube alone";
        }
    }
    EXPECT_EQ(small, 2);
}

}  // namespace
}  // namespace desktop_test
