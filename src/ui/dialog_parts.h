#pragma once
// The small builders the dialog templates share: a picture, a centred label and
// a pressable picture, each on a UI object centred on its parent.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin::DialogParts {

// The dialogs' one scale rule: `holder` (a child of `root`) scaled so one unit is a
// pixel of a 1080-wide screen, whatever the canvas's scale, so buttons keep their
// finger size. The root's own scale (the canvas's, taken over when placed) counts once.
void FitToScreenWidth(const engine::GameObject& root, engine::GameObject* holder);

// A full-screen dialog root over a dimmed backdrop that takes every touch outside
// the dialog's card, so the dialog is modal.
engine::RectTransform* ModalRoot(engine::Scene& s, const std::string& name, engine::GameObject* parent);

// A picture that keeps its aspect and lets touches through.
engine::Image* Picture(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, const std::string& sprite,
                       engine::Color color = engine::Color::White());

// A line of text centred in its box.
engine::Text* Label(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Color color, const std::string& text = "");

// The same in the bold face, letting touches through (captions over buttons, titles).
engine::Text* BoldLabel(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color, const std::string& text = "");

// A picture that takes presses.
engine::Button* PushButton(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& sprite,
                           engine::Color color = engine::Color::White());

// The one kit every dialog uses, sized for a finger at 1080-wide scale: the
// round close button over the panel's top-right corner and the wide glazed
// button with its caption.
constexpr float kCloseSize = 130;
constexpr engine::Vec2 kCaptionButtonSize{560, 160};

// The close button, centred at `pos` (inside the panel, so the panel's edge never
// cuts it).
engine::Button* CloseButton(engine::Scene& s, engine::GameObject* parent, engine::Vec2 pos,
                            const std::string& name = "closeButton");

// A wide button with its caption; `caption` receives the caption's text when given.
engine::Button* CaptionButton(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              const std::string& text, engine::Text** caption = nullptr,
                              engine::Vec2 size = kCaptionButtonSize);

}  // namespace Qorbin::DialogParts
