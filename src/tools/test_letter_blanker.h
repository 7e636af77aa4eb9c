#pragma once
// A letter button of the letter-set simulator: shows one letter, and empties
// itself when pressed.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class TestLetterBlanker : public engine::Behaviour {
public:
    engine::Text* letterText = nullptr;

    // A letter button of `size` canvas units under `parent`.
    static TestLetterBlanker* Create(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                     float size);

    void OnClick();
    std::string letter() const;
    void SetLetter(const std::string& letter);
};

}  // namespace Qorbin
