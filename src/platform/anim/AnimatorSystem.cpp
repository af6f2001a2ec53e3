/*
 * Keeps lists of enabled animators and rig builders and runs them once per lateUpdate, animators
 * first. Objects may join or leave during that pass, so removal only blanks an entry and the lists
 * are compacted at the end.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

// Erasing here would shift later entries under a running loop and make it skip one.
void AnimatorSystem::remove(Animator& animator) {
    std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

void AnimatorSystem::add(RigBuilder& builder) {
    if (std::find(builders_.begin(), builders_.end(), &builder) == builders_.end())
        builders_.push_back(&builder);
}

void AnimatorSystem::remove(RigBuilder& builder) {
    std::replace(builders_.begin(), builders_.end(), &builder, static_cast<RigBuilder*>(nullptr));
}

template <class T>
void AnimatorSystem::compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
}

void AnimatorSystem::lateUpdate(float deltaTime) {
    // Index loops: a step may enable or disable other animators.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]) animators_[i]->step(deltaTime);
    // The size is read anew on each turn, so a builder added while the loop runs is still
    // evaluated in this pass.
    for (std::size_t i = 0; i < builders_.size(); ++i)
        if (builders_[i]) builders_[i]->Evaluate();
    compact(animators_);
    compact(builders_);
}

}  // namespace engine
