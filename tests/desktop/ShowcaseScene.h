/*
 * Fills a scene with a street of primitives, a camera, light, fog and smoke, and lays a canvas of
 * controls over it. The build function runs the city part and then the HUD part, both writing into
 * one struct of pointers through which a caller reaches the parts it wants to change or measure.
 * Small helpers create an object, attach its components and return the one most useful to adjust
 * further. Positions, colours and amounts are fixed numbers, so the same layout results from each
 * build.
 */
#pragma once

// A small city block with a HUD, built in code: what the desktop tests photograph and the
// frame benchmark draws.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace desktop_test {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// The colours the tests look for.
inline constexpr Color kBarColour{0.10f, 0.12f, 0.16f, 1};
inline constexpr Color kPlayColour{0.98f, 0.55f, 0.10f, 1};
inline constexpr Color kSettingsColour{0.13f, 0.59f, 0.95f, 1};

// Pointers to components and objects that live in the scene; the struct owns none of them, so it
// must not be used after the scene or those objects are gone. They are null until city and hud
// have filled them.
struct Showcase {
    engine::Camera* camera = nullptr;
    engine::RenderSettings* settings = nullptr;
    engine::MeshRenderer* road = nullptr;
    GameObject* canvas = nullptr;
    engine::Image* topBar = nullptr;
    engine::Button* play = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Slider* volume = nullptr;
    engine::InputField* name = nullptr;
    engine::Image* speed = nullptr;
};

// Makes one coloured object from a primitive. The returned renderer lets the caller set a texture
// scale or replace the mesh afterwards. The scale is the object's size for a cube, whose sides are
// one unit long.
inline engine::MeshRenderer& solid(Scene& scene, const std::string& name,
                                   engine::PrimitiveType shape, Vector3 position, Vector3 scale,
                                   Color colour, Vector3 angles = Vector3::zero()) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().setPosition(position);
    object.transform().setLocalScale(scale);
    object.transform().setEulerAngles(angles);
    object.AddComponent<engine::MeshFilter>()->primitive = shape;
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->material().color = colour;
    return *renderer;
}

// A square pyramid from arrays, wound clockwise seen from outside.
inline std::shared_ptr<engine::Mesh> pyramid() {
    auto mesh = std::make_shared<engine::Mesh>();
    // The base lies at y = 0 and the tip at y = 1, so an object using this mesh stands on its
    // position instead of being centred on it. Index 4 is the tip.
    mesh->setVertices(
        {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}});
    // Four sides, each joining two base corners to the tip, then two triangles for the base.
    // Reversing the order of a triple would turn that face inward.
    mesh->setTriangles({0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3});
    return mesh;
}

