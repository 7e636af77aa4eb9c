// The SDL backends: a desktop window and an offscreen surface. Both draw into a
// logical-size picture (a target texture for the window, the surface itself when
// headless), so screenshots and pixel reads are at the logical size everywhere.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sdl/sdl_render_device.h"
#include "engine/render/video.h"

namespace engine {

namespace {

// SDL_GetError reports the latest failure, so call this straight after the failing call, before
// cleanup can change the message.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool SavePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Could not write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// yTop counts rows down from the top, so callers with a y that grows upwards flip it first. A
// failed read gives transparent black, which looks the same as a pixel that really is transparent
// black.
Color ReadOne(SDL_Renderer* r, int x, int yTop) {
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect rect{x, yTop, 1, 1};
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {0, 0, 0, 0};
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// Reads the whole logical picture the renderer currently targets into a new surface.
SDL_Surface* ReadAll(SDL_Renderer* r, int w, int h) {
    // The caller owns the returned surface and must free it. On failure the result is null and
    // nothing is left to free.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Rect rect{0, 0, w, h};
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        Log::Error(SdlError("Could not read the frame"));
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

std::string RendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

class HeadlessVideo : public Video {
public:
    explicit HeadlessVideo(const VideoSettings& s) : Video(VideoKind::Headless, s) {}

    bool Init() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            Log::Error(SdlError("Could not create the offscreen surface"));
            return false;
        }
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
        if (!r) {
            Log::Error(SdlError("Could not create the software renderer"));
            return false;
        }
        sdl_ = r;
        // The device takes ownership of the SDL renderer, so sdl_ is only a borrowed pointer and
        // must not be destroyed separately.
        device_ = std::make_unique<SdlRenderDevice>(r);
        renderer_ = std::make_unique<Renderer>(*device_, width(), height());
        return true;
    }

    ~HeadlessVideo() override {
        // The order matters: the Renderer was built on the device, the device destroys the SDL
        // renderer, and that renderer draws into the surface, which therefore goes last. This also
        // runs after a failed Init, when some of them were never made.
        renderer_.reset();
        device_.reset();
        if (surface_) SDL_FreeSurface(surface_);
    }

    void Present() override {
        // Two queues have to empty. The device may still hold back draws for its layer cache, and
        // SDL batches what it was given; only after both are flushed does the surface show the
        // whole frame.
        device_->Flush();
        SDL_RenderFlush(sdl_);
    }

    bool Screenshot(const std::string& path) override {
        device_->Flush();
        SDL_RenderFlush(sdl_);
        return SavePng(surface_, path);
    }

    std::string rendererName() const override { return RendererName(sdl_); }

    Color ReadPixel(int x, int y) override {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
        device_->Flush();
        return ReadOne(sdl_, x, height() - 1 - y);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

class WindowVideo : public Video {
public:
    explicit WindowVideo(const VideoSettings& s) : Video(VideoKind::Window, s) {}

    bool Init() {
        // Android: the back key comes to the game (which closes what is open and leaves
        // only from the bare home screen), and going to the background does not block
        // the loop inside SDL, so the pause's save runs before the system may kill us.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
        // Reference-counted by SDL, so this pairs with the quit below whoever else started it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(SdlError("Could not start SDL video"));
            return false;
        }
        ownsVideo_ = true;
        // Fit the portrait screen into the desktop, keeping its aspect.
        SDL_Rect usable{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(0, &usable);
        float fit = std::min(usable.w * settings_.maxDesktopFraction / float(width()),
                             usable.h * settings_.maxDesktopFraction / float(height()));
        fit = std::min(fit, 1.0f);
        int ww = std::max(1, int(std::lround(width() * fit))), wh = std::max(1, int(std::lround(height() * fit)));
        window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(SdlError("Could not open the window"));
            return false;
        }
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
        if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!r) {
            Log::Error(SdlError("Could not create the window's renderer"));
            return false;
        }
        sdl_ = r;
        device_ = std::make_unique<SdlRenderDevice>(r);
        // The static-layer cache saves the software renderer's rasterizing; a GPU draws the
        // same layer faster than it copies a screen-sized texture, which only costs memory.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) device_->SetLayerCache(false);
        target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width(), height());
        if (!target_) {
            Log::Error(SdlError("Could not create the frame texture"));
            return false;
        }
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(r, target_);
        renderer_ = std::make_unique<Renderer>(*device_, width(), height());
        return true;
    }

