#pragma once

#include <utility>
#include <vector>

#include "helicopter/RadarTypeInfo.h"
#include "helicopter/TargetMap.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class RadarItem;

// The radar: a top-down camera that draws the tracked objects near the helicopter as icons in
// a 200-pixel square at the bottom-left corner, turned with the helicopter's heading, with a
// marker for where the player's camera looks. The most recently woken one is the current
// radar.
class RadarSystem : public engine::Behaviour {
public:
    static inline engine::Ref<RadarSystem> Instance;

    engine::Ref<engine::Transform> PlayerTarget;
    engine::Ref<engine::Transform> PlayerCamera;
    float RadarDistance = 0;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Transform> PlayerView;
    engine::Ref<engine::RectTransform> RadarTarget;
    engine::Ref<engine::RectTransform> RadarPoint;  // template of one icon
    engine::Ref<engine::Transform> Root;
    std::vector<::RadarTypeInfo> RadarTypeInfo;
    // Tracked objects with their icons, in the order they were added. An entry stays when its
    // object is destroyed: only RemoveTarget takes one out.
    std::vector<std::pair<engine::Ref<engine::GameObject>, TargetMap>> TargetList;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void AddTarget(RadarItem* item);
    void AddTarget(engine::GameObject* item, RadarTargetType type);
    void RemoveTarget(engine::GameObject* item);
    ::RadarTypeInfo GetIconInfo(RadarTargetType type) const;
    TargetMap CreateEnemyInfo(RadarTargetType type);
    void SetPlayer(engine::Transform* player);
    void DeletePlayer(engine::Transform* player);

    static void describe(engine::Describe<RadarSystem>& d);

private:
    void RadarDraw();
    void turnViewMarker();
    void place(engine::GameObject& item, engine::RectTransform& icon, engine::Vector2 screen,
               float backgroundWidth);
    void setParentActive(bool on);

    engine::Ref<engine::Camera> camera_;
};
