#pragma once

#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class Animator;
class RigBuilder;
class Scene;

// Steps the scene's live animators after the frame's updates, then solves their rigs, so that
// constraints act on the pose of this frame.
class AnimatorSystem final : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& /*scene*/) {}

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(RigBuilder& builder);
    void remove(RigBuilder& builder);

    void lateUpdate(float deltaTime) override;

private:
    template <class T>
    static void compact(std::vector<T*>& list);

    std::vector<Animator*> animators_;  // removed entries are null until the pass ends
    std::vector<RigBuilder*> builders_;
};

}  // namespace engine
