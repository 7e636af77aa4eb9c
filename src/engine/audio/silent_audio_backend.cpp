// The backend without a device: nothing sounds, but a voice lasts as long as
// its clip would, so "is it still playing" answers the same in CI.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

uint32_t ReadLe32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Length of a RIFF/WAVE file in seconds; 0 when it is not one we can read.
double WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        return 0;
    }
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        uint32_t size = ReadLe32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = ReadLe32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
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
