// Start-up of the real game on a fresh storage: the creation steps and the
// initialisation order as one recorded list, services that fail without holding
// the game up, and no account setting in any log or events file.

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/core/scene.h"
#include "profile/constants.h"
#include "services/game_log.h"
#include "services/level_loader.h"
#include "services/local_services.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        dir_ = fs::temp_directory_path() / ("crumbelle_startup_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        GameLog::Instance()->Reset();
    }
    ~StartupTest() override {
        app_.reset();
        GameLog::Instance()->Reset();
        fs::remove_all(dir_);
    }
    // Builds the game scene; its object's creation steps have run on return.
    void Launch() {
        Options o;
        o.headless = true;
        o.script = "startup";
        o.storage = dir_.string();
        o.seed = 1;
        o.now = engine::DateTime::ParseGameString("2026/05/01 10:00:00 AM");
        app_ = std::make_unique<App>(o, "crumbelle");
        ASSERT_EQ(app_->Start(), 0);
    }
    // Frames past the analytics service's delayed start, its answer arrived.
    void RunStartup() {
        for (int i = 0; i < 10; ++i) app_->RunFrame();
        OutsideServices::Get().analytics.WaitForCheck();
        app_->RunFrame();
    }
    std::vector<std::string> Record() const {
        LevelLoader* loader = LevelLoader::instance();
        return loader ? loader->StartupRecord() : std::vector<std::string>{};
    }

    fs::path dir_;
    std::unique_ptr<App> app_;
};

const std::vector<std::string> kCreation = {
    "instance",
    "lookup GameManager",
    "lookup AreaManager",
    "lookup PlayerData",
    "lookup RewardManager",
    "lookup EventManager",
    "lookup UIManager",
    "lookup PictureUnlockLevelManager",
    "ServicesPlatform.Initialize live",
};
const std::vector<std::string> kInitialisation = {
    "AreaManager.Initialize",
    "GameManager.Init",
    "UIManager.Init",
    "PictureUnlockLevelManager.Initialize",
    "SoundManager.Initialize",
    "EventManager.Initialize",
    "AutoPopupManager.Initialize",
    "RewardManager.Init",
    "UIManager.InitializeCoinCounter",
    "GameAnalytics.Initialize",
    "InitializeSocialSDK",
    "InitializeAttribution",
    "DelayedAnalyticsInit",
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(StartupTest, TheGameStartsInItsOrder) {
    engine::Input::Get().multiTouchEnabled = true;  // so switching it off shows
    Launch();
    EXPECT_EQ(Record(), kCreation) << "creation runs as the object is made, before any frame";
    RunStartup();
    // The platform answers on the first frame, after the initialisation steps.
    const std::vector<std::string> expected =
        Join({kCreation, kInitialisation,
              {"ServicesPlatform initialised", "StartDataCollection", "tween capacity 200/125", "multi-touch off",
               "GameLog.AnalyticsInit"}});
    EXPECT_EQ(Record(), expected);
    EXPECT_FALSE(engine::Input::Get().multiTouchEnabled);

    const nlohmann::json dump = app_->Dump();
    EXPECT_EQ(dump["scene"], "LevelLoader");
    const nlohmann::json& analytics = dump["analytics"];
    EXPECT_EQ(analytics["state"], "Ready");
    EXPECT_EQ(analytics["crashReportsFatal"], true);
    EXPECT_EQ(analytics["services"]["platformEnvironment"], "live");
    EXPECT_EQ(analytics["services"]["collecting"], true);
    EXPECT_EQ(analytics["services"]["gameAnalytics"], true);
    EXPECT_EQ(analytics["services"]["attributionEnvironment"], "production");
    EXPECT_EQ(analytics["social"][0]["event"], "fb_mobile_activate_app");
    // A new player has finished no bonus level: a level starts at once, without the home screen.
    EXPECT_EQ(analytics["platform"][0]["event"], "level_start");
}

// The level's start is sent before the analytics service has answered: it reaches
// the service (and its file) once it is ready, with no later event to carry it,
// and a pause or quit hands over what still waits.
TEST_F(StartupTest, WhatWaitsForTheAnalyticsServiceIsDeliveredOnceItIsReady) {
    const fs::path file = dir_ / "Analytics-service.jsonl";
    auto lines = [&] {
        std::ifstream in(file);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) ++n;
        return n;
    };
    struct Case {
        const char* name;
        bool holdAnswer;  // the check answers only after the frames have run
        void (App::*then)(bool);
    };
    for (const Case& c : {Case{"ready after the delay", false, nullptr},
                          Case{"answered in the background, then paused", true, &App::SendPause}}) {
        SCOPED_TRACE(c.name);
        app_.reset();
        GameLog::Instance()->Reset();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::function<void(GameLog::DependencyStatus)> held;
        if (c.holdAnswer) OutsideServices::Get().analytics.dependencyCheck = [&](auto reply) { held = reply; };
        Launch();
        RunStartup();
        if (c.holdAnswer) {
            EXPECT_EQ(lines(), 0);
            std::thread([&] { held(GameLog::DependencyStatus::Available); }).join();
            (app_.get()->*c.then)(true);
        }
        const nlohmann::json analytics = app_->Dump()["analytics"];
        EXPECT_EQ(analytics["pending"], 0);
        ASSERT_FALSE(analytics["analytics"].empty());
        EXPECT_EQ(analytics["analytics"][0]["event"], "level_start");
        EXPECT_EQ(lines(), 1);
    }
}

