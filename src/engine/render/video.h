#pragma once
// The display backends: a desktop window, a headless offscreen surface (same
// drawing code through SDL's software renderer, screenshots work, no window), and
// the null twin (draws nothing; for unit tests). All draw at the logical screen
// size; the window shows it scaled to fit. Event pumping is the platform's job:
// it asks WindowToScreen() to map window coordinates to logical screen pixels.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

enum class VideoKind { Window, Headless, Null };

struct VideoSettings {
    int width = 1080, height = 2340;  // logical screen (--screen WxH)
    std::string title = "Crumbelle";
    // The window's share of the usable desktop it may take at most (it keeps the aspect).
    float maxDesktopFraction = 0.9f;
    bool vsync = true;
};

class Video {
public:
    // Window: SDL video must work (DISPLAY/Wayland); null and a logged error otherwise.
    static std::unique_ptr<Video> CreateWindowed(const VideoSettings& settings = {});
    // Offscreen surface + software renderer; needs no video driver.
    static std::unique_ptr<Video> CreateHeadless(const VideoSettings& settings = {});
    // Draws nothing.
    static std::unique_ptr<Video> CreateNull(const VideoSettings& settings = {});
    static std::unique_ptr<Video> Create(VideoKind kind, const VideoSettings& settings = {});

    // The video most recently created and still alive (null when none).
    static Video* Current();
    // The logical screen size of Current(), or 1080 x 2340 when there is none.
    static Vec2 ScreenSize();

    virtual ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    VideoKind kind() const { return kind_; }
    Renderer& renderer() { return *renderer_; }
    int width() const { return settings_.width; }   // logical
    int height() const { return settings_.height; }
    Vec2 size() const { return {float(settings_.width), float(settings_.height)}; }

    // Shows the frame drawn since the last Clear (window); a no-op elsewhere.
    virtual void Present() {}
    // Writes the last drawn frame as a PNG at the logical size; false (logged) on failure.
    // The null backend writes nothing and returns false.
    virtual bool Screenshot(const std::string& path) { (void)path; return false; }
    // The colour of a logical pixel (bottom-left origin) of the frame being drawn;
    // transparent black where unsupported (null). For tests and the state dump.
    virtual Color ReadPixel(int x, int y) { (void)x; (void)y; return {0, 0, 0, 0}; }

    // Window pixel (top-left origin, as events report it) -> logical screen pixel
    // (bottom-left origin, y up). Identity flip for windowless backends.
    virtual Vec2 WindowToScreen(Vec2 windowPixel) const;
    // The platform tells the backend the window changed size (pixels).
    virtual void OnWindowResized(int width, int height) { (void)width; (void)height; }
    // The SDL renderer drawing the frames: "opengles2", "opengl", "software"... ("null"
    // without one). SDL_RENDER_DRIVER picks it for a window, as SDL does.
    virtual std::string rendererName() const { return "null"; }
    // Window size in window pixels (the logical size for windowless backends).
    virtual Vec2 windowSize() const { return size(); }

protected:
    Video(VideoKind kind, const VideoSettings& settings);

    VideoKind kind_;
    VideoSettings settings_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