inline void city(Scene& scene, Showcase& made) {
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.tag = engine::Camera::kMainCameraTag;
    eye.transform().setPosition({0, 7, -16});
    // Must follow setPosition, because the direction to the target is worked out from where the
    // camera stands.
    eye.transform().LookAt({0, 1.5f, 6});
    made.camera = eye.AddComponent<engine::Camera>();
    made.camera->farClipPlane = 300;

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    auto* light = sun.AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = {1.0f, 0.96f, 0.88f};

    made.settings = scene.CreateGameObject("Look").AddComponent<engine::RenderSettings>();
    made.settings->fog = true;
    made.settings->fogMode = engine::FogMode::Linear;
    // Fog grows linearly from 35 to 140, so it is half strength at 87.5. It is complete well
    // before the camera's far plane at 300, which hides objects being cut off there.
    made.settings->fogStartDistance = 35;
    made.settings->fogEndDistance = 140;
    made.settings->fogColor = {0.74f, 0.85f, 0.94f};
    made.settings->ambientLight = {0.42f, 0.45f, 0.50f};

    auto& ground = solid(scene, "Ground", engine::PrimitiveType::Plane, {0, 0, 20}, {8, 1, 8},
                         {0.45f, 0.55f, 0.42f});
    ground.material().SetTextureScale("_MainTex", {10, 10});
    // The cube is 0.04 high and centred at 0.02, so its top lies just above the ground plane at 0.
    // At equal heights the two surfaces would flicker against each other.
    made.road = &solid(scene, "Road", engine::PrimitiveType::Cube, {0, 0.02f, 20}, {7, 0.04f, 80},
                       {0.30f, 0.31f, 0.34f});
    made.road->material().SetTextureScale("_MainTex", {1, 10});
    const Color walls[] = {
        {0.85f, 0.78f, 0.66f}, {0.62f, 0.70f, 0.80f}, {0.80f, 0.52f, 0.44f}, {0.70f, 0.72f, 0.68f}};
    // Even numbers stand on the left and odd on the right, in rows 12 apart. For i = 3, the height
    // is 4 + (21 % 5) x 2.5 = 6.5 and the row is 3 / 2 = 1, giving x = 10.5, y = 3.25 and z = 16.
    // Half the height as y puts the foot at 0. The inner walls are at 6.5 on both sides, clear of
    // the road's edge at 3.5.
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float height = 4.0f + static_cast<float>((i * 7) % 5) * 2.5f;
        solid(scene, "Building", engine::PrimitiveType::Cube,
              {side * 10.5f, height * 0.5f, 4.0f + static_cast<float>(i / 2) * 12.0f},
              {8, height, 9}, walls[i % 4]);
    }
    solid(scene, "Car", engine::PrimitiveType::Cube, {-1.6f, 0.75f, 2}, {1.9f, 0.9f, 4.2f},
          {0.85f, 0.12f, 0.14f});
    // The cabin's underside is at 1.15 and the car body's top at 1.2; the small overlap leaves no
    // gap between them.
    solid(scene, "Cabin", engine::PrimitiveType::Cube, {-1.6f, 1.45f, 1.7f}, {1.7f, 0.6f, 2.2f},
          {0.20f, 0.24f, 0.30f});
    // The wheels are centred on the body's sides, -1.6 plus or minus 0.95. The 90 degrees about z
    // lay the cylinder's upright axis across the car, as an axle.
    for (const float x : {-2.55f, -0.65f})
        for (const float z : {0.6f, 3.4f})
            solid(scene, "Wheel", engine::PrimitiveType::Cylinder, {x, 0.4f, z}, {0.8f, 0.2f, 0.8f},
                  {0.08f, 0.08f, 0.09f}, {0, 0, 90});
    for (const float z : {-2.0f, 10.0f, 22.0f}) {
        solid(scene, "Trunk", engine::PrimitiveType::Cylinder, {5.2f, 1, z}, {0.3f, 1, 0.3f},
              {0.45f, 0.32f, 0.22f});
        solid(scene, "Crown", engine::PrimitiveType::Sphere, {5.2f, 2.6f, z}, {2, 2, 2},
              {0.25f, 0.58f, 0.30f});
    }
    solid(scene, "Walker", engine::PrimitiveType::Capsule, {2.6f, 0.9f, -3}, {0.6f, 0.9f, 0.6f},
          {0.95f, 0.80f, 0.25f});
    // No primitive is chosen because the mesh is supplied by hand on the next statement. This
    // gives the scene one object drawn from vertex arrays. Its base at y = 0.05 clears the road's
    // top at 0.04.
    auto& marker = solid(scene, "Marker", engine::PrimitiveType::None, {1.5f, 0.05f, 8},
                         {1.2f, 1.6f, 1.2f}, {0.98f, 0.84f, 0.18f});
    marker.GetComponent<engine::MeshFilter>()->setMesh(pyramid());

    GameObject& smoke = scene.CreateGameObject("Smoke");
    // Just behind the car body, which ends at z = 2 + 2.1 = 4.1.
    smoke.transform().setPosition({-1.6f, 0.5f, 4.4f});
    smoke.transform().setEulerAngles({-60, 0, 0});
    auto* particles = smoke.AddComponent<engine::ParticleSystem>();
    particles->main.startColor = {0.85f, 0.86f, 0.88f, 0.55f};
    particles->main.startSpeed = 1.5f;
    particles->main.startLifetime = 2.5f;
    particles->main.startSize = 0.6f;
    // With a lifetime of 2.5 seconds, about 25 x 2.5 = 62 particles are alive once the system has
    // run that long; before then there are fewer.
    particles->emission.rateOverTime = 25;
}

// Gives an object its place relative to its parent. Where the two anchors are equal, size is the
// full size; where they differ, it is added to the stretch between them. Anchors (0, 1) to (1, 1)
// with size (0, 76) thus give the parent's full width and a height of 76.
inline engine::RectTransform& place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 pivot, Vector2 size, Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return *rect;
}

inline engine::Text& label(Scene& scene, GameObject& parent, const std::string& words, int size,
                           Color colour, engine::TextAnchor alignment) {
    GameObject& object = scene.CreateGameObject("Label", &parent.transform());
    // Stretched over the whole parent and 24 narrower, which with a centred pivot leaves 12 free
    // at each end for left- and right-aligned words.
    place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, 0}, {0, 0});
    auto* text = object.AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = size;
    text->color = colour;
    text->alignment = alignment;
    return *text;
}

inline engine::Button& button(Scene& scene, GameObject& parent, const std::string& name,
                              const std::string& words, Color colour, Vector2 position) {
    GameObject& object = scene.CreateGameObject(name, &parent.transform());
    // Anchored and pivoted at the parent's bottom right corner, so x is negative to move inward.
    // At -40 a button covers -280 to -40, and at -300 it covers -540 to -300, leaving 20 between
    // the two used here.
    place(object, {1, 0}, {1, 0}, {1, 0}, {240, 72}, position);
    object.AddComponent<engine::Image>()->color = colour;
    label(scene, object, words, 28, Color::white(), engine::TextAnchor::MiddleCenter);
    return *object.AddComponent<engine::Button>();
}

