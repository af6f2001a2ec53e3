/*
 * Sets up a thrown rider's ragdoll in one pass and later poses it on request. Start finds the
 * bicycle, the rider and the animated copy, moves the ragdoll to the rider, then collects and
 * launches its joints and pairs them with the copy's limbs. Limbs are paired by object name alone,
 * so the three hierarchies have to name their bones alike. RagdollJointConfig takes over from
 * there and calls back into CopyInitialPositions.
 */
#include "bicycle/RagdollJointImitation.h"

#include "bicycle/BicycleController.h"
#include "bicycle/BicycleStatus.h"
#include "bicycle/CyclistAnimController.h"
#include "bicycle/RagdollJointConfig.h"
#include "platform/physics/Rigidbody.h"

using engine::Transform;

namespace {

// Used both to find the copy's root limb and to let the ragdoll's hips take the rider's rotation
// even without a joint.
constexpr const char* kHips = "mixamorig:Hips";

// The object and everything below it, parents before children.
std::vector<Transform*> hierarchyOf(Transform& root) {
    // Children go in right behind their parent while the loop is still walking the list: root with
    // children A and B, where A has A1, grows from root, A, B to root, A, A1, B.
    std::vector<Transform*> found{&root};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& children = found[i]->children();
        found.insert(found.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(),
                     children.end());
    }
    return found;
}

// Every object under source that shares the limb's name hands it its local rotation.
void copyRotationByName(Transform& limb, Transform& source) {
    // With several matches the last one walked wins; with none the limb keeps its rotation.
    for (Transform* match : hierarchyOf(source))
        if (match->gameObject().name == limb.gameObject().name)
            limb.setLocalRotation(match->localRotation());
}

bool hasJoint(const Transform& limb) {
    return limb.gameObject().GetComponent<engine::ConfigurableJoint>() != nullptr;
}

}  // namespace

// The bicycle whose rider this ragdoll is: the status that made it holds it, else the scene's
// first bicycle.
BicycleController* RagdollJointImitation::thrownFrom() const {
    for (const BicycleStatus* status : FindObjectsOfType<BicycleStatus>())
        if (status->instantiatedRagdoll.get() == &gameObject() && status->bicycleController)
            return status->bicycleController.get();
    return FindObjectOfType<BicycleController>();
}

// The order matters: the place and the launch velocity need the bicycle, and the follow scripts
// need both lists that PopulateArrays fills.
void RagdollJointImitation::Start() {
    // 1. The bicycle.
    bicycleController = thrownFrom();
    // 2. The rider (found below the bicycle's frame) and its animated copy.
    if (bicycleController) {
        Transform& bicycle = bicycleController->transform();
        if (auto* rider = bicycle.gameObject().GetComponentInChildren<CyclistAnimController>(true))
            CharacterCopyPosition = &rider->gameObject();
    }
    CharacterCopyAnimations = scene().FindWithTag("AnimationToFollow");
    // 3. The rider's place, at the frame's height.
    takeRiderPlace();
    // 4. The limbs.
    PopulateArrays();
    AddJointFollowScript();
}

void RagdollJointImitation::takeRiderPlace() {
    if (!CharacterCopyPosition || !bicycleController) return;
    const Transform& rider = CharacterCopyPosition->transform();
    const engine::Vector3 at = rider.position();
    const float frameHeight = bicycleController->transform().position().y;
    // A rider at (3, 1.9, 7) on a frame at height 1 puts the ragdoll at (3, 1, 7), turned as the
    // rider is.
    transform().setPositionAndRotation({at.x, frameHeight, at.z}, rider.rotation());
}

void RagdollJointImitation::PopulateArrays() {
    // 1. The animated copy's limbs.
    allAnimTrans.clear();
    // Without the copy or its hips the list stays empty, so no joint gets a target and the ragdoll
    // falls loose.
    animRoot = CharacterCopyAnimations ? CharacterCopyAnimations->transform().Find(kHips) : nullptr;
    if (animRoot)
        for (Transform* limb : hierarchyOf(*animRoot))
            if (limb->gameObject().CompareTag(limbTag)) allAnimTrans.push_back(limb);
    // 2. The ragdoll's joints, launched with the bicycle.
    confJoints.clear();
    const engine::Rigidbody* frameBody = bicycleController ? bicycleController->rb.get() : nullptr;
    // At a velocity of 10 along z and a multiplier of 1.5 each jointed body starts with 15 along
    // z; without a frame body they start at rest.
    const engine::Vector3 launch =
        frameBody ? frameBody->velocity() * launchVelocityMultiplier : engine::Vector3::zero();
    for (Transform* limb : hierarchyOf(transform())) {
        auto* joint = limb->gameObject().GetComponent<engine::ConfigurableJoint>();
        if (!joint) continue;
        confJoints.push_back(joint);
        joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;
        joint->projectionDistance = 5;
        joint->projectionAngle = 5;
        joint->enablePreprocessing = false;
        if (auto* body = limb->gameObject().GetComponent<engine::Rigidbody>()) {
            body->solverIterations = 4;
            // Every jointed limb gets the same mass, whatever its size. A body without a joint is
            // passed over and keeps its own mass and velocity.
            body->mass = static_cast<float>(bodyPartMass);
            body->setVelocity(launch);
            body->maxAngularVelocity = engine::Rigidbody::kUnlimited;
        }
    }
}

void RagdollJointImitation::AddJointFollowScript() {
    for (const auto& joint : confJoints) {
        if (!joint) continue;
        auto* follow = joint->gameObject().AddComponent<RagdollJointConfig>();
        // The script is added before a twin is looked for, so a joint without one still gets it,
        // with target unset and zero torqueForce. If names repeat, the last match stays.
        for (const auto& limb : allAnimTrans) {
            if (!limb || limb->gameObject().name != joint->gameObject().name) continue;
            follow->torqueForce = Stiffness;
            follow->angularDamping = jointAngularDamping;
            follow->target = limb;
        }
    }
}

void RagdollJointImitation::CopyInitialPositions() {
    // Copies local rotations only; no limb is moved. The list is gathered once because both passes
    // below walk the same limbs.
    const std::vector<Transform*> limbs = hierarchyOf(transform());
    if (CharacterCopyPosition)
        for (Transform* limb : limbs)
            if (hasJoint(*limb) || limb->gameObject().name == kHips)
                copyRotationByName(*limb, CharacterCopyPosition->transform());
    // Has to come second, as it overwrites the rider's pose: a jointed limb at 40 degrees on the
    // rider and 25 on the copy ends at 25, while hips without a joint keep the rider's rotation.
    if (CharacterCopyAnimations)
        for (Transform* limb : limbs)
            if (hasJoint(*limb)) copyRotationByName(*limb, CharacterCopyAnimations->transform());
}

void RagdollJointImitation::describe(engine::Describe<RagdollJointImitation>& d) {
    using R = RagdollJointImitation;
    d.field("limbTag", &R::limbTag)
        .field("CharacterCopyPosition", &R::CharacterCopyPosition)
        .field("CharacterCopyAnimations", &R::CharacterCopyAnimations)
        .field("bicycleController", &R::bicycleController)
        .field("animRoot", &R::animRoot)
        .field("bodyPartMass", &R::bodyPartMass)
        .field("jointAngularDamping", &R::jointAngularDamping)
        .field("Stiffness", &R::Stiffness)
        .field("launchVelocityMultiplier", &R::launchVelocityMultiplier)
        .field("allAnimTrans", &R::allAnimTrans)
        .field("confJoints", &R::confJoints);
}

ENGINE_REGISTER_COMPONENT(RagdollJointImitation);
