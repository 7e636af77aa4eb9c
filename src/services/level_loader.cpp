/*
 * Brings the game's managers and outside services up in a fixed order. Awake looks most managers
 * up into handles and starts the services platform, whose answer comes to OnServicesPlatform;
 * Start then runs the named steps once. The steps read those handles, so Awake has to run before
 * Start. Afterwards Update keeps handing over analytics events that waited for their service, and
 * pausing or quitting does so a last time with the check finished.
 */
#include "services/level_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "events/event_manager.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/game_log.h"
#include "services/local_services.h"
#include "services/singleton.h"
#include "ui/auto_popup_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin {

LevelLoader* LevelLoader::instance() { return Util::FindInstance(instance_, ""); }

// The list exists from construction, so SetStep and InsertStepAfter can change it before Start
// runs.
LevelLoader::LevelLoader() { DefaultSteps(); }

// List order is run order. Each step reads its handle when it runs, not here, because the handles
// are still unset at construction; a manager that is absent by then is passed over. UIManager
// appears twice: its coin counter is set up only after the event and reward managers.
void LevelLoader::DefaultSteps() {
    steps_ = {
        {"AreaManager.Initialize", [this] { if (auto* m = areaManager.Get()) m->Initialize(); }},
        {"GameManager.Init", [this] { if (auto* m = gameManager.Get()) m->Init(); }},
        {"UIManager.Init", [this] { if (auto* m = uIManager.Get()) m->Init(); }},
        {"PictureUnlockLevelManager.Initialize",
         [this] { if (auto* m = pictureUnlockLevelManager.Get()) m->Initialize(); }},
        {"SoundManager.Initialize",
         [this] {
             // Awake does not look this manager up; the handle has to be set from outside, so its
             // absence is logged instead of passed over silently.
             if (auto* m = soundManager.Get())
                 m->Initialize();
             else
                 engine::Log::Warning("LevelLoader: the scene set no soundManager; sound is not initialised");
         }},
        {"EventManager.Initialize", [this] { if (auto* m = eventManager.Get()) m->Initialize(); }},
        {"AutoPopupManager.Initialize",
         [this] {
             // Also not looked up by Awake, hence the warning here too.
             if (auto* m = autoPopupManager.Get())
                 m->Initialize();
             else
                 engine::Log::Warning("LevelLoader: the scene set no autoPopupManager; no automatic popups");
         }},
        {"RewardManager.Init", [this] { if (auto* m = rewardManager.Get()) m->Init(); }},
        {"UIManager.InitializeCoinCounter", [this] { if (auto* m = uIManager.Get()) m->InitializeCoinCounter(); }},
        {"GameAnalytics.Initialize",
         [] { OutsideServices::Get().gameAnalytics.Initialize(Constants::GameAnalyticsGameKey,
                                                               Constants::GameAnalyticsSecretKey); }},
        {"InitializeSocialSDK", [this] { InitializeSocialSDK(); }},
        {"InitializeAttribution", [this] { InitializeAttribution(); }},
        {"DelayedAnalyticsInit", [this] { DelayedAnalyticsInit(); }},
    };
}

// Replaces only what the step does; its name and place stay. An empty function is allowed: Start
// then logs that there is nothing to do.
bool LevelLoader::SetStep(std::string_view name, std::function<void()> run) {
    for (Step& step : steps_) {
        if (step.name == name) {
            step.run = std::move(run);
            return true;
        }
    }
    engine::Log::Warning("LevelLoader: no start-up step \"" + std::string(name) + "\"");
    return false;
}

void LevelLoader::InsertStepAfter(std::string_view after, Step step) {
    auto it = std::find_if(steps_.begin(), steps_.end(), [&](const Step& s) { return s.name == after; });
    // With steps A, B, C, inserting X after A gives A, X, B, C. An unknown name puts X at the end,
    // without the warning SetStep gives.
    steps_.insert(it == steps_.end() ? it : it + 1, std::move(step));
}

// ---- creation ----

void LevelLoader::Awake() {
    instance_ = this;
    Note("instance");
    gameManager = GameManager::instance();
    Note("lookup GameManager");
    areaManager = AreaManager::instance();
    Note("lookup AreaManager");
    playerData = PlayerData::instance();  // its first use loads the profile files
    Note("lookup PlayerData");
    rewardManager = RewardManager::instance();
    Note("lookup RewardManager");
    eventManager = EventManager::instance();
    Note("lookup EventManager");
    uIManager = UIManager::instance();
    Note("lookup UIManager");
    pictureUnlockLevelManager = PictureUnlockLevelManager::instance();
    Note("lookup PictureUnlockLevelManager");

    Note(std::string("ServicesPlatform.Initialize ") + kEnvironmentName);
    // The callback holds a handle instead of `this`, so an answer that comes after the loader is
    // gone does nothing.
    engine::Handle<LevelLoader> self = this;
    OutsideServices::Get().platform.Initialize(kEnvironmentName, [self](const std::string& error) {
        if (LevelLoader* loader = self.Get()) loader->OnServicesPlatform(error);
    });
}

