#pragma once

#include "game/ui/Dialog.h"

namespace fizzle {

// The notice the ad wrapper opens when a rewarded video is asked for before one has loaded.
class DialogVideoLoading : public Dialog {};

}  // namespace fizzle
