#pragma once
// The start-up controller of the one scene ("LevelLoader"). When its object is
// created it records itself, looks up the managers it initialises (the profile's
// first use loads the save files) and starts the services platform, whose answer
// resumes the creation steps on a later frame: its analytics start collecting,
// the tween engine gets its capacity and multi-touch goes off. Once before the
// first frame it runs the initialisation steps, strictly in order:
//    1 AreaManager.Initialize          8 RewardManager.Init
//    2 GameManager.Init                9 UIManager.InitializeCoinCounter
//    3 UIManager.Init                 10 GameAnalytics.Initialize
//    4 PictureUnlockLevelManager...   11 InitializeSocialSDK
//    5 SoundManager.Initialize        12 InitializeAttribution
//    6 EventManager.Initialize        13 DelayedAnalyticsInit (0.1 s, then GameLog.AnalyticsInit)
//    7 AutoPopupManager.Initialize
// The steps are a list of named actions: the scene may give a step its action
// (SetStep) or add one after another (InsertStepAfter) before the first frame.
// A service that fails is logged; the game never waits for one. Events sent to the
// analytics service before it is ready reach it on the first frame after it is,
// and at a pause or quit.
//
//   auto* loader = scene.CreateObject("levelLoader")->AddBehaviour<LevelLoader>();   // last
//   loader->soundManager = sound;
//   loader->autoPopupManager = popups;

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class AreaManager;
class AutoPopupManager;
class EventManager;
class GameManager;
class PictureUnlockLevelManager;
class PlayerData;
class RewardManager;
class SoundManager;
class UIManager;

class LevelLoader : public engine::Behaviour {
public:
    // The start-up settings.
    static constexpr const char* kEnvironmentName = "live";           // the services platform's
    static constexpr int kTweenCapacity = 200;                        // simple animations
    static constexpr int kSequenceCapacity = 125;
    static constexpr const char* kAttributionEnvironment = "production";
    static constexpr float kAnalyticsDelay = 0.1f;                    // seconds

    LevelLoader();

    // The registered instance; null, with a stack trace logged, when none.
    static LevelLoader* instance();

    // Set in the scene.
    engine::Handle<SoundManager> soundManager;
    engine::Handle<AutoPopupManager> autoPopupManager;
    // Looked up when the object is created.
    engine::Handle<GameManager> gameManager;
    engine::Handle<AreaManager> areaManager;
    engine::Handle<PlayerData> playerData;
    engine::Handle<RewardManager> rewardManager;
    engine::Handle<EventManager> eventManager;
    engine::Handle<UIManager> uIManager;
    engine::Handle<PictureUnlockLevelManager> pictureUnlockLevelManager;

    struct Step {
        std::string name;
        std::function<void()> run;  // empty: the step has nothing to do in this scene (said once)
    };
    // The initialisation steps, in the order they run.
    const std::vector<Step>& Steps() const { return steps_; }
    // Gives the named step its action; false when there is no such step.
    bool SetStep(std::string_view name, std::function<void()> run);
    // Adds a step right after the named one (at the end when there is none).
    void InsertStepAfter(std::string_view after, Step step);

    // What start-up did, in order: creation steps, initialisation steps and the
    // services' answers ("lookup GameManager", "UIManager.Init", "multi-touch off", ...).
    const std::vector<std::string>& StartupRecord() const { return record_; }

    void InitializeSocialSDK();
    void InitializeAttribution();
    // Waits kAnalyticsDelay, then starts the analytics service unless it is ready.
    void DelayedAnalyticsInit();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void DefaultSteps();
    void OnServicesPlatform(const std::string& error);
    void Note(std::string what) { record_.push_back(std::move(what)); }

    inline static engine::Handle<LevelLoader> instance_;
    std::vector<Step> steps_;
    std::vector<std::string> record_;
    bool initialised_ = false;
};

}  // namespace Qorbin
