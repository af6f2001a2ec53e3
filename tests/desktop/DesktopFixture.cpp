/*
 * Drives the desktop front end from test code: input goes in as SDL events, frames are stepped by
 * count, and the picture comes back through a PNG on disk. Events from moveMouse and pushKey wait
 * in SDL's queue until frames() pumps them, so a test steps a frame before it checks their effect,
 * while click steps its own. Points are in engine coordinates, from the bottom-left, and are
 * flipped for SDL and for the picture's rows.
 */
#include "desktop/DesktopFixture.h"

#include <SDL.h>
#include <stb_image.h>

#include <cmath>
#include <set>

#include "platform/ui/RectTransform.h"

// Mesa's GL keeps small allocations to the end of the process; they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace desktop_test {

engine::Color Picture::at(float x, float y) const {
    const int column = std::clamp(static_cast<int>(x), 0, width - 1);
    // Rows are stored top first, so y is flipped: at height 720, y 0 reads row 719, and y 720
    // gives -1, which clamps to row 0.
    const int row = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * width + column) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Picture Picture::load(const std::string& path) {
    Picture picture;
    int channels = 0;
    // Asking for 4 channels makes every pixel four bytes whatever the file holds, which the
    // indexing in at() relies on.
    std::uint8_t* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

int Picture::distinctColours() const {
    std::set<int> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
    return static_cast<int>(seen.size());
}

bool near(engine::Color a, engine::Color b, float steps) {
    const float limit = steps / 255.0f;
    return std::abs(a.r - b.r) <= limit && std::abs(a.g - b.g) <= limit &&
           std::abs(a.b - b.b) <= limit;
}

DesktopTest::DesktopTest() {
    app::desktop::DesktopFrontEnd::Settings settings;
    settings.hidden = true;
    settings.keepsPictures = true;
    desktop = std::make_unique<app::desktop::DesktopFrontEnd>(world.engine(), ui, settings);
}

void DesktopTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Pumped before the frame runs, so that events pushed since the last frame count in this
        // one.
        desktop->pumpEvents();
        desktop->runFrame(testing_support::TestWorld::kFrame);
    }
}

Picture DesktopTest::screenshot(const std::string& name) {
    const std::string path = ::testing::TempDir() + "desktop_" + name + ".png";
    std::string error;
    EXPECT_TRUE(desktop->saveScreenshot(path, error)) << error;
    Picture picture = Picture::load(path);
    if (picture.rgba.empty()) ADD_FAILURE() << "cannot read back " << path;
    return picture;
}

void DesktopTest::moveMouse(engine::Vector2 point) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(point.x);
    event.motion.y = static_cast<Sint32>(static_cast<float>(desktop->height()) - point.y);
    SDL_PushEvent(&event);
}

void DesktopTest::click(engine::Vector2 point) {
    // The move is queued ahead of the press, so the pointer is already there when the button goes
    // down.
    moveMouse(point);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(point.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(desktop->height()) - point.y);
        SDL_PushEvent(&event);
        frames(1);  // a press and its release in separate frames, as a hand makes them
    }
}

void DesktopTest::pushKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

engine::Rect DesktopTest::screenRectOf(const engine::GameObject& object) const {
    return engine::RectTransform::screenRectOf(
        object, {static_cast<float>(desktop->width()), static_cast<float>(desktop->height())});
}

}  // namespace desktop_test
