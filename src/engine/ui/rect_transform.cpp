/*
 * Works out a UI rect from its parent's rect and keeps the answer in step with the object's
 * Transform. Sizes are computed on demand by climbing the parents, while the position exists
 * twice, as anchoredPosition_ and as the Transform's local x/y, and Sync reconciles the two.
 * Setters sync before a change, to take in a direct move under the old layout, and again after it
 * to write the new one. World and screen queries first sync the parent rects from the top down,
 * because each matrix builds on those above.
 */
#include "engine/ui/rect_transform.h"

#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect RectFromMinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

Rect RectUnion(const Rect& a, const Rect& b) {
    return RectFromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                          {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetBehaviour<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetBehaviourInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The result is in the parent's local space, like the Transform's position, because
// parentRect.min() is already measured from the parent's pivot. With a parent rect from x -100,
// 200 wide, anchors 0..1 and pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return parentRect.min() + Mul(parentRect.size(), a);
}

Rect RectTransform::rect() const {
    Vec2 size;
    RectTransform* p = parentRect();
    // A canvas dictates the size only at the root; one nested under another rect is laid out like
    // an ordinary rect.
    Canvas* own = p ? nullptr : gameObject().GetBehaviour<Canvas>();
    if (own) {
        size = own->canvasSize();
    } else {
        Vec2 parentSize = p ? p->rect().size() : Vec2{};
        size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    }
    Vec2 pv = own ? Vec2{0.5f, 0.5f} : pivot_;  // a root canvas is centred on the screen
    return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::Create(Scene& scene, std::string name, GameObject* parent) {
    return scene.CreateObject(std::move(name), parent)->AddBehaviour<RectTransform>();
}

RectTransform* RectTransform::CreateCentred(Scene& scene, std::string name, GameObject* parent, Vec2 position,
                                            Vec2 size) {
    RectTransform* rt = Create(scene, std::move(name), parent);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt;
}

void RectTransform::Sync() const {
    if (!parentRect()) {
        if (Canvas* own = gameObject().GetBehaviour<Canvas>()) own->PlaceRoot();
    }
    Transform& t = transform();
    Vec3 local3 = t.localPosition();
    Vec2 local = local3.xy();
    Vec2 ref = AnchorReference(ParentRect());
    GameObject* parent = gameObject().parent();
    ObjectId parentId = parent ? parent->id() : ObjectId{};
    // A local position of exactly (0, 0) counts as not placed.
    if (!synced_) {
        // A fresh rect sits at its anchors, unless the object was placed before it came.
        anchoredPosition_ = local == Vec2{} ? Vec2{} : local - ref;
        synced_ = true;
    } else if (!(parentId == lastParent_)) {
        anchoredPosition_ = local - ref;  // reparented: the Transform's placement is kept
    } else if (!(local == lastLocal_)) {
        // The old reference is used because the parent may have changed size meanwhile. Written at
        // 60 against 50, then moved to 70, gives an offset of 20; if the reference is now 80, the
        // rect lands at 100.
        anchoredPosition_ = local - lastRef_;  // moved directly since our last write
    }
    lastParent_ = parentId;
    Vec2 want = ref + anchoredPosition_;
    if (!(want == local)) t.SetLocalPosition({want.x, want.y, local3.z});
    lastLocal_ = want;
    lastRef_ = ref;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Without this first call, a direct move still pending would be picked up by the second one
    // and overwrite `p`.
    Sync();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

// anchoredPosition_ is kept, so the rect itself shifts: with point anchors and width 100, going
// from pivot 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    sizeDelta_ = s;
    Sync();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves one corner and leaves offsetMax alone. With size delta 100, pivot 0.5 and position 10 the
// offsets are -40 and 60; setting the minimum to -20 gives delta 80 and position 20, and the
// maximum is still 20 + 40 = 60. The offsetMin() call also does the opening sync.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Mul(d, Vec2{1 - pivot_.x, 1 - pivot_.y});
    Sync();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Mul(d, pivot_);
    Sync();
}

// Compensates for the parent's size at this moment: under a parent 300 wide with anchors 0..1,
// asking for 200 stores -100. A later resize of the parent changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Vec2 parentSize = ParentRect().size();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Sync();
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    Sync();
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Sync();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Sync();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = (left, bottom), offsetMax = (-right, -top) whatever the pivot.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Insets of 10 left and 30 right give a delta of -40 and, at pivot 0.5, a position of -10,
    // which reads back as offsets 10 and -30.
    anchoredPosition_ = Vec2{left, bottom} + Mul(sizeDelta_, pivot_);
    Sync();
}

namespace {

// Brings every rect above `r`, and `r`, up to date, top-down. Recursion instead of a
// list of the ancestors: every drawn UI object asks, and a frame should need no heap.
void SyncFromRoot(const RectTransform& r) {
    if (const RectTransform* p = r.parentRect()) SyncFromRoot(*p);
    r.Sync();
}

}  // namespace

Affine2D RectTransform::LocalToWorld() const {
    SyncFromRoot(*this);
    return transform().WorldMatrix();
}

Affine2D RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2D world = LocalToWorld();
    // The right-hand matrix applies first. Without a canvas, world units are returned as they are.
    return c ? c->WorldToScreen() * world : world;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Affine2D m = LocalToWorld();
    Rect r = rect();
    return {m.Apply(r.min()), m.Apply({r.x, r.yMax()}), m.Apply(r.max()), m.Apply({r.xMax(), r.y})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    Affine2D m = LocalToScreen();
    Rect r = rect();
    return {m.Apply(r.min()), m.Apply({r.x, r.yMax()}), m.Apply(r.max()), m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::GetScreenRect() const {
    auto c = GetScreenCorners();
    // Starting from a real corner keeps the bounds correct for rotated or mirrored rects, where
    // c[0] need not be the lowest.
    Vec2 mn = c[0], mx = c[0];
    for (Vec2 p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return RectFromMinMax(mn, mx);
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    Affine2D m = LocalToScreen();
    // A rect scaled to nothing covers no point (a dialog that has not grown yet).
    if (std::fabs(m.Determinant()) < 1e-12f) {
        float inf = std::numeric_limits<float>::infinity();
        return {inf, inf};
    }
    return m.Inverse().Apply(screen);
}

}  // namespace engine
