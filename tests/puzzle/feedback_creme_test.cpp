// The squish-in of an image and the material effects that make the ribbon's and
// the squish's parameters visible.

#include <algorithm>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "feedback_fixture.h"
#include "puzzle/creme.h"
#include "puzzle/feedback.h"

namespace Qorbin {
namespace {

using engine::Material;
using engine::Rect;
using engine::Vertex;

// A quad of two triangles over `r`, uv over the whole picture.
std::vector<Vertex> QuadMesh(const Rect& r) {
    // Texture v runs against y: the lower corners have v = 1 and the upper ones v = 0.
    Vertex bl{{r.x, r.y}, engine::Color::White(), {0, 1}}, tl{{r.x, r.yMax()}, engine::Color::White(), {0, 0}};
    Vertex tr{{r.xMax(), r.yMax()}, engine::Color::White(), {1, 0}};
    Vertex br{{r.xMax(), r.y}, engine::Color::White(), {1, 1}};
    // The two triangles share the diagonal, so bl and tr appear twice and the mesh has six
    // vertices.
    return {bl, tl, tr, bl, tr, br};
}

Rect BoundsOf(const std::vector<Vertex>& v) {
    // The limits start inside out, so the first vertex sets all four. An empty mesh would give a
    // negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sets up a 200 by 200 image with a Creme on the same object and runs one frame, so that both have
// started before a test calls Appear.
class CremeTest : public testing::FeedbackFixture {
protected:
    CremeTest() {
        auto* rt = engine::RectTransform::Create(scene, "creme", root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        image = rt->gameObject().AddBehaviour<engine::Image>();
        creme = rt->gameObject().AddBehaviour<Creme>();
        creme->image = image;
        scene.Step(kFrame);
    }
    engine::Image* image = nullptr;
    Creme* creme = nullptr;
};

TEST_F(CremeTest, AppearPulsesTheSquishTwiceOnAFreshInstance) {
    creme->Appear();
    ASSERT_TRUE(creme->currentMat);
    // The animation writes to a copy. Otherwise the values of one appearance would carry over into
    // the template and the next one.
    EXPECT_NE(creme->currentMat, creme->squishMat);
    EXPECT_EQ(image->material(), creme->currentMat);
    Material& m = *creme->currentMat;

    struct Sample {
        double t;
        float fade, stretch, squish;
    };
    std::vector<Sample> s;
    const double start = Now();
    // The whole run is recorded first, and the checks then look up moments in it by time.
    for (int f = 0; f < 60; ++f) {
        scene.Step(kFrame);
        s.push_back({Now() - start, m.GetFloat(Creme::kFade), m.GetFloat(Creme::kStretch), m.GetFloat(Creme::kSquish)});
    }
    // Picks the sample nearest to t, since frames seldom fall exactly on the moment asked for.
    auto at = [&](double t) {
        return *std::min_element(s.begin(), s.end(),
                                 [t](const Sample& a, const Sample& b) { return std::abs(a.t - t) < std::abs(b.t - t); });
    };
    // The highest fade strictly between two times, so a neighbouring pulse at the border is left
    // out.
    auto peak = [&](double from, double to) {
        float p = 0;
        for (const Sample& x : s) {
            if (x.t > from && x.t < to) p = std::max(p, x.fade);
        }
        return p;
    };
    // The first pulse reaches 1 by 0.25 s and is gone at 0.45 s with stretch 30 and squish 40. The
    // second reaches only 0.5 near 0.63 s, with 20 and 30, and is gone by 0.78 s.
    EXPECT_GT(at(0.1).fade, 0);
    EXPECT_FLOAT_EQ(at(0.25).fade, 1);
    EXPECT_FLOAT_EQ(peak(0, 0.45), 1);
    EXPECT_EQ(at(0.25).stretch, 30) << "the template's landing until the first pulse ends";
    EXPECT_EQ(at(0.25).squish, 40);
    EXPECT_NEAR(at(0.45).fade, 0, 1e-4f);
    EXPECT_EQ(at(0.5).stretch, 20);
    EXPECT_EQ(at(0.5).squish, 30);
    EXPECT_NEAR(at(0.63).fade, 0.5f, 0.03f);  // within a frame of the top
    EXPECT_NEAR(peak(0.46, 1), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.78).fade, 0, 1e-4f);
    EXPECT_EQ(s.back().fade, 0);

    // The template is untouched, and a second appearance starts on a new instance.
    EXPECT_EQ(creme->squishMat->GetFloat(Creme::kStretch), 30);
    auto first = creme->currentMat;
    creme->Appear();
    EXPECT_NE(creme->currentMat, first);
}

TEST(FeedbackMaterials, SquishWidensAndFlattensOnItsFoot) {
    auto m = Creme::SquishMaterial();
    const Rect r{100, 50, 200, 100};
    auto mesh = QuadMesh(r);
    m->Apply(mesh, r);
    // With fade 0 the mesh comes back unchanged, so the next Apply can start from the same quad.
    EXPECT_EQ(BoundsOf(mesh), r) << "no squish at fade 0";

    m->SetFloat(Creme::kFade, 0.5f);
    m->SetFloat(Creme::kStretch, 20);
    m->SetFloat(Creme::kSquish, 30);
    m->Apply(mesh, r);
    Rect b = BoundsOf(mesh);
    // Stretch and squish act as percentages scaled by fade. 0.5 * 20 % of 200 adds 20 to the
    // width, and 0.5 * 30 % of 100 takes 15 from the height.
    EXPECT_NEAR(b.width, 220, 1e-3f);
    EXPECT_NEAR(b.height, 85, 1e-3f);
    EXPECT_NEAR(b.center().x, r.center().x, 1e-3f);
    // The lower edge stays put, so all the height is lost at the top.
    EXPECT_NEAR(b.y, r.y, 1e-3f);
}

TEST(FeedbackMaterials, RibbonUnrollsFromItsMiddleAsTheGlowRises) {
    auto m = Feedback::GlowDissolveMaterial();
    const Rect r{0, 0, 400, 100};
    struct Case {
        float glow, width;
    };
    // The width follows glow / 4: a glow of 2 shows 200 of the 400 units, and 4 shows the whole
    // ribbon.
    for (Case c : {Case{0, 0}, Case{2, 200}, Case{4, 400}}) {
        m->SetFloat(Feedback::kGlowParameter, c.glow);
        // Apply changes the vertices in place, so each glow needs a fresh quad.
        auto mesh = QuadMesh(r);
        m->Apply(mesh, r);
        Rect b = BoundsOf(mesh);
        EXPECT_NEAR(b.width, c.width, 1e-3f) << c.glow;
        EXPECT_NEAR(b.center().x, 200, 1e-3f);
        // At a glow of 2 the edges stand at x 100 and 300 and must carry u 0.25 and 0.75, the part
        // of the picture that belongs there.
        for (const Vertex& v : mesh) EXPECT_NEAR(v.uv.x, v.position.x / 400, 1e-5f) << "the picture is cut, not squeezed";
    }
}

TEST(FeedbackMaterials, GlowFlaresOnlyWhileTheRibbonIsUnrolling) {
    engine::Clock clock;
    engine::Scene scene{clock};
    auto* ribbon = scene.CreateObject("img")->AddBehaviour<engine::Image>();
    ribbon->SetMaterial(Feedback::GlowDissolveMaterial());
    // The flare has no glow value of its own here. It follows the ribbon's parameter and alpha,
    // which are therefore set before each Apply.
    auto flare = Feedback::GlowFlareMaterial(ribbon);
    const Rect r{0, 0, 100, 100};
    auto alphaAt = [&](float glow, float ribbonAlpha) {
        ribbon->SetMaterialFloat(Feedback::kGlowParameter, glow);
        ribbon->SetAlpha(ribbonAlpha);
        auto mesh = QuadMesh(r);
        flare->Apply(mesh, r);
        // One corner stands for the whole quad.
        return mesh[0].color.a;
    };
    EXPECT_NEAR(alphaAt(0, 1), 0, 1e-5f);
    EXPECT_NEAR(alphaAt(4, 1), 0, 1e-5f);
    EXPECT_NEAR(alphaAt(2, 1), 1, 1e-5f);
    // Halfway to the peak the flare is already above half, so a straight rise, which gives exactly
    // 0.5 at a glow of 1, would fail.
    EXPECT_GT(alphaAt(1, 1), 0.5f);
    EXPECT_NEAR(alphaAt(2, 0), 0, 1e-5f) << "no glow without the ribbon";
}

}  // namespace
}  // namespace Qorbin
