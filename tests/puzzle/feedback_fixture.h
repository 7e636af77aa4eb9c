#pragma once
// A game screen for the answer feedback and the text effects: a 1080 x 2340
// canvas, the shipped fonts and pictures, the tween engine and a level controller
// that is in game. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/game_manager.h"

namespace Qorbin::testing {

class FeedbackFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FeedbackFixture() {
        engine::Resources::SetCurrent(&resources);
        engine::Canvas::SetScreenSize({1080, 2340});
        engine::Random::Shared().Seed(7);
        canvas = engine::Canvas::Create(scene, "canvas");
        game = scene.CreateObject("gameManager")->AddBehaviour<GameManager>();
        game->isInGame = true;
    }
    ~FeedbackFixture() override {
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
    }

    // Runs whole frames for about `seconds`.
    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) scene.Step(kFrame);
    }
    // Seconds since the fixture began.
    float Now() const { return clock.time(); }

    engine::GameObject* root() { return &canvas->gameObject(); }

    // A centred text under `parent` (the canvas when null).
    engine::Text* MakeText(const std::string& name, const std::string& s, engine::Vec2 size,
                           engine::GameObject* parent = nullptr) {
        auto* rt = engine::RectTransform::Create(scene, name, parent ? parent : root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* t = rt->gameObject().AddBehaviour<engine::Text>();
        t->SetText(s);
        t->fontSize = 80;
        t->wrap = false;
        t->hAlign = engine::HAlign::Center;
        t->vAlign = engine::VAlign::Middle;
        return t;
    }

    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    engine::Scene scene{clock};
    engine::TweenManager tweens{&scene};
    engine::Canvas* canvas = nullptr;
    GameManager* game = nullptr;
};

}  // namespace Qorbin::testing
