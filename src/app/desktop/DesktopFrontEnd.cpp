/*
 * Drives the game from real time: pumpEvents() feeds the window's events to the input, and
 * advance() runs one engine frame, during which the engine calls back renderFrame() to show the
 * picture. Whether that picture is drawn depends on drawAlways_ and drawn_, which are set only
 * around the engine's frame. draw() layers the scene, waypoints, canvases and adverts in that
 * order onto one target, then presents it. The drawing parts need the GL context that window_
 * holds, so the window is made before them and, declared first, destroyed after them.
 */
#include "app/desktop/DesktopFrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/FrameTarget.h"
#include "app/desktop/InputBridge.h"
#include "app/desktop/MixerAudio.h"
#include "app/desktop/QuadBatch.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiPainter.h"
#include "app/desktop/WaypointPainter.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"

namespace app::desktop {
namespace {

// Without vsync the loop waits out the rest of a frame at this rate, rather than spin.
constexpr int kPacedFrameRate = 60;

// The counters are unsigned, so `from` must not be later than `to`, or the difference wraps to a
// huge time. With a counter of 1,000,000 ticks a second, 16,000 ticks give 0.016.
double secondsBetween(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A software GL takes and frees buffers of a few hundred kilobytes for every draw. By default
// the C library hands each back to the system and the next draw faults fresh pages in again,
// a fifth of a frame; kept, they are reused.
void keepFreedDrawBuffers() {
#ifdef __GLIBC__
    // 32 MiB: smaller requests come from the heap instead of a mapping of their own, which free()
    // would unmap at once.
    constexpr int kLargestReused = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestReused);
    // Up to 64 MiB of free memory stays at the top of the heap before it is trimmed, twice the
    // largest block, so freeing one such block does not give it back.
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestReused);
#endif
}

// A substring search, because SDL_VIDEODRIVER may hold a comma-separated list such as
// "x11,offscreen". An unset variable or no driver counts as not named.
bool named(const char* list, const char* driver) {
    return list && driver && std::strstr(list, driver) != nullptr;
}

}  // namespace

bool DesktopFrontEnd::displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // All questions about the driver come before SDL_QuitSubSystem, after which SDL may have no
    // current driver to report.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool displays = SDL_GetNumVideoDisplays() > 0;
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;  // has no OpenGL
    const bool asked = named(SDL_getenv("SDL_VIDEODRIVER"), driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With the variable unset, a fallback to "offscreen" gives false; with
    // SDL_VIDEODRIVER=offscreen the same driver gives true, provided it reports a display.
    return displays && !dummy && (!offscreen || asked);
}

DesktopFrontEnd::DesktopFrontEnd(engine::Engine& engine, engine::UiSystem& ui,
                                 const Settings& settings)
    : engine_(engine), ui_(ui), keepsPictures_(settings.keepsPictures) {
    // Set before the window exists, so that the GL driver's allocations fall under the new
    // thresholds from the start.
    keepFreedDrawBuffers();
    window_ = std::make_unique<GlWindow>(settings);
    // Asks the current GL context, so it must follow the window's creation.
    const RenderQuality quality = RenderQuality::ofCurrentContext();
    target_ = std::make_unique<FrameTarget>(quality);
    scene_ = std::make_unique<SceneRenderer>(quality);
    quads_ = std::make_unique<QuadBatch>();
    text_ = std::make_unique<TextCache>();
    painter_ = std::make_unique<UiPainter>(*quads_, *text_);
    waypoints_ = std::make_unique<WaypointPainter>(*quads_);
    // Null when the engine has another kind of adverts service; the overlay is then built with
    // null and no close delay is set.
    auto* recording = dynamic_cast<engine::RecordingAdverts*>(&engine_.adverts());
    if (recording) recording->setCloseDelay(AdvertOverlay::kCloseDelay);
    adverts_ = std::make_unique<AdvertOverlay>(recording);
    input_ = std::make_unique<InputBridge>(engine_, engine_.input(), ui_, *adverts_);
    audio_ = MixerAudio::install(engine_);
    // The window shows the backdrop until the first frame is drawn.
    draw(nullptr);
    // Registered last, so the engine cannot call renderFrame() before every part it uses exists.
    engine_.setRenderer(this);
}

DesktopFrontEnd::~DesktopFrontEnd() {
    // Done before the members are destroyed, so the engine, which must outlive this object, is not
    // left with a dangling renderer.
    engine_.setRenderer(nullptr);
}

int DesktopFrontEnd::width() const {
    return target_->width();
}
int DesktopFrontEnd::height() const {
    return target_->height();
}

