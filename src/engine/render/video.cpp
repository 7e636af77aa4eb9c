/*
 * Holds what the display backends share: the current instance, the default screen size and the
 * choice of backend by kind. gCurrent is set on construction and owns nothing.
 */
#include "engine/render/video.h"

#include "engine/render/render_device.h"

namespace engine {

namespace {

Video* gCurrent = nullptr;

class NullVideo : public Video {
public:
    explicit NullVideo(const VideoSettings& s) : Video(VideoKind::Null, s) {
        // The device comes first because the renderer is built on a reference to it.
        device_ = std::make_unique<NullRenderDevice>();
        renderer_ = std::make_unique<Renderer>(*device_, settings_.width, settings_.height);
    }
};

}  // namespace

Video::Video(VideoKind kind, const VideoSettings& settings) : kind_(kind), settings_(settings) {
    // Corrected before any derived constructor body runs, so a backend builds its renderer from
    // usable sizes.
    if (settings_.width <= 0) settings_.width = 1080;
    if (settings_.height <= 0) settings_.height = 2340;
    gCurrent = this;
}

Video::~Video() {
    // A newer Video may have taken the slot, and its entry must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

Video* Video::Current() { return gCurrent; }

Vec2 Video::ScreenSize() { return gCurrent ? gCurrent->size() : Vec2{1080, 2340}; }

std::unique_ptr<Video> Video::CreateNull(const VideoSettings& settings) {
    return std::make_unique<NullVideo>(settings);
}

std::unique_ptr<Video> Video::Create(VideoKind kind, const VideoSettings& settings) {
    switch (kind) {
        case VideoKind::Window: return CreateWindowed(settings);
        case VideoKind::Headless: return CreateHeadless(settings);
        case VideoKind::Null: break;
    }
    return CreateNull(settings);
}

Vec2 Video::WindowToScreen(Vec2 windowPixel) const {
    // With height 2340, y = 0 maps to 2340 and y = 2340 to 0.
    return {windowPixel.x, float(settings_.height) - windowPixel.y};
}

}  // namespace engine
