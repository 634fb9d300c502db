#pragma once

#include "game/ui/Dialog.h"

namespace fizzle {

// The notice the ad wrapper opens when a rewarded video is asked for without a connection.
class DialogNoInternet : public Dialog {};

}  // namespace fizzle
