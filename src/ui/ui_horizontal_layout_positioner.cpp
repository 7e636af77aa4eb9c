/*
 * Keeps a centred row of slots made from one template. The public calls first go through
 * EnsureTemplate, which puts the template at the head of the list and records its x; SetLayout and
 * ClearHolders then change the list and let Arrange place what is left. That recorded x stays the
 * centre of the row, however often the template itself is moved.
 */
#include "ui/ui_horizontal_layout_positioner.h"

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace Qorbin {

using engine::GameObject;
using engine::RectTransform;

void UIHorizontalLayoutPositioner::Start() { EnsureTemplate(); }

void UIHorizontalLayoutPositioner::EnsureTemplate() {
    // Asked before its first frame (built and filled in one go): the row starts here.
    if (!positionHolders.empty()) return;
    GameObject* slot = positionHolder.Get();
    if (!slot) return;
    positionHolders.push_back(slot);
    // Recorded once, before Arrange first moves the template; reading it again later would make
    // the row's centre drift.
    if (!homeKnown_) {
        const RectTransform* rt = slot->GetBehaviour<RectTransform>();
        homeX_ = rt ? rt->anchoredPosition().x : slot->transform().localPosition().x;
        homeKnown_ = true;
    }
}

// Copies the slot's name, placement and active state, not its other behaviours or its children.
GameObject* UIHorizontalLayoutPositioner::CopyTemplate(const GameObject& slot) {
    GameObject* copy = nullptr;
    if (const RectTransform* rt = slot.GetBehaviour<RectTransform>()) {
        RectTransform* c = RectTransform::Create(scene(), slot.name(), &gameObject());
        c->SetAnchors(rt->anchorMin(), rt->anchorMax());
        c->SetPivot(rt->pivot());
        c->SetSizeDelta(rt->sizeDelta());
        c->SetAnchoredPosition(rt->anchoredPosition());
        copy = &c->gameObject();
    } else {
        copy = scene().CreateObject(slot.name(), &gameObject());
        copy->transform().SetLocalPosition(slot.transform().localPosition());
    }
    copy->transform().SetLocalScale(slot.transform().localScale());
    copy->transform().SetLocalRotation(slot.transform().localRotation());
    copy->SetActive(slot.activeSelf());
    return copy;
}

void UIHorizontalLayoutPositioner::SetLayout(int objectAmount) {
    EnsureTemplate();
    const GameObject* slot = positionHolder.Get();
    if (!slot) return;
    const int n = int(positionHolders.size());
    if (n < objectAmount) {
        for (int i = n; i < objectAmount; ++i) positionHolders.push_back(CopyTemplate(*slot));
    } else if (objectAmount < n - 1) {
        // Goes from the back so the remaining indexes stay valid. With 5 slots and objectAmount 2,
        // indexes 4 and 3 go and 3 slots remain; `i >= 1` protects the template even for a
        // negative amount.
        for (int i = n - 1; i >= objectAmount + 1 && i >= 1; --i) {
            if (GameObject* o = positionHolders[i].Get()) scene().Destroy(o);
            positionHolders.erase(positionHolders.begin() + i);
        }
    }
    Arrange();
}

void UIHorizontalLayoutPositioner::ClearHolders() {
    EnsureTemplate();
    for (std::size_t i = 1; i < positionHolders.size(); ++i) {
        if (GameObject* o = positionHolders[i].Get()) scene().Destroy(o);
    }
    // The size test matters when no template is set: resizing an empty list to 1 would add an
    // empty handle.
    if (positionHolders.size() > 1) positionHolders.resize(1);
    Arrange();
}

const std::vector<engine::Handle<GameObject>>& UIHorizontalLayoutPositioner::GetPositionHolders() {
    EnsureTemplate();
    return positionHolders;
}

void UIHorizontalLayoutPositioner::Arrange() {
    const GameObject* slot = positionHolder.Get();
    if (!slot) return;
    const RectTransform* rt = slot->GetBehaviour<RectTransform>();
    const float step = (rt ? rt->sizeDelta().x : 0) + spacing;
    // Half the row's span lies left of the centre. With width 100, spacing 20, three slots and
    // homeX_ 0, step is 120 and the slots stand at -120, 0 and 120. EnsureTemplate has run before,
    // so the list isn't empty and size() - 1 can't wrap.
    const float first = homeX_ - step * float(positionHolders.size() - 1) / 2;
    for (std::size_t i = 0; i < positionHolders.size(); ++i) {
        GameObject* o = positionHolders[i].Get();
        // A slot destroyed elsewhere still counts in the row's width and leaves a gap.
        if (!o) continue;
        const float x = first + step * float(i);
        if (auto* r = o->GetBehaviour<RectTransform>()) {
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        } else {
            engine::Vec3 p = o->transform().localPosition();
            o->transform().SetLocalPosition({x, p.y, p.z});
        }
    }
}

}  // namespace Qorbin
