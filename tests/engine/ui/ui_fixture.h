#pragma once
// A scene with one overlay canvas on a chosen screen, an event system, and
// helpers that build UI objects and feed the pointer frame by frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Build({1080, 2340}); }
    void TearDown() override {
        Input::Get().Reset();
        Canvas::SetScreenSize({0, 0});
    }

    // Starts over with a fresh scene on a screen of `screen` pixels.
    void Build(Vec2 screen) {
        Input::Get().Reset();
        Canvas::SetScreenSize(screen);
        scene.reset();
        scene = std::make_unique<Scene>(clock);
        scene->CreateObject("EventSystem")->AddBehaviour<EventSystem>();
        canvas = Canvas::Create(*scene, "Canvas");
    }

    GameObject* root() { return &canvas->gameObject(); }

    // A raycast-target image with point anchors at the parent's centre.
    Image* MakeImage(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(*scene, name, parent ? parent : root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->gameObject().AddBehaviour<Image>();
    }
    // An image that fills its parent.
    Image* MakeFullScreen(const std::string& name, GameObject* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(*scene, name, parent ? parent : root());
        rt->Stretch();
        return rt->gameObject().AddBehaviour<Image>();
    }
    // A button with an image, counting its clicks into `clicks`.
    Button* MakeButton(const std::string& name, Vec2 position, Vec2 size, int* clicks,
                       GameObject* parent = nullptr) {
        Image* image = MakeImage(name, position, size, parent);
        Button* b = image->gameObject().AddBehaviour<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frame() {
        scene->Step();
        Input::Get().EndFrame();
    }
    // Press and release at one screen point within one frame.
    void Tap(Vec2 screen) {
        Input::Get().PointerDown(screen);
        Input::Get().PointerUp();
        Frame();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void DragTo(Vec2 from, Vec2 to, int steps = 5) {
        Input::Get().PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::Get().PointerMove(Lerp(from, to, float(i) / float(steps)));
            Frame();
        }
        Input::Get().PointerUp();
        Frame();
    }

    Clock clock;
    std::unique_ptr<Scene> scene;
    Canvas* canvas = nullptr;
};

inline Vec2 ScreenCenter(const RectTransform& rt) { return rt.GetScreenRect().center(); }

}  // namespace engine::testing
