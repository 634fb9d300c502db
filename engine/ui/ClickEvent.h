#pragma once

#include "engine/core/Event.h"

namespace fz {

// The listeners of a click.
using ClickEvent = Event<>;

}  // namespace fz
