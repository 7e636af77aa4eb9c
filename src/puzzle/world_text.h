#pragma once
// A text drawn in the world at its object's transform: the tile letters and the
// wheel's ball letters. `size` is the font's em size in world units (before the
// transform's scale); the text is aligned about the object's position (centred by
// default). The layout is cached and redone when the text, font or size changes.
//
// Meant to move into engine/render once the engine has a world text of its own.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/text_layout.h"
#include "engine/render/world_renderer.h"

namespace engine {
class Font;
}

namespace Qorbin {

class WorldText : public engine::WorldRenderer {
public:
    static constexpr const char* kDefaultFont = "Fonts/Quicksand-Bold";

    engine::Color color = engine::Color::White();
    engine::HAlign hAlign = engine::HAlign::Center;
    engine::VAlign vAlign = engine::VAlign::Middle;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Font by resource path ("Fonts/Quicksand-Bold").
    const std::string& fontPath() const { return fontPath_; }
    void SetFont(std::string resourcePath);
    float size() const { return size_; }
    void SetSize(float worldUnits);

    // The current layout, in text units (1 unit = size_ / kLayoutSize world units).
    const engine::TextLayout& Layout() const;
    // Text space -> world space of the current layout (through the transform).
    engine::Affine2D TextToWorld() const;

    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

private:
    // Layouts are made at this font size and scaled to `size_` world units.
    static constexpr float kLayoutSize = 64;

    std::string text_;
    std::string fontPath_ = kDefaultFont;
    float size_ = 0.6f;
    mutable engine::TextLayout layout_;
    mutable bool dirty_ = true;
    mutable engine::HAlign layoutH_ = engine::HAlign::Center;  // alignment the layout was made with
    mutable engine::VAlign layoutV_ = engine::VAlign::Middle;
};

}  // namespace Qorbin
