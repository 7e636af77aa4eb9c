// Left-handed play: the HUD's side columns trade sides (the shuffle and the bonus
// bag go right, the boosters left; at home the event columns swap too), and the
// screen-edge anchors they slide to trade with them, so every slide still comes
// from and goes to its own edge. Mirroring is its own inverse: each choice
// mirrors the side objects when it differs from how they stand.

#include <vector>

#include "app/game_scene_parts.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "ui/ui_manager.h"
#include "engine/ui/rect_transform.h"
#include "profile/comfort_settings.h"

namespace Qorbin::App {
namespace {

struct Handedness {
    std::vector<engine::Handle<engine::RectTransform>> sides;
    bool mirrored = false;
    int listener = 0;
    engine::Tween waiting;  // a retry while the screens slide
};
Handedness gHands;

void Mirror(engine::RectTransform& rt) {
    const engine::Vec2 min = rt.anchorMin(), max = rt.anchorMax();
    rt.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    rt.SetPivot({1 - rt.pivot().x, rt.pivot().y});
    const engine::Vec2 p = rt.anchoredPosition();
    rt.SetAnchoredPosition({-p.x, p.y});
}

void Follow() {
    const bool want = ComfortSettings::LeftHanded();
    if (want == gHands.mirrored) return;
    // Screens slide under the click blocker, to world places taken when they began:
    // a trade of sides waits for the slides to end.
    UIManager* ui = UIManager::instance();
    if (ui && ui->clickBlockActive) {
        if (!gHands.waiting) {
            gHands.waiting = engine::Tweens::DelayedCall(0.1f, [] {
                gHands.waiting = {};
                Follow();
            }, true);
        }
        return;
    }
    for (auto& side : gHands.sides) {
        if (engine::RectTransform* rt = side.Get()) Mirror(*rt);
    }
    gHands.mirrored = want;
}

}  // namespace

void WireHandedness(std::vector<engine::RectTransform*> sides) {
    UnwireHandedness();
    for (engine::RectTransform* rt : sides) {
        if (rt) gHands.sides.emplace_back(rt);
    }
    gHands.listener = ComfortSettings::AddListener([](ComfortOption option) {
        if (option == ComfortOption::LeftHanded) Follow();
    });
    Follow();
}

void UnwireHandedness() {
    if (gHands.listener) ComfortSettings::RemoveListener(gHands.listener);
    gHands.waiting.Kill();
    gHands = {};
}

bool SidesMirrored() { return gHands.mirrored; }

}  // namespace Qorbin::App
