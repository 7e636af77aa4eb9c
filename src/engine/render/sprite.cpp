#include "engine/render/sprite.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/image_loader.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

constexpr int kMinBucket = 8;
constexpr int kMaxBucket = 4096;

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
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

void Sprite::ClearCache() { Cache().clear(); }

std::shared_ptr<Sprite> Sprite::Make(const std::string& key, const std::string& fileName) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = key.substr(key.find(':') + 1);
    s->name_ = BaseName(s->path_);
    s->file_ = fileName;
    int w = 0, h = 0;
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

int Sprite::BucketFor(Vec2 pixelSize) {
    float side = std::max(std::fabs(pixelSize.x), std::fabs(pixelSize.y));
    if (!(side > kMinBucket)) return kMinBucket;  // also catches NaN
    if (side >= kMaxBucket) return kMaxBucket;
    // Quarter-octave steps from 8 px: 8, 10, 12, 14, 16, 20, 23, 27, 32, ...
    int k = int(std::ceil(4.0 * std::log2(double(side) / kMinBucket) - 1e-9));
    int bucket = int(std::ceil(kMinBucket * std::pow(2.0, k / 4.0) - 1e-6));
    return std::clamp(bucket, kMinBucket, kMaxBucket);
}

const Texture* Sprite::TextureFor(Renderer& renderer, Vec2 pixelSize) {
    if (missing_ || !renderer.drawsPixels()) return nullptr;
    if (rendererSerial_ != renderer.serial()) {
        textures_.clear();
        rendererSerial_ = renderer.serial();
    }
    // A stretched draw needs the scale of its most stretched side.
    float scale = std::max(std::fabs(pixelSize.x) / naturalSize_.x, std::fabs(pixelSize.y) / naturalSize_.y);
    int key = vector_ ? BucketFor(naturalSize_ * scale) : 0;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    image::Pixels px;
    std::string error;
    int w = 0, h = 0;
    if (vector_) (naturalSize_.x >= naturalSize_.y ? w : h) = key;
    std::shared_ptr<Texture> texture;
    if (image::Decode(file_, w, h, px, error)) {
        texture = renderer.CreateTexture(px.width, px.height, px.rgba.data());
    } else if (!failedLogged_) {
        failedLogged_ = true;
        Log::Warning("Sprite " + path_ + " could not be drawn: " + error);
    }
    textures_[key] = texture;  // a failure is cached too, so it is not retried every frame
    return texture.get();
}

}  // namespace engine
