#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace fizzle {

// Keeps the image widget of its object showing the picture `key` of the current language, or
// its own sprite when that language has none.
class LocalizationImage : public fz::Behaviour {
public:
    std::string key;  // tunable

    void awake() override;
    void onDestroy() override;

    // Sets the localized picture as the override sprite and sizes the widget to what it shows.
    void setLocalizeImage();

private:
    int subscription_ = 0;
};

}  // namespace fizzle
