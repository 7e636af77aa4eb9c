/*
 * Checks the geometry an image produces and what the UI pass sends to the render device. The fill
 * tests call BuildMesh directly and measure the triangles by area and bounding box, so they do not
 * depend on how the mesh is split up. The pass test draws a whole scene into a recording device,
 * which keeps the colour, bounds and active clip of each batch in draw order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_pass.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Sums half the absolute cross product of each group of three vertices. The absolute value makes
// the winding irrelevant, an empty mesh gives 0, and overlapping triangles would count twice.
float MeshArea(const std::vector<Vertex>& v) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Starts from the first vertex, so the mesh must not be empty.
Rect MeshBounds(const std::vector<Vertex>& v) {
    Vec2 mn = v[0].position, mx = v[0].position;
    for (const Vertex& p : v) {
        mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y)};
        mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// One fill setting with the mesh it should give. Area and bounds are checked together because area
// alone could not tell the top-right quarter from the top-left one.
struct RadialCase {
    float amount;
    bool clockwise;
    float areaShare;  // of the rect
    Rect bounds;      // of the mesh, local space of a 200 x 100 rect centred on its pivot
};

TEST_F(UiFixture, RadialFillSweepsFromTheTop) {
    // The amounts are whole quarter turns, which cut the rect into equal parts whatever its
    // proportions: 0.25 gives 0.25 * 200 * 100 = 5000, the full area of a 100 x 50 quarter.
    const RadialCase cases[] = {
        {0, true, 0, {}},
        {0.25f, true, 0.25f, {0, 0, 100, 50}},     // top-right quarter, ends mid right edge
        {0.25f, false, 0.25f, {-100, 0, 100, 50}},  // counter-clockwise: top-left quarter
        {0.5f, true, 0.5f, {0, -50, 100, 100}},    // right half
        {1, true, 1, {-100, -50, 200, 100}},
    };
    Image* ring = MakeImage("ring", {0, 0}, {200, 100});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << (c.clockwise ? " cw" : " ccw"));
        ring->fillClockwise = c.clockwise;
        ring->SetFillAmount(c.amount);
        std::vector<Vertex> mesh = ring->BuildMesh();
        EXPECT_NEAR(MeshArea(mesh), c.areaShare * 200 * 100, 0.5f);
        // An amount of 0 has to give no vertices at all, and skipping the rest keeps MeshBounds
        // away from an empty mesh.
        if (c.amount == 0) {
            EXPECT_TRUE(mesh.empty());
            continue;
        }
        Rect b = MeshBounds(mesh);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
    }
}

TEST_F(UiFixture, LinearFillsShrinkFromTheirOrigin) {
    Image* bar = MakeImage("bar", {0, 0}, {200, 100});
    bar->type = Image::Type::Filled;
    // Neither method nor origin is set, so this covers the defaults: horizontal, from the left.
    // The width is 0.3 * 200 = 60, starting at the left edge, -100.
    bar->SetFillAmount(0.3f);
    Rect left = MeshBounds(bar->BuildMesh());
    EXPECT_NEAR(left.x, -100, 1e-3f);
    EXPECT_NEAR(left.width, 60, 1e-3f);
    bar->fillOrigin = Image::FillOrigin::Right;
    // Filling from the right keeps the 60 units next to the edge at 100, so the mesh starts at 100
    // - 60 = 40.
    EXPECT_NEAR(MeshBounds(bar->BuildMesh()).x, 40, 1e-3f);
    bar->fillMethod = Image::FillMethod::Vertical;
    // The origin was Right for the horizontal case and has to be put back before the vertical one.
    // The fill then starts at -50 and is 0.3 * 100 = 30 high.
    bar->fillOrigin = Image::FillOrigin::Default;  // from the bottom
    Rect up = MeshBounds(bar->BuildMesh());
    EXPECT_NEAR(up.y, -50, 1e-3f);
    EXPECT_NEAR(up.height, 30, 1e-3f);
    bar->SetFillAmount(2);  // clamped
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

// Records every triangle batch the renderer sends, to see what the UI pass drew.
class RecordingDevice : public NullRenderDevice {
public:
    struct Call {
        Color color;
        Rect bounds;  // top-left device space
        std::optional<Rect> clip;
    };
    // Boils a batch down to its first vertex's colour and the box around all its vertices,
    // ignoring texture, indices and blend mode. The vertex span must not be empty. The clip is
    // copied at this moment, so later SetClip calls do not alter recorded batches.
    void DrawGeometry(const Texture*, std::span<const Vertex> v, std::span<const int>, BlendMode) override {
        Vec2 mn = v[0].position, mx = v[0].position;
        for (const Vertex& p : v) {
            mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y)};
            mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y)};
        }
        calls.push_back({v[0].color, {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}, clip});
    }
    void SetClip(std::optional<Rect> c) override { clip = c; }
    std::vector<Call> calls;
    // The clip in force now; an empty optional means none. It outlives the drawing, which lets a
    // test see whether the pass left a clip behind.
    std::optional<Rect> clip;
};

TEST_F(UiFixture, PassDrawsBackToFrontWithGroupAlphaAndClips) {
    Image* back = MakeFullScreen("back");
    back->SetColor(Color::Hex(0xFF0000));
    RectTransform* panel = RectTransform::Create(*scene, "panel", root());
    panel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel->gameObject().AddBehaviour<RectMask>();
    panel->gameObject().AddBehaviour<CanvasGroup>()->alpha = 0.5f;
    Image* front = MakeImage("front", {0, 0}, {1000, 100}, &panel->gameObject());
    front->SetColor(Color::Hex(0x0000FF));
    Image* hidden = MakeImage("hidden", {0, 0}, {50, 50});
    hidden->SetEnabled(false);

    RecordingDevice device;
    // The size matches the fixture's screen, so the mask's 400 canvas units come out as 400 px in
    // the recorded clip.
    Renderer renderer(device, 1080, 2340);
    UiPass::DrawScene(*scene, renderer);
    // Only back and front draw: the panel has no graphic and the hidden image is disabled. The
    // assert also guards the indexing below.
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].color, Color::Hex(0xFF0000));
    EXPECT_FALSE(device.calls[0].clip.has_value());
    // The image's own alpha of 1 is multiplied by the group's 0.5 from its parent.
    EXPECT_EQ(device.calls[1].color, Color(0, 0, 1, 0.5f));
    ASSERT_TRUE(device.calls[1].clip.has_value());
    EXPECT_NEAR(device.calls[1].clip->width, 400, 1e-3f);
    EXPECT_FALSE(device.clip.has_value());  // popped after the pass
}

}  // namespace
}  // namespace engine::testing
