#include "platform/physics/detail/LargeBoxContacts.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace engine::detail {

namespace {

// One face of a box: an axis of its frame and the side along it; no axis for none.
struct Face {
    int axis = -1;
    btScalar side = 0;

    bool operator==(const Face&) const = default;
};

// The face whose rim encloses the shape's bounds, seen in the box's frame. Bounds within the
// rims of several faces lie inside the box: they leave it through the nearest of them.
Face faceUnder(const btBoxShape& box, const btTransform& boxPlace, const btCollisionShape& shape,
               const btTransform& shapePlace) {
    btVector3 low, high;
    shape.getAabb(boxPlace.inverseTimes(shapePlace), low, high);
    const btVector3 half = box.getHalfExtentsWithMargin();
    bool within[3];
    for (int axis = 0; axis < 3; ++axis)
        within[axis] = low[axis] >= -half[axis] && high[axis] <= half[axis];
    Face face;
    btScalar shallowest = BT_LARGE_FLOAT;
    for (int axis = 0; axis < 3; ++axis) {
        if (!within[(axis + 1) % 3] || !within[(axis + 2) % 3]) continue;
        const btScalar centre = (low[axis] + high[axis]) / 2;
        const btScalar depth = half[axis] - std::abs(centre);
        if (depth < shallowest) {
            shallowest = depth;
            face = {axis, centre < 0 ? btScalar(-1) : btScalar(1)};
        }
    }
    return face;
}

// How far the shape's nearest point may close on a face with the given world normal in one
// step of dt, from its body's velocities.
btScalar closingInStep(const btCollisionObjectWrapper& mover, const btVector3& normal,
                       btScalar dt) {
    const btRigidBody* body = btRigidBody::upcast(mover.getCollisionObject());
    if (!body) return 0;
    const btVector3 arm = mover.getWorldTransform().getOrigin() - body->getCenterOfMassPosition();
    const btScalar reach = arm.length() + mover.getCollisionShape()->getAngularMotionDisc();
    const btScalar closing =
        -body->getLinearVelocity().dot(normal) + body->getAngularVelocity().length() * reach;
    return std::max(btScalar(0), closing) * dt;
}

// Calls visit(point) with the points of the shape, in the box's frame, that can be nearest a
// face with normal n: a box's corners and the bottoms of a sphere's or capsule's end spheres,
// so that a shape landing flat meets the face with its whole footprint at once; for any other
// shape its farthest point along -n.
template <class Visit>
void lowestPoints(const btCollisionShape& shape, const btTransform& shapeInBox, const btVector3& n,
                  Visit visit) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            for (int corner = 0; corner < 8; ++corner)
                visit(shapeInBox(btVector3(corner & 1 ? half.x() : -half.x(),
                                           corner & 2 ? half.y() : -half.y(),
                                           corner & 4 ? half.z() : -half.z())));
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            visit(shapeInBox.getOrigin() -
                  n * static_cast<const btSphereShape&>(shape).getRadius());
            return;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 end(0, 0, 0);
            end[capsule.getUpAxis()] = capsule.getHalfHeight();
            for (const btVector3& centre : {shapeInBox(end), shapeInBox(-end)})
                visit(centre - n * capsule.getRadius());
            return;
        }
        default: {
            const auto& convex = static_cast<const btConvexShape&>(shape);
            visit(shapeInBox(
                convex.localGetSupportingVertex(shapeInBox.getBasis().transpose() * -n)));
        }
    }
}

