#include "presentation/ScrollUV.h"

#include "platform/render/Renderer.h"

void ScrollUV::Start() {
    renderer_ = GetComponent<engine::Renderer>();
}

void ScrollUV::Update() {
    if (!renderer_) return;
    // The offset grows without bound; the texture's repeat wrapping keeps the motion smooth.
    const float time = engine().time().time();
    renderer_->material().setMainTextureOffset({time * scrollSpeed_X, time * scrollSpeed_Y});
}

void ScrollUV::describe(engine::Describe<ScrollUV>& d) {
    d.field("scrollSpeed_X", &ScrollUV::scrollSpeed_X)
        .field("scrollSpeed_Y", &ScrollUV::scrollSpeed_Y);
}

ENGINE_REGISTER_COMPONENT(ScrollUV);