bool DesktopFrontEnd::pumpEvents() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    window_->windowSize(windowWidth, windowHeight);
    window_->pixelSize(pixelWidth, pixelHeight);
    // The sizes are refreshed before the events are handled, as the window may have been resized
    // since the last call.
    input_->setSizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
    const double now = engine_.time().unscaledTimeExact();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!input_->handle(event, now)) open = false;
    input_->updateWindowState(window_->handle());
    return open;
}

void DesktopFrontEnd::runFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero in lastFrame_ means no frame has run through here yet, so the first one gets no elapsed
    // time rather than the time since the counter began.
    const double elapsed = lastFrame_ == 0 ? 0.0 : secondsBetween(lastFrame_, now);
    lastFrame_ = now;
    runFrame(static_cast<float>(elapsed));
}

void DesktopFrontEnd::runFrame(float unscaledDeltaTime) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    // Raised only for this call, so that renderFrame() draws without asking a predicate.
    drawAlways_ = true;
    advance(unscaledDeltaTime);
    drawAlways_ = false;
    ++stats_.frames;
    stats_.frameMilliseconds = secondsBetween(start, SDL_GetPerformanceCounter()) * 1000.0;
}

void DesktopFrontEnd::advance(float unscaledDeltaTime, const std::function<bool()>& drawn) {
    // Keeps a pointer to the caller's function, not a copy, so it must be cleared before this
    // returns. An empty function becomes null, which means do not draw.
    drawn_ = drawn ? &drawn : nullptr;
    engine_.frame(unscaledDeltaTime);
    drawn_ = nullptr;
    // Runs after the engine's frame, so the sounds follow the sources as that frame left them.
    if (audio_) audio_->followSources();
}

void DesktopFrontEnd::renderFrame(engine::Scene* scene) {
    // The app-open card goes by itself on the game's clock, drawn or not: a capture that steps
    // past it must not find it still up.
    adverts_->update(engine_.time().unscaledTimeExact());
    // The predicate is asked only when drawAlways_ is false, at most once per call.
    if (!drawAlways_ && !(drawn_ && (*drawn_)())) return;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    draw(scene);
    stats_.drawMilliseconds = secondsBetween(start, SDL_GetPerformanceCounter()) * 1000.0;
}

void DesktopFrontEnd::draw(engine::Scene* scene) {
    int width = 0, height = 0;
    window_->pixelSize(width, height);
    // Comes before any drawing, since a new size replaces the buffers; at an unchanged size it
    // does nothing.
    target_->resize(width, height);
    const double now = engine_.time().unscaledTimeExact();
    stats_.sceneDrawCalls = scene_->draw(scene, *target_);
    // A capture's frame is the one that will be saved.
    target_->showScene(keepsPictures_ || drawn_ != nullptr);
    // The UI batch starts after showScene(), which leaves bound the framebuffer the UI belongs in:
    // the window, or the kept picture.
    quads_->begin(target_->width(), target_->height());
    if (scene) {
        const engine::Vector2 screen(static_cast<float>(target_->width()),
                                     static_cast<float>(target_->height()));
        // The goal's marker lies on the picture, under every panel.
        waypoints_->paint(*scene, screen, static_cast<float>(now));
        painter_->paint(*scene, ui_, screen, input_->pointerLook(), static_cast<float>(now));
    }
    adverts_->paint(*quads_, *text_, target_->width(), target_->height(), now);
    // The batch must end before the picture is presented, or a kept picture would be copied to the
    // window without its UI.
    stats_.uiDrawCalls = quads_->end();
    text_->endFrame();
    target_->presentToWindow(width, height);
    window_->present();
}

void DesktopFrontEnd::pace(std::uint64_t frameStart) const {
    // A positive target rate wins even with vsync on. Otherwise vsync does the waiting and 0 means
    // no pacing here, and without vsync the loop holds 60.
    const int rate = engine_.targetFrameRate > 0 ? engine_.targetFrameRate
                                                 : (window_->vsync() ? 0 : kPacedFrameRate);
    if (rate <= 0) return;
    const double left = 1.0 / rate - secondsBetween(frameStart, SDL_GetPerformanceCounter());
    // Rounds down to whole milliseconds: at 60 a second, a frame that took 10 ms leaves about 6.67
    // ms and waits 6. A millisecond or less is not waited for.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void DesktopFrontEnd::run(const std::function<bool()>& stop) {
    while (pumpEvents()) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        runFrame();
        // Leaving here skips the wait but still reaches the save below, as closing the window
        // does.
        if (stop && stop()) break;
        pace(start);
    }
    engine_.store().Save();
}

bool DesktopFrontEnd::saveScreenshot(const std::string& path, std::string& error) const {
    // Without this check readPixels() would return whatever the off-screen picture last held, not
    // the latest frame.
    if (!target_->pictureKept()) {
        error = "the last frame went straight to the window and was not kept";
        return false;
    }
    return writePng(path, target_->width(), target_->height(), target_->readPixels(), error);
}

}  // namespace app::desktop