// A convex shape against a large static box: the face it lies over, or Bullet's own test while
// it reaches past the face's rim.
class FaceContactAlgorithm final : public btCollisionAlgorithm {
public:
    FaceContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* first,
                         const btCollisionObjectWrapper* second, bool boxFirst,
                         btCollisionAlgorithmCreateFunc& stock)
        : btCollisionAlgorithm(info),
          sharedManifold_(info.m_manifold),
          manifold_(info.m_manifold
                        ? info.m_manifold
                        : info.m_dispatcher1->getNewManifold(first->getCollisionObject(),
                                                             second->getCollisionObject())),
          reach_(manifold_->getContactBreakingThreshold()),
          stock_(stock),
          boxFirst_(boxFirst) {}

    ~FaceContactAlgorithm() override {
        dropRimTest();
        if (!sharedManifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* first,
                          const btCollisionObjectWrapper* second, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const btCollisionObjectWrapper& box = *(boxFirst_ ? first : second);
        const btCollisionObjectWrapper& mover = *(boxFirst_ ? second : first);
        const auto& boxShape = static_cast<const btBoxShape&>(*box.getCollisionShape());
        const Face face = faceUnder(boxShape, box.getWorldTransform(), *mover.getCollisionShape(),
                                    mover.getWorldTransform());
        // Points found against another face, or by the rim test, do not hold here.
        if (face != face_ && !sharedManifold_) manifold_->clearManifold();
        face_ = face;
        if (face.axis < 0) {
            rimTest(first, second).processCollision(first, second, info, result);
            return;
        }
        dropRimTest();
        btVector3 normal(0, 0, 0);
        normal[face.axis] = face.side;
        const btScalar level = boxShape.getHalfExtentsWithMargin()[face.axis];
        const btTransform& boxPlace = box.getWorldTransform();
        const btVector3 worldNormal = boxPlace.getBasis() * normal;
        // A shape closing in is met while still clear of the face: the contact stops it there.
        const btScalar reach = reach_ + closingInStep(mover, worldNormal, info.m_timeStep);
        manifold_->setContactBreakingThreshold(reach);
        result->setPersistentManifold(manifold_);
        lowestPoints(*mover.getCollisionShape(), boxPlace.inverseTimes(mover.getWorldTransform()),
                     normal, [&](const btVector3& point) {
                         const btScalar distance = normal.dot(point) - level;
                         if (distance >= reach) return;
                         // Bullet's normal points from the second object toward the first, and
                         // its point lies on the second.
                         if (boxFirst_)
                             result->addContactPoint(-worldNormal, boxPlace * point, distance);
                         else
                             result->addContactPoint(
                                 worldNormal, boxPlace * (point - normal * distance), distance);
                     });
        if (!sharedManifold_ && manifold_->getNumContacts() > 0) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (!sharedManifold_) manifolds.push_back(manifold_);
        if (rim_) rim_->getAllContactManifolds(manifolds);
    }

private:
    btCollisionAlgorithm& rimTest(const btCollisionObjectWrapper* first,
                                  const btCollisionObjectWrapper* second) {
        if (!rim_) {
            btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
            info.m_manifold = sharedManifold_;
            rim_ = stock_.CreateCollisionAlgorithm(info, first, second);
        }
        return *rim_;
    }

    void dropRimTest() {
        if (!rim_) return;
        rim_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(rim_);
        rim_ = nullptr;
    }

    btPersistentManifold* sharedManifold_;
    btPersistentManifold* manifold_;
    btScalar reach_;  // how far from the face a resting shape's points are kept
    btCollisionAlgorithmCreateFunc& stock_;
    btCollisionAlgorithm* rim_ = nullptr;
    Face face_;
    bool boxFirst_;
};

}  // namespace

void LargeBoxContacts::install(btCollisionDispatcher& dispatcher,
                               btCollisionConfiguration& configuration) {
    const std::pair<int, int> pairs[] = {{BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                                         {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                                         {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},
                                         {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                                         {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}};
    static_assert(std::size(pairs) == std::tuple_size_v<decltype(creators_)>);
    for (std::size_t i = 0; i < creators_.size(); ++i) {
        const auto [first, second] = pairs[i];
        creators_[i].stock = configuration.getCollisionAlgorithmCreateFunc(first, second);
        dispatcher.registerCollisionCreateFunc(first, second, &creators_[i]);
    }
}

bool LargeBoxContacts::isLarge(const btVector3& halfExtents) {
    return 2 * halfExtents[halfExtents.maxAxis()] >= kLargeSide;
}

bool LargeBoxContacts::isLargeStaticBox(const btCollisionObjectWrapper& wrapper) {
    const btCollisionShape& shape = *wrapper.getCollisionShape();
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE &&
           wrapper.getCollisionObject()->isStaticObject() &&
           isLarge(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
}

btCollisionAlgorithm* LargeBoxContacts::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    const bool boxFirst = isLargeStaticBox(*first);
    if (!boxFirst && !isLargeStaticBox(*second))
        return stock->CreateCollisionAlgorithm(info, first, second);
    // Outside the dispatcher's pool, whose blocks fit only Bullet's own tests; the dispatcher
    // hands such blocks back to the aligned allocator.
    void* memory = btAlignedAlloc(sizeof(FaceContactAlgorithm), 16);
    return new (memory) FaceContactAlgorithm(info, first, second, boxFirst, *stock);
}

void LargeBoxShape::getAabb(const btTransform& place, btVector3& low, btVector3& high) const {
    btBoxShape::getAabb(place, low, high);
    const btVector3 reach(kReach, kReach, kReach);
    low -= reach;
    high += reach;
}

}  // namespace engine::detail
