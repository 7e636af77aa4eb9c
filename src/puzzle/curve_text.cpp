#include "puzzle/curve_text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin {

void CurveText::Apply() {
    engine::Text* t = text.Get();
    if (!t) t = gameObject().GetBehaviour<engine::Text>();
    if (!t) return;
    const int n = t->characterCount();
    if (radius == 0) {
        t->ClearCharOverrides();
        return;
    }
    engine::RectTransform* rt = t->rectTransform();
    const float middle = rt ? rt->rect().center().x : 0;
    for (int i = 0; i < n; ++i) {
        engine::CharInfo c = t->character(i);
        engine::Vec2 centre = c.center();
        // Arc length from the middle -> angle on the circle; the circle's centre
        // lies `radius` below the line, so the curve drops by r(1 - cos).
        const float angle = (centre.x - middle) / radius;
        engine::Vec2 placed{middle + radius * std::sin(angle), centre.y - radius * (1 - std::cos(angle))};
        const float s = std::sin(angle * tilt), co = std::cos(angle * tilt);
        const engine::Rect& b = c.box;
        const engine::Vec2 corners[4] = {{b.x, b.y}, {b.x, b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.y}};
        engine::CharOverride ov;
        for (int k = 0; k < 4; ++k) {
            // Turn clockwise by the angle for a positive radius (right side leans right).
            engine::Vec2 d = corners[k] - centre;
            engine::Vec2 turned{d.x * co + d.y * s, -d.x * s + d.y * co};
            ov.corners[std::size_t(k)] = placed + turned - corners[k];
        }
        t->SetCharOverride(i, ov);
    }
}

}  // namespace Qorbin
