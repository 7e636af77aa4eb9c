#pragma once
// The areas: groups of levels, each with its own background behind the board
// and the home screen and its capacity (completed levels that fill it). The
// background shown follows the profile's latestShownAreaIndex; entering the
// first level of a new area plays the change (PlayTransition): the old
// background shrinks and leaves to the left while the new one comes in.
//
// Capacities come from "areaLevels" (cumulative costs); an area past the last
// entry has the last entry's width. Backgrounds are the templates
// "AreaPrefabs/Area" + n; once the player passes the last one they cycle.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/storage/json_record.h"
#include "engine/tween/tween.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class Area;

class AreaManager : public engine::Behaviour {
public:
    struct AreaLevel {
        int levelNo = 0;         // the area's first level (not used by the rules)
        int nextLevelCost = 0;   // total completed levels at which this area is finished
    };
    struct AreaLevelList {
        std::vector<AreaLevel> areaLevelList;
    };
    static constexpr const char* kAreaPrefix = "AreaPrefabs/Area";

    // ---- settings ----
    float areaObjectsGap = 10;  // how far right of the current background the next one waits
    std::string areaLevelsResource = "areaLevels";

    // ---- state ----
    engine::Handle<Area> currentArea, nextArea;
    std::string currentAreaTemplate, nextAreaTemplate;
    AreaLevelList areaLevelList;
    bool nextAreaExists = true;
    bool initialized = false;
    engine::Vec2 areaStartScale{1, 1};

    // The registered instance; null after logging "AreaManager not found " and a stack trace.
    static AreaManager* instance();
    // Registers "AreaPrefabs/Area1".. with the shipped backgrounds and their decorations.
    static void RegisterTemplates(engine::Scene& scene);

    // Once per run: reads "areaLevels" and shows the background of latestShownAreaIndex.
    void Initialize();
    void SetCurrentArea();
    // Levels that fill the profile's current area.
    int GetCurrentAreaProgressCapacity();
    // The width of area `index` (1-based) by the list.
    int AreaCapacity(int index) const;
    bool AreaExists(int index) const;
    bool NextAreaExists() const;
    // currentAreaIndex when its background exists, else latestShownAreaIndex.
    int CalculateNextAreaIndex() const;
    void PrepareNextAreaObject();
    // The area change: see the header. The R key plays it too.
    void PlayTransition();
    bool TransitionRunning() const { return transition_.IsActive(); }
    // Resource path of the background on screen ("" when none).
    std::string GetCurrentAreaBackgroundSprite() const;
    // Both backgrounds follow the camera's zoom / return to their first scale.
    void SetScale();
    void ResetAreaScales();
    void ToggleCurrentAreaBackground(bool active);
    void SwitchAreaObjects();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Area* MakeArea(int index, std::string& templatePath);

    engine::Tween transition_;
    inline static engine::Handle<AreaManager> inst_;
};

CRUMBELLE_RECORD(AreaManager::AreaLevel, levelNo, nextLevelCost)
CRUMBELLE_RECORD(AreaManager::AreaLevelList, areaLevelList)

}  // namespace Qorbin