inline void hud(Scene& scene, Showcase& made) {
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    made.canvas = &canvas;

    GameObject& bar = scene.CreateGameObject("TopBar", &canvas.transform());
    place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 76}, {0, 0});
    made.topBar = bar.AddComponent<engine::Image>();
    made.topBar->color = kBarColour;
    label(scene, bar, "CITY GAME", 34, Color::white(), engine::TextAnchor::MiddleLeft);
    label(scene, bar, "Coins  1,250", 24, {1.0f, 0.84f, 0.30f}, engine::TextAnchor::MiddleRight);

    made.play = &button(scene, canvas, "Play", "PLAY", kPlayColour, {-40, 40});
    made.settingsButton =
        &button(scene, canvas, "Settings", "Settings", kSettingsColour, {-300, 40});

    GameObject& card = scene.CreateGameObject("Card", &canvas.transform());
    // The card is 230 high. Measured from its top, the name caption takes 6 to 56, the field 58 to
    // 110, the volume caption 124 to 160 and the slider 166 to 206. Changing one height means
    // checking its neighbours.
    place(card, {0, 0}, {0, 0}, {0, 0}, {380, 230}, {40, 40});
    card.AddComponent<engine::Image>()->color = {0.96f, 0.97f, 0.98f, 0.94f};
    GameObject& caption = scene.CreateGameObject("Caption", &card.transform());
    place(caption, {0, 1}, {1, 1}, {0.5f, 1}, {0, 50}, {0, -6});
    label(scene, caption, "Player name", 20, {0.25f, 0.27f, 0.31f}, engine::TextAnchor::MiddleLeft);

    GameObject& field = scene.CreateGameObject("NameField", &card.transform());
    place(field, {0, 1}, {1, 1}, {0.5f, 1}, {-40, 52}, {0, -58});
    field.AddComponent<engine::Image>()->color = Color::white();
    made.name = field.AddComponent<engine::InputField>();
    // The field gets a separate, initially empty label to show its text in.
    made.name->textComponent =
        &label(scene, field, "", 22, {0.12f, 0.13f, 0.15f}, engine::TextAnchor::MiddleLeft);
    made.name->characterLimit = 16;

    GameObject& volume = scene.CreateGameObject("Volume", &card.transform());
    place(volume, {0, 0}, {1, 0}, {0.5f, 0}, {-40, 40}, {0, 24});
    auto* volumeArea = volume.AddComponent<engine::Image>();
    volumeArea->color = Color::clear();  // the slider draws its own track
    made.volume = volume.AddComponent<engine::Slider>();
    made.volume->setValue(0.65f);
    GameObject& volumeCaption = scene.CreateGameObject("VolumeCaption", &card.transform());
    place(volumeCaption, {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {0, 70});
    label(scene, volumeCaption, "Volume", 20, {0.25f, 0.27f, 0.31f},
          engine::TextAnchor::MiddleLeft);

    GameObject& gauge = scene.CreateGameObject("Speed", &canvas.transform());
    // Hangs 100 below the top edge, leaving 24 under the 76 high bar.
    place(gauge, {1, 1}, {1, 1}, {1, 1}, {130, 130}, {-30, -100});
    GameObject& gaugeBack = scene.CreateGameObject("SpeedBack", &gauge.transform());
    place(gaugeBack, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = gaugeBack.AddComponent<engine::Image>();
    back->color = {0.10f, 0.12f, 0.16f, 0.75f};
    back->type = engine::Image::Type::Filled;
    GameObject& gaugeFill = scene.CreateGameObject("SpeedFill", &gauge.transform());
    // 16 smaller than the dark disc behind it, so an 8 wide rim of that disc stays visible around
    // the fill.
    place(gaugeFill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {0, 0});
    made.speed = gaugeFill.AddComponent<engine::Image>();
    made.speed->color = {0.30f, 0.85f, 0.45f};
    made.speed->type = engine::Image::Type::Filled;
    made.speed->fillMethod = engine::Image::FillMethod::Radial360;
    made.speed->setFillAmount(0.7f);
    GameObject& speedText = scene.CreateGameObject("SpeedText", &gauge.transform());
    place(speedText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label(scene, speedText, "72", 34, Color::white(), engine::TextAnchor::MiddleCenter);

    GameObject& health = scene.CreateGameObject("Health", &canvas.transform());
    place(health, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {360, 22}, {0, -96});
    health.AddComponent<engine::Image>()->color = {0.10f, 0.12f, 0.16f, 0.75f};
    GameObject& healthFill = scene.CreateGameObject("HealthFill", &health.transform());
    // Inset by 3 on each side, leaving 354 x 16; the fill of 0.6 then covers about 212 of that
    // width.
    place(healthFill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {0, 0});
    auto* fill = healthFill.AddComponent<engine::Image>();
    fill->color = {0.92f, 0.26f, 0.24f};
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->setFillAmount(0.6f);
}

// Adds to whatever the scene already holds, so a second call on the same scene makes a second city
// and canvas. The returned struct is a plain copy of pointers.
inline Showcase build(Scene& scene) {
    Showcase made;
    city(scene, made);
    hud(scene, made);
    return made;
}

}  // namespace desktop_test
