#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/image_loader.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

constexpr int kMinBucket = 8;
std::size_t gTextureBytes = 0;
std::size_t gTextureBudget = std::size_t(24) << 20;
uint64_t gTrimmedFrame = ~uint64_t(0);
constexpr uint64_t kHiddenFrames = 300;  // 5 s at 60 frames a second
constexpr std::size_t kBigRaster = std::size_t(1) << 20;
// Every sprite alive (cached or still held after ClearCache), for the trim. Never
// destroyed: a sprite held by another static may outlive any static list.
std::vector<Sprite*>& Alive() {
    static auto* alive = new std::vector<Sprite*>;
    return *alive;
}
constexpr int kMaxBucket = 4096;

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// "ui/star.svg" gives "star" and "a.b.png" gives "a.b". A name whose only dot comes first, such as
// ".svg", is kept whole.
std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// Every pixel opaque; with `ring` 1, those of the outermost row and column on each
// side are not looked at (an SVG rasterized at a size its aspect does not divide
// leaves its last row or column partly covered).
bool AllOpaque(const image::Pixels& px, int ring = 0) {
    if (!px.rgba || px.width <= 2 * ring || px.height <= 2 * ring) return false;
    for (int y = ring; y < px.height - ring; ++y) {
        const uint8_t* row = px.rgba + std::size_t(y) * std::size_t(px.width) * 4;
        for (int x = ring; x < px.width - ring; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Pictures let go leave free pages inside the heap, which stay resident (and count
// as the process's) until glibc is asked to give them back; worth asking only when
// MBs went.
void ReturnFreedMemory(std::size_t heldBefore) {
#ifdef __GLIBC__
    if (heldBefore >= gTextureBytes + kBigRaster) malloc_trim(0);
#else
    (void)heldBefore;
#endif
}

}  // namespace

Sprite::~Sprite() {
    DropTextures();
    // Trim follows the raw pointers in this list, so a sprite must leave it before its memory
    // goes.
    std::erase(Alive(), this);
}

void Sprite::DropTextures() {
    for (auto& [key, r] : textures_) gTextureBytes -= r.bytes;
    textures_.clear();
}

std::size_t Sprite::TextureBytes() { return gTextureBytes; }
void Sprite::SetTextureBudget(std::size_t bytes) { gTextureBudget = bytes; }
std::size_t Sprite::TextureBudget() { return gTextureBudget; }

void Sprite::Trim(uint64_t frame) {
    gTrimmedFrame = frame;
    const std::size_t held = gTextureBytes;
    struct GiveBack {  // whatever way Trim ends
        std::size_t before;
        ~GiveBack() { ReturnFreedMemory(before); }
    } giveBack{held};
    // A big size a tween or zoom passed (a background at each camera zoom) goes as soon
    // as another size of it is drawn instead, over the budget or not: each is MBs that
    // would stay resident beside the one in use.
    for (Sprite* s : Alive()) {
        if (s->textures_.size() < 2) continue;
        uint64_t newest = 0;
        for (auto& [key, r] : s->textures_) newest = std::max(newest, r.lastFrame);
        for (auto it = s->textures_.begin(); it != s->textures_.end();) {
            const Raster& r = it->second;
            if (r.bytes >= kBigRaster && r.lastFrame < newest && r.lastFrame + 1 < frame) {
                gTextureBytes -= r.bytes;
                it = s->textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (gTextureBytes <= gTextureBudget) return;
    struct Old {
        bool superseded;  // the sprite has since been drawn at another size
        uint64_t lastFrame;
        std::size_t bytes;
        Sprite* sprite;
        int key;
    };
    std::vector<Old> old;
    for (Sprite* s : Alive()) {
        uint64_t newest = 0;
        for (auto& [key, r] : s->textures_) newest = std::max(newest, r.lastFrame);
        for (auto& [key, r] : s->textures_) {
            // Drawn in this frame or the last one, it stays. A size a tween passed goes
            // first; a picture only hidden for a while (a glow between traces) stays a
            // few seconds, as making it again would cost its frame.
            const bool superseded = r.lastFrame < newest;
            if (r.lastFrame + 1 >= frame || r.bytes == 0) continue;
            if (!superseded && r.lastFrame + kHiddenFrames >= frame) continue;
            old.push_back({superseded, r.lastFrame, r.bytes, s, key});
        }
    }
    // Superseded sizes first, then the oldest, and of the same age the biggest.
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) {
        if (a.superseded != b.superseded) return a.superseded;
        return a.lastFrame != b.lastFrame ? a.lastFrame < b.lastFrame : a.bytes > b.bytes;
    });
    // Down to a little under the budget, so a frame's new sizes do not make the next
    // frame trim again.
    const std::size_t target = gTextureBudget / 8 * 7;
    for (const Old& o : old) {
        if (gTextureBytes <= target) break;
        gTextureBytes -= o.bytes;
        o.sprite->textures_.erase(o.key);
    }
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    // The prefix keeps a resource and a plain file of the same name apart in the shared cache.
    std::string key = "res:" + std::string(resourcePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto file = Resources::Current().FindFile(resourcePath, {".svg", ".png", ""});
    return Make(key, file.value_or(""));
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& fileName) {
    std::string key = "file:" + fileName;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    return Make(key, fileName);
}

// Sprites held elsewhere live on with their textures and still count towards the budget; a later
// Load of the same path makes a second sprite.
void Sprite::ClearCache() { Cache().clear(); }

void Sprite::DropAllTextures() {
    for (Sprite* s : Alive()) s->DropTextures();
}

std::shared_ptr<Sprite> Sprite::Make(const std::string& key, const std::string& fileName) {
    std::shared_ptr<Sprite> s(new Sprite());
    Alive().push_back(s.get());
    s->path_ = key.substr(key.find(':') + 1);
    s->name_ = BaseName(s->path_);
    s->file_ = fileName;
    int w = 0, h = 0;
    // A missing sprite is still returned and cached, so callers get no null and the warning comes
    // once per cached key. Sizes of zero or less count as missing, which lets KeyFor divide by the
    // natural size.
    if (fileName.empty() || !image::NaturalSize(fileName, w, h) || w <= 0 || h <= 0) {
        s->missing_ = true;
        Log::Warning(std::string("Sprite not found: ") + s->path_ +
                     (fileName.empty() ? "" : " (unreadable file " + fileName + ")"));
    } else {
        s->naturalSize_ = {float(w), float(h)};
        s->vector_ = image::IsVector(fileName);
    }
    Cache()[key] = s;
    return s;
}

// Rounds the longer side up to a step, so a growing picture needs about four textures per doubling
// instead of one per pixel. For 25 px, k is 6.58 rounded up to 7, and 8 * 2^(7/4) = 26.9 gives 27.
// The small amounts subtracted keep rounding errors from pushing an exact step, such as 16, to the
// next one.
int Sprite::BucketFor(Vec2 pixelSize) {
    float side = std::max(std::fabs(pixelSize.x), std::fabs(pixelSize.y));
    if (!(side > kMinBucket)) return kMinBucket;  // also catches NaN
    if (side >= kMaxBucket) return kMaxBucket;
    // Quarter-octave steps from 8 px: 8, 10, 12, 14, 16, 20, 23, 27, 32, ...
    int k = int(std::ceil(4.0 * std::log2(double(side) / kMinBucket) - 1e-9));
    int bucket = int(std::ceil(kMinBucket * std::pow(2.0, k / 4.0) - 1e-6));
    return std::clamp(bucket, kMinBucket, kMaxBucket);
}

bool Sprite::FlatColor(Color& color) {
    if (flat_ == Flat::Unknown) {
        flat_ = Flat::No;
        // Only worth a look (and cheap to look at) for small art, which big draws stretch most.
        constexpr float kMaxSide = 64;
        if (!missing_ && vector_ && naturalSize_.x <= kMaxSide && naturalSize_.y <= kMaxSide) {
            image::Pixels px;
            std::string error;
            if (image::Decode(file_, 0, 0, px, error) && px.rgba && px.width > 0 && px.height > 0) {
                const uint8_t* p = px.rgba;
                const std::size_t n = std::size_t(px.width) * std::size_t(px.height);
                bool same = true;
                for (std::size_t i = 1; i < n && same; ++i) same = std::equal(p, p + 4, p + i * 4);
                if (same) {
                    flat_ = Flat::Yes;
                    flatColor_ = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
                }
            }
        }
    }
    if (flat_ == Flat::Yes) color = flatColor_;
    return flat_ == Flat::Yes;
}

bool Sprite::Opaque() {
    if (opaque_ == Opacity::Unknown) {
        opaque_ = Opacity::No;
        // A small raster tells: a picture with see-through parts shows them at any size
        // (a size seen later with one turns this off again, see Store).
        image::Pixels px;
        std::string error;
        if (!missing_) {
            constexpr int kProbeSide = 64;
            const bool wide = naturalSize_.x >= naturalSize_.y;
            if (image::Decode(file_, wide ? kProbeSide : 0, wide ? 0 : kProbeSide, px, error) && AllOpaque(px, 1))
                opaque_ = Opacity::Yes;
        }
    }
    return opaque_ == Opacity::Yes;
}

int Sprite::KeyFor(Vec2 pixelSize, int& width, int& height) const {
    width = height = 0;
    // A picture that is not vector has one entry, under key 0, whatever size it is drawn at.
    if (!vector_) return 0;
    // A stretched draw needs the scale of its most stretched side.
    float scale = std::max(std::fabs(pixelSize.x) / naturalSize_.x, std::fabs(pixelSize.y) / naturalSize_.y);
    // The key is the longer side in pixels, and only that side is set; the other stays 0. A 100 by
    // 50 picture drawn at 50 by 50 needs scale 1, so its key and width are 108.
    int key = BucketFor(naturalSize_ * scale);
    (naturalSize_.x >= naturalSize_.y ? width : height) = key;
    return key;
}

const Texture* Sprite::Store(Renderer& renderer, int key, bool decoded, image::Pixels& px, const std::string& error) {
    std::shared_ptr<Texture> texture;
    if (decoded) {
        const bool inside = AllOpaque(px, 1);
        if (inside && !AllOpaque(px)) {
            // Opaque art whose edge the raster's rounding left partly covered: the edge is
            // filled, under a pixel's difference, so the picture copies without blending.
            // The decoded pixels are this call's own until reset.
            auto* rgba = const_cast<uint8_t*>(px.rgba);
            for (int y = 0; y < px.height; ++y)
                for (int x = 0; x < px.width; ++x)
                    if (y == 0 || y == px.height - 1 || x == 0 || x == px.width - 1)
                        rgba[(std::size_t(y) * std::size_t(px.width) + std::size_t(x)) * 4 + 3] = 255;
        }
        texture = renderer.CreateTexture(px.width, px.height, px.rgba);
        if (texture) texture->SetOpaque(inside);
        if (!inside) opaque_ = Opacity::No;  // one size with a see-through part: not a cover
        px.reset();  // the texture holds its own copy
    } else if (!failedLogged_) {
        failedLogged_ = true;
        Log::Warning("Sprite " + path_ + " could not be drawn: " + error);
    }
    Raster& r = textures_[key];  // a failure is cached too, so it is not retried every frame
    gTextureBytes -= r.bytes;
    r.bytes = texture ? std::size_t(texture->width()) * texture->height() * 4 : 0;
    gTextureBytes += r.bytes;
    r.lastFrame = renderer.frameNumber();
    r.texture = std::move(texture);
    return r.texture.get();
}

namespace {

// One picture to make: the sprite, file, key and sizes go in, and a worker fills the rest. Holding
// the sprite by shared_ptr keeps it alive until its texture is stored, even if the cache is
// cleared meanwhile.
struct Gathered {
    std::shared_ptr<Sprite> sprite;
    std::string file;
    int key = 0, width = 0, height = 0;
    image::Pixels pixels;
    std::string error;
    bool decoded = false;
};

bool gGathering = false;
std::vector<Gathered>& GatheredList() {
    static std::vector<Gathered> list;
    return list;
}

}  // namespace

void Sprite::BeginGathering() {
    GatheredList().clear();
    gGathering = true;
}

namespace {

// A picture this big is rasterized in bands by several workers (one full-screen
// background alone was the longest job of the first frame).
constexpr std::size_t kBandMinPixels = std::size_t(1) << 19;
constexpr std::size_t kBandPixels = std::size_t(1) << 18;
constexpr int kMaxBands = 12;

// One piece of work: a whole picture (rows 0) or one band of a banded one.
struct Piece {
    std::size_t job;
    int top = 0, rows = 0;
    std::size_t pixels = 0;  // for the order: the biggest first
};

}  // namespace

std::size_t Sprite::FinishGathering(Renderer& renderer) {
    gGathering = false;
    std::vector<Gathered> jobs = std::move(GatheredList());
    GatheredList().clear();
    if (jobs.empty()) return 0;
    // A banded picture's rows go straight into one buffer; it is done when its last band is.
    struct Banded {
        std::once_flag made;  // rgba is made by the first band to start, so few are held at once
        std::shared_ptr<uint8_t[]> rgba;
        int width = 0, height = 0;
        std::atomic<int> left{0};
        std::atomic<bool> failed{false};
        std::string why;  // the first band's failure, under the lock
    };
    std::vector<Banded> banded(jobs.size());
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Gathered& j = jobs[i];
        int w = 0, h = 0;
        // Half a megapixel needs a longest side of 724 px: smaller keys are not read at all.
        const bool big = j.key >= 724 && image::IsVector(j.file) && image::SvgDecodedSize(j.file, j.width, j.height, w, h) &&
                         std::size_t(w) * std::size_t(h) >= kBandMinPixels;
        if (!big) {
            pieces.push_back({i, 0, 0, std::size_t(j.key) * std::size_t(j.key)});
            continue;
        }
        const std::size_t area = std::size_t(w) * std::size_t(h);
        const int bands = std::clamp(int((area + kBandPixels - 1) / kBandPixels), 2, std::min(kMaxBands, h));
        Banded& b = banded[i];
        b.width = w;
        b.height = h;
        b.left = bands;
        for (int k = 0; k < bands; ++k) {
            const int top = int(int64_t(h) * k / bands), bottom = int(int64_t(h) * (k + 1) / bands);
            pieces.push_back({i, top, bottom - top, std::size_t(w) * std::size_t(bottom - top)});
        }
    }
    // The biggest picture first, so the longest piece does not start last; a picture's
    // bands one after another, so few banded pictures are held at once.
    std::vector<std::size_t> area(jobs.size(), 0);
    for (const Piece& p : pieces) area[p.job] += p.pixels;
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) {
        if (area[a.job] != area[b.job]) return area[a.job] > area[b.job];
        return a.job != b.job ? a.job < b.job : a.top < b.top;
    });
    // Workers rasterize; this thread makes each texture as soon as its pixels are
    // ready, so no more than a few decoded pictures are held at once.
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::size_t> done;
    auto finish = [&](std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back(i);
        ready.notify_one();
    };
    auto work = [&] {
        for (std::size_t n = next++; n < pieces.size(); n = next++) {
            const Piece& piece = pieces[n];
            Gathered& j = jobs[piece.job];
            if (piece.rows == 0) {
                j.decoded = image::Decode(j.file, j.width, j.height, j.pixels, j.error);
                finish(piece.job);
                continue;
            }
            Banded& b = banded[piece.job];
            std::call_once(b.made, [&b] { b.rgba.reset(new uint8_t[std::size_t(b.width) * std::size_t(b.height) * 4]); });
            std::string error;
            const std::size_t pitch = std::size_t(b.width) * 4;
            if (!image::DecodeSvgRows(j.file, j.width, j.height, piece.top, piece.rows,
                                      b.rgba.get() + std::size_t(piece.top) * pitch, pitch, error)) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!b.failed.exchange(true)) b.why = error;
            }
            if (--b.left > 0) continue;
            // The last band: the picture is whole, or made whole here after a band failed.
            if (b.failed) {
                std::string why;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    why = b.why;
                }
                Log::Warning("Sprite " + j.file + ": rasterizing in bands failed (" + why + "); drawn whole");
                j.decoded = image::Decode(j.file, j.width, j.height, j.pixels, j.error);
            } else {
                std::shared_ptr<uint8_t[]> rgba = b.rgba;
                j.pixels.width = b.width;
                j.pixels.height = b.height;
                j.pixels.rgba = rgba.get();
                j.pixels.owner = rgba;
                j.decoded = true;
            }
            b.rgba.reset();
            finish(piece.job);
        }
    };
    const std::size_t threads = std::min<std::size_t>(pieces.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
    std::size_t made = 0;
    for (std::size_t stored = 0; stored < jobs.size(); ++stored) {
        std::size_t i;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return !done.empty(); });
            i = done.back();
            done.pop_back();
        }
        Gathered& j = jobs[i];
        if (!j.sprite->textures_.count(j.key)) {
            if (j.sprite->rendererSerial_ != renderer.serial()) {
                j.sprite->DropTextures();
                j.sprite->rendererSerial_ = renderer.serial();
            }
            made += j.sprite->Store(renderer, j.key, j.decoded, j.pixels, j.error) ? 1 : 0;
        }
        j.pixels.reset();
    }
    for (std::thread& w : workers) w.join();
    return made;
}

