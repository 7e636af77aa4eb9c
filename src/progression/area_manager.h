#pragma once
// Stand-in for the areas: a fixed number of areas of a fixed capacity and no
// backgrounds. The transition only does its profile bookkeeping.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class AreaManager : public engine::Behaviour {
public:
    // ---- settings ----
    int areaCount = 3;      // areas 1..areaCount exist
    int areaCapacity = 10;  // completed levels that fill any area

    // The registered instance; null after logging "AreaManager not found " and a stack trace.
    static AreaManager* instance();

    // The area change: the profile's latestShownAreaIndex becomes currentAreaIndex
    // and the level counts as entered. No backgrounds move.
    void PlayTransition();
    // The background follows the camera's zoom (no backgrounds yet: nothing).
    void SetScale();
    void ResetAreaScales();
    // Levels that fill the current area.
    int GetCurrentAreaProgressCapacity();
    // True for 1..areaCount.
    bool AreaExists(int index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<AreaManager> inst_;
};

}  // namespace Qorbin
