/*
 * Keeps the background on screen in step with the player's progress and tells how many levels fill
 * an area. Initialize() loads the list of cumulative costs and then shows the background the
 * profile last recorded. PlayTransition() takes the area made by PrepareNextAreaObject(), or has
 * it made, starts the outgoing and incoming animations and hands nextArea over to currentArea at
 * once. Scaling and toggling act on both handles, so a waiting background matches the visible one.
 */
#include "progression/area_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/area.h"
#include "services/singleton.h"
#include "ui/camera_fitter.h"

namespace Qorbin {

using engine::GameObject;

namespace {

constexpr int kNoListCapacity = 10;       // without "areaLevels" every area holds this many levels
// GoLeftAndScaleUp() takes 0.7 + 0.3 + 1.0 + 0.7 = 2.7 s, against 2.0 s for ScaleDownAndGoLeft();
// a change to those durations has to be repeated here.
constexpr float kTransitionSeconds = 2.7f;  // the longer half of the change

std::string AreaPath(int index) { return AreaManager::kAreaPrefix + std::to_string(index); }

}  // namespace

AreaManager* AreaManager::instance() { return Util::FindInstance(inst_, "AreaManager"); }

void AreaManager::Awake() { inst_ = this; }

void AreaManager::OnDestroy() {
    // Only the registered instance clears the handle, so the end of a duplicate leaves the other
    // one registered.
    if (inst_.Get() == this) inst_.Reset();
}

void AreaManager::Initialize() {
    if (initialized) return;
    // Set before loading, so a failed load is not tried again by a later call.
    initialized = true;
    std::optional<std::string> text = engine::Resources::Current().LoadText(areaLevelsResource);
    // Parsed into a local first, so a failed read cannot leave a half-filled areaLevelList behind.
    AreaLevelList read;
    if (!text) {
        engine::Log::Error("AreaManager: no \"" + areaLevelsResource + "\"; every area holds " +
                           std::to_string(kNoListCapacity) + " levels");
    } else if (!engine::FromJson(*text, read, areaLevelsResource)) {
        engine::Log::Error("AreaManager: \"" + areaLevelsResource + "\" could not be read; every area holds " +
                           std::to_string(kNoListCapacity) + " levels");
    } else if (read.areaLevelList.empty()) {
        engine::Log::Error("AreaManager: \"" + areaLevelsResource + "\" holds no areas; every area holds " +
                           std::to_string(kNoListCapacity) + " levels");
    } else {
        areaLevelList = std::move(read);
    }
    auto& list = areaLevelList.areaLevelList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Costs have to rise strictly from above 0, or AreaCapacity() would return a zero or
        // negative width. With 10, 25, 20, 60 the entry 20 fails and only 10 and 25 stay; a bad
        // first entry empties the list, which brings in kNoListCapacity.
        const int before = i == 0 ? 0 : list[i - 1].nextLevelCost;
        if (list[i].nextLevelCost <= before) {
            engine::Log::Error("AreaManager: \"" + areaLevelsResource + "\" entry " + std::to_string(i) +
                               " does not rise above the one before; the entries from there on are dropped");
            list.resize(i);
            break;
        }
    }
    SetCurrentArea();
}

Area* AreaManager::MakeArea(int index, std::string& templatePath) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !AreaExists(index)) return nullptr;
    templatePath = AreaPath(index);
    GameObject* object = scene().Instantiate(templatePath, &cam->gameObject());
    Area* area = object ? object->GetBehaviour<Area>() : nullptr;
    // An instance without an Area cannot be used by the manager, so it is not left behind in the
    // scene.
    if (!area && object) scene().Destroy(object);
    return area;
}

void AreaManager::SetCurrentArea() {
    PlayerData* profile = PlayerData::instance();
    int index = profile ? profile->GetLatestShownAreaIndex() : 1;
    if (!AreaExists(index)) {
        engine::Log::Warning("AreaManager: area " + std::to_string(index) + " has no background; area 1 is shown");
        index = 1;
    }
    if (Area* old = currentArea.Get()) scene().Destroy(&old->gameObject());
    Area* area = MakeArea(index, currentAreaTemplate);
    // Assigned before the null check, so currentArea is empty when no background could be made.
    currentArea = area;
    if (!area) {
        Util::LogOnce("AreaManager: no area background to show");
        return;
    }
    engine::Vec3 p = area->transform().localPosition();
    area->transform().SetLocalPosition({p.x, p.y, 1});
    area->ActivateExtraObjects();
    // The scale the template came with becomes the baseline that ResetAreaScales() returns to.
    engine::Vec3 s = area->transform().localScale();
    areaStartScale = {s.x, s.y};
    area->startScale = areaStartScale;
}

