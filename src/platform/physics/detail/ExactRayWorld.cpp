/*
 * Casts a ray through the world and passes each hit to the caller's callback, working out the hits
 * on boxes itself. The broadphase offers the objects whose bounds the ray crosses, the callback's
 * filter picks among them, and a recursive shape test walks through compounds down to single
 * shapes. The callback's closest hit fraction is shared by all these stages: a hit that shortens
 * it makes later, farther candidates drop out. The ray's ends stay in world space throughout, and
 * are taken into a box's or compound's frame just where they are needed.
 */
#include "platform/physics/detail/ExactRayWorld.h"

#include <algorithm>

namespace engine::detail {

namespace {

using RayResultCallback = btCollisionWorld::RayResultCallback;

// Where the segment from → to (both in the box's frame) enters the box, as a fraction of the
// segment, and the face it enters through: the latest entry across the three pairs of faces,
// if it comes before the earliest exit.
bool enterBox(const btVector3& half, const btVector3& from, const btVector3& to, btScalar& fraction,
              btVector3& normal) {
    // For half extents of 1 and a ray from x = -3 to x = 1, along x only, delta is 4, near is (-1
    // + 3) / 4 = 0.5 and far is 1, so the hit is at fraction 0.5 with normal -x.
    const btVector3 delta = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0) {
            // A ray parallel to this pair of faces either runs between them all the way or misses;
            // dividing by the zero delta would give no usable fraction.
            if (from[axis] < -half[axis] || from[axis] > half[axis]) return false;
            continue;
        }
        btScalar near = (-half[axis] - from[axis]) / delta[axis];
        btScalar far = (half[axis] - from[axis]) / delta[axis];
        // A ray running toward the negative side meets the positive face first, so the two
        // fractions come out in reverse order.
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, far);
    }
    // A negative entry means the ray starts inside the box or past it, and one above 1 that it
    // ends short. From x = 0 to x = 4 in the box above, near is -0.25, so nothing is reported.
    if (face < 0 || enter < 0 || enter > 1 || enter > leave) return false;
    fraction = enter;
    normal.setZero();
    normal[face] = delta[face] > 0 ? -1 : 1;
    return true;
}

void testBox(const btTransform& from, const btTransform& to, const btCollisionObject* object,
             const btBoxShape& box, const btTransform& place, RayResultCallback& callback) {
    btScalar fraction;
    btVector3 normal;
    if (!enterBox(box.getHalfExtentsWithMargin(), place.invXform(from.getOrigin()),
                  place.invXform(to.getOrigin()), fraction, normal))
        return;
    // The fraction is the same in the box's frame and in the world, since a rigid transform keeps
    // ratios along the segment. It can therefore be compared with the callback's directly.
    if (fraction >= callback.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult result(object, nullptr, place.getBasis() * normal, fraction);
    callback.addSingleResult(result, true);
}

// Declared ahead because compound children call back into it, which lets compounds nest.
void testShape(const btTransform& from, const btTransform& to, const btCollisionObject* object,
               const btCollisionShape& shape, const btTransform& place,
               RayResultCallback& callback);

// Passes a compound child's hits on with the child's index, as Bullet's compound test does.
struct ChildHits final : RayResultCallback {
    RayResultCallback& outer;
    int child;

    ChildHits(RayResultCallback& outer, int child) : outer(outer), child(child) {
        // Starting from the outer limit lets the child's test skip whatever lies beyond the
        // closest hit so far.
        m_closestHitFraction = outer.m_closestHitFraction;
        m_flags = outer.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return outer.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        // A mesh child or a nested compound has already filled this in, and its own index is kept.
        // The local info is good only during the call below, so a callback must copy what it
        // needs.
        if (!result.m_localShapeInfo) result.m_localShapeInfo = &info;
        const btScalar kept = outer.addSingleResult(result, normalInWorld);
        // The outer callback decides how far the ray still reaches, so its limit is read back
        // after each hit for the rest of this child's test.
        m_closestHitFraction = outer.m_closestHitFraction;
        return kept;
    }
};

// The compound's children whose bounds the ray crosses.
struct CompoundChildren final : btDbvt::ICollide {
    const btTransform& from;
    const btTransform& to;
    const btCollisionObject* object;
    const btCompoundShape& compound;
    const btTransform& place;
    RayResultCallback& callback;

    CompoundChildren(const btTransform& from, const btTransform& to,
                     const btCollisionObject* object, const btCompoundShape& compound,
                     const btTransform& place, RayResultCallback& callback)
        : from(from),
          to(to),
          object(object),
          compound(compound),
          place(place),
          callback(callback) {}

    void test(int index) {
        ChildHits hits(callback, index);
        // The child's place is composed with the compound's, so the shape test gets a world
        // transform at any depth.
        testShape(from, to, object, *compound.getChildShape(index),
                  place * compound.getChildTransform(index), hits);
    }
    void Process(const btDbvtNode* leaf) override { test(leaf->dataAsInt); }
};

void testShape(const btTransform& from, const btTransform& to, const btCollisionObject* object,
               const btCollisionShape& shape, const btTransform& place,
               RayResultCallback& callback) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        testBox(from, to, object, static_cast<const btBoxShape&>(shape), place, callback);
    } else if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        CompoundChildren children(from, to, object, compound, place, callback);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            // The tree holds the children's bounds in the compound's own frame, so the ray is
            // brought there for the search; the tests on the leaves still use the world ends.
            btDbvt::rayTest(tree->m_root, place.invXform(from.getOrigin()),
                            place.invXform(to.getOrigin()), children);
        } else {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) children.test(i);
        }
    } else {
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), &shape,
                                        place, callback);
    }
}

// Each object whose bounds the ray crosses.
struct ObjectsAlongRay final : btBroadphaseRayCallback {
    btTransform from, to;
    RayResultCallback& callback;

    ObjectsAlongRay(const btVector3& start, const btVector3& end, RayResultCallback& callback)
        : from(btQuaternion::getIdentity(), start),
          to(btQuaternion::getIdentity(), end),
          callback(callback) {
        const btVector3 direction = (end - start).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // The large value stands in for infinity on an axis the ray does not move along. A ray
            // from the origin to (0, 0, 10) gets 1 for z and the large value for x and y.
            m_rayDirectionInverse[axis] =
                direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // The direction has unit length, so this is the ray's length: 10 in that example.
        m_lambda_max = direction.dot(end - start);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // No hit can be nearer than the very start, so the remaining objects are passed over.
        if (callback.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (callback.needsCollision(object->getBroadphaseHandle()))
            testShape(from, to, object, *object->getCollisionShape(), object->getWorldTransform(),
                      callback);
        return true;
    }
};

}  // namespace

void ExactRayWorld::rayTest(const btVector3& from, const btVector3& to,
                            RayResultCallback& callback) const {
    // A ray without length has no direction to normalize.
    if (from == to) return;
    ObjectsAlongRay objects(from, to, callback);
    m_broadphasePairCache->rayTest(from, to, objects);
}

}  // namespace engine::detail
