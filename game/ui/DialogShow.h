#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fizzle {

// What ShowDialog does with the dialog that is current when a new one is shown.
enum class DialogShow : int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,  // the new one is dropped while another is open
    REPLACE_CURRENT = 1,              // the current one closes; the new one takes its order
    STACK = 2,                        // the current one is hidden and stays on the stack
    SHOW_PREVIOUS = 3,                // brings back a dialog already on the stack
    OVER_CURRENT = 4,                 // drawn 20 orders above the current one, which stays
};

std::optional<DialogShow> parseDialogShow(std::string_view name);

}  // namespace fizzle