int AreaManager::AreaCapacity(int index) const {
    const auto& list = areaLevelList.areaLevelList;
    if (list.empty()) return kNoListCapacity;
    const int last = int(list.size()) - 1;
    // Past the last entry: the last entry's width.
    const int i = index < 1 ? 0 : index - 1 > last ? last : index - 1;
    // The list holds running totals, so a width is a difference: costs 10, 25, 45 give 10, 15 and
    // 20 levels. Area 9 then also gives 20, and area 0 gives 10.
    return i == 0 ? list[0].nextLevelCost : list[i].nextLevelCost - list[i - 1].nextLevelCost;
}

int AreaManager::GetCurrentAreaProgressCapacity() {
    PlayerData* profile = PlayerData::instance();
    return AreaCapacity(profile ? profile->GetCurrentAreaIndex() : 1);
}

bool AreaManager::AreaExists(int index) const {
    return index >= 1 && engine::Resources::Current().Exists(AreaPath(index));
}

bool AreaManager::NextAreaExists() const {
    PlayerData* profile = PlayerData::instance();
    // The area to come is the profile's current index, not that index plus one: what is on screen
    // follows latestShownAreaIndex, which PlayTransition() brings up to date.
    return profile && AreaExists(profile->GetCurrentAreaIndex());
}

int AreaManager::CalculateNextAreaIndex() const {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return 1;
    const int current = profile->GetCurrentAreaIndex();
    return AreaExists(current) ? current : profile->GetLatestShownAreaIndex();
}

void AreaManager::PrepareNextAreaObject() {
    const int index = CalculateNextAreaIndex();
    Area* area = MakeArea(index, nextAreaTemplate);
    if (!area) {
        nextAreaExists = false;
        return;
    }
    nextAreaExists = true;
    nextArea = area;
    Area* current = currentArea.Get();
    engine::Vec3 at = current ? current->transform().localPosition() : engine::Vec3{0, 0, 0};
    area->transform().SetLocalPosition({at.x + areaObjectsGap, at.y, 2});
    area->ActivateExtraObjects();
    if (current) {
        engine::Vec3 s = current->transform().localScale();
        // SetScale() fills startScale too, so the incoming area ends its animation at the size of
        // the one it replaces.
        area->SetScale({s.x, s.y});
    }
}

void AreaManager::PlayTransition() {
    PlayerData* profile = PlayerData::instance();
    if (profile) profile->SetLatestShownAreaIndex(profile->GetCurrentAreaIndex());
    if (!nextArea.Get()) PrepareNextAreaObject();
    if (profile) profile->SetCurrentLevelPlayed(true);
    Area* next = nextArea.Get();
    if (!next) return;
    // Passing true makes the old area destroy itself once it is out; after the switch below
    // currentArea no longer refers to it.
    if (Area* current = currentArea.Get()) current->ScaleDownAndGoLeft(true);
    next->GoLeftAndScaleUp();
    // Has to come after the outgoing animation is started, because from here on currentArea is the
    // incoming area, although it is still moving.
    SwitchAreaObjects();
    transition_.Kill();
    // The callback is empty because only the running time matters: TransitionRunning() asks
    // whether this tween is active. Killing the earlier one first restarts the count.
    transition_ = engine::Tweens::DelayedCall(kTransitionSeconds, [] {});
    transition_.SetTarget(&gameObject());
}

std::string AreaManager::GetCurrentAreaBackgroundSprite() const {
    const Area* area = currentArea.Get();
    return area ? area->picture : std::string();
}

void AreaManager::SetScale() {
    CameraFitter* fitter = CameraFitter::instance();
    const float ratio = fitter ? fitter->GetChangeRatio() : 1.0f;
    Area* current = currentArea.Get();
    if (!current) return;
    current->SetScaleByMultiplier(ratio);
    // Reads the startScale that SetScaleByMultiplier() has just written, so the order matters:
    // from 1.0 with a ratio of 1.2, both areas end at 1.2.
    if (Area* next = nextArea.Get()) next->SetScale(current->startScale);
}

void AreaManager::ResetAreaScales() {
    if (Area* current = currentArea.Get()) current->SetScale(areaStartScale);
    if (Area* next = nextArea.Get()) next->SetScale(areaStartScale);
}

void AreaManager::ToggleCurrentAreaBackground(bool active) {
    if (Area* current = currentArea.Get()) current->gameObject().SetActive(active);
    if (Area* next = nextArea.Get()) next->gameObject().SetActive(active);
}

void AreaManager::SwitchAreaObjects() {
    currentArea = nextArea;
    currentAreaTemplate = nextAreaTemplate;
    nextArea.Reset();
    nextAreaTemplate.clear();
}

void AreaManager::Update() {
    if (engine::Input::Get().GetKeyDown(engine::Key::R)) PlayTransition();
}

}  // namespace Qorbin