// A storage turned against the game: the log's name is a FIFO (no reader), the
// analytics file and the profile are symlinks to files elsewhere. The start neither
// hangs nor follows them; the log goes to a fresh file and the files beyond are untouched.
TEST_F(StartupTest, AStorageOfFifosAndSymlinksNeitherHangsTheStartNorIsFollowed) {
    const fs::path outside = dir_.string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "passwd") << "root:x:0:0\n";
    std::ofstream(outside / "profile.json") << "{\"coinAmount\":777}";
    ASSERT_EQ(::mkfifo((dir_ / "Player.log").c_str(), 0644), 0);
    fs::create_symlink(outside / "passwd", dir_ / "Analytics-platform.jsonl");
    fs::create_symlink(outside / "profile.json", dir_ / "PlayerData.json");
    Launch();
    RunStartup();
    app_->SendQuit();
    const nlohmann::json dump = app_->Dump();
    app_.reset();

    EXPECT_EQ(dump["profile"]["coinAmount"], 0) << "the linked profile is not read";
    auto text = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(outside / "passwd"), "root:x:0:0\n");
    EXPECT_EQ(text(outside / "profile.json"), "{\"coinAmount\":777}");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "Player.log")));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir_ / "Player-prev.log")));
    EXPECT_NE(text(dir_ / "Player.log").find("is a symlink; not followed"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "PlayerData.json"))) << "the quit saved a real file";
    fs::remove_all(outside);
}

TEST_F(StartupTest, FailingServicesAreLoggedAndPlayGoesOn) {
    OutsideServices& services = OutsideServices::Get();
    services.platform.failInitialization = "offline";
    services.social.failInit = true;
    services.analytics.dependencyCheck = [](auto reply) {
        reply(AnalyticsServiceLayer::DependencyStatus::UnavailableUpdating);
    };
    Launch();
    RunStartup();
    const std::vector<std::string> record = Record();
    const std::vector<std::string> expected =
        Join({kCreation, kInitialisation, {"ServicesPlatform failed", "GameLog.AnalyticsInit"}});
    EXPECT_EQ(record, expected) << "a failed platform skips the remaining settings";
    EXPECT_TRUE(engine::Log::RecentContains("the services platform did not initialise: offline"));
    EXPECT_TRUE(engine::Log::RecentContains("failed to initialise the social SDK"));
    EXPECT_TRUE(engine::Log::RecentContains("UnavailableUpdating"));

    const nlohmann::json analytics = app_->Dump()["analytics"];
    EXPECT_EQ(analytics["state"], "Failed");
    EXPECT_EQ(analytics["crashReportsFatal"], false);
    // Events still reach the services: the platform takes them, the analytics service holds them.
    EXPECT_EQ(analytics["platform"][0]["event"], "level_start");
    EXPECT_GE(analytics["pending"], 1);
    EXPECT_TRUE(analytics["social"].empty());
}

TEST_F(StartupTest, NoAccountSettingReachesALogOrAnEventsFile) {
    Launch();
    RunStartup();
    GameLog::Instance()->LogLevelFinish();  // the one event with a token
    GameLog::Instance()->LogFoundWord("TEA");
    app_.reset();  // the log file closed

    std::string everything;
    for (const auto& line : engine::Log::Recent()) everything += line.text + "\n";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        everything += text.str();
        ++files;
    }
    EXPECT_NE(everything.find("af_level_complete"), std::string::npos) << "the attribution event was written";
    EXPECT_GE(files, 5);  // the log and the four services' files at least
    for (const std::string& secret :
         {std::string(Constants::AttributionAppToken), std::string(Constants::AttributionEvent_Level_Complete),
          std::to_string(Constants::AttributionSecretInfo1), std::to_string(Constants::AttributionSecretInfo2),
          std::to_string(Constants::AttributionSecretInfo3), std::to_string(Constants::AttributionSecretInfo4),
          std::string(Constants::GameAnalyticsGameKey), std::string(Constants::GameAnalyticsSecretKey),
          std::string(Constants::SocialAppId), std::string(Constants::SocialClientToken)}) {
        EXPECT_EQ(everything.find(secret), std::string::npos) << "an account setting was written";
    }
}

}  // namespace
}  // namespace Qorbin::App
