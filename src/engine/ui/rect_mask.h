#pragma once
// Clips the drawing and the hit area of everything below this object to its
// rect on screen (the viewport of a scroll view). Nested masks intersect.

#include "engine/core/behaviour.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
