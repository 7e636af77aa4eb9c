/*
 * Builds a scene that shows engine parts at work: a donut swinging on a string, a waving title and
 * a button that counts taps and throws particles. BuildWorld creates the camera and the objects
 * placed in world units, BuildUi the canvas with its text and button. From then on tweens and the
 * small behaviours here keep things moving. The two halves meet in the button's listener, which
 * uses the camera to turn the button's place on screen into a world position for the particles.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin::App {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The palette of the game's art.
constexpr Color kCreamLight = Color::Hex(0xFFF6E6);
constexpr Color kCream = Color::Hex(0xF6E3C4);
// Cream-light over cream at 45%, mixed here: opaque pixels are cheaper to draw.
constexpr Color kStripe = Color::Hex(0xFAEBD3);
constexpr Color kCreamDark = Color::Hex(0xEBCB9B);
constexpr Color kCaramel = Color::Hex(0xD9893A);
constexpr Color kCaramelDark = Color::Hex(0xB96B24);
constexpr Color kChocolate = Color::Hex(0x5B3A26);
constexpr Color kBerryLight = Color::Hex(0xE8668A);
constexpr Color kGold = Color::Hex(0xF2B632);

// World layout: 100 screen px per unit at the 2340 px reference height.
constexpr float kHalfHeight = 11.7f;
constexpr Vec3 kPin{0, 4.3f, 0};
constexpr float kDonutY = 0.6f;
constexpr float kDonutSwing = 2.6f;  // x from -swing to +swing

// The art helper's picture when it exists, else our own.
std::string Art(const char* shipped, const char* fallback) {
    return engine::Resources::Current().Exists(shipped) ? shipped : fallback;
}

// Keeps a line from a fixed point to an object that moves.
class FollowLine : public engine::Behaviour {
public:
    engine::LineRenderer* line = nullptr;
    // A handle and not a pointer, since the target is another object: when it is gone, Get gives
    // null and LateUpdate leaves the line as it last was.
    engine::Handle<GameObject> target;
    Vec3 anchor;

protected:
    void LateUpdate() override {
        GameObject* t = target.Get();
        if (!line || !t) return;
        line->SetPosition(0, anchor);
        line->SetPosition(1, t->transform().position());
    }
};

// A filled circle with an optional rim and a highlight (the pin head, the
// plate behind the donut). Drawn as horizontal strips, two triangles each:
// the software rasterizer walks every triangle's bounding box, so strips cost
// about the disc's area where a fan from the centre costs many times more.
class DiscRenderer : public engine::WorldRenderer {
public:
    float radius = 0.16f;  // world units
    Color color = kChocolate;
    float rimWidth = 0;    // world units, inside the radius
    Color rimColor = kCaramelDark;
    bool highlight = false;

    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override {
        Vec3 screen = camera.WorldToScreenPoint(transform().position());
        Vec2 c{screen.x, screen.y};
        float ppu = camera.pixelsPerUnit();
        float r = radius * ppu;
        // The rim is a full disc with a smaller one painted over it, so the order matters. At 100
        // px per unit the plate's radius is 410 px, and its 0.16 rim leaves 394 for the inner
        // disc. A rim as wide as the radius would leave the rim colour alone.
        if (rimWidth > 0) {
            FillDisc(renderer, c, r, rimColor);
            FillDisc(renderer, c, r - rimWidth * ppu, color);
        } else {
            FillDisc(renderer, c, r, color);
        }
        if (highlight) FillDisc(renderer, c + Vec2(-r * 0.3f, r * 0.3f), r * 0.35f, kCreamLight.WithAlpha(0.55f));
    }

private:
    static void FillDisc(engine::Renderer& renderer, Vec2 c, float r, Color color) {
        if (r <= 0) return;
        // About one strip per 6 px of height keeps the outline within half a pixel.
        int strips = std::clamp(int(r / 3), 8, 96);
        // At 100 px per unit the pin head has a radius of 16 px; 16 / 3 gives 5 strips, raised to
        // 8. The plate's 410 px would give 136 and is held to 96, about 8.5 px each.
        std::vector<engine::Vertex> v;
        v.reserve(std::size_t(strips) * 6);
        // At the ends of the disc rounding can put r * r - y * y just below zero; the max keeps
        // the square root from giving NaN.
        auto halfWidth = [&](float y) { return std::sqrt(std::max(0.0f, r * r - y * y)); };
        for (int i = 0; i < strips; ++i) {
            float y0 = -r + 2 * r * float(i) / float(strips), y1 = -r + 2 * r * float(i + 1) / float(strips);
            float w0 = halfWidth(y0), w1 = halfWidth(y1);
            // a and b lie on the strip's first edge, d and e on its second. The next strip
            // computes its first edge from the same fraction, so the two meet without a gap.
            engine::Vertex a{{c.x - w0, c.y + y0}, color, {}}, b{{c.x + w0, c.y + y0}, color, {}};
            engine::Vertex d{{c.x - w1, c.y + y1}, color, {}}, e{{c.x + w1, c.y + y1}, color, {}};
            v.insert(v.end(), {a, b, e, a, e, d});
        }
        // Opaque colours skip blending, which is most of a big fill's cost.
        renderer.DrawTriangles(nullptr, v, {}, color.a >= 1 ? engine::BlendMode::None : engine::BlendMode::Alpha);
    }
};

// Vertical wallpaper bands over the whole screen (symmetric about x = 0),
// opaque so they draw fast.
class StripeRenderer : public engine::WorldRenderer {
public:
    float width = 0.8f, spacing = 1.8f;  // world units
    Color color = kStripe;

    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override {
        float ppu = camera.pixelsPerUnit();
        Vec2 screen = renderer.screenSize();
        // Stripe centres sit at odd multiples of half the spacing. With 5.4 units from the centre
        // to the side, (5.4 + 0.8) / 1.8 rounds up to 4 pairs, at 0.9, 2.7, 4.5 and 6.3 on both
        // sides. The count starts from x = 0, where BuildWorld puts the camera.
        int pairs = int(std::ceil((camera.halfExtents().x + width) / spacing));
        for (int i = -pairs; i < pairs; ++i) {
            float x = (float(i) + 0.5f) * spacing;
            float cx = camera.WorldToScreenPoint({x, 0, 0}).x;
            renderer.FillRect({cx - width * ppu / 2, 0, width * ppu, screen.y}, color, engine::BlendMode::None);
        }
    }
};

// Letters rising and falling one after the other.
class WaveText : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    float amplitude = 22;   // canvas units
    float speed = 4.0f;     // radians per second
    float spread = 0.55f;   // phase step between letters

protected:
    void Update() override {
        if (!text) return;
        float t = float(scene().clock().time());
        for (int i = 0; i < text->characterCount(); ++i) {
            engine::CharOverride o;
            // Each letter repeats the one before it 0.55 / 4, about 0.14 s, later, and a full wave
            // takes 2 pi / 4, about 1.6 s, at the default settings.
            float phase = t * speed - float(i) * spread;
            o.offset = {0, amplitude * std::sin(phase)};
            o.scale = 1.0f + 0.06f * std::sin(phase + 1.2f);
            text->SetCharOverride(i, o);
        }
    }
};

// Sets up a burst that is drawn in front of the donut and its glitter. Callers may change the
// settings afterwards, as BuildUi does for the sugar's size, and then move it and start it with
// Play.
GameObject* MakeBurst(engine::Scene& scene, const char* name, Vec3 at, Color color, int count) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    auto* burst = o->AddBehaviour<engine::ParticleBurst>();
    burst->sortingOrder = 20;
    burst->settings.count = count;
    burst->settings.minLifetime = 0.6f;
    burst->settings.maxLifetime = 1.1f;
    burst->settings.minSpeed = 3.5f;
    burst->settings.maxSpeed = 8.0f;
    burst->settings.gravity = 9.0f;
    burst->settings.startSize = 0.32f;
    burst->settings.endScale = 0.3f;
    burst->settings.spawnRadius = 0.4f;
    burst->settings.maxAngularSpeed = 360;
    burst->settings.startColor = color;
    return o;
}

// Higher sorting orders are drawn in front: stripes -50, plate -20, string 5, pin 6, donut 10,
// glitter 15. The string ends at the donut's centre, so it has to stay below the donut for that
// end to be hidden.
void BuildWorld(engine::Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("mainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddBehaviour<engine::Camera>();
    camera->orthographicSize = kHalfHeight;
    camera->backgroundColor = kCream;

    // Wallpaper stripes, and a plate for the donut to swing in front of.
    scene.CreateObject("wallpaper")->AddBehaviour<StripeRenderer>()->sortingOrder = -50;
    GameObject* plate = scene.CreateObject("plate");
    plate->transform().SetPosition({0, kDonutY, 0});
    auto* plateDisc = plate->AddBehaviour<DiscRenderer>();
    plateDisc->radius = 4.1f;
    plateDisc->color = kCreamLight;
    plateDisc->rimWidth = 0.16f;
    plateDisc->rimColor = kCreamDark;
    plateDisc->sortingOrder = -20;

    GameObject* donut = scene.CreateObject("donut");
    donut->transform().SetPosition({-kDonutSwing, kDonutY, 0});
    auto* sprite = donut->AddBehaviour<engine::SpriteRenderer>();
    sprite->SetSprite(Art("Sprites/Logo/logo", "Demo/donut"));
    sprite->size = {3.4f, 3.4f};
    sprite->sortingOrder = 10;
    // The donut crosses from -2.6 to +2.6 in 2.4 s and then yoyos without end. The rotation takes
    // half that time, so it reaches 14 degrees in the middle of a crossing and is back at -14 on
    // the far side.
    engine::Tweens::MoveX(donut, kDonutSwing, 2.4f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    donut->transform().SetLocalRotation(-14);
    engine::Tweens::LocalRotate(donut, 14, 1.2f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);

    GameObject* string = scene.CreateObject("donutString");
    auto* line = string->AddBehaviour<engine::LineRenderer>();
    line->SetWidth(0.07f);
    line->startColor = kChocolate;
    line->endColor = kCaramel;
    line->sortingOrder = 5;
    auto* follow = string->AddBehaviour<FollowLine>();
    follow->line = line;
    follow->target = donut;
    follow->anchor = kPin;
    // Both ends get a position here, so the line is in place before FollowLine first runs.
    line->SetPosition(0, kPin);
    line->SetPosition(1, donut->transform().position());

    GameObject* pin = scene.CreateObject("pin");
    pin->transform().SetPosition(kPin);
    auto* pinHead = pin->AddBehaviour<DiscRenderer>();
    pinHead->highlight = true;
    pinHead->sortingOrder = 6;

    // As a child of the donut, the glitter travels with it.
    GameObject* sparkles = scene.CreateObject("donutSparkles", donut);
    auto* glitter = sparkles->AddBehaviour<engine::ParticleBurst>();
    glitter->sortingOrder = 15;
    if (engine::Resources::Current().Exists("Sprites/Effects/sparkle"))
        glitter->sprite = engine::Sprite::Load("Sprites/Effects/sparkle");
    // Four sparkles every 0.25 s, each living 0.5 to 0.9 s, keep 8 to 16 alive once the loop is
    // under way.
    glitter->settings.count = 4;
    glitter->settings.loop = true;
    glitter->settings.loopInterval = 0.25f;
    glitter->settings.minLifetime = 0.5f;
    glitter->settings.maxLifetime = 0.9f;
    glitter->settings.minSpeed = 0.8f;
    glitter->settings.maxSpeed = 2.0f;
    glitter->settings.spawnRadius = 1.6f;
    glitter->settings.startSize = 0.28f;
    glitter->settings.endScale = 0;
    glitter->settings.startColor = kGold;
    glitter->settings.playOnEnable = true;
}

engine::RectTransform* MakeText(engine::Scene& scene, const char* name, GameObject* parent, const std::string& text,
                                float size, Color color) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    auto* t = rt->gameObject().AddBehaviour<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->SetColor(color);
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    return rt;
}

void BuildUi(engine::Scene& scene) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, "demoCanvas");
    GameObject* root = &canvas->gameObject();

    // Top: the waving title and a line under it.
    auto* title = MakeText(scene, "waveTitle", root, "Crumbelle", 170, kChocolate);
    // Hung from the top edge with its centre 260 down and a height of 240, the title covers 140 to
    // 380; the subtitle, 80 high at 420, begins where it ends.
    title->Place({0.5f, 1}, {0.5f, 0.5f}, {0, -260}, {1000, 240});
    title->gameObject().AddBehaviour<WaveText>()->text = title->gameObject().GetBehaviour<engine::Text>();
    auto* subtitle = MakeText(scene, "subtitle", root, "a little bakery of engine parts", 52, kCaramelDark);
    subtitle->Place({0.5f, 1}, {0.5f, 0.5f}, {0, -420}, {1000, 80});

    // Bottom: the button, its counter and what is on show.
    auto* button = engine::RectTransform::Create(scene, "demoButton", root);
    button->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 640}, {640, 196});
    auto* image = button->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(Art("Sprites/UI/button_play", "Demo/button"));
    auto* clicker = button->gameObject().AddBehaviour<engine::Button>();
    auto* label = MakeText(scene, "demoButtonLabel", &button->gameObject(), "Tap me!", 76, kCreamLight);
    label->Stretch(0, 14, 0, 0);

    auto* hint = MakeText(scene, "caption", root,
                          "SVG sprite on a yoyo tween  \xC2\xB7  wave text  \xC2\xB7  lines\n"
                          "particles  \xC2\xB7  a sound on every tap",
                          40, kChocolate.WithAlpha(0.75f));
    hint->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {1000, 140});

    GameObject* crumbs = MakeBurst(scene, "clickBurst", {}, kBerryLight, 18);
    GameObject* sugar = MakeBurst(scene, "clickSugar", {}, kCaramel, 14);
    auto* crumbBurst = crumbs->GetBehaviour<engine::ParticleBurst>();
    auto* sugarBurst = sugar->GetBehaviour<engine::ParticleBurst>();
    sugarBurst->settings.startSize = 0.22f;
    sugarBurst->Seed(7);

    auto* labelText = label->gameObject().GetBehaviour<engine::Text>();
    engine::Handle<GameObject> buttonObject = &button->gameObject();
    // The count is shared through a pointer, since the listener captures by value and runs after
    // BuildUi has returned.
    auto clicks = std::make_shared<int>(0);
    // The label and the bursts are captured as plain pointers and must exist as long as the button
    // can be clicked; the button's object goes through a handle and is checked before use.
    clicker->onClick.AddListener([=] {
        ++*clicks;
        labelText->SetText("Clicks: " + std::to_string(*clicks));
        engine::Audio::Get().PlayOneShot("Sounds/button_click");
        GameObject* b = buttonObject.Get();
        if (!b) return;
        // The crumbs fly from where the button is on screen, whatever its size.
        if (auto* camera = engine::Camera::main()) {
            Vec2 centre = b->GetBehaviour<engine::RectTransform>()->GetScreenRect().center();
            Vec3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 10});
            crumbBurst->transform().SetPosition({world.x, world.y, 0});
            sugarBurst->transform().SetPosition({world.x, world.y, 0});
        }
        // Without a main camera the bursts still play, at the position they had before.
        crumbBurst->Play();
        sugarBurst->Play();
        // A quick second tap can find the button in the middle of its last punch. Finishing that
        // one first lets the new punch start from the resting scale instead of adding to it.
        engine::Tweens::CompleteTweensOf(b);
        engine::Tweens::PunchScale(b, {0.12f, 0.12f, 0}, 0.35f, 8, 0.6f);
    });
}

}  // namespace

// Objects are added without looking for earlier ones, so a second call on the same scene would add
// a second set.
void BuildDemoScene(engine::Scene& scene) {
    BuildWorld(scene);
    BuildUi(scene);
}

}  // namespace Qorbin::App