// Null means there is nothing to draw now: the sprite is missing, the renderer draws no pixels,
// decoding failed, or the picture was only noted for gathering.
const Texture* Sprite::TextureFor(Renderer& renderer, Vec2 pixelSize) {
    if (missing_ || !renderer.drawsPixels()) return nullptr;
    // Textures belong to the renderer that made them, so a new serial makes the old ones useless.
    if (rendererSerial_ != renderer.serial()) {
        DropTextures();
        rendererSerial_ = renderer.serial();
    }
    // The first lookup of a frame trims for all sprites. It comes before the search below, so it
    // cannot drop the texture about to be returned.
    if (renderer.frameNumber() != gTrimmedFrame) Trim(renderer.frameNumber());
    int w = 0, h = 0;
    int key = KeyFor(pixelSize, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = renderer.frameNumber();
        return it->second.texture.get();
    }
    if (gGathering && renderer.gathering()) {
        auto& list = GatheredList();
        // A picture drawn several times while gathering is listed once per sprite and size.
        bool noted = std::any_of(list.begin(), list.end(), [&](const Gathered& g) { return g.sprite.get() == this && g.key == key; });
        if (!noted) {
            Gathered g;
            g.sprite = shared_from_this();
            g.file = file_;
            g.key = key;
            g.width = w;
            g.height = h;
            list.push_back(std::move(g));
        }
        return nullptr;
    }
    image::Pixels px;
    std::string error;
    bool decoded = image::Decode(file_, w, h, px, error);
    return Store(renderer, key, decoded, px, error);
}

}  // namespace engine
