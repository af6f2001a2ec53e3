/*
 * Checks how tyre marks are stored and drawn, and when wheels leave them. The first group adds
 * sections by hand with AddSkidMark, lets a frame rebuild the mesh and inspects the vertices,
 * colours and triangles. The second group slides a motorbike over a floor, so that the sections
 * come from the WheelSkidmarks component on each wheel. A section names the one it continues, with
 * -1 for none, and the returned number is passed on to build a connected mark.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MotorbikeRig.h"
#include "motorbike/Skidmarks.h"
#include "motorbike/WheelSkidmarks.h"
#include "platform/render/MeshFilter.h"

using engine::Vector3;

namespace {

// The helpers below use marks and filter, which are null until makeMarks has run.
class SkidmarksTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    Skidmarks* marks = nullptr;
    engine::MeshFilter* filter = nullptr;

    Skidmarks& makeMarks(Vector3 at = Vector3::zero()) {
        engine::GameObject& holder = world.object("Skidmarks");
        holder.transform().setPosition(at);
        // The filter is added before the marks because they take it up as soon as they are added:
        // a test finds the mesh in place before the first frame.
        filter = &world.add<engine::MeshFilter>(holder);
        marks = &world.add<Skidmarks>(holder);
        return *marks;
    }
    const engine::Mesh& mesh() { return filter->mesh(); }
    // Each quad has four vertices. The count reflects the last rebuild, so sections added since
    // then show up only after another frame.
    int quads() { return mesh().vertexCount() / 4; }
    // A chain of sections one metre apart along z on flat ground.
    int chain(int count, float intensity = 0.5f, int last = -1) {
        // The z position is the running section count, so a later call carries on where the
        // previous one ended. For example, chain(1) puts section 0 at z = 0 and returns 0, and
        // chain(1, 0.5f, 0) then puts section 1 at z = 1, joined to it.
        for (int i = 0; i < count; ++i)
            last = marks->AddSkidMark({0, 0, static_cast<float>(marks->numMarks)}, Vector3::up(),
                                      intensity, last);
        return last;
    }
};

TEST_F(SkidmarksTest, TheMeshHolderGetsAnEmptyMeshAndTheMarksMoveToTheOrigin) {
    makeMarks({5, 1, 2});
    EXPECT_TRUE(filter->hasMesh());
    EXPECT_EQ(marks->skidmarks.size(), 1024u);
    world.frame();
    // A mesh is drawn relative to its object. With the holder at the origin, world positions can
    // go into the vertices as they are, while an offset of (5, 1, 2) would shift the marks.
    EXPECT_EQ(marks->transform().position(), Vector3::zero());
    EXPECT_EQ(mesh().vertexCount(), 0);
}

TEST_F(SkidmarksTest, ASingleSectionFormsNoQuadAndTheFirstQuadHasNoLength) {
    makeMarks();
    world.frame();
    const int first = chain(1);
    EXPECT_EQ(first, 0);
    world.frame();
    EXPECT_EQ(quads(), 0);

    chain(1, 0.5f, first);
    world.frame();
    ASSERT_EQ(quads(), 1);
    const auto& v = mesh().vertices();
    EXPECT_EQ(v[0], v[2]);  // both ends at the second section
    EXPECT_EQ(v[1], v[3]);

    chain(1, 0.5f, 1);
    world.frame();
    ASSERT_EQ(quads(), 2);
    const auto& w = mesh().vertices();
    // The second quad runs from z = 1 to z = 2, 0.275 wide across x, 0.02 above the ground.
    EXPECT_NEAR(w[4].z, 1, 1e-6f);
    EXPECT_NEAR(w[6].z, 2, 1e-6f);
    EXPECT_NEAR(std::abs(w[4].x - w[5].x), 0.275f, 1e-6f);
    EXPECT_NEAR(w[6].y, 0.02f, 1e-6f);
    // Vertices 0 and 1 form the near edge of a quad and 2 and 3 the far edge. The second quad
    // repeats the pattern with 4 added to each index, so 0, 2, 1 becomes 4, 6, 5.
    const std::vector<int> triangles{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5};
    EXPECT_EQ(mesh().triangles(), triangles);
    EXPECT_EQ(mesh().uv()[3], engine::Vector2(1, 1));
    EXPECT_FLOAT_EQ(mesh().tangents()[4].w, 1);
    EXPECT_TRUE(mesh().drawable());
}

TEST_F(SkidmarksTest, DarknessIsTheIntensityCappedAtOneAndNegativeAddsNothing) {
    makeMarks();
    const int first = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 0.25f, -1);
    const int second = marks->AddSkidMark({0, 0, 1}, Vector3::up(), 3.0f, first);
    // A refused section returns -1, the same value that means no predecessor, so a caller that
    // passes it on starts a new mark.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, Vector3::up(), -0.1f, second), -1);
    EXPECT_EQ(marks->numMarks, 2);
    world.frame();
    ASSERT_EQ(quads(), 1);
    const auto& colors = mesh().colors();
    // Vertex 0 carries the darkness of the first section and vertex 2 that of the second, so a
    // quad shades from one to the other. Darkness lives in alpha, and the colour itself stays
    // black.
    EXPECT_FLOAT_EQ(colors[0].a, 0.25f);
    EXPECT_FLOAT_EQ(colors[2].a, 1.0f);
    EXPECT_FLOAT_EQ(colors[2].r + colors[2].g + colors[2].b, 0);
}

TEST_F(SkidmarksTest, TheMeshIsRebuiltOnlyAfterASectionWasAdded) {
    makeMarks();
    chain(3);
    world.frame();
    // Taken after the rebuild, so a version that stays the same over three idle frames shows that
    // the mesh was left alone.
    const auto version = mesh().version();
    world.frames(3);
    EXPECT_EQ(mesh().version(), version);
    EXPECT_FALSE(marks->updated);
}

// 1030 sections in one mark: the ring holds numbers 6 to 1029, and a quad needs the section
// it continues to be above 1030 - 1024, so sections 8 to 1029 draw.
TEST_F(SkidmarksTest, AfterTheRingWrapsOverwrittenQuadsVanish) {
    makeMarks();
    chain(1030);
    EXPECT_EQ(marks->numMarks, 1030);
    // 1024 modulo the ring size of 1024 is slot 0, and the section before it is 1023.
    EXPECT_EQ(marks->skidmarks[0].lastIndex, 1023);  // slot 0 now holds section 1024
    world.frame();
    // Section 7 continues 6, which is not above 6, so it is dropped; section 8 continues 7 and
    // stays. That leaves 1029 - 8 + 1 = 1022 quads.
    EXPECT_EQ(quads(), 1022);
    EXPECT_EQ(mesh().triangles().size(), 1022u * 6);
}

TEST_F(SkidmarksTest, AWrongRingSizeFallsBackToTheDefault) {
    engine::GameObject& holder = world.object("Skidmarks");
    // Kept inactive so that the bad size is in place before the marks wake and create their ring.
    holder.SetActive(false);
    world.add<engine::MeshFilter>(holder);
    Skidmarks& broken = world.add<Skidmarks>(holder);
    broken.maxMarks = 0;
    holder.SetActive(true);
    EXPECT_EQ(broken.maxMarks, 1024);
    EXPECT_EQ(broken.skidmarks.size(), 1024u);
    EXPECT_TRUE(world.log().contains("maxMarks"));
}

// A motorbike on flat ground, with the scene's marks.
class SlidingWheelTest : public SkidmarksTest {
protected:
    // The world belongs to the base class and is therefore constructed before the rig that refers
    // to it.
    MotorbikeRig rig{world};
    engine::WheelCollider* carWheel = nullptr;    // another vehicle's wheel
    engine::WheelCollider* handMarked = nullptr;  // given its marks in the scene already

    // The floor and the marks exist before the motorbike wakes, and the marked wheel gets its
    // component before the first frame. The 30 steps, 0.6 s, let the motorbike settle and the
    // wheels receive their marks.
    void SetUp() override {
        MotorbikeRig::floor(world);
        makeMarks();
        carWheel = &world.make<engine::WheelCollider>("CarWheel");
        handMarked = &world.make<engine::WheelCollider>("MarkedWheel");
        world.add<WheelSkidmarks>(handMarked->gameObject());
        rig.build();
        rig.wake();
        rig.steps(30);
    }
    WheelSkidmarks* marksOn(engine::WheelCollider& wheel) {
        return wheel.GetComponent<WheelSkidmarks>();
    }
    // Meaningful while the wheel touches the ground. The sign gives the direction of the slide, so
    // callers compare the absolute value.
    float sideways(engine::WheelCollider& wheel) {
        engine::WheelHit hit;
        wheel.GetGroundHit(hit);
        return hit.sidewaysSlip;
    }
};

TEST_F(SlidingWheelTest, EveryWheelColliderGetsItsMarksOnce) {
    auto* front = marksOn(rig.front());
    ASSERT_NE(front, nullptr);
    ASSERT_NE(marksOn(rig.rear()), nullptr);
    EXPECT_EQ(rig.front().GetComponents<WheelSkidmarks>().size(), 1u);
    // This wheel is not part of the motorbike, so marks are handed to wheel colliders across the
    // scene. The wheel marked by hand must not get a second component.
    EXPECT_EQ(carWheel->GetComponents<WheelSkidmarks>().size(), 1u);
    EXPECT_EQ(handMarked->GetComponents<WheelSkidmarks>().size(), 1u);
    EXPECT_TRUE(marks->skidmake);
    EXPECT_EQ(front->skidmarks.get(), marks);
    EXPECT_EQ(front->skidCaller.get(), rig.bike);
    EXPECT_EQ(front->wheel_col.get(), &rig.front());
}

TEST_F(SlidingWheelTest, RollingStraightLeavesNoMarks) {
    rig.throttle(1);
    rig.steps(100);
    EXPECT_EQ(marks->numMarks, 0);
    EXPECT_EQ(quads(), 0);
}

TEST_F(SlidingWheelTest, ASidewaysSlideMarksWithHalfTheSlipAsDarkness) {
    // The motorbike faces along z, so a velocity along x is a pure sideways slide.
    rig.body->setVelocity({4, 0, 0});
    rig.steps(1);
    // Measured before the next step, because a wheel's marks work from the contact of the step
    // before. Reading the slip after that step would give a different value from the one stored.
    const float slip = std::abs(sideways(rig.rear()));
    ASSERT_GT(slip, 0.4f);
    const int before = marks->numMarks;
    rig.steps(1);
    ASSERT_GT(marks->numMarks, before);
    // This is a section number. It can index the ring directly here because far fewer than 1024
    // sections have been added.
    const int last = marksOn(rig.rear())->lastSkidmark;
    ASSERT_GE(last, 0);
    // A slip of 0.8 gives a darkness of 0.4, and from a slip of 2 upwards the result stays at 1.
    EXPECT_FLOAT_EQ(marks->skidmarks[static_cast<std::size_t>(last)].intensity,
                    std::min(slip * 0.5f, 1.0f));
    // A quad needs two joined sections, so the slide runs on for a few steps.
    rig.steps(3);
    EXPECT_GT(quads(), 0);
}

TEST_F(SlidingWheelTest, ASlipOfExactlyTheThresholdLeavesNoMark) {
    rig.body->setVelocity({4, 0, 0});
    rig.steps(1);
    WheelSkidmarks& rear = *marksOn(rig.rear());
    WheelSkidmarks& front = *marksOn(rig.front());
    // With the threshold set to the measured slip, the next step compares two equal values, and
    // only a slip strictly above the threshold may mark.
    rear.startSlipValue = std::abs(sideways(rig.rear()));
    front.startSlipValue = std::abs(sideways(rig.front()));
    const int before = marks->numMarks;
    rig.steps(1);  // reads the contact of the step just measured
    EXPECT_EQ(marks->numMarks, before);
    EXPECT_EQ(rear.lastSkidmark, -1);
}

TEST_F(SlidingWheelTest, AWheelInTheAirHasItsMarksSwitchedOff) {
    rig.body->setVelocity({4, 0, 0});
    rig.steps(2);
    // Makes sure that a mark was in progress, so that the -1 found later is a real reset.
    ASSERT_GE(marksOn(rig.rear())->lastSkidmark, 0);
    // A kinematic body does not fall, so the wheels stay clear of the floor after the move to y =
    // 5.
    rig.body->isKinematic = true;
    rig.bike->transform().setPosition({0, 5, 0});
    rig.steps(2);
    EXPECT_FALSE(marksOn(rig.rear())->enabled());
    EXPECT_FALSE(marksOn(rig.front())->enabled());
    EXPECT_EQ(marksOn(rig.rear())->lastSkidmark, -1);  // the next slide starts a new mark
    EXPECT_FALSE(rig.control->grounded);
}

TEST(SkidmarksMissingTest, AWheelWithoutSceneMarksLogsOnceAndAddsNothing) {
    testing_support::TestWorld world;
    auto& wheel = world.make<engine::WheelCollider>("Wheel");
    auto& marks = world.add<WheelSkidmarks>(wheel.gameObject());
    // Several frames, so that a message repeated on each update would be counted more than once.
    world.frames(5, 0.02f);
    EXPECT_EQ(world.log().count(engine::LogLevel::Info,
                                "No skidmarks object found. Skidmarks will not be drawn"),
              1);
    EXPECT_EQ(marks.skidmarks.get(), nullptr);
    EXPECT_EQ(wheel.GetComponents<WheelSkidmarks>().size(), 1u);
}

}  // namespace
