#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>

// Only the physics .cpp files include this.
namespace engine::detail {

// Contacts of bodies with static boxes far larger than them, such as the city's ground.
// Bullet's box-box test reports nothing until two boxes overlap, so a body landing at speed
// sinks up to a step's travel into the ground and is thrown back out with the speed that
// undoes it; its convex tests lose precision on a box kilometres across. While a shape lies
// over one face of such a box, within the face's rim, its contacts come from that face's
// plane instead: exact, and found a step ahead of a shape closing in on it, so that it stops
// on the face rather than in it. Near the rims Bullet's own test takes over.
class LargeBoxContacts {
public:
    // Boxes at least this far across on some axis (metres) count as large.
    static constexpr btScalar kLargeSide = 200;

    // Puts the face contacts in front of the configuration's own tests for boxes, spheres
    // and capsules meeting a box.
    void install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);

    static bool isLarge(const btVector3& halfExtents);
    static bool isLargeStaticBox(const btCollisionObjectWrapper& wrapper);

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* stock = nullptr;

        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
            const btCollisionObjectWrapper* second) override;
    };

private:
    std::array<CreateFunc, 5> creators_;
};

// A large static box's shape. Its bounds reach past its faces, so that Bullet pairs the box
// with the parts of a body while they are still that far off, and the face contacts can meet
// them ahead (up to 50 m/s at 50 steps a second).
class LargeBoxShape final : public btBoxShape {
public:
    static constexpr btScalar kReach = 1;  // m

    using btBoxShape::btBoxShape;

    void getAabb(const btTransform& place, btVector3& low, btVector3& high) const override;
};

}  // namespace engine::detail
