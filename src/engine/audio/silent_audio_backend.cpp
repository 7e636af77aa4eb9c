// The backend without a device: nothing sounds, but a voice lasts as long as
// its clip would, so "is it still playing" answers the same in CI.

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/resources/sdl/asset_rwops.h"

namespace engine {
namespace {

uint32_t ReadLe32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Length of a RIFF/WAVE file in seconds; 0 when it is not one we can read.
// Read through OpenAsset like the mixer's clips, so a packaged clip lasts as long too.
double WavSeconds(const std::string& file) {
    std::optional<std::string> bytes = ReadAllAndClose(OpenAsset(file));
    if (!bytes) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    const std::size_t n = bytes->size();
    if (n < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= n;) {
        std::string_view id(bytes->data() + at, 4);
        uint32_t size = ReadLe32(p + at + 4);
        at += 8;
        if (id == "fmt " && size >= 16) {
            if (at + 16 > n) return 0;
            byteRate = ReadLe32(p + at + 8);
        } else if (id == "data") {
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        }
        at += std::size_t(size) + (size & 1);
    }
    return 0;
}

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    int Play(const std::string& file, float, bool loop, double now) override {
        auto [it, added] = lengths_.try_emplace(file, 0.0);
        if (added) it->second = WavSeconds(file);
        // Forget voices that have ended, so one-shots do not pile up.
        for (auto v = voices_.begin(); v != voices_.end();) {
            v = IsPlaying(v->first, now) ? std::next(v) : voices_.erase(v);
        }
        int id = nextVoice_++;
        voices_[id] = {now, it->second, loop};
        return id;
    }
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice, double now) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        const Voice& v = it->second;
        return v.length > 0 && (v.loop || now < v.start + v.length);
    }
    void SetVolume(int, float) override {}
    void SetMasterGain(float) override {}
    // The front records the music's state; nothing is left to do here.
    bool PlayMusic(const std::string&, float) override { return true; }
    void StopMusic() override {}
    void SetMusicPaused(bool) override {}
    // The audio clock stands still while the app is away, so a voice's time is held already.
    void SetVoicesPaused(bool) override {}
    void SetMusicVolume(float) override {}

private:
    struct Voice {
        double start;
        double length;
        bool loop;
    };
    std::map<std::string, double> lengths_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
