#pragma once

#include <string_view>

namespace fizzle {

class Utilities {
public:
    // The device can reach the network (a carrier data network or a local area network).
    static bool IsInternetAvailable();
    // Opens an app's store page (or any web address) in the system's browser or store; false,
    // logged, when the address is refused or cannot be opened.
    static bool OpenStorePage(std::string_view link);
};

}  // namespace fizzle