void LevelLoader::OnServicesPlatform(const std::string& error) {
    // A failure skips data collection, the tween capacity and the multi-touch setting below. Start
    // does not look at the outcome, so its steps run either way.
    if (!error.empty()) {
        Note("ServicesPlatform failed");
        engine::Log::Error("LevelLoader: the services platform did not initialise: " + error);
        return;
    }
    Note("ServicesPlatform initialised");
    OutsideServices::Get().platform.StartDataCollection();
    Note("StartDataCollection");
    if (engine::TweenManager* tweens = engine::TweenManager::Current())
        tweens->Reserve(kTweenCapacity, kSequenceCapacity);
    // Fixed text, not built from kTweenCapacity and kSequenceCapacity, so a change to those needs
    // one here. It is noted even when there is no current tween manager.
    Note("tween capacity 200/125");
    engine::Input::Get().multiTouchEnabled = false;
    Note("multi-touch off");
}

// The analytics service answers on its worker; what waited for it is handed over
// here, on the main thread, without waiting for the next event.
void LevelLoader::Update() { OutsideServices::Get().analytics.DeliverWaiting(); }

void LevelLoader::OnApplicationPause(bool paused) {
    // No Update may follow once the app is in the background, so waiting events cannot be left for
    // the next one. Resuming needs nothing, as Update carries on.
    if (paused) OutsideServices::Get().analytics.DeliverWaiting(/*finishCheck=*/true);
}

void LevelLoader::OnApplicationQuit() { OutsideServices::Get().analytics.DeliverWaiting(/*finishCheck=*/true); }

void LevelLoader::OnDestroy() {
    // Another loader's Awake may have taken the place already; clearing without this test would
    // drop that live instance.
    if (instance_.Get() == this) instance_.Reset();
}

// ---- initialisation ----

void LevelLoader::Start() {
    if (initialised_) return;
    // Set before the steps run, so a step that leads back to Start returns at once instead of
    // running the list again.
    initialised_ = true;
    // Runs over a copy because a step may call SetStep or InsertStepAfter, and an insertion would
    // invalidate the iterators of steps_. Such changes therefore have no effect on this pass.
    for (const Step& step : std::vector<Step>(steps_)) {
        Note(step.name);
        if (step.run)
            step.run();
        else
            Util::LogOnce("LevelLoader: nothing to do for " + step.name + " in this scene");
    }
    engine::Log::Info("LevelLoader: started at level " + std::to_string(PlayerData::GameLevel));
}

void LevelLoader::InitializeSocialSDK() {
    SocialSdk& social = OutsideServices::Get().social;
    // An SDK that is already up only needs activating. Otherwise the callback asks again, since
    // being called does not by itself mean success. It captures nothing, so it does not depend on
    // the loader still existing.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        Constants::SocialAppId, Constants::SocialClientToken,
        [] {
            SocialSdk& sdk = OutsideServices::Get().social;
            if (sdk.IsInitialized())
                sdk.ActivateApp();
            else
                engine::Log::Warning("LevelLoader: failed to initialise the social SDK");
        });
}

void LevelLoader::InitializeAttribution() {
    AttributionService::Config config;
    config.appToken = Constants::AttributionAppToken;
    config.environment = kAttributionEnvironment;
    config.secretId = Constants::AttributionSecretId;
    config.info1 = Constants::AttributionSecretInfo1;
    config.info2 = Constants::AttributionSecretInfo2;
    config.info3 = Constants::AttributionSecretInfo3;
    config.info4 = Constants::AttributionSecretInfo4;
    OutsideServices::Get().attribution.Start(config);
}

void LevelLoader::DelayedAnalyticsInit() {
    engine::Handle<LevelLoader> self = this;
    engine::Tweens::DelayedCall(kAnalyticsDelay, [self] {
        GameLog* log = GameLog::Instance();
        // Checked when the delay ends, as the service may have become ready meanwhile. If a check
        // is only under way, AnalyticsInit itself turns the second request down.
        if (log->AnalyticsReady) return;
        // The loader is needed just for the note; analytics start even if it was destroyed during
        // the delay.
        if (LevelLoader* loader = self.Get()) loader->Note("GameLog.AnalyticsInit");
        log->AnalyticsInit();
    });
}

}  // namespace Qorbin
