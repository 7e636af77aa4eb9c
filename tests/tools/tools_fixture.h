#pragma once
// A scene for the level tools: storage, resources (a temp folder first, then the
// shipped assets), a clock and tweens, one canvas of the 1080x2340 reference,
// and helpers to press, hold and type the way the frame loop sees it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/storage/temp_dir.h"
#include "tools/cell.h"

namespace Qorbin::testing {

class ToolsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ToolsTest() {
        engine::Storage::SetCurrent(&storage);
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        engine::Random::Shared().Seed(11);
        engine::Log::ClearRecent();
        canvas = &engine::Canvas::Create(*scene, "canvas")->gameObject();
    }
    ~ToolsTest() override {
        tweens.reset();
        scene.reset();
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
    }

    void Frame() {
        scene->Step(kFrame);
        engine::Input::Get().EndFrame();
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Frame();
    }
    // A grid origin (cell [0, 0]'s lower-left corner) of `size` canvas units, centred.
    engine::GameObject* Origin(engine::Vec2 size) {
        auto* rt = engine::RectTransform::Create(*scene, "centerPoint", canvas);
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        return &rt->gameObject();
    }
    static engine::Vec2 Centre(const Cell* cell) {
        return cell->gameObject().GetBehaviour<engine::RectTransform>()->GetScreenRect().center();
    }
    void Type(const std::string& text) {
        engine::Input::Get().TextTyped(text);
        Frame();
    }
    void Press(engine::Key key) {
        engine::Input::Get().KeyDown(key);
        Frame();
        engine::Input::Get().KeyUp(key);
    }

    engine::testing::TempDir dir;
    engine::Storage storage{dir.path() + "/storage"};
    engine::Resources resources{{dir.path() + "/res", CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    engine::GameObject* canvas = nullptr;
};

}  // namespace Qorbin::testing
