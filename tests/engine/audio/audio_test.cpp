#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes the low `bytes` bytes of v, least significant first, whatever the host's byte order:
// Le(out, 8000, 4) gives 40 1F 00 00 in hex. `bytes` may not exceed 4, the width of v.
void Le(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A silent mono 16-bit WAV of `seconds` at 8000 Hz.
void WriteWav(const fs::path& file, double seconds) {
    // A fraction of a sample is cut off. Each sample takes two bytes, so 0.1 s gives 800 samples
    // and 1600 data bytes.
    uint32_t samples = static_cast<uint32_t>(seconds * 8000), data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus the samples. A 0.1 s file stores 1636.
    Le(out, 36 + data, 4);
    out << "WAVEfmt ";
    // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Le(out, 16, 4);
    Le(out, 1, 2);         // PCM
    Le(out, 1, 2);         // mono
    Le(out, 8000, 4);      // sample rate
    Le(out, 16000, 4);     // byte rate
    Le(out, 2, 2);         // block align
    Le(out, 16, 2);        // bits
    out << "data";
    Le(out, data, 4);
    for (uint32_t i = 0; i < data; ++i) out.put(0);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes.
        dir = fs::temp_directory_path() / ("crumbelle_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sounds");
        // The lengths matter: 0.1 s is six fixed steps, which the delayed playback test counts on.
        WriteWav(dir / "Sounds" / "click.wav", 0.1);
        WriteWav(dir / "Sounds" / "fly.wav", 0.1);
        WriteWav(dir / "Sounds" / "loop.wav", 0.5);
        WriteWav(dir / "Sounds" / "other_loop.wav", 0.5);
        resources.SetRoots({dir.string()});
        Resources::SetCurrent(&resources);
        Audio::Get().Shutdown();
        Audio::Get().ClearHistory();
        Audio::Get().SetMasterVolume(1);
        Audio::Get().SetMuted(false);
    }
    void TearDown() override {
        Audio::Get().StopMusic();
        Audio::Get().SetMusicPaused(false);
        Audio::Get().ClearHistory();
        Audio::Get().SetMasterVolume(1);
        Audio::Get().SetMuted(false);
        // The current pointer refers to a member of this fixture, so it must be dropped before the
        // fixture is destroyed.
        Resources::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    // The scene owns the returned source. Tests step the scene once before using it, so that it
    // has started.
    AudioSource* Source() {
        auto* s = scene.CreateObject("soundManager")->AddBehaviour<AudioSource>();
        s->clip = "Sounds/fly";
        return s;
    }

    fs::path dir;
    Resources resources;
    // Declared before the scene, which keeps using it; members are destroyed in reverse order, so
    // the scene goes first.
    Clock clock;
    Scene scene{clock};
};

TEST_F(AudioTest, DummyDriverChoosesTheSilentBackend) {
    // Must be set before Init, which picks the backend.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Get().Init();
    EXPECT_TRUE(Audio::Get().silent());
    EXPECT_STREQ(Audio::Get().backendName(), "silent");
}

TEST_F(AudioTest, SilentBackendRecordsOneShotsWithFrameTime) {
    // Two steps put the clock at frame 2 and 2/60 s, the values expected in the first record.
    scene.Step();
    scene.Step();
    Audio::Get().PlayOneShot("Sounds/click", 0.5f);
    // Plays that nobody can hear are still recorded, with audible false, so all four calls show up
    // in the history.
    Audio::Get().SetMasterVolume(0);
    Audio::Get().PlayOneShot("Sounds/click");
    Audio::Get().SetMasterVolume(1);
    Audio::Get().SetMuted(true);
    Audio::Get().PlayOneShot("Sounds/missing");
    Audio::Get().PlayOneShot("Sounds/missing");

    const auto& h = Audio::Get().history();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].clip, "Sounds/click");
    EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
    EXPECT_EQ(h[0].frame, 2);
    EXPECT_NEAR(h[0].time, 2 * Clock::kFixedStep, 1e-6);
    EXPECT_TRUE(h[0].audible);
    EXPECT_TRUE(h[0].found);
    EXPECT_FALSE(h[1].audible);  // master volume 0
    EXPECT_FALSE(h[2].audible);  // muted
    EXPECT_FALSE(h[2].found);
    int missingLines = 0;
    for (const auto& line : Log::Recent()) {
        missingLines += line.text.find("Audio clip not found: Sounds/missing") != std::string::npos;
    }
    EXPECT_EQ(missingLines, 1);  // once per clip, not per play
}

// A packaged clip is named inside the package; the silent backend reads its length
// through the package too, so it sounds as long as from a folder.
TEST_F(AudioTest, PackagedClipLastsItsLength) {
    std::ofstream(dir / "index") << "Sounds/click.wav\nSounds/loop.wav\n";
    resources.UsePackage(dir.string());
    int voice = Audio::Get().PlayOneShot("Sounds/loop");
    ASSERT_TRUE(Audio::Get().history().back().found);
    EXPECT_TRUE(Audio::Get().IsPlaying(voice));
    scene.Step();
    EXPECT_TRUE(Audio::Get().IsPlaying(voice));
}

