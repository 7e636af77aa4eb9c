/*
 * Drives a SoundManager inside the profile scene and judges it by what reaches the shared audio
 * object: the history of started clips, the master volume and the music state. Requests go in
 * through the manager, stepped frames let delayed sounds start, and the checks then read the audio
 * side. That audio object outlives a scene and a Restart(), so the fixture resets it around each
 * test. The last two tests save the profile, restart, and call Initialize() on a new manager to
 * see the stored rates applied.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "profile/sound_manager.h"
#include "profile_fixture.h"

namespace Qorbin::testing {
namespace {

class SoundManagerTest : public ProfileTest {
protected:
    // The ProfileTest constructor has already started a run, so the scene exists here. The history
    // is cleared because it would otherwise still hold clips from an earlier test.
    SoundManagerTest() {
        engine::Resources::SetCurrent(&resources);
        engine::Audio::Get().SetMasterVolume(1);
        engine::Audio::Get().ClearHistory();
        sound = MakeSoundManager();
    }
    // Runs before the ProfileTest destructor and before the members go, so the current resources
    // are unset while the object is still alive.
    ~SoundManagerTest() override {
        engine::Audio::Get().StopMusic();
        engine::Audio::Get().SetPaused(false);
        engine::Audio::Get().SetMasterVolume(1);
        engine::Resources::SetCurrent(nullptr);
    }

    // Restart() replaces the scene, so a test must call this again afterwards and use the returned
    // pointer; the sound member still refers to the earlier run.
    SoundManager* MakeSoundManager() { return scene->CreateObject("SoundManager")->AddBehaviour<SoundManager>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step();
    }
    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& s : engine::Audio::Get().history()) n += s.clip == clip;
        return n;
    }
    // Gives an empty name when nothing has played, since back() must not be called on an empty
    // history.
    static std::string Last() {
        const auto& h = engine::Audio::Get().history();
        return h.empty() ? "" : h.back().clip;
    }

    // Reads the asset folder given by the build, which is what makes the found flags below say
    // something about the shipped files.
    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, ClickIndexPicksTheClickOfTheWordLengthAndTheFirstOutsideOneToEight) {
    struct Case {
        int index;
        const char* clip;
    };
    const Case cases[] = {{0, "Sounds/click1"}, {1, "Sounds/click1"}, {2, "Sounds/click2"}, {3, "Sounds/click3"},
                          {4, "Sounds/click4"}, {5, "Sounds/click5"}, {6, "Sounds/click6"}, {7, "Sounds/click7"},
                          {8, "Sounds/click8"}, {9, "Sounds/click1"}, {15, "Sounds/click1"}, {-1, "Sounds/click1"}};
    for (const Case& c : cases) {
        sound->PlayClickSound(c.index);
        EXPECT_EQ(Last(), c.clip) << "index " << c.index;
    }
}

TEST_F(SoundManagerTest, OneShotsPlayOnTopOfEachOtherAndFindTheirFiles) {
    sound->PlayCorrectWordSound();
    sound->PlayFalseWord();
    sound->PlayButtonClick();
    sound->PlaySuccessSound();
    const auto& h = engine::Audio::Get().history();
    // Stops the test on a wrong count, because the loop below indexes four entries.
    ASSERT_EQ(h.size(), 4u);
    const char* want[] = {"Sounds/correct_word", "Sounds/wrong_word", "Sounds/button_click", "Sounds/game_win"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h[i].clip, want[i]);
        EXPECT_TRUE(h[i].found) << want[i] << " is not among the shipped sounds";
    }
}

TEST_F(SoundManagerTest, RewardAppearStartsAtOnceAndFlyAHundredthLater) {
    sound->PlayQuickRewardAppear();
    EXPECT_EQ(Played("Sounds/quick_reward_appear"), 1);
    sound->PlayQuickFly();
    EXPECT_EQ(Played("Sounds/quick_fly_start"), 0) << "the fly sound waits 0.01 s";
    Frames(1);  // 1/60 s > 0.01 s
    EXPECT_EQ(Played("Sounds/quick_fly_start"), 1);
    EXPECT_EQ(sound->audioSource->clip, "Sounds/quick_fly_start");
}

TEST_F(SoundManagerTest, ACloudOfRewardItemsMakesOneSound) {
    // Twenty items start flying in one frame: one fly sound.
    for (int i = 0; i < 20; ++i) sound->PlayQuickFly();
    // Three frames are about 0.05 s, well past the 0.01 s delay, so any further pending fly sound
    // would have shown up in the count.
    Frames(3);
    EXPECT_EQ(Played("Sounds/quick_fly_start"), 1);

    // An item appearing before the pending fly sound started replaces it.
    engine::Audio::Get().ClearHistory();
    sound->PlayQuickFly();
    sound->PlayQuickRewardAppear();
    Frames(3);
    EXPECT_EQ(Played("Sounds/quick_fly_start"), 0);
    EXPECT_EQ(Played("Sounds/quick_reward_appear"), 1);
    EXPECT_TRUE(sound->audioSource->isPlaying());
    EXPECT_EQ(sound->audioSource->clip, "Sounds/quick_reward_appear");
}

TEST_F(SoundManagerTest, SoundTurnedOffStaysOffAfterARestart) {
    sound->Initialize();
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 1) << "a new profile plays sound";
    Profile().SetSoundRate(0);
    Profile().SetMusicRate(0);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 0);
    // Restart() quits without a save point, so only this call carries the two rates into the next
    // run.
    Profile().SavePlayerData();

    Restart();
    engine::Audio::Get().SetMasterVolume(1);  // a new process starts loud
    SoundManager* fresh = MakeSoundManager();
    EXPECT_EQ(SoundManager::instance(), fresh);
    fresh->Initialize();
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 0);
    EXPECT_FLOAT_EQ(Profile().GetMusicRate(), 0);
    engine::Audio::Get().ClearHistory();
    fresh->PlayCorrectWordSound();
    ASSERT_EQ(engine::Audio::Get().history().size(), 1u);
    // At volume 0 the clip still enters the history, marked as not audible.
    EXPECT_FALSE(engine::Audio::Get().history().back().audible);
}

TEST_F(SoundManagerTest, MusicFollowsTheMusicRateAndTheAppPauseAndStaysOffAfterARestart) {
    // A reference to the live state, so each check below sees the current values, even after
    // Restart().
    const engine::MusicState& music = engine::Audio::Get().music();
    sound->Initialize();
    EXPECT_TRUE(music.playing) << "a new profile plays music";
    EXPECT_EQ(music.clip, "Sounds/music_loop");
    EXPECT_TRUE(music.found) << "the loop is among the shipped sounds";

    // The app goes to the background and comes back: the sound effects hold with the music.
    scene->SendApplicationPause(true);
    EXPECT_TRUE(music.paused);
    EXPECT_TRUE(engine::Audio::Get().paused());
    scene->SendApplicationPause(false);
    EXPECT_FALSE(music.paused);
    EXPECT_FALSE(engine::Audio::Get().paused());
    EXPECT_TRUE(music.playing);

    sound->ApplyMusicRate(0);
    EXPECT_FALSE(music.playing);
    sound->ApplyMusicRate(1);
    EXPECT_TRUE(music.playing);

    // Off, saved, and a new run: the music stays off.
    Profile().SetMusicRate(0);
    // Stops the loop before the restart, so that music playing afterwards could only come from the
    // new manager.
    sound->ApplyMusicRate(0);
    Profile().SavePlayerData();
    Restart();
    SoundManager* fresh = MakeSoundManager();
    fresh->Initialize();
    EXPECT_FALSE(music.playing);
    EXPECT_EQ(music.clip, "");
}

}  // namespace
}  // namespace Qorbin::testing
