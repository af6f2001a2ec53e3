#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/GlWindow.h"
#include "platform/core/Engine.h"

namespace engine {
class UiSystem;
}  // namespace engine

namespace app::desktop {

class AdvertOverlay;
class FrameTarget;
class InputBridge;
class MixerAudio;
class QuadBatch;
class SceneRenderer;
class TextCache;
class UiPainter;
class WaypointPainter;

// What the last frame cost.
struct FrameStats {
    std::int64_t frames = 0;
    double frameMilliseconds = 0;  // the whole frame: the engine's work, drawing, presenting
    double drawMilliseconds = 0;   // drawing and presenting only
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    int drawCalls() const { return sceneDrawCalls + uiDrawCalls; }
};

// The window's settings, and whether every frame's picture stays readable for saveScreenshot
// (tests); otherwise only a capture's frame is, and play draws straight into the window.
struct FrontEndSettings : GlWindow::Settings {
    bool keepsPictures = false;
};

// The game in a window: the engine's frame loop driven by real time, the 3D picture of the
// active scene, its canvases and the advert placeholders over it, the keyboard, mouse and
// touch fed to the input service, and sound through SDL2_mixer. The picture is drawn in the
// frame's rendering stage, so it shows the frame's own state: after LateUpdate, before the
// end of the frame destroys objects or loads another scene.
//
// Use from main:
//
//   if (!DesktopFrontEnd::displayAvailable()) { /* say so, run headless */ }
//   DesktopFrontEnd desktop(engine, ui);   // after the services, before the first scene loads
//   session.start();
//   desktop.run([&] { return quitRequested || secondsPassed; });   // saves the store at the end
//   if (screenshot) desktop.saveScreenshot(path, error);   // with settings.keepsPictures
//
// Preconditions: the engine has its store, device, adverts and input service installed, and
// `ui` is the UiSystem fed by that input service. The constructor installs MixerAudio in
// place of the engine's audio when an audio device opens (silence otherwise) and gives
// RecordingAdverts the desktop's close delay, and makes itself the engine's frame renderer.
// Throws std::runtime_error when no window or OpenGL 3.3 context can be made.
class DesktopFrontEnd : public engine::FrameRenderer {
public:
    using Settings = FrontEndSettings;

    // A real display to open a window on. SDL falls back to its off-screen driver when there
    // is no display; that counts only when SDL_VIDEODRIVER asks for it (CI, tests).
    static bool displayAvailable();

    DesktopFrontEnd(engine::Engine& engine, engine::UiSystem& ui, const Settings& settings = {});
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Hands the window's events to the input; false once the player closed the window.
    bool pumpEvents();
    // One frame of the real time since the previous frame (the first frame: none), or of a
    // given unscaled length (fixed-step runs), then the picture drawn and shown.
    void runFrame();
    void runFrame(float unscaledDeltaTime);
    // A frame of a given unscaled length, drawn only if `drawn` (asked at the frame's
    // rendering stage) says so: a capture steps to the moment it wants as fast as the machine
    // goes and draws only that frame. Without `drawn`, nothing is drawn.
    void advance(float unscaledDeltaTime, const std::function<bool()>& drawn = {});
    // Events and frames until the window closes or stop() (asked after each frame) says so;
    // the saved store is made durable at the end.
    void run(const std::function<bool()>& stop = {});

    // The last frame drawn, as a PNG. False with the reason in error, also when that frame
    // went straight to the window (see FrontEndSettings::keepsPictures).
    bool saveScreenshot(const std::string& path, std::string& error) const;

    const FrameStats& stats() const { return stats_; }
    // The picture's size in pixels.
    int width() const;
    int height() const;

    void renderFrame(engine::Scene* scene) override;

private:
    void draw(engine::Scene* scene);
    void pace(std::uint64_t frameStart) const;

    engine::Engine& engine_;
    engine::UiSystem& ui_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<QuadBatch> quads_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<WaypointPainter> waypoints_;
    std::unique_ptr<AdvertOverlay> adverts_;
    std::unique_ptr<InputBridge> input_;
    bool keepsPictures_ = false;
    MixerAudio* audio_ = nullptr;                   // the engine owns it; null when silent
    const std::function<bool()>* drawn_ = nullptr;  // during advance()
    bool drawAlways_ = false;                       // during runFrame()
    std::uint64_t lastFrame_ = 0;
    FrameStats stats_;
};

}  // namespace app::desktop