TEST_F(AudioTest, HistoryKeepsTheLastSounds) {
    // Three plays more than the history holds. Only the final one is "fly", so finding it at the
    // back shows that the oldest entries are the ones dropped.
    for (std::size_t i = 0; i < Audio::kHistorySize + 3; ++i) {
        Audio::Get().PlayOneShot(i == Audio::kHistorySize + 2 ? "Sounds/fly" : "Sounds/click");
    }
    EXPECT_EQ(Audio::Get().history().size(), Audio::kHistorySize);
    EXPECT_EQ(Audio::Get().history().back().clip, "Sounds/fly");
}

TEST_F(AudioTest, DelayedPlaybackFiresAfterTheDelayOnTheFixedClock) {
    AudioSource* source = Source();
    scene.Step();  // the source starts
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
    // The delay began at frame 1. After 29 steps only 29/60 s, about 0.483 s, has passed; the next
    // step reaches 0.5 s at frame 31.
    for (int i = 0; i < 29; ++i) scene.Step();
    EXPECT_TRUE(Audio::Get().history().empty());
    scene.Step();  // 30 steps of 1/60 s = 0.5 s
    ASSERT_EQ(Audio::Get().history().size(), 1u);
    EXPECT_EQ(Audio::Get().history()[0].clip, "Sounds/fly");
    EXPECT_EQ(Audio::Get().history()[0].frame, 31);
    // The silent voice lasts as long as the 0.1 s clip.
    EXPECT_TRUE(source->isPlaying());
    for (int i = 0; i < 6; ++i) scene.Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ScheduledPlaybackUsesTheAudioClockAndIgnoresTimeScale) {
    AudioSource* source = Source();
    scene.Step();
    clock.SetTimeScale(0);  // a paused game still hears its scheduled sound
    // 0.1 s is six steps, so five are not enough. With the time scale at 0 the scaled time stands
    // still, and a start tied to it would never come.
    source->PlayScheduled(Audio::Get().dspTime() + 0.1);
    for (int i = 0; i < 5; ++i) scene.Step();
    EXPECT_TRUE(Audio::Get().history().empty());
    scene.Step();
    EXPECT_EQ(Audio::Get().history().size(), 1u);
}

TEST_F(AudioTest, ANewStartReplacesAPendingOneAndStopOrDisableDropsIt) {
    AudioSource* source = Source();
    scene.Step();
    source->PlayDelayed(0.05f);
    source->clip = "Sounds/click";
    source->Play();  // replaces the pending fly
    // The dropped delay of 0.05 s was three steps, so ten steps would have exposed a second entry.
    for (int i = 0; i < 10; ++i) scene.Step();
    ASSERT_EQ(Audio::Get().history().size(), 1u);
    EXPECT_EQ(Audio::Get().history()[0].clip, "Sounds/click");

    // Two ways to drop a pending start: Stop, and disabling. Enabling again does not bring it
    // back, so the history stays at one entry.
    source->PlayDelayed(0.05f);
    source->Stop();
    source->PlayDelayed(0.05f);
    source->SetEnabled(false);
    source->SetEnabled(true);
    for (int i = 0; i < 10; ++i) scene.Step();
    EXPECT_EQ(Audio::Get().history().size(), 1u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MusicLoopsOnItsOwnStreamHeldByPauseAndStopped) {
    Audio& audio = Audio::Get();
    EXPECT_FALSE(audio.music().playing);
    EXPECT_EQ(audio.music().clip, "");

    audio.PlayMusic("Sounds/loop", 0.8f);
    EXPECT_TRUE(audio.music().playing);
    EXPECT_TRUE(audio.music().found);
    EXPECT_EQ(audio.music().clip, "Sounds/loop");
    EXPECT_FLOAT_EQ(audio.music().volume, 0.8f);
    EXPECT_TRUE(audio.history().empty()) << "the music is no one-shot voice";

    // The sound switch's master volume leaves the music alone.
    audio.SetMasterVolume(0);
    EXPECT_TRUE(audio.music().playing);

    // The app in the background holds it; back, it goes on; a pause twice changes nothing.
    audio.SetMusicPaused(true);
    audio.SetMusicPaused(true);
    // Paused and playing are separate flags: a held track still counts as playing.
    EXPECT_TRUE(audio.music().paused);
    EXPECT_TRUE(audio.music().playing);
    audio.SetMusicPaused(false);
    EXPECT_FALSE(audio.music().paused);

    // Asking for the same clip again does not restart it; another clip replaces it.
    audio.PlayMusic("Sounds/loop", 0.5f);
    EXPECT_EQ(audio.music().clip, "Sounds/loop");
    EXPECT_FLOAT_EQ(audio.music().volume, 0.5f);
    audio.PlayMusic("Sounds/other_loop");
    EXPECT_EQ(audio.music().clip, "Sounds/other_loop");

    audio.StopMusic();
    EXPECT_FALSE(audio.music().playing);
    EXPECT_EQ(audio.music().clip, "");

    // A missing clip is recorded as not found and does not play.
    audio.PlayMusic("Sounds/no_such_music");
    EXPECT_FALSE(audio.music().playing);
    EXPECT_FALSE(audio.music().found);
}

}  // namespace
}  // namespace engine
