#pragma once

#include "engine/ui/EventSystem.h"

namespace fz {

// This frame's primary pointer from the input system. It counts as present only while
// pressed or on the frame it is released: a finger lifted long ago is nowhere.
PointerSample readPrimaryPointer();

}  // namespace fz
