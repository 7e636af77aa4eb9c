#pragma once
// The game around a harness: a private storage and a resource folder in a fresh temp
// folder (in /dev/shm when there is one: a harness writes a file per input), and a scene
// with the profile and the managers the loaders ask, as the game builds them. Every input
// gets a new run on emptied folders (Begin/End), so inputs never see each other.
//
// Check() is the harnesses' assert: a broken promise prints what broke and aborts, which
// libFuzzer and the corpus replay both report as a crash with the input kept.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/tween/tween_manager.h"

namespace fuzz {

class World {
public:
    // The one world of the process, made on first use (the log's echo to stderr is off).
    static World& Get();

    // A new run on an empty storage and resource folder: prefs, then the scene with
    // PlayerData, AreaManager, RewardManager, EventManager and ChefsCupManager. The device
    // clock stands at 2026/06/05 10:00:00.
    void Begin();
    // The run's end, without a save point.
    void End();
    // End() then Begin() keeping the files: the next start on the same storage.
    void Restart();

    // Ends the run, then starts the whole game (the app's one scene, headless, the
    // shipped assets) on the run's storage at the run's clock and plays `frames` frames
    // of it: the managers read and use what the loaders let through. Checks that the
    // profile it played with is still in range; a crash or a sanitizer report is a finding.
    void PlayGame(int frames);

    void PutStorage(const std::string& name, std::string_view bytes) const;
    void PutResource(const std::string& name, std::string_view bytes) const;
    // The file's bytes, or nullopt when it is missing.
    std::optional<std::string> StorageFile(const std::string& name) const;

    engine::Storage& storage() { return *storage_; }
    engine::Scene& scene() { return *scene_; }
    engine::Clock clock;

private:
    World();
    void StartRun();

    std::string root_, storageDir_, resourceDir_;
    std::unique_ptr<engine::Storage> storage_;
    engine::Resources resources_;
    std::unique_ptr<engine::PlayerPrefs> prefs_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::TweenManager> tweens_;
};

// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Aborts with `what` when `ok` is false.
void Check(bool ok, std::string_view what);

// True when a line logged since the last ClearRecent contains `fragment`.
bool Logged(std::string_view fragment);

// The storage loaders' promise for a file they refused: it is gone from its name, kept
// byte for byte as NAME.broken-1, and a logged line names it.
void CheckKeptAside(World& world, const std::string& name, const std::string& original);

}  // namespace fuzz
