/*
 * Builds and tears down a small game for each fuzz input. Get() makes the one World with its temp
 * folders; Begin() empties them, and StartRun() builds storage, prefs, scene and managers and
 * installs the storage, resources and prefs as the process-wide current ones. End() undoes that in
 * reverse, so a harness puts its files and does its checks between the two. Restart() and
 * PlayGame() both end the run first and go on with the files left in the storage folder.
 */
#include "fuzz/world.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/reward_manager.h"
#include "services/game_log.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// mkdtemp writes the unique name over the six X's of tmpl in place, so the same string is returned
// as the folder's path.
std::string MakeRoot() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "crumbelle-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("fuzz: cannot make a temp folder");
        std::abort();
    }
    return tmpl;
}

// Removes the entries but keeps dir itself, so the paths World holds stay valid. A folder that
// cannot be listed gives an empty loop instead of an exception.
void Empty(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

// A name may hold subfolders: "Tutorials/tutorials" first makes Tutorials. The temporary stream
// closes at the end of its statement, so the bytes are written out before a loader opens the file.
void Put(const std::string& dir, const std::string& name, std::string_view bytes) {
    fs::path p = fs::path(dir) / name;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// atexit takes a function without arguments, so the path is kept here for RemoveRoot.
std::string gRootToRemove;
void RemoveRoot() {
    std::error_code ec;
    if (!gRootToRemove.empty()) fs::remove_all(gRootToRemove, ec);
}

}  // namespace

World& World::Get() {
    static World* world = new World();  // never destroyed: the harness exits from inside libFuzzer
    return *world;
}

World::World() : root_(MakeRoot()), storageDir_(root_ + "/storage"), resourceDir_(root_ + "/resources") {
    fs::create_directories(storageDir_);
    fs::create_directories(resourceDir_);
    gRootToRemove = root_;
    std::atexit(RemoveRoot);
    engine::Log::SetEchoToStderr(false);
    resources_.SetRoots({resourceDir_});
}

// The log is cleared so that Logged() answers for this input alone, and the clock is set before
// StartRun() builds a scene on it.
void World::Begin() {
    Empty(storageDir_);
    Empty(resourceDir_);
    engine::Log::ClearRecent();
    clock.SetNow(engine::DateTime::FromCivil(2026, 6, 5, 10, 0, 0));
    StartRun();
}

// Storage comes before the prefs that refer to it, and all three current pointers are set before
// any behaviour is added.
void World::StartRun() {
    storage_ = std::make_unique<engine::Storage>(storageDir_);
    engine::Storage::SetCurrent(storage_.get());
    engine::Resources::SetCurrent(&resources_);
    prefs_ = std::make_unique<engine::PlayerPrefs>(*storage_);
    engine::PlayerPrefs::SetCurrent(prefs_.get());
    scene_ = std::make_unique<engine::Scene>(clock);
    tweens_ = std::make_unique<engine::TweenManager>(scene_.get());
    scene_->CreateObject("PlayerData")->AddBehaviour<Qorbin::PlayerData>();
    scene_->CreateObject("AreaManager")->AddBehaviour<Qorbin::AreaManager>();
    scene_->CreateObject("RewardManager")->AddBehaviour<Qorbin::RewardManager>();
    scene_->CreateObject("EventManager")->AddBehaviour<Qorbin::EventManager>();
    scene_->CreateObject("ChefsCupManager")->AddBehaviour<Qorbin::ChefsCupManager>();
}

// Tweens go before the scene they were made with, and prefs before their storage. GameLevel and
// PlayerLevel are statics that outlive the scene, so they are put back by hand or the next input
// would start with this one's levels.
void World::End() {
    tweens_.reset();
    scene_.reset();
    engine::PlayerPrefs::SetCurrent(nullptr);
    prefs_.reset();
    engine::Resources::SetCurrent(nullptr);
    engine::Storage::SetCurrent(nullptr);
    storage_.reset();
    Qorbin::PlayerData::GameLevel = 1;
    Qorbin::PlayerData::PlayerLevel = 0;
}

// Neither the clock nor the recent log is touched, so Logged() still finds lines from before the
// restart.
void World::Restart() {
    End();
    StartRun();
}

// The run ends first because the App installs its own storage, prefs and resources as current.
// Afterwards the World has no scene or storage, so storage() and scene() must not be used until
// Begin() or Restart().
void World::PlayGame(int frames) {
    End();
    Qorbin::GameLog::Instance()->Reset();
    Qorbin::App::Options options;
    options.headless = true;
    options.script = "fuzz";  // fixed steps, nothing drawn
    options.storage = storageDir_;
    options.seed = 1;
    options.now = clock.Now();
    {
        Qorbin::App::App game(options, "fuzz");
        Check(game.Start() == 0, "the game does not start on this storage");
        for (int i = 0; i < frames; ++i) game.RunFrame();
        // The defaults below lie outside the allowed range, so a missing key fails too: no
        // gameLevel reads as 0, no coinAmount as -1.
        const nlohmann::json profile = game.Dump()["profile"];
        Check(profile.is_object(), "the game holds no profile");
        Check(profile.value("gameLevel", 0) >= 1 && Qorbin::PlayerData::GameLevel >= 1, "gameLevel below 1 in play");
        Check(profile.value("coinAmount", -1) >= 0, "negative coins in play");
        game.SendQuit();
    }
    Qorbin::GameLog::Instance()->Reset();  // joins the analytics check's worker
    engine::Log::SetEchoToStderr(false);
    Qorbin::PlayerData::GameLevel = 1;
    Qorbin::PlayerData::PlayerLevel = 0;
}

void World::PutStorage(const std::string& name, std::string_view bytes) const { Put(storageDir_, name, bytes); }
void World::PutResource(const std::string& name, std::string_view bytes) const { Put(resourceDir_, name, bytes); }

// An empty file gives an empty string, which differs from nullopt.
std::optional<std::string> World::StorageFile(const std::string& name) const {
    std::ifstream in(fs::path(storageDir_) / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", int(what.size()), what.data());
    std::fprintf(stderr, "fuzz: the last log lines:\n");
    const auto& recent = engine::Log::Recent();
    // Prints at most ten lines: with 25 logged it starts at index 15. The size test keeps the
    // unsigned subtraction from wrapping when there are fewer.
    std::size_t from = recent.size() > 10 ? recent.size() - 10 : 0;
    for (std::size_t i = from; i < recent.size(); ++i) std::fprintf(stderr, "  %s\n", recent[i].text.c_str());
    std::abort();
}

bool Logged(std::string_view fragment) { return engine::Log::RecentContains(fragment); }

// An absent .broken-1 file fails the second check as well, since nullopt never equals a string,
// even an empty one.
void CheckKeptAside(World& world, const std::string& name, const std::string& original) {
    Check(!world.StorageFile(name).has_value(), name + " refused but still in place");
    Check(world.StorageFile(name + ".broken-1") == original, name + " refused but not kept aside as it was");
    Check(Logged(name), name + " refused without a log line naming it");
}

}  // namespace fuzz
