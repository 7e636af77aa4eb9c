#pragma once
// Stand-in for the tutorials: none is ever picked.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class TutorialManager : public engine::Behaviour {
public:
    bool tutorialIsOn = false;  // a tutorial is running (never, in this stand-in)

    // The registered instance; null, with a stack trace logged, when none.
    static TutorialManager* instance();

    // Picks a tutorial whose conditions hold (stand-in: none).
    void CheckConditions();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<TutorialManager> inst_;
};

}  // namespace Qorbin
