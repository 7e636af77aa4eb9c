/*
 * Draws a rectangle filled with a sprite or a plain colour: whole, partly filled, or cut into nine
 * cells. Draw first settles colour and rectangle, then sends a plain image straight to the
 * renderer as one quad; other types, and materials with an effect, go through BuildMesh and
 * DrawMesh. Mesh vertices stay in the object's local space until DrawMesh applies the screen
 * transform. The sprite is loaded on first need and shared by sizing, layout and drawing until the
 * path changes.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Appends triangles to a vector owned by the caller, which must outlive the builder. UVs come from
// a point's place in uvSpace, not in the shape being added, so a partial shape crops the picture
// instead of squeezing it.
struct MeshBuilder {
    std::vector<Vertex>& out;
    Rect uvSpace;  // local rect that maps onto uv 0..1
    Color color;

    Vertex V(Vec2 p) const {
        float u = uvSpace.width != 0 ? (p.x - uvSpace.x) / uvSpace.width : 0;
        float v = uvSpace.height != 0 ? (p.y - uvSpace.y) / uvSpace.height : 0;
        // Local y grows upwards while v grows downwards, so the bottom edge gets v = 1 and the top
        // edge v = 0.
        return {p, color, {u, 1 - v}};
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c) const {
        out.push_back(V(a));
        out.push_back(V(b));
        out.push_back(V(c));
    }
    void Quad(const Rect& r) const {
        if (r.width <= 0 || r.height <= 0) return;
        Vec2 bl = r.min(), tl{r.x, r.yMax()}, tr = r.max(), br{r.xMax(), r.y};
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }
};

// The point where the ray from the centre at `degrees` (clockwise from up)
// leaves the square [-1,1]^2.
Vec2 SquareEdge(float degrees) {
    // Dividing by the larger component pushes the unit direction out to the square: 45 degrees
    // gives (1, 1), 30 degrees about (0.58, 1). Sine and cosine are never both zero, so m is
    // positive.
    float r = degrees * kDeg2Rad;
    Vec2 d{std::sin(r), std::cos(r)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

// Builds a pie of triangles around the centre. Angles are measured on a square and then scaled by
// the half size, so in a non-square rect the 45 degree stops still land exactly on its corners.
void RadialFan(const MeshBuilder& b, const Rect& r, float amount, Image::FillOrigin origin, bool clockwise) {
    if (amount <= 0) return;
    float start = 0;  // Top
    switch (origin) {
        case Image::FillOrigin::Right: start = 90; break;
        case Image::FillOrigin::Bottom: start = 180; break;
        case Image::FillOrigin::Left: start = 270; break;
        default: break;
    }
    float sweep = amount * 360;
    float dir = clockwise ? 1.0f : -1.0f;
    Vec2 c = r.center(), half = r.size() * 0.5f;
    auto at = [&](float s) {
        Vec2 e = SquareEdge(start + dir * s);
        return Vec2{c.x + e.x * half.x, c.y + e.y * half.y};
    };
    // The boundary turns at the corners, 45 degrees past each edge middle.
    std::vector<float> stops{0};
    // Half a turn sweeps 180 degrees with stops 0, 45, 135, 180, so three triangles; a full turn
    // gives five. The strict comparison avoids a doubled stop when the sweep ends on a corner.
    for (float corner = 45; corner < sweep; corner += 90) stops.push_back(corner);
    stops.push_back(sweep);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        Vec2 p = at(stops[i]), q = at(stops[i + 1]);
        // Keep the triangles counter-clockwise like the quads.
        if (clockwise) {
            b.Triangle(c, q, p);
        } else {
            b.Triangle(c, p, q);
        }
    }
}

}  // namespace

void Image::SetSprite(std::string resourcePath) {
    // Setting the same path again keeps the loaded sprite, so repeated calls cost no reload.
    if (resourcePath == spritePath_) return;
    spritePath_ = std::move(resourcePath);
    sprite_.reset();
    spriteLoaded_ = false;
}

Sprite* Image::spriteObject() const {
    if (!spriteLoaded_) {
        // Set before the result is known, so a load that gives null is remembered too and not
        // retried on each call until SetSprite changes the path.
        spriteLoaded_ = true;
        sprite_ = spritePath_.empty() ? nullptr : Sprite::Load(spritePath_);
    }
    return sprite_.get();
}

void Image::SetNativeSize() {
    Sprite* s = spriteObject();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    Vec2 n = s->naturalSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n.y);
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || type == Type::Sliced || spritePath_.empty()) return r;
    Sprite* s = spriteObject();
    if (!s || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = s->aspect(), rectAspect = r.width / r.height;
    Vec2 pivot = rt->pivot();
    // The sprite is fitted inside the rect and the spare room split by the pivot: a 2:1 sprite in
    // a 100 x 100 rect becomes 50 high, and with pivot.y 0.5 moves up by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

std::vector<Vertex> Image::BuildMesh(float groupAlpha) const {
    std::vector<Vertex> out;
    Rect r = DrawingRect();
    MeshBuilder b{out, r, DrawColor(groupAlpha)};
    if (type == Type::Filled) {
        FillOrigin o = fillOrigin;
        switch (fillMethod) {
            case FillMethod::Horizontal: {
                // The quad shrinks but uvSpace remains the full rect: at 0.25 from the left, only
                // u 0 to 0.25 shows. Origins other than Right fill from the left.
                float w = r.width * fillAmount_;
                b.Quad(o == FillOrigin::Right ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
                break;
            }
            case FillMethod::Vertical: {
                float h = r.height * fillAmount_;
                b.Quad(o == FillOrigin::Top ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
                break;
            }
            case FillMethod::Radial360:
                RadialFan(b, r, fillAmount_, o, fillClockwise);
                break;
        }
        return out;
    }
    Sprite* s = type == Type::Sliced ? spriteObject() : nullptr;
    if (!s) {
        b.Quad(r);
        return out;
    }
    // Nine cells: borders keep their size, the middle stretches.
    Vec2 n = s->naturalSize();
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    float l = border.left / ppu, rt = border.right / ppu, bt = border.bottom / ppu, tp = border.top / ppu;
    // Borders too wide for the rect shrink in proportion: 40 + 40 in a width of 60 gives k = 0.75
    // and 30 each, leaving no middle column.
    if (l + rt > r.width && l + rt > 0) {
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
    // UVs use the unscaled borders, so shrunken corners still show their whole part of the sprite.
    // A left border of 20 on a sprite 100 wide ends at u = 0.2.
    float us[4] = {0, border.left / n.x, 1 - border.right / n.x, 1};
    float vs[4] = {1, 1 - border.bottom / n.y, border.top / n.y, 0};
    Color color = DrawColor(groupAlpha);
    auto vert = [&](int i, int j) { return Vertex{{xs[i], ys[j]}, color, {us[i], vs[j]}}; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Drops cells without area, such as those of a zero border or a squeezed-out middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vertex a = vert(i, j), bb = vert(i, j + 1), c = vert(i + 1, j + 1), d = vert(i + 1, j);
            out.insert(out.end(), {a, bb, c, a, c, d});
        }
    }
    return out;
}

void Image::Draw(Renderer& renderer, const Affine2D& toScreen, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    // Comes before the sprite is requested, so a fully transparent image does not trigger a load
    // here.
    if (c.a <= 0) return;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    Sprite* s = spriteObject();
    bool effect = material() && material()->hasEffect();
    if (type == Type::Simple && !effect) {
        engine::Quad q;
        q.transform = toScreen;
        q.rect = r;
        q.tint = c;
        if (s) {
            renderer.DrawSprite(*s, q);
        } else {
            renderer.DrawQuad(q);
        }
        return;
    }
    const Texture* texture = nullptr;
    std::vector<Vertex> mesh = BuildMesh(groupAlpha);
    if (Color flat; s && s->FlatColor(flat)) {
        // A flat sprite needs no texture: its colour is multiplied into the vertices and the
        // texture stays null.
        for (Vertex& v : mesh) v.color = {v.color.r * flat.r, v.color.g * flat.g, v.color.b * flat.b, v.color.a * flat.a};
    } else if (s) {
        // Measures the rect's transformed edges, so the pixel size stays right when the object is
        // rotated.
        Vec2 px{toScreen.ApplyVector({r.width, 0}).Length(), toScreen.ApplyVector({0, r.height}).Length()};
        if (type == Type::Sliced) {
            // The borders keep their size on screen: rasterized at their scale, the middle
            // stretched, not the whole panel at the size it covers.
            const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
            const Vec2 n = s->naturalSize();
            const Vec2 atBorders{n.x * toScreen.ApplyVector({1, 0}).Length() / ppu,
                                 n.y * toScreen.ApplyVector({0, 1}).Length() / ppu};
            // With a sprite 100 wide, scale 2 and ppu 1, a panel covering 800 px asks for 200 px;
            // a panel smaller than that keeps its own size.
            px = {std::min(px.x, atBorders.x), std::min(px.y, atBorders.y)};
        }
        texture = s->TextureFor(renderer, px);
    }
    // Group alpha is already in the vertex colours, so it is not passed on.
    DrawMesh(renderer, texture, std::move(mesh), toScreen);
}

}  // namespace engine
