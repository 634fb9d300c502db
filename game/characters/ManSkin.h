#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace fizzle {

// Dresses the sprite renderer on its object in the selected character's sprite for one body
// part, and again whenever the selection changes (MAN_CHANGE).
class ManSkin : public fz::Behaviour {
public:
    // The body part's skin key: the name of the sprite the part was drawn with.
    std::string key;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onManChange();

private:
    void dress();
};

}  // namespace fizzle
