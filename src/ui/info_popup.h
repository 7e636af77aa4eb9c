#pragma once
// A small information popup that is not a Dialog: no stack, no animation. Its
// header pictures are resource paths its layout picks from.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace Qorbin {

class InfoPopup : public engine::Behaviour {
public:
    std::vector<std::string> headerSprites;  // sprite resource paths of the headers

    // Destroys the popup's object (at the end of this frame).
    void ClosePopup();
};

}  // namespace Qorbin
