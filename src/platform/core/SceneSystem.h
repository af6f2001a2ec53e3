#pragma once

namespace engine {

class Scene;

// A per-scene service the frame loop drives (the physics world, animators, particles).
// Made on first use through Scene::system<S>() and destroyed with the scene, after every
// component of it.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After FixedUpdate, once per fixed step (the physics step and its notifications).
    virtual void fixedStep(float /*step*/) {}
    // After LateUpdate, once per frame.
    virtual void lateUpdate(float /*deltaTime*/) {}
};

}  // namespace engine