    ~WindowVideo() override {
        renderer_.reset();
        // Destroying the SDL renderer also frees its textures, so the target has to go while the
        // renderer still exists. The window outlives both.
        if (target_ && sdl_) SDL_DestroyTexture(target_);
        device_.reset();  // destroys the SDL renderer
        if (window_) SDL_DestroyWindow(window_);
        if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Present() override {
        // Held-back draws must come out while target_ is still bound; after the switch below they
        // would land in the window.
        device_->Flush();
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        // A clip left on the window would cut the copy. The black clear covers the whole output
        // and so makes the bars around the picture.
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
        // Sized in output pixels, which on a high-DPI display can be more than the window size
        // that WindowToScreen works with.
        SDL_Rect dst = Letterbox(OutputSize());
        SDL_RenderCopy(sdl_, target_, nullptr, &dst);
        SDL_RenderPresent(sdl_);
        // Binding the picture again lets the next frame draw into it, and lets Screenshot and
        // ReadPixel read it after a Present.
        SDL_SetRenderTarget(sdl_, target_);
    }

    bool Screenshot(const std::string& path) override {
        device_->Flush();
        SDL_Surface* s = ReadAll(sdl_, width(), height());
        if (!s) return false;
        bool ok = SavePng(s, path);
        SDL_FreeSurface(s);
        return ok;
    }

    Color ReadPixel(int x, int y) override {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
        device_->Flush();
        return ReadOne(sdl_, x, height() - 1 - y);
    }

    Vec2 WindowToScreen(Vec2 p) const override {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_Rect box = Letterbox({ww, wh});
        // A window with no area has no box to divide by, so the base class answers instead.
        if (box.w <= 0 || box.h <= 0) return Video::WindowToScreen(p);
        // Undoes the letterbox, then turns y upwards. With a 600 by 1000 screen in a 1000 by 1000
        // window the box starts at x 200, so the point (500, 250) becomes (300, 750). Points over
        // the bars are not clamped and come out beyond the screen's edges.
        float lx = (p.x - float(box.x)) * float(width()) / float(box.w);
        float ly = (p.y - float(box.y)) * float(height()) / float(box.h);
        return {lx, float(height()) - ly};
    }

    Vec2 windowSize() const override {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return {float(ww), float(wh)};
    }

    std::string rendererName() const override { return RendererName(sdl_); }

private:
    SDL_Point OutputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        return {w, h};
    }

    // The largest rect of the logical aspect centred in an area of `area` pixels.
    SDL_Rect Letterbox(SDL_Point area) const {
        // The smaller ratio makes both sides fit; the other side's spare room is split in half by
        // the offsets below.
        float s = std::min(float(area.x) / float(width()), float(area.y) / float(height()));
        int w = int(std::lround(width() * s)), h = int(std::lround(height() * s));
        return {(area.x - w) / 2, (area.y - h) / 2, w, h};
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace

std::unique_ptr<Video> Video::CreateHeadless(const VideoSettings& settings) {
    auto v = std::make_unique<HeadlessVideo>(settings);
    // When Init fails, v goes out of scope here and its destructor releases whatever had been made
    // by then.
    if (!v->Init()) return nullptr;
    return v;
}

std::unique_ptr<Video> Video::CreateWindowed(const VideoSettings& settings) {
    auto v = std::make_unique<WindowVideo>(settings);
    if (!v->Init()) return nullptr;
    return v;
}

}  // namespace engine
