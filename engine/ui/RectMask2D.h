#pragma once

#include "engine/core/Behaviour.h"

namespace fz {

// Clips the widgets below it to its own rectangle, for drawing and for taps alike
// (a list item scrolled out of its viewport can be neither seen nor pressed).
class RectMask2D : public Behaviour {};

}  // namespace fz
