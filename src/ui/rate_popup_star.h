#pragma once
// One star of the rate-us popup: a button whose only listener tells the panel
// its id (0 to 4, left to right); `fullHeart` is the lit picture over it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Qorbin {

class RatePanel;

class RatePopupStar : public engine::Behaviour {
public:
    engine::Handle<RatePanel> myParent;           // the panel it reports to
    int starId = 0;                               // 0 to 4, left to right (`id` is the engine object's)
    engine::Handle<engine::GameObject> fullHeart; // the lit picture, hidden while dark

    // Takes the panel and its id; the star's button drops every listener and
    // gets one that calls onClick().
    void Init(RatePanel* panel, int id);
    // The panel's OnStarClicked with this star's id.
    void onClick();
    // Shows the lit picture with a little punch of its scale.
    void LightMyStar();
    // Hides the lit picture (a lower star was tapped after this one).
    void DimMyStar();
    // Takes taps or not (the happy panel shows the stars as a picture).
    void SetClickable(bool clickable);
    bool IsLit() const;

    static constexpr float kPunch = 0.3f;         // added to the scale at the punch's height
    static constexpr float kPunchSeconds = 0.2f;
};

}  // namespace Qorbin
