/*
 * Draws a string in the world by laying it out at one fixed font size and scaling the result.
 * SetText and SetFont only mark the layout stale; Draw asks Layout for it, which rebuilds it when
 * needed, and places it through TextToWorld and the camera.
 */
#include "puzzle/world_text.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"

namespace Qorbin {

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void WorldText::SetFont(std::string resourcePath) {
    if (resourcePath == fontPath_) return;
    fontPath_ = std::move(resourcePath);
    dirty_ = true;
}

// Leaves the cached layout valid, because the size enters only as the scale in TextToWorld.
void WorldText::SetSize(float worldUnits) { size_ = worldUnits; }

const engine::TextLayout& WorldText::Layout() const {
    // The alignments are public fields without setters, so a change is noticed only by this
    // comparison.
    if (dirty_ || layoutH_ != hAlign || layoutV_ != vAlign) {
        engine::TextStyle style;
        style.size = kLayoutSize;
        style.hAlign = hAlign;
        style.vAlign = vAlign;
        style.richText = false;
        layout_ = engine::LayoutText(engine::Font::Load(fontPath_), text_, style);
        dirty_ = false;
        layoutH_ = hAlign;
        layoutV_ = vAlign;
    }
    return layout_;
}

engine::Affine2D WorldText::TextToWorld() const {
    // A size of 0.64 gives k = 0.01.
    float k = size_ / kLayoutSize;
    return transform().WorldMatrix() * engine::Affine2D{k, 0, 0, k, 0, 0};
}

void WorldText::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    if (text_.empty() || color.a <= 0 || size_ <= 0) return;
    const engine::TextLayout& layout = Layout();
    engine::DrawTextLayout(renderer, layout, camera.WorldToScreenMatrix() * TextToWorld(), color);
}

}  // namespace Qorbin
