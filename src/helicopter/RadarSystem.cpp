/*
 * Keeps a list of objects with one icon each and redraws them every fixed step while a player is
 * set. AddTarget makes the icon once, and RadarDraw then moves, shows or hides it until
 * RemoveTarget drops the entry. A single camera serves all objects: place moves it above the
 * player at a height set by each object in turn, then projects that object. RadarDraw and its
 * helpers read PlayerTarget unchecked, so they must run behind FixedUpdate's null test.
 */
#include "helicopter/RadarSystem.h"

#include <algorithm>

#include "helicopter/HelicopterSystemManager.h"
#include "helicopter/RadarItem.h"
#include "platform/input/Input.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The radar square's side in pixels, at the screen's bottom-left corner.
constexpr float kRadarPixels = 200;
constexpr float kIconScale = 1.5f;
// The radar sits RadarDistance above each object in turn; within this share of that height
// (slant distance) the object shows, about 0.32 × RadarDistance across the ground.
constexpr float kVisibleShare = 1.05f;

float heading(const engine::Transform& node) {
    return node.eulerAngles().y;
}

}  // namespace

void RadarSystem::Awake() {
    Instance = this;
    camera_ = GetComponent<engine::Camera>();
}

void RadarSystem::Start() {
    // A camera assigned beforehand wins over the manager's.
    if (PlayerCamera) return;
    if (HelicopterSystemManager* manager = HelicopterSystemManager::Instance.get())
        PlayerCamera = manager->GetCamera();
}

void RadarSystem::FixedUpdate() {
    engine::Transform* player = PlayerTarget.get();
    if (!player) return;
    // Pitched 90 degrees to look straight down and turned with the player, so that the heading
    // stays at the top of the radar.
    transform().setEulerAngles({90, heading(*player), 0});
    RadarDraw();
}

void RadarSystem::AddTarget(RadarItem* item) {
    if (item) AddTarget(&item->gameObject(), item->TargetType);
}

void RadarSystem::AddTarget(GameObject* item, RadarTargetType type) {
    if (!item) return;
    const bool tracked = std::any_of(TargetList.begin(), TargetList.end(),
                                     [item](const auto& entry) { return entry.first == item; });
    // Adding an object twice must not create a second icon.
    if (tracked) return;
    TargetList.emplace_back(item, CreateEnemyInfo(type));
}

void RadarSystem::RemoveTarget(GameObject* item) {
    if (!item) return;
    for (auto entry = TargetList.begin(); entry != TargetList.end(); ++entry) {
        // Entries are unique, so the first match is the one. Its icon is hidden, because nothing
        // redraws it once the entry is gone.
        if (entry->first != item) continue;
        if (RectTransform* icon = entry->second.TargetPoint.get())
            icon->gameObject().SetActive(false);
        TargetList.erase(entry);
        return;
    }
}

::RadarTypeInfo RadarSystem::GetIconInfo(RadarTargetType type) const {
    // The field RadarTypeInfo hides the type of the same name, hence the leading colons. The first
    // match wins; an unlisted type borrows the first entry's icon.
    for (const ::RadarTypeInfo& info : RadarTypeInfo)
        if (info.Type == type) return info;
    return RadarTypeInfo.empty() ? ::RadarTypeInfo{} : RadarTypeInfo.front();
}

TargetMap RadarSystem::CreateEnemyInfo(RadarTargetType type) {
    TargetMap made;
    const RectTransform* point = RadarPoint.get();
    if (!point) return made;
    // 1. A copy of the icon template at the origin, unrotated.
    GameObject& icon =
        scene().Instantiate(point->gameObject(), Vector3::zero(), engine::Quaternion::identity());
    // 2. Under Root, at its centre, a little larger than drawn.
    icon.transform().SetParent(Root.get(), false);
    icon.transform().setLocalPosition(Vector3::zero());
    icon.transform().setLocalScale(Vector3::one() * kIconScale);
    // 3. The type's icon.
    if (auto* image = icon.GetComponent<engine::Image>()) image->sprite = GetIconInfo(type).Icon;
    made.TargetPoint = icon.GetComponent<RectTransform>();
    return made;
}

void RadarSystem::SetPlayer(engine::Transform* player) {
    setParentActive(true);
    PlayerTarget = player;
}

void RadarSystem::DeletePlayer(engine::Transform* /*player*/) {
    setParentActive(false);
    PlayerTarget = nullptr;
}

void RadarSystem::RadarDraw() {
    // 1. The view marker shows where the camera looks, relative to the player's heading.
    turnViewMarker();
    // 2. A 200-pixel square at the bottom-left corner.
    const Vector2 screen = engine().hasInput() ? engine().input().screenSize() : Vector2(1280, 720);
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    // The rect is a share of the screen: at 1280 by 720 it is about 0.156 by 0.278.
    camera->rect = {0, 0, kRadarPixels / screen.x, kRadarPixels / screen.y};
    // 3. Every tracked object that still exists.
    const engine::Image* background = Background.get();
    const float width =
        background ? RectTransform::localRectOf(background->gameObject(), screen).width : 0.0f;
    for (auto& [item, map] : TargetList) {
        GameObject* object = item.get();
        RectTransform* icon = map.TargetPoint.get();
        if (object && icon) place(*object, *icon, screen, width);
    }
}

void RadarSystem::turnViewMarker() {
    engine::Transform* view = PlayerView.get();
    engine::Transform* camera = PlayerCamera.get();
    if (!view || !camera) return;
    // With the player heading 30 and the camera 75, the marker turns 45 degrees about negative z.
    view->setLocalRotation(engine::Quaternion::AngleAxis(heading(*camera) - heading(*PlayerTarget),
                                                         Vector3(0, 0, -1)));
}

void RadarSystem::place(GameObject& item, RectTransform& icon, Vector2 screen, float width) {
    const Vector3 at = item.transform().position();
    const Vector3 player = PlayerTarget->position();
    // The camera must move before the test and the projection below, which both use its new
    // position. With RadarDistance 100, an object 30 away across the ground is about 104.4 from
    // the camera and shows; at 35 it is about 105.9, past the limit of 105, and is hidden.
    transform().setPosition({player.x, at.y + RadarDistance, player.z});
    if (!(Vector3::Distance(transform().position(), at) < RadarDistance * kVisibleShare)) {
        icon.gameObject().SetActive(false);
        return;
    }
    const Vector3 pixel = camera_->WorldToScreenPoint(at, screen);
    // With a background 100 wide, pixel 150 lands at 25 and pixel 100 at 0.
    icon.transform().setLocalPosition({(pixel.x - width) * 0.5f, (pixel.y - width) * 0.5f, 0});
    icon.gameObject().SetActive(true);
}

void RadarSystem::setParentActive(bool on) {
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(on);
}

void RadarSystem::describe(engine::Describe<RadarSystem>& d) {
    d.field("PlayerTarget", &RadarSystem::PlayerTarget)
        .field("PlayerCamera", &RadarSystem::PlayerCamera)
        .field("RadarDistance", &RadarSystem::RadarDistance)
        .field("Background", &RadarSystem::Background)
        .field("PlayerView", &RadarSystem::PlayerView)
        .field("RadarTarget", &RadarSystem::RadarTarget)
        .field("RadarPoint", &RadarSystem::RadarPoint)
        .field("Root", &RadarSystem::Root)
        .field("RadarTypeInfo", &RadarSystem::RadarTypeInfo);
}

ENGINE_REGISTER_COMPONENT(RadarSystem);
