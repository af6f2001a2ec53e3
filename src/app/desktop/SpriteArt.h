#pragma once

#include <string_view>

#include "app/desktop/QuadBatch.h"

namespace app::desktop {

// The game ships no images, so the sprites its screens name are drawn here as flat pictures
// made of a few shapes, in the front-end's look: the garage's cars, motorbikes and bicycles
// ("vehicle_car1", "vehicle_bike2", "vehicle_cycle1"), the gun shop's guns ("gun_pistol",
// "gun_rifle", "gun_shotgun", "gun_sniper") and the profile pictures ("profile_image1" to
// "profile_image5"). The number picks the colour.
class SpriteArt {
public:
    explicit SpriteArt(QuadBatch& quads) : quads_(quads) {}

    // Draws the sprite in the rectangle, its colours multiplied by tint (white: as drawn);
    // false for a sprite it has no picture of.
    bool paint(std::string_view sprite, engine::Rect area, engine::Color tint);

private:
    // Shapes are placed in art units: the picture's height is 1, its left-bottom corner 0.
    void begin(engine::Rect area, float aspect, engine::Color tint);
    void shape(float x, float y, float width, float height, engine::Color colour,
               float roundness = 0, float degrees = 0);
    void bar(float fromX, float fromY, float toX, float toY, float thickness, engine::Color colour);
    void disc(float x, float y, float radius, engine::Color colour);
    void wheel(float x, float y, float radius, float rim, engine::Color backdrop);

    void car(engine::Color body);
    void motorbike(engine::Color body);
    void bicycle(engine::Color frame);
    void gun(std::string_view kind);
    void face(int number);

    QuadBatch& quads_;
    engine::Vector2 origin_;
    float unit_ = 1;
    engine::Color tint_;
};

}  // namespace app::desktop
