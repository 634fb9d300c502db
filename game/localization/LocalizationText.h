#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace fizzle {

// Keeps the text widget of its object showing the text of `key` in the current language.
class LocalizationText : public fz::Behaviour {
public:
    std::string key;  // tunable

    void awake() override;
    void onDestroy() override;

    // Shows the text of `key`, when the object has a text widget.
    void setLocalizeText();

private:
    int subscription_ = 0;
};

}  // namespace fizzle
