/*
 * Draws a frame by clearing the target, gathering the scene once and then running the same
 * sequence of passes for each camera. The gathered contents and the look are shared by all
 * cameras, so neither is worked out again per view. Mesh preparation comes before the first camera
 * and collection after the last.
 */
#include "app/desktop/SceneRenderer.h"

#include "app/desktop/CameraView.h"
#include "app/desktop/FrameTarget.h"
#include "app/desktop/SceneLook.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace app::desktop {

int SceneRenderer::draw(engine::Scene* scene, const FrameTarget& target) {
    target.bindSceneForDrawing();
    // A clear obeys the scissor box but not the viewport, so a leftover box would leave part of
    // the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.sceneWidth(), target.sceneHeight());
    // What shows where no camera draws.
    glClearColor(0.05f, 0.06f, 0.08f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene) return 0;
    contents_.gather(*scene);
    meshes_.prepare(contents_);
    const SceneLook look = SceneLook::of(*scene);
    int calls = 0;
    for (engine::Camera* camera : engine::Camera::allCameras(*scene))
        calls += drawCamera(*camera, look, target);
    meshes_.collect();
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

int SceneRenderer::drawCamera(engine::Camera& camera, const SceneLook& look,
                              const FrameTarget& target) {
    const CameraView view = CameraView::of(camera, target.sceneWidth(), target.sceneHeight());
    // A view with no area is skipped before any state is applied or anything cleared.
    if (view.width <= 0 || view.height <= 0) return 0;
    view.apply();
    int calls = 0;
    switch (camera.clearFlags) {
        case engine::CameraClearFlags::Skybox:
            // Colour is left alone because the sky is drawn later, over the background the opaque
            // meshes leave.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClearFlags::SolidColor: {
            const engine::Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case engine::CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClearFlags::Nothing:
            break;
    }
    calls += meshes_.drawOpaque(camera, view, contents_, look);
    if (camera.clearFlags == engine::CameraClearFlags::Skybox) {
        sky_.draw(view, look.skybox);
        ++calls;
    }
    // Blended surfaces mix with what is already there, so they come after the sky. This call takes
    // no camera or contents, so it has to follow drawOpaque() for the same camera.
    calls += meshes_.drawSeeThrough();
    calls += particles_.draw(view, contents_);
    // Comes last so that the effects work on this camera's finished picture.
    calls += effects_.apply(camera, view, target);
    return calls;
}

}  // namespace app::desktop
