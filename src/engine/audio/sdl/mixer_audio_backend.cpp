// SDL2_mixer output: one chunk per clip file (cached), a voice per mixer
// channel, with a generation so a stale voice id never stops a newer sound.

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/resources/sdl/asset_rwops.h"

namespace engine {
namespace {

// Also the base of the voice ids: Play multiplies by it and ChannelOf takes the remainder.
constexpr int kChannels = 32;

class MixerAudioBackend : public AudioBackend {
public:
    // Does nothing after a failed Open, which has already undone its own setup. Otherwise playback
    // halts before the chunks are freed, since a sounding channel reads from its chunk, and the
    // device closes last.
    ~MixerAudioBackend() override {
        if (!opened_) return;
        StopMusic();
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            *error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // No voice id is 0, so an unused channel matches none.
        voiceOfChannel_.assign(kChannels, 0);
        opened_ = true;
        return true;
    }

    const char* name() const override { return "sdl_mixer"; }

    int Play(const std::string& file, float volume, bool loop, double) override {
        Mix_Chunk* chunk = Chunk(file);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
        // A mixer channel keeps its last volume, so it is set anew for each clip.
        Mix_Volume(channel, ToMixer(volume));
        // Generation 1 on channel 5 gives 1 * 32 + 5 = 37. If generation 9 reuses that channel,
        // its id is 293 and 37 no longer matches. Incrementing first makes the lowest id 32, which
        // keeps 0 free for failure.
        int voice = ++generation_ * kChannels + channel;
        voiceOfChannel_[channel] = voice;
        return voice;
    }

    void Stop(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    }

    bool IsPlaying(int voice, double) const override {
        int ch = ChannelOf(voice);
        // SDL_mixer counts a paused channel as playing, so a voice held in the background still
        // reports true.
        return ch >= 0 && Mix_Playing(ch);
    }

    void SetVolume(int voice, float volume) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
    }

    // Scales the channels on top of their own volumes and leaves the music stream alone.
    void SetMasterGain(float gain) override { Mix_MasterVolume(ToMixer(gain)); }

    bool PlayMusic(const std::string& file, float volume) override {
        StopMusic();
        // The music streams from its RWops while it plays: freed with it (freesrc).
        SDL_RWops* rw = OpenAsset(file);
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            Log::Warning("Music unreadable: " + file + ": " + Mix_GetError());
            return false;
        }
        Mix_VolumeMusic(ToMixer(volume));
        if (Mix_PlayMusic(music_, -1) != 0) {
            Log::Warning("Music does not start: " + file + ": " + Mix_GetError());
            StopMusic();
            return false;
        }
        return true;
    }

    // Clearing the pointer makes a repeated call harmless, which PlayMusic and the destructor rely
    // on when there is no music.
    void StopMusic() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void SetMusicPaused(bool paused) override {
        if (!music_) return;
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    }

    void SetVoicesPaused(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void SetMusicVolume(float volume) override { Mix_VolumeMusic(ToMixer(volume)); }

private:
    // Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.7 gives 89.6 + 0.5, cut to
    // 90. Callers pass values already clamped.
    static int ToMixer(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

    // Returns the channel only while it still belongs to this voice, else -1, so Stop, SetVolume
    // and IsPlaying ignore an id whose channel was reused.
    int ChannelOf(int voice) const {
        if (voice <= 0) return -1;
        int ch = voice % kChannels;
        return voiceOfChannel_[ch] == voice ? ch : -1;
    }

    // A failed load is cached as null too, so an unreadable file is opened and warned about once,
    // and later plays return 0 straight away.
    Mix_Chunk* Chunk(const std::string& file) {
        auto [it, added] = chunks_.try_emplace(file, nullptr);
        if (added) {
            SDL_RWops* rw = OpenAsset(file);
            it->second = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!it->second) Log::Warning("Audio clip unreadable: " + file + ": " + Mix_GetError());
        }
        return it->second;
    }

    // Owns the chunks until the destructor; several channels may play the same one at once.
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    // The latest voice id on each channel. It stays after the clip ends, so IsPlaying asks the
    // mixer as well.
    std::vector<int> voiceOfChannel_;
    int generation_ = 0;
    bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error) {
    auto backend = std::make_unique<MixerAudioBackend>();
    // On failure the half-built backend is dropped here, and the null result makes Audio::Init
    // fall back to the silent one.
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace engine
