/*
 * Draws named sprites as stacks of rounded, rotated quads added to a shared QuadBatch. paint picks
 * a picture by the name's prefix and a colour by its number, calls begin to lay the card and fix
 * the scale, origin and tint, then runs the routine for that picture. Those routines work in art
 * units, and shape turns the units into the rectangle's own, so begin has to come first. Later
 * quads cover earlier ones, so the order of calls inside a picture matters.
 */
#include "app/desktop/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/UiStyle.h"

namespace app::desktop {
namespace {

using engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: in 0x2C3A4F, red is 0x2C = 44, and 44
// / 255 is about 0.17.
constexpr Color rgb(int hex) {
    return {static_cast<float>(hex >> 16 & 0xFF) / 255.0f,
            static_cast<float>(hex >> 8 & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            1};
}

constexpr Color kBackdrop = rgb(0x2C3A4F);
constexpr Color kGround = rgb(0x3A4A62);
constexpr Color kTyre = rgb(0x151A21);
constexpr Color kSteel = rgb(0xC9D1DB);
// Light enough to stand out on the dark card.
constexpr Color kGunMetal = rgb(0x9AA4B2);
constexpr Color kDarkMetal = rgb(0x66707D);
constexpr Color kGlass = rgb(0xBFE3F5);
constexpr Color kWood = rgb(0xA0673A);
constexpr Color kLamp = rgb(0xF2D16B);
constexpr std::array<Color, 5> kPaint = {rgb(0xE5533D), rgb(0x2F7FD1), rgb(0x3DAA5C), rgb(0xF2A81D),
                                         rgb(0x8E5BD8)};
constexpr std::array<Color, 5> kSkin = {rgb(0xF1C7A5), rgb(0xD9A27A), rgb(0xB57B53), rgb(0x8D5A3B),
                                        rgb(0xF3D3B8)};
constexpr std::array<Color, 5> kHair = {rgb(0x3B2A20), rgb(0x1E1B1A), rgb(0x6B4A2E), rgb(0x121212),
                                        rgb(0xC9A15A)};

// The number a sprite's name ends in, from 1; 1 when it has none.
int numberOf(std::string_view sprite) {
    int number = 0;
    // Digits build up from left to right, so "vehicle_car12" gives 1 and then 1 * 10 + 2 = 12.
    for (const char c : sprite)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    // Raising 0 to 1 keeps the number - 1 in pick from going negative.
    return std::max(1, number);
}

// Numbers past the fifth colour start again: 7 gives (7 - 1) % 5 = 1, the second colour. The
// number must be at least 1.
Color pick(const std::array<Color, 5>& colours, int number) {
    return colours[static_cast<std::size_t>(number - 1) % colours.size()];
}

bool startsWith(std::string_view text, std::string_view start) {
    // substr cuts its count to what is there, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, start.size()) == start;
}

}  // namespace

// An unknown name returns before begin is called, so nothing, not even the card, is added for it.
bool SpriteArt::paint(std::string_view sprite, engine::Rect area, Color tint) {
    const int number = numberOf(sprite);
    if (startsWith(sprite, "profile_image")) {
        begin(area, 1, tint);
        face(number);
    } else if (startsWith(sprite, "vehicle_car")) {
        begin(area, 2.2f, tint);
        car(pick(kPaint, number));
    } else if (startsWith(sprite, "vehicle_bike")) {
        begin(area, 2.2f, tint);
        // The shifts of 2 here and 1 for the bicycle give equal numbers different paints: car 1 is
        // red, bike 1 green and cycle 1 blue.
        motorbike(pick(kPaint, number + 2));
    } else if (startsWith(sprite, "vehicle_cycle")) {
        begin(area, 2.2f, tint);
        bicycle(pick(kPaint, number + 1));
    } else if (startsWith(sprite, "gun_")) {
        begin(area, 2.2f, tint);
        // Drops the four characters of "gun_", leaving the kind.
        gun(sprite.substr(4));
    } else {
        return false;
    }
    return true;
}

// Fits a picture of height 1 and width aspect inside the area, less a margin of 8% of the shorter
// side, and centres it. For a 100 by 100 area and aspect 2.2 the margin is 8, the width allows 84
// / 2.2 = 38.2 and the height allows 84, so unit_ is 38.2 and the picture covers 84 by 38.2.
void SpriteArt::begin(engine::Rect area, float aspect, Color tint) {
    tint_ = tint;
    // The card fills the image's rectangle; the picture keeps its proportions inside it.
    Quad card;
    card.rect = area;
    card.colour = kBackdrop * tint;
    // The cap of 30% of the shorter side keeps small cards from turning into pills.
    card.cornerRadius = std::min(UiStyle::kCornerRadius, std::min(area.width, area.height) * 0.3f);
    quads_.add(card);
    const float margin = 0.08f * std::min(area.width, area.height);
    unit_ = std::min((area.width - 2 * margin) / aspect, area.height - 2 * margin);
    origin_ = {area.center().x - unit_ * aspect * 0.5f, area.center().y - unit_ * 0.5f};
}

// x and y are the centre of the shape, which is also the pivot it turns about. The roundness is a
// share of the shorter side, so 0.5 gives fully round ends and makes a disc of a square.
void SpriteArt::shape(float x, float y, float width, float height, Color colour, float roundness,
                      float degrees) {
    Quad quad;
    quad.rect = {origin_.x + (x - width * 0.5f) * unit_, origin_.y + (y - height * 0.5f) * unit_,
                 width * unit_, height * unit_};
    quad.colour = colour * tint_;
    quad.cornerRadius = roundness * std::min(width, height) * unit_;
    quad.rotation = degrees;
    quad.pivot = quad.rect.center();
    quads_.add(quad);
}

// A bar is a rotated shape centred between its two points. The extra thickness in its length puts
// the centres of the round ends on the points, so bars that share a point join without a notch:
// from (0.55, 0.3) to (1.0, 0.3) at 0.05 thick, the length is 0.45 + 0.05 = 0.5.
void SpriteArt::bar(float fromX, float fromY, float toX, float toY, float thickness, Color colour) {
    const float dx = toX - fromX, dy = toY - fromY;
    // Converts radians to degrees, 180 / pi.
    const float degrees = std::atan2(dy, dx) * 57.29578f;
    shape((fromX + toX) * 0.5f, (fromY + toY) * 0.5f, std::hypot(dx, dy) + thickness, thickness,
          colour, 0.5f, degrees);
}

void SpriteArt::disc(float x, float y, float radius, Color colour) {
    shape(x, y, 2 * radius, 2 * radius, colour, 0.5f);
}

// Three discs laid over each other: tyre, filling, hub. The batch cuts no hole, so the ring look
// comes from painting the middle in the backdrop colour. Passing kBackdrop makes the wheel look
// open against the card, while the car passes gun metal for a solid one.
void SpriteArt::wheel(float x, float y, float radius, float rim, Color backdrop) {
    disc(x, y, radius, kTyre);
    disc(x, y, radius - rim, backdrop);
    disc(x, y, radius * 0.22f, kSteel);
}

void SpriteArt::car(Color body) {
    shape(1.1f, 0.08f, 2.0f, 0.05f, kGround, 0.5f);
    shape(1.08f, 0.66f, 0.95f, 0.34f, body, 0.35f);   // cabin
    shape(0.88f, 0.67f, 0.34f, 0.2f, kGlass, 0.25f);  // windows
    shape(1.28f, 0.67f, 0.34f, 0.2f, kGlass, 0.25f);
    shape(1.1f, 0.38f, 1.85f, 0.34f, body, 0.35f);
    shape(1.96f, 0.44f, 0.08f, 0.08f, kLamp, 0.5f);
    shape(1.08f, 0.42f, 0.1f, 0.03f, kDarkMetal, 0.5f);  // door handle
    // The wheels come after the body so that they cover its lower edge. They reach down to 0.26 -
    // 0.19 = 0.07, inside the ground strip, which spans 0.055 to 0.105.
    wheel(0.55f, 0.26f, 0.19f, 0.07f, kGunMetal);
    wheel(1.65f, 0.26f, 0.19f, 0.07f, kGunMetal);
}

void SpriteArt::motorbike(Color body) {
    shape(1.1f, 0.05f, 2.0f, 0.05f, kGround, 0.5f);
    // The wheels go first here, so that the fork, swing arm and exhaust pass in front of them.
    wheel(0.5f, 0.3f, 0.24f, 0.06f, kBackdrop);
    wheel(1.7f, 0.3f, 0.24f, 0.06f, kBackdrop);
    bar(1.7f, 0.3f, 1.52f, 0.78f, 0.05f, kSteel);        // fork
    bar(0.5f, 0.3f, 1.0f, 0.42f, 0.05f, kSteel);         // swing arm
    shape(0.78f, 0.36f, 0.55f, 0.06f, kSteel, 0.5f, 8);  // exhaust
    shape(1.1f, 0.38f, 0.36f, 0.2f, kGunMetal, 0.2f);    // engine
    shape(1.16f, 0.58f, 0.62f, 0.2f, body, 0.45f);       // tank
    shape(0.76f, 0.6f, 0.42f, 0.08f, kDarkMetal, 0.5f);  // seat
    shape(1.5f, 0.82f, 0.22f, 0.05f, kDarkMetal, 0.5f);  // handlebar
    shape(1.66f, 0.66f, 0.08f, 0.08f, kLamp, 0.5f);
}

void SpriteArt::bicycle(Color frame) {
    shape(1.1f, 0.03f, 2.0f, 0.04f, kGround, 0.5f);
    wheel(0.55f, 0.3f, 0.27f, 0.04f, kBackdrop);
    wheel(1.65f, 0.3f, 0.27f, 0.04f, kBackdrop);
    const float thick = 0.05f;
    // The tubes meet at repeated coordinates, such as (1.0, 0.3) for the pedals and (1.48, 0.7)
    // for the head of the fork. Moving a joint means changing each bar that ends there.
    bar(0.55f, 0.3f, 1.0f, 0.3f, thick, frame);           // chain stay
    bar(0.55f, 0.3f, 0.9f, 0.7f, thick, frame);           // seat stay
    bar(1.0f, 0.3f, 0.9f, 0.7f, thick, frame);            // seat tube
    bar(0.9f, 0.66f, 1.48f, 0.7f, thick, frame);          // top tube
    bar(1.0f, 0.3f, 1.48f, 0.7f, thick, frame);           // down tube
    bar(1.48f, 0.7f, 1.65f, 0.3f, thick, kSteel);         // fork
    bar(1.48f, 0.7f, 1.44f, 0.84f, thick, kSteel);        // stem
    shape(0.88f, 0.77f, 0.24f, 0.06f, kDarkMetal, 0.5f);  // saddle
    shape(1.5f, 0.86f, 0.18f, 0.05f, kDarkMetal, 0.5f);   // handlebar
    // Drawn last to cover the joint of the three tubes that meet here.
    disc(1.0f, 0.3f, 0.07f, kSteel);                      // chain ring
}

// The pistol has a picture of its own; the long guns share one, with parts switched by kind. There
// is no test for "rifle": a kind that is none of the three named here gets the plain long gun with
// a magazine.
void SpriteArt::gun(std::string_view kind) {
    if (kind == "pistol") {
        shape(0.82f, 0.36f, 0.24f, 0.44f, kDarkMetal, 0.3f, -14);  // grip
        shape(1.1f, 0.62f, 0.95f, 0.22f, kGunMetal, 0.2f);         // slide
        shape(1.1f, 0.47f, 0.26f, 0.09f, kDarkMetal, 0.5f);        // trigger guard
        shape(1.48f, 0.72f, 0.05f, 0.05f, kSteel, 0.5f);           // sight
        return;
    }
    const bool shotgun = kind == "shotgun", sniper = kind == "sniper";
    // The x where the barrel ends; the guns point right, and the sniper's is longest and thinnest.
    const float muzzle = sniper ? 2.12f : shotgun ? 1.95f : 1.85f;
    bar(0.18f, 0.5f, 0.62f, 0.58f, 0.2f, kWood);                            // stock
    bar(1.2f, 0.62f, muzzle, 0.62f, sniper ? 0.05f : 0.07f, kDarkMetal);    // barrel
    // Spans x from 0.59 to 1.31, which hides the inner ends of the stock at 0.62 and the barrel at
    // 1.2.
    shape(0.95f, 0.58f, 0.72f, 0.2f, kGunMetal, 0.2f);                      // body
    shape(0.78f, 0.4f, 0.12f, 0.24f, kDarkMetal, 0.3f, -14);                // grip
    if (shotgun) shape(1.42f, 0.52f, 0.46f, 0.1f, kWood, 0.4f);             // pump
    if (!shotgun) shape(1.1f, 0.38f, 0.13f, 0.28f, kDarkMetal, 0.2f, -10);  // magazine
    if (sniper) {
        shape(1.0f, 0.79f, 0.62f, 0.11f, kDarkMetal, 0.5f);  // scope
        shape(0.7f, 0.79f, 0.04f, 0.15f, kGlass, 0.5f);
        shape(1.0f, 0.7f, 0.05f, 0.08f, kDarkMetal);
    }
}

void SpriteArt::face(int number) {
    // The card's place is taken by the picture's own colour: a portrait on a coloured tile.
    const Color tile = Color::Lerp(pick(kPaint, number), kBackdrop, 0.35f);
    // Larger than the unit square so that it reaches into the margin: on a square card of side 100
    // the unit is 84 and the tile 94, which leaves a border of about 3 of the card.
    shape(0.5f, 0.5f, 1.12f, 1.12f, tile, 0.12f);
    shape(0.5f, 0.16f, 0.8f, 0.36f, pick(kPaint, number + 2), 0.45f);  // shoulders
    // The hair is a slightly larger disc set behind and above the face. It tops out at 0.81
    // against the face's 0.74, while the face reaches lower, 0.34 against 0.35, so hair shows over
    // the head but not under the chin.
    disc(0.5f, 0.58f, 0.23f, pick(kHair, number));
    disc(0.5f, 0.54f, 0.2f, pick(kSkin, number));
}

}  // namespace app::desktop
